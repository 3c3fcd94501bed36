/*
 * Turns the client area's size in twips into the places of the main window's controls.
 * ComputeLayoutMeasures gives the halfW, top, bottom and qW measures that the Arrange functions
 * then take, rounding halves to even so the measures stay whole. ArrangeDragDrop also writes into
 * the caller's placement array, so it changes state as well as returning rectangles.
 */
#include "quiz/quizlayout.h"

#include "app/numeric.h"

#include <algorithm>

namespace {

qint32 whole(double twips)
{
    return static_cast<qint32>(RoundHalfEven(twips));
}

} // namespace

// For example SW 12000 and SH 9000 give halfW 6000, top 3375, bottom 8310 and qW 11760.
LayoutMeasures ComputeLayoutMeasures(double SW, double SH)
{
    LayoutMeasures m;
    m.halfW = whole(SW / 2);
    m.top = whole(SH * 0.375);
    m.bottom = whole(SH - 690);
    m.qW = whole(SW - 240);
    return m;
}

ChoiceArrangement ArrangeChoices(const AnswerSlots &slots, double SW, qint32 bottom, qint32 top, qint32 halfW)
{
    ChoiceArrangement a;
    double width = 0;
    qint32 rowH = 0;
    // Each pattern keeps 60 twips of gap above every row and one below the last: four rows take
    // 300 = 5 × 60, five take 360, three take 240.
    if (slots[4].isEmpty()) {
        a.rows = 4, a.columns = 1, a.lastChoice = 3;
        width = whole(SW - 480);
        rowH = whole((bottom - top - 300) / 4.0);
    } else if (slots[5].isEmpty()) {
        a.rows = 5, a.columns = 1, a.lastChoice = 4;
        width = whole(SW - 480);
        rowH = whole((bottom - top - 360) / 5.0);
    } else if (slots[6].isEmpty()) {
        a.rows = 3, a.columns = 2, a.lastChoice = 5;
        width = halfW - 270;
        rowH = whole((bottom - top - 240) / 3.0);
    } else {
        // With slot 7 empty lastChoice is 6, yet the loop below still gives entry 7 a rectangle
        // and a mark.
        a.rows = 4, a.columns = 2, a.lastChoice = slots[7].isEmpty() ? 6 : 7;
        width = halfW - 270;
        rowH = whole((bottom - top - 300) / 4.0);
    }
    for (int r = 0; r < a.rows; ++r) {
        // Row r starts 60 twips below the end of the row before it: with top 3375 and rowH 1000,
        // rows begin at 3435, 4495 and 5555.
        const qint32 y = (r + 1) * 60 + top + r * rowH;
        const double markTop = rowH / 2.0 + y - 476;
        a.choice[r] = QRectF(240, y, width, rowH);
        a.mark[r] = QPointF(160, markTop);
        if (a.columns == 2) {
            // The right column continues the numbering of the left: with three rows, the right
            // column's first row is choice 3.
            a.choice[r + a.rows] = QRectF(halfW + 30, y, width, rowH);
            a.mark[r + a.rows] = QPointF(halfW - 50, markTop);
        }
    }
    return a;
}

HelpAndFlashArrangement ArrangeHelpAndFlash(qint32 top, qint32 qW, qint32 bottom, qint32 halfW)
{
    HelpAndFlashArrangement a;
    a.helpComment = QRectF(105, top, qW, top);
    a.flash = QPointF(halfW - 4207, (bottom - top) / 2.0 + top - 787);
    return a;
}

BlankArrangement ArrangeBlank(qint32 top, qint32 halfW)
{
    BlankArrangement a;
    a.frame = QPointF(halfW - 5700, top + 330);
    a.typing = a.frame + QPointF(255, 52);
    for (int k = 0; k < 5; ++k)
        a.acceptedAnswers[k] = QPointF(a.frame.x(), a.frame.y() + (k + 1) * 630);
    return a;
}

int CountDragItems(const AnswerSlots &slots)
{
    // Slots 0 and 1 are not checked, so a question always counts at least two items.
    for (int k = 2; k <= 7; ++k) {
        if (slots[k].isEmpty())
            return k;
    }
    return 8;
}

DragDropArrangement ArrangeDragDrop(const AnswerSlots &slots, std::array<quint8, 9> &placement, qint32 bottom,
                                    qint32 top, qint32 halfW)
{
    DragDropArrangement a;
    const int n = CountDragItems(slots);
    const qint32 colW = halfW - 300;
    const qint32 rowH = whole(double(bottom - top - 240) / n);
    for (int k = 1; k <= n; ++k) {
        // Neighbouring rows overlap by 15 twips.
        const qint32 y = (k - 1) * (rowH - 15) + top + 120;
        a.drop[k] = QRectF(240, y, colW, rowH);
        // Drop places 1 to n form the left column and 9 to 8 + n the right, so place k + 8 is row
        // k's partner.
        a.drop[k + 8] = QRectF(halfW + 60, y, colW, rowH);
    }
    for (int k = 1; k <= n; ++k) {
        // An item not yet placed takes its own row on the right: item 3 goes to drop place 11.
        if (placement[k] == 0)
            placement[k] = quint8(k + 8);
        // A placement above 16, or one naming a row not laid out for this n, leaves the item's
        // drag entry empty.
        if (placement[k] >= 1 && placement[k] <= 16 && a.drop[placement[k]])
            a.drag[k] = a.drop[placement[k]];
    }
    return a;
}

EssayArrangement ArrangeEssay(double SW, qint32 bottom, qint32 top)
{
    EssayArrangement a;
    // The space from top + 120 to bottom - 150 is split in two: with top 3375 and bottom 8310 it
    // is 4665 twips, so h is 2332.5 rounded to 2332.
    const qint32 h = whole(((bottom - 150) - (top + 120)) / 2.0);
    a.answer = QRectF(240, top + 120, SW - 480, h);
    a.model = QRectF(240, top + 120 + h, SW - 480, h);
    return a;
}

QSizeF TallyBoxSize(QSizeF text, double firstLineBottom, double frame)
{
    // Each side takes the largest of its needs: text 600 high, frame 30 and firstLineBottom 400
    // give a height of max(765, 660, 865) = 865.
    const double width = std::max(3975.0, text.width() + 2 * frame);
    const double height = std::max({765.0, text.height() + 2 * frame, 435 + frame + firstLineBottom});
    return {width, height};
}

ButtonRowArrangement ArrangeButtonRow(double SW, double SH, qint32 bottom, qint32 halfW, QSizeF tallySize)
{
    ButtonRowArrangement a;
    a.submit = QPointF(120, bottom);
    a.picture = QPointF(3360, bottom + 120);
    a.help = QPointF(3960, bottom + 120);
    a.first = QPointF(halfW - 1327, bottom + 120);
    a.oneBack = QPointF(halfW - 647, bottom + 120);
    a.oneUp = QPointF(halfW + 32, bottom + 120);
    a.newest = QPointF(halfW + 713, bottom + 120);
    // Each corner takes the smaller of its usual place and the one that keeps the box inside: a
    // tally 4200 wide with SW 12000 goes to x 7800, not 8040.
    a.tally = QPointF(std::min(SW - 3960, SW - tallySize.width()), std::min(bottom - 30.0, SH - tallySize.height()));
    // The timer box sits 15 twips right of the tally and rises where needed so its 435 twips of
    // height stay within SH.
    a.timer = QPointF(a.tally.x() + 15, std::min(bottom + 330.0, SH - 435));
    return a;
}
