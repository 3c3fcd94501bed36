#pragma once

#include "app/quizstate.h"

#include <QString>

#include <optional>

// The pieces of a question block that need no file.

// The stored form of a type tag line, or std::nullopt when the line is no tag. The line is a tag
// when, in upper case, it is one of "[FC]", "[BL]", "[DD]", "[SO]", "[MC]", "[ES]", "[PA]" to
// "[PJ]"; it is stored in upper case, but for exactly "[bL]" and "[eS]", which keep their case.
std::optional<QString> StoredTypeTag(const QString &line);

// Removes the position label ("A. " in slot 0 up to "H. " in slot 7, capital or small, after a
// leading "*" if any) from each slot; a label of another slot's letter stays.
void RemovePositionLabels(AnswerSlots &slots);

// A uniformly random order of the first `count` slots, one digit per slot ("201").
QString ShuffledAnswerOrder(int count);

// The key of block n in chapter `chapterCount`: the chapter letter (code 64 + chapter) and n in
// four digits ("@0001", "C0123").
QString QuestionKey(int chapterCount, int n);
// Appends that key to a text of keys.
void AppendQuestionKey(QString &keys, int chapterCount, int n);

// Turns "[cr]" in any mix of case into "[CR]".
QString WithLineBreakMarks(QString text);
