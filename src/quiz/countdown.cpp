#include "quiz/frmquiz.h"

#include "app/numeric.h"
#include "app/quizstate.h"
#include "lang/languagestrings.h"
#include "platform/userprompts.h"
#include "quiz/choicebox.h"
#include "quiz/scoring.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void frmQuiz::ShowTimerBox()
{
    txtTimr->setText(MinutesSecondsText(State().Header.TimeLimitSeconds));
    txtTimr->show();
}

void frmQuiz::Timer1_Timer()
{
    qint32 &secondsLeft = State().Header.TimeLimitSeconds;
    // Ticks that arrive while the expiry message is still open find nothing left to count.
    if (secondsLeft <= 0)
        return;
    --secondsLeft;
    txtTimr->setText(MinutesSecondsText(secondsLeft));
    if (secondsLeft == 0)
        TimeExpired();
}

void frmQuiz::TimeExpired()
{
    Prompter().tell(this, Language().LngTimeExpired);
    const QWidget *hadFocus = focusWidget();
    Timer1->stop();
    for (ChoiceBox *box : chk)
        box->setEnabled(false);
    for (QPushButton *navigation : {cmdBack, cmdOneBack, cmdOneUp, cmdUp})
        navigation->setEnabled(false);
    // Every graded question now counts as answered, so those not answered right count as wrong.
    // A flash card is never graded: it cannot be right, so it does not count against the score.
    State().Progress.AnsweredCount = GradedQuestionCount(State().Questions);
    cmdSubmit->setText(Language().LngViewSummary);
    SetSubmitTag(QStringLiteral("2"));
    // Looking back at an earlier question, the button was off: with the navigation buttons
    // off too, the summary would be out of reach.
    cmdSubmit->setEnabled(true);
    keepKeysOnAButton(hadFocus);
}
