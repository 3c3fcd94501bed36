#pragma once

#include "app/quizstate.h"
#include "setup/chapterchoice.h"

#include <QString>

// Drawing a quiz from the loaded quiz into the question store.

// The keys of the questions that may be drawn, in file order chapter by chapter: those of the
// checked chapters, or every question of a quiz without chapters.
QString CandidateKeys(const ChapterBoxes &checked);

// The eight answer slots of file question `fileQuestion` as the quiz shows them: blanks and flash
// cards in file order; the others in their display order, drag items led by their place digit,
// essay lines unchanged, and every "&" of a multiple-choice slot doubled for its caption.
AnswerSlots AnswersInDisplayOrder(int fileQuestion);

// Fills the question store with `count` questions drawn without repetition from the candidates:
// at random from the program's generator, or the first ones in file order when the quiz keeps
// its question order. `count` is at most the number of candidates.
void DrawQuestions(int count, const ChapterBoxes &checked);
