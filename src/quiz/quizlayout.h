#pragma once

#include "app/quizstate.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <array>
#include <optional>

// The main window's layout arithmetic, in twips. The measures are whole numbers held in 32 bits:
// 16 bits overflow on today's screens (a client area of 2185 pixels is already 32775 twips).

struct LayoutMeasures
{
    qint32 halfW = 0;    // middle of the window
    qint32 top = 0;      // bottom of the question box, top of the answer area
    qint32 bottom = 0;   // top of the button row
    qint32 qW = 0;       // width of the question box
};

// From the client area's width SW and height SH (twips), each rounded halves to even.
LayoutMeasures ComputeLayoutMeasures(double SW, double SH);

// Check boxes and their marks for one multiple-choice question. Entries outside the chosen
// pattern stay empty: those controls keep their places.
struct ChoiceArrangement
{
    int lastChoice = 3;   // 3, 4, 5, 6 or 7
    int rows = 4;
    int columns = 1;
    std::array<std::optional<QRectF>, 8> choice;
    std::array<std::optional<QPointF>, 8> mark;   // top-left; marks keep their fraction
};
ChoiceArrangement ArrangeChoices(const AnswerSlots &slots, double SW, qint32 bottom, qint32 top, qint32 halfW);

struct HelpAndFlashArrangement
{
    QRectF helpComment;
    QPointF flash;   // the flash box keeps its size
};
HelpAndFlashArrangement ArrangeHelpAndFlash(qint32 top, qint32 qW, qint32 bottom, qint32 halfW);

struct BlankArrangement
{
    QPointF frame;    // txtBlankBack
    QPointF typing;   // txtBlank, inside the frame after its ">"
    std::array<QPointF, 5> acceptedAnswers;   // txtBlankAns(0..4)
};
BlankArrangement ArrangeBlank(qint32 top, qint32 halfW);

// The number of drag items of a question: the first empty slot among 2 to 7, else 8.
int CountDragItems(const AnswerSlots &slots);

struct DragDropArrangement
{
    std::array<std::optional<QRectF>, 17> drop;   // txtDrop(1..16); element 0 unused
    std::array<std::optional<QRectF>, 9> drag;    // txtDrag(1..8); element 0 unused
};
// Lays out n = CountDragItems rows; an item never laid out (placement 0) is first put on its own
// row of the right column, which is written back to `placement`.
DragDropArrangement ArrangeDragDrop(const AnswerSlots &slots, std::array<quint8, 9> &placement, qint32 bottom,
                                    qint32 top, qint32 halfW);

struct EssayArrangement
{
    QRectF answer;   // txtEssay(0)
    QRectF model;    // txtEssay(1)
};
EssayArrangement ArrangeEssay(double SW, qint32 bottom, qint32 top);

// The tally box: 3975 x 765 twips, grown where its two lines need more room or where its first
// line would reach down behind the timer box (435 high), which sits over the blanks at its lower
// left. `text` is the laid-out text of its widest content, margins included; `firstLineBottom`
// where the first line ends within it; `frame` the box's frame on each side; all in twips.
QSizeF TallyBoxSize(QSizeF text, double firstLineBottom, double frame);

// The button row and the tally and timer boxes (top-left corners), for a client area of SW x SH
// twips. The tally (of `tallySize`) and the timer box keep their places where they fit, and are
// moved in so that they lie wholly inside the client area; the timer box stays at the tally's
// lower left.
struct ButtonRowArrangement
{
    QPointF submit, picture, help, first, oneBack, oneUp, newest, tally, timer;
};
ButtonRowArrangement ArrangeButtonRow(double SW, double SH, qint32 bottom, qint32 halfW, QSizeF tallySize);
