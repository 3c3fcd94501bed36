#pragma once

#include "app/quizstate.h"

#include <QColor>
#include <QLocale>

// The counting rules of a submitted answer, the recycling of wrong answers and the tally, without
// any widget.

enum class SubmitOutcome { CardViewed, Right, Wrong };

// The chapter index of quiz question q: the letter of its key in QuestionOrder, less 64.
int ChapterIndexOfQuestion(const QuestionStore &store, int q);

// Counts the submission of question q: a flash card only per chapter; a graded answer in the
// overall and chapter counters, a wrong one also in IncorrectList. Recomputes ScorePercent
// when graded answers exist.
SubmitOutcome CountSubmission(ProgramState &state, int q, bool flashCard, bool answerWrong);

// The questions 1..QuestionCount that are graded: all but the flash cards. When the time runs
// out, each of them counts as answered.
int GradedQuestionCount(const QuestionStore &store);

// The score as a whole percentage in the locale's digits, with the percent sign ("67%").
QString FormatScorePercent(int correct, int answered, const QLocale &locale = QLocale());

// Inserts a copy of question q at a place drawn with r (0 <= r < 1) among the places from right
// after q to the new end; returns that place. The answer state grows but is not shifted.
int RecycleQuestion(QuestionStore &store, int q, double r);

// The tally of question n: in a no-feedback quiz (-1) its number only, otherwise two lines with
// the counts and the score.
QString TallyText(int n, int noFeedbackMode, const QuizProgress &progress, const LanguageStrings &strings);

struct TallyColours
{
    QColor text;
    QColor background;
};
// The first rule that applies: no-feedback quiz by card or not; an open question; a card; right;
// wrong.
TallyColours TallyColoursFor(int noFeedbackMode, bool flashCard, bool open, bool answerWrong);
