#include "quiz/frmquiz.h"

// Essay and flash-card questions.

void frmQuiz::ShowEssay() {}

// Leaves the result as it found it until the essay check is written.
void frmQuiz::CheckEssay() {}

void frmQuiz::ShowFlashCard() {}
