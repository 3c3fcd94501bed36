// The page layout on the recording device: wrapped texts of every kind, blank lines, centred and
// right-aligned lines and page breaks, with fonts, sizes and page sizes from the input.
// Measuring a wrapped text must give the lines that printing it then writes; the lines printed
// must hold every character of the text but its "[CR]" marks, in order, each line starting at
// the margin or further in and its letters ending within the right margin (a line of one letter
// has to stand even where no letter fits); a question's number must end before its text begins.

#include "fuzzcheck.h"
#include "pagelayoutinput.h"

#include <QTextBoundaryFinder>

namespace {

// The device gives every character a tenth of the font size; compared with a little slack for
// sums of such widths.
double widthOf(const QString &text, double fontSize)
{
    return text.size() * fontSize / 10.0;
}
constexpr double Slack = 1e-6;

bool oneLetterAtMost(const QString &text)
{
    if (text.size() <= 1)
        return true;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    return letters.toNextBoundary() == text.size();
}

void checkWrapped(const LayoutStep &step, const RecordingPrintDevice &device, qsizetype from, int margin)
{
    qsizetype r = from;
    const bool question = step.wrapKind.startsWith(u'Q');
    double textStart = 0;
    if (question) {
        FUZZ_CHECK(r < device.records.size() && !device.records.at(r).lineEnd, "a question starts with its number");
        const RecordingPrintDevice::Record &number = device.records.at(r);
        FUZZ_CHECK(number.x == margin && number.text.endsWith(u'.'), "the number stands at the margin: " + number.text);
        textStart = number.x + widthOf(number.text + u' ', number.fontSize);
        ++r;
    }
    QString printed;
    for (bool firstLine = true; r < device.records.size(); ++r, firstLine = false) {
        const RecordingPrintDevice::Record &line = device.records.at(r);
        FUZZ_CHECK(line.kind == RecordingPrintDevice::Record::Text && line.lineEnd, "every piece after the number is a line");
        printed += line.text;
        FUZZ_CHECK(line.x >= margin, QString("a line starts at %1, left of the margin %2").arg(line.x).arg(margin));
        if (firstLine && question)
            FUZZ_CHECK(line.x + Slack >= textStart, QString("the text at %1 meets the number ending at %2").arg(line.x).arg(textStart));
        // Only the closing blank of a line's last word may reach past the margin.
        const QString letters = line.text.endsWith(u' ') ? line.text.chopped(1) : line.text;
        const double end = line.x + widthOf(letters, line.fontSize);
        FUZZ_CHECK(end <= device.width - margin + Slack || oneLetterAtMost(letters),
                   QString("the line \"%1\" ends at %2, past the right margin at %3").arg(line.text).arg(end).arg(device.width - margin));
    }
    const QString expected = QString(step.text).remove(QStringLiteral("[CR]"));
    FUZZ_CHECK(printed == expected, "the lines hold the text: \"" + printed + "\" for \"" + step.text + "\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LayoutInput input = DecodeLayoutInput(FuzzInput(data, size));
    FuzzedPage page(input);
    const RecordingPrintDevice &device = page.device;

    for (const LayoutStep &step : input.steps) {
        const qsizetype before = device.records.size();
        const WrappedReturns returned = RunLayoutStep(page.layout, step);
        if (step.kind == LayoutStep::Wrapped) {
            FUZZ_CHECK(returned.measured >= 0, "a measured block has lines");
            FUZZ_CHECK(returned.printed == 0, "printing returns 0");
            qsizetype lineEnds = 0;
            for (qsizetype r = before; r < device.records.size(); ++r)
                lineEnds += device.records.at(r).lineEnd ? 1 : 0;
            FUZZ_CHECK(lineEnds == returned.measured,
                       QString("measured %1 lines, printed %2: %3").arg(returned.measured).arg(lineEnds).arg(step.text));
            checkWrapped(step, device, before, input.margin);
        }
        FUZZ_CHECK(device.records.size() < 100000, "a bounded number of operations");
    }
    return 0;
}
