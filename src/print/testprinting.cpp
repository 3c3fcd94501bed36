#include "print/printjob.h"

#include "app/numeric.h"
#include "app/quizstate.h"
#include "platform/printdevice.h"

#include <algorithm>

void PrintJob::setBodyFont()
{
    m_device.FontName(m_choices.settings.fontName[3]);
    m_device.FontSize(NumericValue(m_choices.settings.fontSize[3]));
}

void PrintJob::PrintTest()
{
    const PrintSettings &s = m_choices.settings;
    setBodyFont();

    // The blanks are as long as a writing line fits between the margins, less the question's
    // indent when wrapped lines are indented.
    double width = m_device.ScaleWidth() - 2.0 * m_state.MarginSize;
    if (s.wrapIndent == 0)
        width -= m_device.TextWidth(QStringLiteral("XXXX"));
    qint64 underscores =
        std::max<qint64>(0, RoundHalfEven(width / m_device.TextWidth(QStringLiteral("__________")) * 10));
    // A blank never reaches past the right margin, where it would be cut at the paper's edge
    // (the rounding, or wrap indent off, which does not take off the indent it starts at).
    const double room = m_layout.FirstLineRoom(QStringLiteral("B"));
    while (underscores > 0 && m_device.TextWidth(QString(underscores, QLatin1Char('_'))) > room)
        --underscores;
    m_writingLine = QString(underscores, QLatin1Char('_'));
    m_fillInBlank = QString(RoundHalfEven((m_choices.fillInLength + 1) * 0.25 * double(underscores)), QLatin1Char('_'));

    m_device.CurrentY(PageTop);
    printTitleLines();
    for (int line = 2; line <= 4; ++line) {
        if (!s.titleTicked[line])
            continue;
        if (s.studentLinesRight)
            m_layout.PrintRightAligned(s.titleText[line], s.fontName[2], WholePoints(s.fontSize[2]));
        else
            m_layout.PrintWrapped(true, s.titleText[line], QStringLiteral("L"), s.fontName[2], WholePoints(s.fontSize[2]));
        m_layout.PrintBlankLines(true, 1);
    }
    m_layout.PrintBlankLines(true, 2);

    setBodyFont();
    m_state.PageNumber = 1;

    const QuestionStore &store = State().Questions;
    const int count = store.QuestionCount;
    const int afterLines = s.blankLineFormat == 1 ? 2 : 1;
    for (int i = 1; i <= count; ++i) {
        const QString tag = store.QuestionType.value(i).toUpper();
        if (tag == QLatin1String("[ES]") || tag == QLatin1String("[FC]")) {
            // An essay's writing lines may go on over a page break, one line at a time.
            const QString kind = QStringLiteral("Q") + QString::number(i);
            printBlock([&](bool doPrint) {
                return m_layout.PrintWrapped(doPrint, store.QuestionText.value(i), kind)
                       + m_layout.PrintBlankLines(doPrint, 2)
                       + m_layout.PrintWrapped(doPrint, m_writingLine, QStringLiteral("B"));
            });
            for (int extra = 0; extra < m_choices.essayLines; ++extra) {
                printBlock([&](bool doPrint) {
                    return m_layout.PrintBlankLines(doPrint, 2)
                           + m_layout.PrintWrapped(doPrint, m_writingLine, QStringLiteral("B"));
                });
            }
            printBlock([&](bool doPrint) { return m_layout.PrintBlankLines(doPrint, afterLines); });
        } else {
            printBlock([&](bool doPrint) { return layOutTestQuestion(doPrint, i); });
        }
    }

    printFooter();
}

int PrintJob::layOutTestQuestion(bool doPrint, int number)
{
    const QuestionStore &store = State().Questions;
    const QString storedTag = store.QuestionType.value(number);
    const bool blankBetween = m_choices.settings.blankLineFormat == 1;
    const bool drag = storedTag == QLatin1String("[DD]");

    int lines = m_layout.PrintWrapped(doPrint, store.QuestionText.value(number), QStringLiteral("Q") + QString::number(number));
    if (blankBetween)
        lines += m_layout.PrintBlankLines(doPrint, 1);
    // The two empty lines before a blank to fill in are printed but not counted, so such a
    // question may run up to two lines past the bottom limit.
    if (storedTag.toUpper() == QLatin1String("[BL]")) {
        if (doPrint)
            m_layout.PrintBlankLines(true, 2);
        lines += m_layout.PrintWrapped(doPrint, m_fillInBlank, QStringLiteral("B"));
    } else {
        const AnswerSlots slots = store.Answers.value(number);
        for (int k = 0; k < 8 && !slots[k].isEmpty(); ++k) {
            QString choice = PrintedChoiceText(storedTag, slots[k]);
            if (choice.startsWith(QLatin1Char('*')) || drag)
                choice.remove(0, 1);
            lines += m_layout.PrintWrapped(doPrint, QStringLiteral("(") + QChar(u'A' + k) + QStringLiteral(") ") + choice,
                                           QStringLiteral("A"));
        }
        if (drag) {
            if (doPrint)
                m_layout.PrintBlankLines(true, 2);
            lines += m_layout.PrintWrapped(doPrint, QStringLiteral("Arrange in proper sequence: ") + m_fillInBlank,
                                           QStringLiteral("B"));
        }
    }
    lines += m_layout.PrintBlankLines(doPrint, blankBetween ? 2 : 1);
    return lines;
}
