#include "print/pagelayout.h"

#include "app/numeric.h"
#include "platform/printdevice.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace {

const QString lineBreak = QStringLiteral("[CR]");

// The longest beginning of `text` no wider than `room`, cut between letters (never between a
// letter and its accents); at least one letter, so that a line that has no room still moves on.
qsizetype fittingPrefix(PrintDevice &device, QStringView text, double room)
{
    qsizetype fits = 0;
    qsizetype tooWide = 0;
    // Widening steps first, so that a very long word is never measured whole for each line.
    for (qsizetype probe = 16;; probe *= 2) {
        probe = std::min(probe, text.size());
        if (device.TextWidth(text.left(probe).toString()) > room) {
            tooWide = probe;
            break;
        }
        fits = probe;
        if (probe == text.size())
            return probe;
    }
    while (tooWide - fits > 1) {
        const qsizetype middle = fits + (tooWide - fits) / 2;
        if (device.TextWidth(text.left(middle).toString()) > room)
            tooWide = middle;
        else
            fits = middle;
    }
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text.left(std::min(text.size(), tooWide + 1)));
    letters.setPosition(fits);
    if (!letters.isAtBoundary())
        fits = letters.toPreviousBoundary();
    if (fits <= 0) {
        letters.setPosition(0);
        fits = letters.toNextBoundary();
    }
    // The finder answers -1 where it finds no boundary; the caller must always move on.
    return std::clamp<qsizetype>(fits, 1, std::max<qsizetype>(text.size(), 1));
}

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

void PageLayout::linePositions(const QString &kind, double &first, double &next)
{
    const double margin = m_state.MarginSize;
    first = margin;
    next = margin;
    if (kind.startsWith(QLatin1Char('Q'))) {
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
}

double PageLayout::FirstLineRoom(const QString &kind)
{
    double first = 0;
    double next = 0;
    linePositions(kind, first, next);
    return m_device.ScaleWidth() - first - m_state.MarginSize;
}

int PageLayout::PrintWrapped(bool doPrint, const QString &text, const QString &kind, const QString &fontName,
                             int fontSize)
{
    setFont(fontName, fontSize);

    const double margin = m_state.MarginSize;
    double first = 0;
    double next = 0;
    linePositions(kind, first, next);
    const bool question = kind.startsWith(QLatin1Char('Q'));

    if (question) {
        const QString number = QString::number(RoundHalfEven(NumericValue(kind.mid(1)))) + QLatin1Char('.');
        // A number too wide for the indent ("102.") keeps a blank between itself and the text;
        // with wrap indent on the lines after it go under the text as well.
        const double clear = margin + m_device.TextWidth(number + QLatin1Char(' '));
        if (first < clear) {
            first = std::ceil(clear);
            if (WrapIndentOn)
                next = first;
        }
        if (doPrint) {
            m_device.CurrentX(margin);
            m_device.PrintText(number, false);
        }
    }

    const double scaleWidth = m_device.ScaleWidth();
    // Kerning between a word's closing blank and the next word's first letter is the only way a
    // line can differ from the sum of its words; a quarter of a line's height covers it.
    const double joinDoubt = m_device.TextHeight(QStringLiteral("X")) / 4;

    QString buffer;
    double bufferWidth = 0;   // the buffer's width: exact while doubt is 0, else within doubt
    double doubt = 0;
    int lines = 0;
    auto room = [&] { return scaleWidth - (lines == 0 ? first : next) - margin; };
    auto output = [&] {
        if (doPrint) {
            m_device.CurrentX(lines == 0 ? first : next);
            m_device.PrintText(buffer, true);
        }
        ++lines;
        buffer.clear();
        bufferWidth = 0;
        doubt = 0;
    };
    // A word that does not fit after the line so far starts the next line; one wider than a
    // whole line is cut at the line's width. The line grows by the word's own width, and only
    // when that leaves the test in doubt is the whole line measured again.
    auto place = [&](const QString &word) {
        const double wordWidth = m_device.TextWidth(word);
        double joined = bufferWidth + wordWidth;
        bool exact = buffer.isEmpty();
        if (!exact && std::abs(joined - room()) <= doubt + joinDoubt) {
            joined = m_device.TextWidth(buffer + word);
            exact = true;
        }
        if (room() < joined) {
            output();
            joined = wordWidth;
            exact = true;
        }
        if (room() < joined) {
            // Only the word's letters must fit: its closing blank may reach past the margin.
            const QStringView letters = word.endsWith(QLatin1Char(' ')) ? QStringView(word).chopped(1) : QStringView(word);
            qsizetype done = 0;
            for (;;) {
                const QStringView left = letters.mid(done);
                const qsizetype fit = fittingPrefix(m_device, left, room());
                if (fit >= left.size())
                    break;
                buffer = left.left(fit).toString();
                output();
                done += fit;
            }
            if (done > 0) {
                buffer = word.mid(done);
                bufferWidth = m_device.TextWidth(buffer);
                return;
            }
        }
        buffer += word;
        bufferWidth = joined;
        doubt = exact ? 0 : doubt + joinDoubt;
    };

    // Words are taken up to and with their closing blank; a "[CR]" ends the line where it stands.
    qsizetype pos = 0;
    qsizetype blank;
    while ((blank = text.indexOf(QLatin1Char(' '), pos)) >= 0) {
        QString word = text.mid(pos, blank + 1 - pos);
        if (word.startsWith(lineBreak)) {
            pos += lineBreak.size();
            word.clear();
            output();
        } else if (const qsizetype cut = word.indexOf(lineBreak); cut >= 0) {
            word.truncate(cut);
            pos += cut;
        } else {
            pos += word.size();
        }
        place(word);
    }
    // The last word is measured like the others; each line break after it still ends a line.
    QString rest = text.mid(pos);
    qsizetype at;
    while ((at = rest.indexOf(lineBreak)) >= 0) {
        place(rest.left(at));
        output();
        rest.remove(0, at + lineBreak.size());
    }
    place(rest);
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
