/*
 * Steps the quiz window through its questions. ShowNextQuestion moves the shared progress counter
 * on and lays out a new question for answering. ShowQuestion shows any question already reached,
 * and shows it with its recorded result once it is no longer open. The submit tag links the
 * methods: "0" means the answer is still to be submitted, "1" means go to the next question, and
 * any other value means show the summary. cmdSubmit_Click dispatches on that tag. Form_Activate
 * turns the FormMode request into a review or a retake, then sets FormMode to "Summary".
 */
#include "quiz/frmquiz.h"

#include "app/quizstate.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/picturewindows.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/navigationsteps.h"
#include "quiz/questionflow.h"
#include "quiz/questionkind.h"
#include "quiz/quizkeys.h"
#include "quiz/quizlayout.h"

#include <QPushButton>
#include <QTextEdit>

using namespace QuizWindowParts;

bool frmQuiz::IsCurrentQuestionOpen() const
{
    // A question is open only while it is the newest one shown and its tag still reads "0", the
    // value ShowNextQuestion sets before any answer is given. Any earlier question that is
    // revisited counts as closed.
    return CurrentQuestion == State().Progress.QuestionsShown && SubmitTag() == QLatin1String("0");
}

int frmQuiz::CountDragItems() const
{
    return ::CountDragItems(answersOf(CurrentQuestion));
}

void frmQuiz::PresentQuestionText()
{
    // FindQuestionPicture must run first, because it sets the PictureMarkerPos that
    // DisplayedQuestionText reads. TypedAnswerQuestion is read later by Form_KeyDown.
    FindQuestionPicture();
    txtQuestion->setPlainText(DisplayedQuestionText(State().Questions.QuestionText.value(CurrentQuestion), PictureMarkerPos));
    TypedAnswerQuestion = IsTypedAnswerTag(questionTypeOf(CurrentQuestion));
}

void frmQuiz::ShowNextQuestion()
{
    // The current question always becomes the newest one here. The back buttons are turned off
    // only on question 1, and the forward buttons are left as they are.
    ClearAnswerArea();
    QuizProgress &progress = State().Progress;
    ++progress.QuestionsShown;
    CurrentQuestion = progress.QuestionsShown;
    State().Questions.growAnswerState(CurrentQuestion);
    cmdOneBack->setEnabled(CurrentQuestion != 1);
    cmdBack->setEnabled(CurrentQuestion != 1);
    PresentQuestionText();
    switch (KindOfTag(questionTypeOf(CurrentQuestion))) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        // Nothing to type into: Enter turns the card over, as it does after any other question.
        cmdSubmit->setFocus();
        break;
    case QuestionKind::Blank:
        ShowBlank();
        break;
    case QuestionKind::DragDrop:
        ShowDragDrop();
        cmdSubmit->setFocus();   // the items go by mouse; Enter submits
        break;
    case QuestionKind::Essay:
        ShowEssay();
        break;
    case QuestionKind::MultipleChoice:
        ShowMultipleChoice();
        // Focus on the button, so the keyboard answers with the choice keys and then Enter.
        cmdSubmit->setFocus();
        break;
    }
    cmdSubmit->setText(Language().LngSubmitAnswer);
    // Setting the tag before UpdateTally matters, because the tally colours depend on whether the
    // question counts as open.
    SetSubmitTag(QStringLiteral("0"));
    UpdateTally();
}

void frmQuiz::ShowQuestion()
{
    State().Questions.growAnswerState(CurrentQuestion);
    // The focus is taken before any button is disabled, because Qt moves the focus away from a
    // widget when that widget is disabled.
    const NavigationButtonStates states = NavigationStatesFor(State().Progress, CurrentQuestion);
    const QWidget *hadFocus = focusWidget();
    cmdOneBack->setEnabled(states.back);
    cmdBack->setEnabled(states.back);
    cmdOneUp->setEnabled(states.forward);
    cmdUp->setEnabled(states.forward);
    cmdSubmit->setEnabled(states.submit);
    keepKeysOnAButton(hadFocus);

    ClearAnswerArea();
    PresentQuestionText();
    // A closed question goes through its Check routine so that the recorded answer and result are
    // shown. Blank and essay questions use Check instead of Show, while drag-drop and choice
    // questions are built first and checked afterwards.
    const bool open = IsCurrentQuestionOpen();
    switch (KindOfTag(questionTypeOf(CurrentQuestion))) {
    case QuestionKind::FlashCard:
        ShowFlashCard();
        UpdateTally();
        if (!open) {
            setButtonColour(cmdHelp, QColor(192, 255, 255));
            if (mnuOptionsAutoHelp->isChecked())
                cmdHelp_Click();
            cmdHelp->show();
        }
        break;
    case QuestionKind::Blank:
        open ? ShowBlank() : CheckBlank();
        break;
    case QuestionKind::DragDrop:
        ShowDragDrop();
        if (!open)
            CheckDragDrop();
        break;
    case QuestionKind::Essay:
        open ? ShowEssay() : CheckEssay();
        break;
    case QuestionKind::MultipleChoice:
        ShowMultipleChoice();
        if (!open) {
            CheckMultipleChoice();
        } else {
            // Only an open choice question brings a hidden window back up.
            if (isHidden())
                showActive();
            cmdSubmit->setFocus();
        }
        break;
    }
    if (!open)
        ShowHelpButton();
    UpdateTally();
}

