/*
 * Holds the question cycle's rules that need no window: the submit button's next tag and caption,
 * the progress resets, and the question text as shown.
 */
#include "quiz/questionflow.h"

#include <algorithm>

SubmitNextState NextSubmitState(int q, int questionCount, int noFeedbackMode)
{
    // The last question leads to the summary with tag "2". Earlier ones get "1", and only a
    // no-feedback quiz (-1) goes on at once, with its caption unchanged.
    if (q >= questionCount)
        return {QStringLiteral("2"), SubmitNextState::Caption::ViewSummary, false};
    if (noFeedbackMode != -1)
        return {QStringLiteral("1"), SubmitNextState::Caption::NextQuestion, false};
    return {QStringLiteral("1"), SubmitNextState::Caption::Unchanged, true};
}

void ResetQuizProgress(ProgramState &state)
{
    QuizProgress &progress = state.Progress;
    progress.QuestionsShown = 0;
    progress.AnsweredCount = 0;
    progress.CorrectCount = 0;
    progress.IncorrectCount = 0;
    progress.ScorePercent.clear();
    state.Chapters.clearCounters();
}

void ResetForRetake(ProgramState &state)
{
    state.Progress.ReviewIncorrectMode = false;
    ResetQuizProgress(state);
    // Copies that recycling inserted make the quiz longer than the file: size for both.
    state.Questions.resetAnswerState(std::max(state.LoadedQuestionCount, state.Questions.QuestionCount));
}

QString DisplayedQuestionText(const QString &text, int pictureMarkerPos)
{
    // The marker position is 1-based, so left(pos - 1) keeps what comes before it: a marker at 6
    // keeps the first 5 characters.
    QString shown = pictureMarkerPos != 0 ? text.left(pictureMarkerPos - 1) : text;
    return shown.replace(QLatin1String("[CR]"), QLatin1String("\n"));
}
