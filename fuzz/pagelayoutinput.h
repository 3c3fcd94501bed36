#pragma once

// What fuzz_pagelayout makes of its input: the page's width and height, the margin and wrap
// indent, then up to 32 steps, each a line operation with its text, font and size.

#include "fuzzinput.h"

#include "print/pagelayout.h"
#include "print/recordingprintdevice.h"

#include <QList>
#include <QString>
#include <QStringList>

struct LayoutStep
{
    enum Kind { Wrapped, BlankLines, Centered, RightAligned, PageBreak, LinesLeft } kind = LinesLeft;
    QString text;
    QString fontName;     // empty: the current font
    int fontSize = 0;     // 0: the current size
    QString wrapKind;     // a wrapped text's kind: "Q<n>", "A", "B" or a plain line
    bool doPrint = false; // blank lines printed, not only counted
    int count = 0;        // blank lines, or the lines of a block checked against the page
};

struct LayoutInput
{
    double width = 0;
    double height = 0;
    int margin = 0;
    bool wrapIndent = false;
    QList<LayoutStep> steps;
};

inline LayoutInput DecodeLayoutInput(FuzzInput input)
{
    LayoutInput layout;
    layout.width = 20 + input.byte();
    layout.height = 40 + input.word() % 400;
    layout.margin = input.byte() % 40;
    layout.wrapIndent = input.byte() & 1;
    static const QStringList kinds{"Q1", "Q12", "Q999", "A", "B", "", "Q"};
    while (layout.steps.size() < 32 && !input.empty()) {
        LayoutStep step;
        const uint8_t what = input.byte();
        step.kind = LayoutStep::Kind(what % 6);
        step.text = input.text();
        step.fontSize = input.byte() % 40;
        step.fontName = (what & 0x10) ? QStringLiteral("Serif") : QString();
        if (step.kind == LayoutStep::Wrapped)
            step.wrapKind = kinds.at(input.byte() % kinds.size());
        else if (step.kind == LayoutStep::BlankLines)
            step.count = input.byte() % 10;
        else if (step.kind == LayoutStep::PageBreak)
            step.count = input.byte() % 80;
        step.doPrint = what & 0x20;
        layout.steps << step;
    }
    return layout;
}

// The page the input describes, on the recording device, and its layout.
struct FuzzedPage
{
    RecordingPrintDevice device;
    PrintHeaderState state;
    PageLayout layout{device, state};

    explicit FuzzedPage(const LayoutInput &input)
    {
        device.width = input.width;
        device.height = input.height;
        state.MarginSize = input.margin;
        layout.WrapIndentOn = input.wrapIndent;
    }
};

// What a wrapped text's two calls returned: measuring its lines, printing 0.
struct WrappedReturns
{
    int measured = 0;
    int printed = 0;
};

// Carries out one step; a wrapped text is measured, then printed.
inline WrappedReturns RunLayoutStep(PageLayout &layout, const LayoutStep &step)
{
    switch (step.kind) {
    case LayoutStep::Wrapped: {
        const int measured = layout.PrintWrapped(false, step.text, step.wrapKind, step.fontName, step.fontSize);
        return {measured, layout.PrintWrapped(true, step.text, step.wrapKind, step.fontName, step.fontSize)};
    }
    case LayoutStep::BlankLines:
        layout.PrintBlankLines(step.doPrint, step.count);
        break;
    case LayoutStep::Centered:
        layout.PrintCentered(step.text, step.fontName, step.fontSize);
        break;
    case LayoutStep::RightAligned:
        layout.PrintRightAligned(step.text, step.fontName, step.fontSize);
        break;
    case LayoutStep::PageBreak:
        layout.CheckPageBreak(step.count, layout.LinesLeft());
        break;
    case LayoutStep::LinesLeft:
        layout.LinesLeft();
        break;
    }
    return {};
}
