#pragma once

#include "app/quizstate.h"

// Where the four navigation buttons lead and when they can be used, without the window. While
// the wrong answers are reviewed they walk the list of wrong answers instead of the questions.

enum class NavigationStep { First, OneBack, OneForward, Newest };

struct NavigationButtonStates
{
    bool back = false;      // first and one back
    bool forward = false;   // one forward and newest
    bool submit = false;
};

// The states a question shown again gets: nothing behind the first, nothing past the newest, and
// the submit button only on the newest (in a review: on the last wrong answer).
NavigationButtonStates NavigationStatesFor(const QuizProgress &progress, int currentQuestion);

// A back step from the newest question first saves its inputs, so they are there on return.
bool StepSavesInputs(NavigationStep step, int currentQuestion, int questionsShown);

// Takes the step: returns the question to show and, in a review, moves ReviewIncorrectPos.
int TakeNavigationStep(NavigationStep step, QuizProgress &progress, int currentQuestion);
