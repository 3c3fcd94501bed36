#pragma once

#include "app/quizstate.h"

// The question cycle's rules that need no window: what the submit button turns into, the
// progress reset and the question text as displayed. The buttons' states: navigationsteps.h.

// What the submit button becomes after question q was submitted.
struct SubmitNextState
{
    enum class Caption { ViewSummary, NextQuestion, Unchanged };
    QString tag;
    Caption caption = Caption::Unchanged;
    bool nextAtOnce = false;   // a no-feedback quiz goes straight on to the next question
};
SubmitNextState NextSubmitState(int q, int questionCount, int noFeedbackMode);

// A run of the quiz starts: the counters, the score and every chapter's statistics go back to
// nothing. Used when the main window loads and at a retake.
void ResetQuizProgress(ProgramState &state);
// A retake: the progress reset, out of review mode, and an empty answer state for every
// question the store holds (recycled copies included).
void ResetForRetake(ProgramState &state);

// The question text as displayed: cut before its picture marker (1-based, 0 for none), with
// "[CR]" as line breaks.
QString DisplayedQuestionText(const QString &text, int pictureMarkerPos);
