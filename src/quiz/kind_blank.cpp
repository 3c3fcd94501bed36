/*
 * Shows and checks fill-in-the-blank questions in the quiz window. ShowBlank puts the answer
 * stored for CurrentQuestion into the editable box. CheckBlank shows that same stored answer
 * read-only, sets AnswerWrong from IsBlankAnswerRight and, with feedback on, lists the accepted
 * answers below the box. Enter in the box reaches txtBlank_KeyDown through an event hook.
 */
#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "quiz/answerchecks.h"
#include "quiz/frmquiz_parts.h"

#include <QKeyEvent>
#include <QLineEdit>

// Fill-in-the-blank questions.

using namespace QuizWindowParts;

void frmQuiz::connectBlankKeys()
{
    new EventHook(txtBlank, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Return and the keypad's Enter both become code 13, the only code txtBlank_KeyDown acts
        // on; returning true keeps the key from the box.
        txtBlank_KeyDown(13);
        return true;
    });
}

void frmQuiz::ShowBlank()
{
    const LayoutMeasures m = CurrentMeasures();
    ArrangeBlank(m.top, m.halfW);
    txtBlank->setText(State().Questions.UserAnswer.value(CurrentQuestion));
    txtBlank->setReadOnly(false);
    txtBlank->show();
    // A window not shown yet gives the box the focus as it appears.
    txtBlank->setFocus();
    txtBlankBack->show();
}

void frmQuiz::CheckBlank()
{
    const LayoutMeasures m = CurrentMeasures();
    ArrangeBlank(m.top, m.halfW);
    const QString typed = State().Questions.UserAnswer.value(CurrentQuestion);
    txtBlank->setText(typed);
    // Checked: the answer that was counted stays as it is, still to be read and selected.
    txtBlank->setReadOnly(true);
    txtBlank->show();
    txtBlankBack->show();

    const AnswerSlots slots = answersOf(CurrentQuestion);
    AnswerWrong = !IsBlankAnswerRight(questionTypeOf(CurrentQuestion), slots, typed);
    // A NoFeedbackMode of -1 means no feedback: only AnswerWrong is set, and nothing is listed.
    if (!AnswerWrong || State().Header.NoFeedbackMode == -1)
        return;
    const QStringList listed = ListedBlankAnswers(slots);
    for (int k = 0; k < listed.size(); ++k) {
        QLineEdit *line = txtBlankAns[k];
        // Each listed answer sits one 630-twip row lower than the one before, starting a row under
        // the background: k=0 at +630, k=1 at +1260.
        line->move(txtBlankBack->x(), txtBlankBack->y() + TwipsToPixelsY((k + 1) * 630));
        line->setText(QStringLiteral(">") + listed[k]);
        line->setCursorPosition(0);
        line->show();
    }
}

void frmQuiz::txtBlank_KeyDown(int keyCode)
{
    // Enter submits only when a click on the button could, so it cannot resubmit a question whose
    // submit button is off.
    if (keyCode != 13 || !cmdSubmit->isEnabled())
        return;
    cmdSubmit->setFocus();
    cmdSubmit_Click();
}
