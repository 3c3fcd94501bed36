/*
 * Runs one press of the print button from start to end. cmdPrintItUp_Click counts the copies once
 * into the shared header state, then prints the test, the answer key or both for each copy, with a
 * new page between copies, and closes the document once. The header state is held by reference and
 * shared with m_layout, so page numbers, CopiesLeft and AnswerKeyDone are the same values the
 * layout reads and changes. Each block goes through printBlock, which calls it twice: once to
 * measure and once to print.
 */
#include "print/printjob.h"

#include "app/numeric.h"
#include "app/quizstate.h"
#include "platform/printdevice.h"
#include "quiz/questionkind.h"

#include <QDir>
#include <QFileInfo>

PrintJob::PrintJob(PrintDevice &device, PrintHeaderState &state, const PrintChoices &choices, int printMode)
    : m_device(device)
    , m_state(state)
    , m_choices(choices)
    , m_printMode(printMode)
    , m_layout(device, state)
{
    // Option index 0 means continuation lines start under their own text; any other index starts
    // them at the margin.
    m_layout.WrapIndentOn = choices.settings.wrapIndent == 0;
}

void PrintJob::cmdPrintItUp_Click()
{
    // The count is taken only once per header state, so a second call continues with the copies
    // still left instead of starting over.
    if (!m_state.CopiesCounted) {
        m_state.CopiesLeft = m_choices.copies;
        m_state.CopiesCounted = true;
    }
    // Each copy starts where the one before ended, on a new page of the same document.
    for (;;) {
        // The count drops before a copy prints: with 3 copies it goes 2, 1, 0, and the loop stops
        // after the third copy.
        --m_state.CopiesLeft;
        bool keyPrinted = false;
        if (m_printMode == 2) {
            PrintAnswerKey();
            keyPrinted = true;
        } else {
            PrintTest();
            if (m_printMode == 3 && !m_state.AnswerKeyDone) {
                m_device.NewPage();
                PrintAnswerKey();
                keyPrinted = true;
            }
        }
        if (m_state.CopiesLeft <= 0)
            break;
        // The new page comes only between copies, so EndDoc is never preceded by an empty page.
        m_device.NewPage();
        // The flag is set after the copy that printed the key, so later copies of mode 3 skip the
        // key.
        if (keyPrinted && m_choices.oneAnswerKey)
            m_state.AnswerKeyDone = true;
    }
    m_device.EndDoc();
}

void PrintJob::printBlock(const std::function<int(bool doPrint)> &block)
{
    // Measuring must not draw. CheckPageBreak starts a new page when the counted lines exceed
    // LinesLeft, and only then does the same block print.
    const int lines = block(false);
    m_layout.CheckPageBreak(lines, m_layout.LinesLeft());
    block(true);
}

void PrintJob::printTitleLines()
{
    const PrintSettings &s = m_choices.settings;
    for (int row = 0; row < 2; ++row) {
        if (s.titleTicked[row]) {
            m_layout.PrintCentered(s.titleText[row], s.fontName[row], WholePoints(s.fontSize[row]));
            m_layout.PrintBlankLines(true, 1);
        }
    }
}

void PrintJob::printFooter()
{
    m_device.CurrentY(m_device.ScaleHeight() - FooterAboveBottom);
    m_layout.PrintCentered(QString::number(m_state.PageNumber));
}

QString PrintedChoiceText(const QString &storedTag, const QString &slot)
{
    // Slots of other question kinds, and the "[BL]" tag, come back as stored. Otherwise "A && B"
    // prints as "A & B".
    if (KindOfTag(storedTag) != QuestionKind::MultipleChoice || storedTag.toUpper() == QLatin1String("[BL]"))
        return slot;
    return QString(slot).replace(QLatin1String("&&"), QLatin1String("&"));
}

int WholePoints(const QString &sizeText)
{
    return int(RoundHalfEven(NumericValue(sizeText)));
}

QString PrintoutTitle(int printMode)
{
    const QString what = printMode == 1   ? QStringLiteral("test")
                         : printMode == 2 ? QStringLiteral("answer key")
                                          : QStringLiteral("test and answer key");
    return State().Location.QuizName + QStringLiteral(" - ") + what;
}

QString PrintoutFileName(int printMode)
{
    const QFileInfo quiz(State().Location.QuizFilePath);
    // With no quiz path the PDF is offered in the home folder.
    const QString folder = State().Location.QuizFilePath.isEmpty() ? QDir::homePath() : quiz.absolutePath();
    return QDir(folder).filePath(PrintoutTitle(printMode) + QStringLiteral(".pdf"));
}
