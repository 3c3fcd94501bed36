/*
 * Records and scores the answer to the newest question, plays the feedback sound, and can recycle
 * a wrong question. It then sets the submit button's caption and tag so that the next click goes
 * on or shows the summary. UpdateTally keeps the tally text and colours in step with the current
 * question, its kind, and whether it is open.
 */
#include "quiz/frmquiz.h"

#include "app/formstyle.h"
#include "app/quizstate.h"
#include "app/random.h"
#include "lang/languagestrings.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/questionflow.h"
#include "quiz/questionkind.h"
#include "quiz/scoring.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

using namespace QuizWindowParts;

void frmQuiz::SubmitAnswer()
{
    ProgramState &state = State();
    QuestionStore &store = state.Questions;
    // The answer scored is always the newest question shown, QuestionsShown, not CurrentQuestion.
    const int q = state.Progress.QuestionsShown;
    store.growAnswerState(q);
    const QuestionKind kind = KindOfTag(questionTypeOf(q));
    switch (kind) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        break;
    case QuestionKind::Blank:
        // The typed or ticked input is saved to the store before the Check routine, which shows
        // the result.
        store.UserAnswer[q] = txtBlank->text();
        CheckBlank();
        break;
    case QuestionKind::DragDrop:
        CheckDragDrop();
        break;
    case QuestionKind::Essay:
        store.UserAnswer[q] = txtEssay[0]->toPlainText();
        CheckEssay();
        break;
    case QuestionKind::MultipleChoice:
        for (int k = 0; k < 8; ++k)
            store.ChoiceChecked[q][k] = chk[k]->checkState() != Qt::Unchecked;
        CheckMultipleChoice();
        break;
    }
    const SubmitOutcome outcome = CountSubmission(state, q, kind == QuestionKind::FlashCard, AnswerWrong);
    if (outcome == SubmitOutcome::Wrong) {
        PlayFeedbackSound(QStringLiteral("W"));
        // Unticking the item stops it for this run: a question the keys cannot answer (drag into
        // order) would otherwise keep coming back to a keyboard user.
        if (state.Header.RecycleIncorrect && mnuOptionsRecycle->isChecked())
            RecycleQuestion();
    } else if (outcome == SubmitOutcome::Right) {
        PlayFeedbackSound(QStringLiteral("C"));
    }
    ShowHelpButton();

    const SubmitNextState next = NextSubmitState(q, store.QuestionCount, state.Header.NoFeedbackMode);
    if (next.caption == SubmitNextState::Caption::ViewSummary) {
        // The quiz is over: its score must not change, and a retake goes on from the seconds left.
        Timer1->stop();
        cmdSubmit->setText(Language().LngViewSummary);
    } else if (next.caption == SubmitNextState::Caption::NextQuestion) {
        cmdSubmit->setText(Language().LngNextQuestion);
    }
    SetSubmitTag(next.tag);
    // When nextAtOnce is set, the new tag is acted on straight away by moving to the next question
    // or the summary. The tally is then updated for whatever that call showed.
    if (next.nextAtOnce) {
        cmdSubmit_Click();
        UpdateTally();
        return;
    }
    UpdateTally();
}

void frmQuiz::RecycleQuestion()
{
    ::RecycleQuestion(State().Questions, State().Progress.QuestionsShown, Rnd());
}

void frmQuiz::UpdateTally()
{
    const ProgramState &state = State();
    const int n = CurrentQuestion;
    // The tally always describes CurrentQuestion. Its colours depend on the feedback mode, whether
    // the question is a flash card, whether it is open, and AnswerWrong.
    txtTally->setPlainText(TallyText(n, state.Header.NoFeedbackMode, state.Progress, Language()));
    const TallyColours colours = TallyColoursFor(state.Header.NoFeedbackMode, questionTypeOf(n) == QLatin1String("[FC]"),
                                                 IsCurrentQuestionOpen(), AnswerWrong);
    SetColours(txtTally, colours.text, colours.background, ColourScope::TextArea);
}
