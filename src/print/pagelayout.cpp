#include "print/pagelayout.h"

#include "app/numeric.h"
#include "platform/printdevice.h"

#include <cmath>

namespace {

const QString lineBreak = QStringLiteral("[CR]");

} // namespace

PageLayout::PageLayout(PrintDevice &device, PrintHeaderState &state)
    : m_device(device)
    , m_state(state)
{
}

void PageLayout::setFont(const QString &fontName, int fontSize)
{
    if (!fontName.isEmpty())
        m_device.FontName(fontName);
    if (fontSize != 0)
        m_device.FontSize(fontSize);
}

int PageLayout::PrintWrapped(bool doPrint, const QString &text, const QString &kind, const QString &fontName,
                             int fontSize)
{
    setFont(fontName, fontSize);

    const double margin = m_state.MarginSize;
    double first = margin;
    double next = margin;
    const bool question = kind.startsWith(QLatin1Char('Q'));
    if (question) {
        first = m_device.TextWidth(QStringLiteral("XXXX")) + margin;
        next = WrapIndentOn ? first : margin;
    } else if (kind == QLatin1String("A")) {
        first = m_device.TextWidth(QStringLiteral("XXXXXXXX")) + margin;
        next = WrapIndentOn ? m_device.TextWidth(QStringLiteral("XXXXXXXX(A) ")) + margin : margin;
    } else if (kind == QLatin1String("B")) {
        // A blank that wraps goes on under itself, as a question does.
        first = m_device.TextWidth(QStringLiteral("XXXX")) + margin;
        next = WrapIndentOn ? first : margin;
    }
    first = double(RoundHalfEven(first));
    next = double(RoundHalfEven(next));

    if (question && doPrint) {
        m_device.CurrentX(margin);
        m_device.PrintText(QString::number(RoundHalfEven(NumericValue(kind.mid(1)))) + QLatin1Char('.'), false);
    }

    QString buffer;
    int lines = 0;
    auto output = [&] {
        if (doPrint) {
            m_device.CurrentX(lines == 0 ? first : next);
            m_device.PrintText(buffer, true);
        }
        ++lines;
        buffer.clear();
    };

    QString rest = text;
    qsizetype blank;
    while ((blank = rest.indexOf(QLatin1Char(' '))) >= 0) {
        QString word = rest.left(blank + 1);
        if (word.startsWith(lineBreak)) {
            rest.remove(0, lineBreak.size());
            word.clear();
            output();
        } else if (const qsizetype cut = word.indexOf(lineBreak); cut >= 0) {
            word.truncate(cut);
            rest.remove(0, cut);
        } else {
            rest.remove(0, word.size());
        }
        const double position = lines == 0 ? first : next;
        if (m_device.ScaleWidth() - position - margin < m_device.TextWidth(buffer + word))
            output();
        buffer += word;
    }
    // The last word takes no width test; its line breaks still count.
    qsizetype at;
    while ((at = rest.indexOf(lineBreak)) >= 0) {
        buffer += rest.left(at);
        output();
        rest.remove(0, at + lineBreak.size());
    }
    buffer += rest;
    output();

    return doPrint ? 0 : lines;
}

int PageLayout::PrintBlankLines(bool doPrint, int n)
{
    const int count = n == 0 ? 1 : n;
    if (!doPrint)
        return count;
    for (int k = 0; k < count; ++k)
        m_device.PrintText(QString(), true);
    return 0;
}

void PageLayout::PrintCentered(const QString &text, const QString &fontName, int fontSize)
{
    setFont(fontName, fontSize);
    m_device.CurrentX(m_device.ScaleWidth() / 2 - m_device.TextWidth(text) / 2);
    m_device.PrintText(text, true);
}

void PageLayout::PrintRightAligned(const QString &text, const QString &fontName, int fontSize)
{
    setFont(fontName, fontSize);
    m_device.CurrentX(m_device.ScaleWidth() - m_state.MarginSize - m_device.TextWidth(text));
    m_device.PrintText(text, true);
}

void PageLayout::CheckPageBreak(int lines, int linesLeft)
{
    if (lines <= linesLeft)
        return;
    m_device.CurrentY(m_device.ScaleHeight() - FooterAboveBottom);
    PrintCentered(QString::number(m_state.PageNumber));
    m_device.NewPage();
    ++m_state.PageNumber;
    m_device.CurrentY(PageTop);
}

int PageLayout::LinesLeft()
{
    return int(std::floor((PageBottomLimit - m_device.CurrentY()) / m_device.TextHeight(QStringLiteral("X"))));
}