void frmQuiz::cmdSubmit_Click()
{
    const QString tag = SubmitTag();
    if (tag == QLatin1String("0"))
        SubmitAnswer();
    else if (tag == QLatin1String("1"))
        ShowNextQuestion();
    else
        ShowSummary();
}

void frmQuiz::Form_Activate()
{
    ProgramState &state = State();
    QuizProgress &progress = state.Progress;
    const QString mode = progress.FormMode;
    // Each branch sets FormMode to "Summary", so a later activation with no new request does
    // nothing. std::abs turns a negative NoFeedbackMode positive for the review, while Retake sets
    // any nonzero value to -1. For example, -1 becomes 1 when reviewing, 1 becomes -1 on a retake,
    // and 0 stays 0 in both cases.
    if (mode == QLatin1String("ReviewEntire")) {
        CurrentQuestion = 1;
        progress.ReviewIncorrectMode = false;
        state.Header.NoFeedbackMode = std::abs(state.Header.NoFeedbackMode);
        progress.FormMode = QStringLiteral("Summary");
        ShowQuestion();
    } else if (mode == QLatin1String("ReviewIncorrect")) {
        progress.ReviewIncorrectPos = 1;
        // A review of incorrect answers starts at the first entry of IncorrectList, at position 1.
        CurrentQuestion = progress.IncorrectList.value(1);
        progress.ReviewIncorrectMode = true;
        state.Header.NoFeedbackMode = std::abs(state.Header.NoFeedbackMode);
        progress.FormMode = QStringLiteral("Summary");
        ShowQuestion();
    } else if (mode == QLatin1String("Retake")) {
        ResetForRetake(state);
        startAnswering();
        if (state.Header.NoFeedbackMode != 0)
            state.Header.NoFeedbackMode = -1;
        // This runs before FormMode changes. The question shown is the one after the
        // QuestionsShown value that ResetForRetake left.
        ShowNextQuestion();
        progress.FormMode = QStringLiteral("Summary");
    }
}

void frmQuiz::Form_KeyDown(int keyCode)
{
    const QuizProgress &progress = State().Progress;
    // The window's state is copied into a context so that DecideKeyDown can choose the actions.
    // They are then carried out in a fixed order: close pictures, open the picture, step back,
    // step forward, and toggle a choice.
    KeyDownContext context;
    context.pictureButtonShown = !cmdPic->isHidden();
    context.pictureOpenedByItselfShown = PictureWindows().pictureOpenedByItselfShown();
    context.typedAnswerQuestion = TypedAnswerQuestion;
    context.reviewing = progress.ReviewIncorrectMode;
    context.currentQuestion = CurrentQuestion;
    context.questionsShown = progress.QuestionsShown;
    context.reviewPos = progress.ReviewIncorrectPos;
    context.incorrectCount = progress.IncorrectCount;
    for (int k = 0; k < 8; ++k)
        context.choiceUsable[k] = chk[k]->isEnabled() && !chk[k]->isHidden();
    const KeyDownActions actions = DecideKeyDown(keyCode, context);
    if (actions.closePictures)
        PictureWindows().closePicturesOpenedByThemselves();
    if (actions.openPicture)
        PictureWindows().openQuestionPicture(PictureOpening::ByUser);
    if (actions.stepBack)
        cmdOneBack_Click();
    if (actions.stepForward)
        cmdOneUp_Click();
    // A negative toggleChoice means no box is toggled.
    if (actions.toggleChoice >= 0)
        chk[actions.toggleChoice]->setChecked(!chk[actions.toggleChoice]->isChecked());
}

void frmQuiz::ShowSummary()
{
    // The summary takes this window's place: the flow's placement record follows it.
    const bool maximised = isMaximized();
    // The placement is saved before the pictures close and the summary loads. The flag passed is
    // true only when the window is not maximised.
    SaveWindowPlacement(this, !maximised);
    if (PictureWindows().questionPictureShown())
        PictureWindows().closeQuestionPicture();
    if (PictureWindows().helpPictureShown())
        PictureWindows().closeHelpPicture();
    // The summary stands where this window stands, or maximised in front of it.
    if (Windows().loadSummary)
        Windows().loadSummary();
    // When the window is maximised it stays up behind the summary and FormMode is left unchanged.
    // Otherwise FormMode becomes "Quiz" and the window hides.
    if (!maximised) {
        State().Progress.FormMode = QStringLiteral("Quiz");
        hide();
    }
}
