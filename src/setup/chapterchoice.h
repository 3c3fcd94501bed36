#pragma once

#include <QString>

#include <array>
#include <optional>

// The chapter and count choice without its window: what the chapter dialog offers, counts and
// accepts, worked out from the loaded quiz in State().

// At most 25 chapters get a box; box b stands for chapter b + 1.
constexpr int ChapterBoxCount = 25;
using ChapterBoxes = std::array<bool, ChapterBoxCount>;

// How many chapter boxes are in use: the chapters read, at most 25.
int ShownChapterBoxes();

// The questions the dialog offers with every box checked: those of chapters 1 to 25, or every
// question of a quiz without chapters. Questions before the first chapter line are never offered.
int OfferedCount();

// The questions that the checked boxes in use hold; 0 for a quiz without chapters.
int QuestionsInCheckedChapters(const ChapterBoxes &checked);

// The text under the chapter choice: the count right-aligned in four characters, then the
// words for a quiz with chapters (two or more) or without.
QString AvailableCountText(int availableCount, int chapterCount);

// A chapter box's caption: " & " shows as one ampersand; other ampersands are left alone.
QString ChapterBoxCaption(const QString &chapterName);

// The number of questions to ask for the text of the count box, or nothing when the count is
// rejected: not a whole number from 1 to `availableCount`.
std::optional<int> AcceptedQuestionCount(const QString &typed, int availableCount);

// Whether a key pressed in the count box counts as its first key, which clears the suggested
// count: a key that types a character, or Backspace. Delete, the arrows, Home, End, Enter, Tab
// and Esc type nothing and leave the count in place.
bool KeyTypesIntoCount(int key, const QString &text);
