#include "quiz/frmquiz.h"

// Fill-in-the-blank questions.

void frmQuiz::ShowBlank() {}

// Leaves the result as it found it until the blank check is written.
void frmQuiz::CheckBlank() {}
