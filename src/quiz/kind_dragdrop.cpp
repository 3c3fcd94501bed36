#include "quiz/frmquiz.h"

// Drag-into-order questions.

void frmQuiz::ShowDragDrop() {}

// Leaves the result as it found it until the order check is written.
void frmQuiz::CheckDragDrop() {}
