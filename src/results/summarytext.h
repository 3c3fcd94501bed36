#pragma once

#include "app/quizstate.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>

// The texts and the layout of the score summary, without any widget.

// The first line of the summary: the quiz's name, or the only chapter's, and what follows.
QString SummaryHeading(const ChapterTable &chapters, const QString &quizName);

// The statistics text: the heading, then one row per chapter with graded answers or flash cards;
// a quiz of flash cards only has no figures. When graded answers exist, chapter 0 is named
// "Total score for this test:" and ScorePercent is recomputed, as the score label shows it.
QString BuildSummaryStatistics(ProgramState &state);

// The score label: the right and graded counts, then the score.
QString ScoreLabelText(const QuizProgress &progress);

// Where the summary's controls go for an inner size of width x height twips. Button sizes never
// change; the buttons are, in order, review entire, review incorrect, retake entire, retake
// incorrect and exit.
struct SummaryArrangement
{
    QRectF statistics;
    QPointF score;
    std::array<QPointF, 5> buttons;
};
SummaryArrangement ArrangeSummary(double width, double height);
