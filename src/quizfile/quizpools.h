#pragma once

#include "app/quizstate.h"

#include <QString>

// Answer pools A to J: lists from which pool questions take their wrong choices.

inline constexpr int PoolCount = 10;
inline constexpr int MaxPoolItems = 1000;

// The index entry of item i: its number led by "x" to four characters ("xxx7", "xx42", "x512").
QString PoolIndexEntry(int item);

// Stores item text as the next item of pool p (0 for A) with its index entry. Fails, storing
// nothing, for the 1001st item.
bool AppendPoolItem(LoadedQuiz &quiz, int pool, const QString &text);

// For block n of a pool question (quiz.PoolNumber 1 to 10, quiz.AnswerCount listed answers):
// stars every listed answer as correct and fills the free slots with distinct pool items drawn
// at random, leaving out items equal to a listed answer; raises quiz.AnswerCount.
void FillFromPool(LoadedQuiz &quiz, int n);
