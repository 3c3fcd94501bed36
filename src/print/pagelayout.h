#pragma once

#include <QString>

class PrintDevice;

// The print dialog's own state, kept from its first opening to the end of the run and shared by
// the page layout and the print job. Counts and page numbers are plain ints: a long printout
// goes on counting past 255 instead of wrapping round.
struct PrintHeaderState
{
    int MarginSize = 0;      // left and right margin in user units
    int MarginOption = 0;    // index of the margin option, 0..9
    int CopiesLeft = 0;      // copies of the job still to start
    bool CopiesCounted = false;
    bool AnswerKeyDone = false;
    int PageNumber = 0;      // page of the test or key being printed
};

// Writing starts this far down every page; blocks are counted down to the bottom limit; the
// page number stands this far above the bottom.
constexpr double PageTop = 15;
constexpr double PageBottomLimit = 265;
constexpr double FooterAboveBottom = 10;

// The line operations every printed page is made of, in the device's user scale. A block is
// measured (doPrint false, counting lines), checked against the lines left, then printed.
class PageLayout
{
public:
    PageLayout(PrintDevice &device, PrintHeaderState &state);

    // Continuation lines of questions and choices start under their own text.
    bool WrapIndentOn = true;

    // Word-wraps `text` ("[CR]" breaks the line) at the positions of `kind`: "Q<n>" a question
    // numbered n, "A" a choice, "B" an answer blank, anything else a plain line at the margin.
    // A word wider than a whole line is cut at the line's width.
    // An empty font name or a size of 0 keeps the current font. Printing returns 0; measuring
    // returns the lines the same call would print.
    int PrintWrapped(bool doPrint, const QString &text, const QString &kind, const QString &fontName = {},
                     int fontSize = 0);
    // n empty lines, one when n is 0.
    int PrintBlankLines(bool doPrint, int n);
    void PrintCentered(const QString &text, const QString &fontName = {}, int fontSize = 0);
    // One line ending at the right margin.
    void PrintRightAligned(const QString &text, const QString &fontName = {}, int fontSize = 0);
    // When the block of `lines` does not fit in `linesLeft`: the page's footer, a new page, the
    // next page number, and writing from the top again.
    void CheckPageBreak(int lines, int linesLeft);
    // Whole lines of the current font left above the bottom limit; negative below it.
    int LinesLeft();
    // The width a first line of `kind` has between its position and the right margin.
    double FirstLineRoom(const QString &kind);

private:
    // Where the first and the later lines of one call of `kind` start, in whole units.
    void linePositions(const QString &kind, double &first, double &next);
    void setFont(const QString &fontName, int fontSize);

    PrintDevice &m_device;
    PrintHeaderState &m_state;
};
