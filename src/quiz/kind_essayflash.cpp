#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "lang/languagestrings.h"
#include "quiz/answerchecks.h"
#include "quiz/frmquiz_parts.h"

#include <QAction>
#include <QTextEdit>

// Essay and flash-card questions.

using namespace QuizWindowParts;

namespace {

// A box the user reads but does not type into: its text can still be selected, also with the
// keys.
void showForReading(QTextEdit *box)
{
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace

void frmQuiz::setUpEssayBox()
{
    // Enter makes a new line in an essay; Tab leaves the box for the submit button.
    for (QTextEdit *box : txtEssay)
        box->setTabChangesFocus(true);
    // The model answer is only for reading.
    showForReading(txtEssay[1]);
}

void frmQuiz::ShowEssay()
{
    const LayoutMeasures m = CurrentMeasures();
    ArrangeEssay(m.bottom, m.top);
    txtEssay[0]->setPlainText(State().Questions.UserAnswer.value(CurrentQuestion));
    txtEssay[0]->setReadOnly(false);
    txtEssay[0]->show();
    // A window not shown yet gives the box the focus as it appears.
    txtEssay[0]->setFocus();
}

void frmQuiz::CheckEssay()
{
    const LayoutMeasures m = CurrentMeasures();
    ArrangeEssay(m.bottom, m.top);
    const QString typed = State().Questions.UserAnswer.value(CurrentQuestion);
    txtEssay[0]->setPlainText(WithoutOneTrailingLineBreak(typed));
    // Checked: the answer that was counted stays as it is.
    showForReading(txtEssay[0]);
    txtEssay[0]->show();

    const AnswerSlots slots = answersOf(CurrentQuestion);
    AnswerWrong = !IsEssayAnswerRight(questionTypeOf(CurrentQuestion), slots, typed);
    if (AnswerWrong && State().Header.NoFeedbackMode != -1) {
        txtEssay[1]->setPlainText(EssayModelAnswer(slots));
        txtEssay[1]->show();
    }
}

void frmQuiz::ShowFlashCard()
{
    txtFlash->setPlainText(FlashCardNotice(Language(), mnuOptionsAutoHelp->isChecked()));
    const LayoutMeasures m = CurrentMeasures();
    moveTwips(txtFlash, ::ArrangeHelpAndFlash(m.top, m.qW, m.bottom, m.halfW).flash);
    txtFlash->show();
}
