#include "quiz/frmquiz.h"

#include "app/numeric.h"
#include "app/quizstate.h"

#include <QLineEdit>

void frmQuiz::ShowTimerBox()
{
    txtTimr->setText(MinutesSecondsText(State().Header.TimeLimitSeconds));
    txtTimr->show();
}

void frmQuiz::Timer1_Timer() {}
