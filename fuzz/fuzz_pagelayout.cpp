// The page layout on the recording device: wrapped texts of every kind, blank lines, centred and
// right-aligned lines and page breaks, with fonts, sizes and page sizes from the input.
// Measuring a wrapped text must give the lines that printing it then writes.

#include "fuzzcheck.h"

#include "print/pagelayout.h"
#include "print/recordingprintdevice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzInput input(data, size);
    RecordingPrintDevice device;
    device.width = 20 + input.byte();
    device.height = 40 + input.word() % 400;
    PrintHeaderState state;
    state.MarginSize = input.byte() % 40;
    PageLayout layout(device, state);
    layout.WrapIndentOn = input.byte() & 1;

    for (int step = 0; step < 32 && !input.empty(); ++step) {
        const uint8_t what = input.byte();
        const QString text = input.text();
        const int fontSize = input.byte() % 40;
        const QString fontName = (what & 0x10) ? QStringLiteral("Serif") : QString();
        switch (what % 6) {
        case 0: {
            static const QStringList kinds{"Q1", "Q12", "Q999", "A", "B", "", "Q"};
            const QString kind = kinds.at(input.byte() % kinds.size());
            const int measured = layout.PrintWrapped(false, text, kind, fontName, fontSize);
            FUZZ_CHECK(measured >= 0, "a measured block has lines");
            const qsizetype before = device.records.size();
            FUZZ_CHECK(layout.PrintWrapped(true, text, kind, fontName, fontSize) == 0, "printing returns 0");
            qsizetype lineEnds = 0;
            for (qsizetype r = before; r < device.records.size(); ++r)
                lineEnds += device.records.at(r).lineEnd ? 1 : 0;
            FUZZ_CHECK(lineEnds == measured,
                       QString("measured %1 lines, printed %2: %3").arg(measured).arg(lineEnds).arg(text));
            break;
        }
        case 1:
            layout.PrintBlankLines(what & 0x20, input.byte() % 10);
            break;
        case 2:
            layout.PrintCentered(text, fontName, fontSize);
            break;
        case 3:
            layout.PrintRightAligned(text, fontName, fontSize);
            break;
        case 4:
            layout.CheckPageBreak(input.byte() % 80, layout.LinesLeft());
            break;
        default:
            layout.LinesLeft();
            break;
        }
        FUZZ_CHECK(device.records.size() < 100000, "a bounded number of operations");
    }
    return 0;
}
