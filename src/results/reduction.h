#pragma once

#include "app/quizstate.h"

// Reduces the question store to the questions answered wrongly (entries 1..IncorrectCount of
// IncorrectList), once per entry and in that order, each with its key, text, type, answer slots
// and help comment. Entries past the new QuestionCount keep their old contents. The progress
// and the answer state are left as they are: a retake resets them.
void ReduceToIncorrectQuestions(QuestionStore &store, const QuizProgress &progress);
