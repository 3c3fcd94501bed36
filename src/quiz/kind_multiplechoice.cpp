/*
 * Shows and checks multiple-choice questions on the eight check boxes chk[0..7]. Showing resets
 * all eight, then captions, enables and ticks the boxes up to the last one ArrangeChoices lays
 * out, from the answer slots and the stored ticks. Checking reads the boxes, lets CheckChoices
 * judge them and, with feedback on, lays a mark image over each box that was set wrongly.
 */
#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/multiplechoice.h"
#include "quiz/quizlayout.h"

#include <QLabel>

using namespace QuizWindowParts;

void frmQuiz::ShowMultipleChoice()
{
    const LayoutMeasures m = CurrentMeasures();
    const int last = ArrangeChoices(m.bottom, m.top, m.halfW);
    // All eight are reset first, so boxes past last carry no tick or mark over from the previous
    // question.
    for (int k = 0; k < 8; ++k) {
        chk[k]->setEnabled(true);
        chk[k]->setChecked(false);
        picYes[k]->hide();
    }
    const AnswerSlots slots = answersOf(CurrentQuestion);
    const std::array<bool, 8> stored = State().Questions.ChoiceChecked.value(CurrentQuestion);
    for (int k = 0; k <= last; ++k) {
        chk[k]->setText(ChoiceCaption(k, slots[k]));
        if (IsChoiceDisabled(slots[k]))
            chk[k]->setEnabled(false);
        chk[k]->setChecked(stored[k]);
    }
    for (int k = 0; k <= last; ++k)
        chk[k]->show();
}

void frmQuiz::CheckMultipleChoice()
{
    std::array<bool, 8> checked{};
    // A partially checked box counts as checked, as it does when the ticks are saved.
    for (int k = 0; k < 8; ++k)
        checked[k] = chk[k]->checkState() != Qt::Unchecked;
    const ChoiceCheck result = CheckChoices(answersOf(CurrentQuestion), checked);
    AnswerWrong = result.answerWrong;
    if (State().Header.NoFeedbackMode == -1)
        return;
    for (int k = 0; k < 8; ++k) {
        if (result.marks[k] == ChoiceMark::None)
            continue;
        const QLabel *image = result.marks[k] == ChoiceMark::ShouldBeChecked ? picShouldBeChecked : picShouldBeUnchecked;
        picYes[k]->setPixmap(image->pixmap());
        picYes[k]->show();
        picYes[k]->raise();
    }
}
