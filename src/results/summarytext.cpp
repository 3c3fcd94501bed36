/*
 * Builds the summary's heading, its statistics text and its score label from the program state,
 * and works out where the summary's controls sit for a given size in twips. BuildSummaryStatistics
 * also writes chapter 0's name and stores ScorePercent. ScoreLabelText shows that stored
 * ScorePercent, so the statistics are built before the label.
 */
#include "results/summarytext.h"

#include "quiz/scoring.h"

QString SummaryHeading(const ChapterTable &chapters, const QString &quizName)
{
    if (chapters.ChapterCount == 0)
        return quizName + QStringLiteral(", score summary:");
    if (chapters.ChapterCount == 1)
        return chapters.ChapterName[1] + QStringLiteral(", score summary:");
    return quizName + QStringLiteral(", chapter by chapter:");
}

QString BuildSummaryStatistics(ProgramState &state)
{
    ChapterTable &chapters = state.Chapters;
    QuizProgress &progress = state.Progress;
    QString text = SummaryHeading(chapters, state.Location.QuizName);
    if (progress.AnsweredCount == 0) {
        // Flash cards only: nothing was graded, so there is no ratio to show.
        return text + QStringLiteral("\n\n Flash Card Quiz - ") + QString::number(state.Questions.QuestionCount)
            + QStringLiteral(" questions, no stats available.");
    }

    chapters.ChapterName[0] = QStringLiteral("Total score for this test:");
    // Row 0, named just above, comes first; a row with neither graded answers nor viewed flash
    // cards gets no line at all.
    for (int k = 0; k < 26; ++k) {
        const int answered = chapters.ChapterAnswered[k];
        const int cards = chapters.ChapterCardsViewed[k];
        if (answered == 0 && cards == 0)
            continue;
        text += QStringLiteral("\n\n   ") + chapters.ChapterName[k] + QStringLiteral("  -  ");
        if (answered != 0) {
            // For 7 right out of 9 the row reads the name, "  -  7 / 9   (", the percent
            // FormatScorePercent gives, then ")".
            text += QString::number(chapters.ChapterCorrect[k]) + QStringLiteral(" / ") + QString::number(answered)
                + QStringLiteral("   (") + FormatScorePercent(chapters.ChapterCorrect[k], answered) + QLatin1Char(')');
        }
        if (cards != 0) {
            text += QStringLiteral("      (") + QString::number(cards) + QStringLiteral(" flash card question")
                + (cards > 1 ? QStringLiteral("s)") : QStringLiteral(")"));
        }
    }
    progress.ScorePercent = FormatScorePercent(progress.CorrectCount, progress.AnsweredCount);
    return text;
}

QString ScoreLabelText(const QuizProgress &progress)
{
    // A perfect score is one character longer: it goes straight after the colon.
    const QString gap = progress.ScorePercent == QLatin1String("100%") ? QString() : QStringLiteral(" ");
    return QLatin1Char(' ') + QString::number(progress.CorrectCount) + QStringLiteral(" out of ")
        + QString::number(progress.AnsweredCount) + QStringLiteral("\n  YOUR SCORE:") + gap + progress.ScorePercent;
}

SummaryArrangement ArrangeSummary(double width, double height)
{
    SummaryArrangement a;
    // At 12000 by 9000 twips the statistics box starts at (120, 120) and measures 11775 by 8175.
    // The score and the button row sit at 8310, and the exit button's left edge is at 10440.
    a.statistics = QRectF(120, 120, width - 225, height - 825);
    const double row = height - 690;
    a.score = QPointF(120, row);
    // The four review and retake buttons keep their design share of the width.
    a.buttons = {QPointF(width * 0.272727, row), QPointF(width * 0.40404, row), QPointF(width * 0.565656, row),
                 QPointF(width * 0.696969, row), QPointF(width - 1560, row)};
    return a;
}
