/*
 * Works out the navigation buttons' states and where a step leads, from QuizProgress alone.
 * Normally the steps move over question numbers 1 to QuestionsShown. In review mode they move
 * ReviewIncorrectPos over 1 to IncorrectCount and turn it into a question number through
 * IncorrectList.
 */
#include "quiz/navigationsteps.h"

NavigationButtonStates NavigationStatesFor(const QuizProgress &progress, int currentQuestion)
{
    NavigationButtonStates states;
    if (progress.ReviewIncorrectMode) {
        states.back = progress.ReviewIncorrectPos != 1;
        states.forward = progress.ReviewIncorrectPos != progress.IncorrectCount;
        // With >=, submit also stays on for any position at or past the last wrong answer.
        states.submit = progress.ReviewIncorrectPos >= progress.IncorrectCount;
    } else {
        states.back = currentQuestion != 1;
        states.forward = currentQuestion != progress.QuestionsShown;
        states.submit = currentQuestion >= progress.QuestionsShown;
    }
    return states;
}

bool StepSavesInputs(NavigationStep step, int currentQuestion, int questionsShown)
{
    // Only back steps taken from the newest question save: at question 5 of 5, OneBack saves
    // before moving to 4; at 4 of 5 it does not.
    return (step == NavigationStep::First || step == NavigationStep::OneBack) && currentQuestion == questionsShown;
}

int TakeNavigationStep(NavigationStep step, QuizProgress &progress, int currentQuestion)
{
    if (!progress.ReviewIncorrectMode) {
        switch (step) {
        case NavigationStep::First:
            return 1;
        case NavigationStep::OneBack:
            // Steps are not clamped here; they stay in range only while the buttons follow
            // NavigationStatesFor.
            return currentQuestion - 1;
        case NavigationStep::OneForward:
            return currentQuestion + 1;
        case NavigationStep::Newest:
            return progress.QuestionsShown;
        }
    }
    // Review mode reaches this switch, which moves the position rather than the question.
    switch (step) {
    case NavigationStep::First:
        progress.ReviewIncorrectPos = 1;
        break;
    case NavigationStep::OneBack:
        --progress.ReviewIncorrectPos;
        break;
    case NavigationStep::OneForward:
        ++progress.ReviewIncorrectPos;
        break;
    case NavigationStep::Newest:
        progress.ReviewIncorrectPos = progress.IncorrectCount;
        break;
    }
    // value() gives a default 0 rather than failing when the position lies outside the list.
    return progress.IncorrectList.value(progress.ReviewIncorrectPos);
}
