#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/navigationsteps.h"
#include "quiz/questionkind.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

// The four navigation buttons: first, one back, one forward, newest.

using namespace QuizWindowParts;

namespace {

void step(frmQuiz *window, NavigationStep step)
{
    QuizProgress &progress = State().Progress;
    if (StepSavesInputs(step, window->CurrentQuestion, progress.QuestionsShown))
        window->SaveAnswerInputs();
    window->CurrentQuestion = TakeNavigationStep(step, progress, window->CurrentQuestion);
    window->ShowQuestion();
}

} // namespace

void frmQuiz::cmdBack_Click()
{
    step(this, NavigationStep::First);
}

void frmQuiz::cmdOneBack_Click()
{
    step(this, NavigationStep::OneBack);
}

void frmQuiz::cmdOneUp_Click()
{
    step(this, NavigationStep::OneForward);
}

void frmQuiz::cmdUp_Click()
{
    step(this, NavigationStep::Newest);
}

void frmQuiz::keepKeysOnAButton(const QWidget *hadFocus)
{
    // Qt hands the focus of a control turned off to the next one in the tab order, which may be
    // a box that does nothing with Enter; a keyboard user expects a button that moves on.
    if (!hadFocus || hadFocus->isEnabled())
        return;
    for (QPushButton *button : {cmdSubmit, cmdOneBack, cmdOneUp}) {
        if (button->isEnabled() && !button->isHidden()) {
            button->setFocus();
            return;
        }
    }
}

void frmQuiz::SaveAnswerInputs()
{
    QuestionStore &store = State().Questions;
    const int q = State().Progress.QuestionsShown;
    store.growAnswerState(q);
    // A typed answer is kept only while it may still change: once checked, the stored answer is
    // the one that was counted (an answered essay even shows one trailing line break less).
    switch (KindOfTag(questionTypeOf(q))) {
    case QuestionKind::Blank:
        if (IsCurrentQuestionOpen())
            store.UserAnswer[q] = txtBlank->text();
        break;
    case QuestionKind::Essay:
        if (IsCurrentQuestionOpen())
            store.UserAnswer[q] = txtEssay[0]->toPlainText();
        break;
    default:
        // A drag question's placement is recorded while dragging; a card has nothing to keep.
        for (int k = 0; k < 8; ++k)
            store.ChoiceChecked[q][k] = chk[k]->checkState() != Qt::Unchecked;
        break;
    }
}
