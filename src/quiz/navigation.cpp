#include "quiz/frmquiz.h"

// The four navigation buttons: first, one back, one forward, newest.

void frmQuiz::cmdBack_Click() {}

void frmQuiz::cmdOneBack_Click() {}

void frmQuiz::cmdOneUp_Click() {}

void frmQuiz::cmdUp_Click() {}
