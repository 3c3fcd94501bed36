#pragma once

#include "app/quizstate.h"
#include "lang/languagestrings.h"

#include <QStringList>

#include <array>

// The checks of the typed and dragged answers, without any widget. A line break inside a typed
// answer is "\n", as the text boxes give it.

// --- Fill in the blank: slots 0 to 4 hold the accepted answers; an empty slot accepts nothing.

// Right when the typed text equals an accepted answer: ignoring case for "[BL]", exactly for
// "[bL]". Nothing is trimmed.
bool IsBlankAnswerRight(const QString &tag, const AnswerSlots &slots, const QString &typed);
// The accepted answers listed under a wrong answer: slots 0 to 4, up to the first empty one.
QStringList ListedBlankAnswers(const AnswerSlots &slots);

// --- Drag into order: items 1..n are slots 0..n-1; the first character is the item's place.

// The row (counted from 0) an item belongs on: its first character as a digit, 0 when it is none.
int DragItemPlace(const QString &slot);
// What the item box shows: the slot without its place digit.
QString DragItemText(const QString &slot);

struct DragOrderCheck
{
    bool answerWrong = false;
    // Rows 1..8 of the right column after the check (element 0 unused): the correct order, and
    // red where an item that belongs there was not put there. A row no item belongs to stays
    // unwritten.
    std::array<bool, 9> rowWritten{};
    std::array<QString, 9> rowText;
    std::array<bool, 9> rowRed{};
    // Item boxes 1..8 that stay in view: those lying in the left column.
    std::array<bool, 9> itemShown{};
};

// Item k is right when it lies on left-column slot d + 1, d its place. An item whose place has
// no row among the n shown (a digit of n or more, 8 and 9 included) is wrong; a place past the
// eighth row writes no row.
DragOrderCheck CheckDragOrder(const AnswerSlots &slots, const std::array<quint8, 9> &placement);

// --- Essay: the model answer is slots 0.. up to the first empty one, one line each.

QString EssayModelAnswer(const AnswerSlots &slots);
// One trailing line break is dropped: the Enter after the last line does not count.
QString WithoutOneTrailingLineBreak(const QString &text);
// Right when the typed text, less one trailing line break, equals the model answer: exactly for
// "[eS]", ignoring case for any other tag. Blanks and extra line breaks count.
bool IsEssayAnswerRight(const QString &tag, const AnswerSlots &slots, const QString &typed);

// --- Flash card.

// The notice of a flash card; the hint to the help button is left out when the help opens by itself.
QString FlashCardNotice(const LanguageStrings &strings, bool autoHelp);
