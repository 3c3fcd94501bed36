/*
 * Tests the summary logic without widgets: BuildSummaryStatistics and ScoreLabelText on a
 * ProgramState filled in by hand, ReduceToIncorrectQuestions on a QuestionStore whose entries
 * carry their own numbers, and ArrangeSummary's layout in twips. Each data row states a quiz's end
 * figures; summaryTexts fills the chapter and progress tallies from them before building both
 * texts.
 */
#include "app/quizstate.h"
#include "results/reduction.h"
#include "results/summarytext.h"

#include <QTest>

namespace {

// One chapter's figures at the end of a quiz.
struct ChapterFigures
{
    // 0 is the slot for a quiz without chapters; chapters start at 1.
    int index;
    QString name;
    int correct;
    int answered;
    // Flash cards viewed in the chapter; they never count in correct or answered.
    int cards;
};

} // namespace

// Lets QList<ChapterFigures> be a QTest data column.
Q_DECLARE_METATYPE(QList<ChapterFigures>)

namespace {

// A store of `count` questions whose every field names its number, so moved entries show where
// they came from.
QuestionStore numberedStore(int count)
{
    QuestionStore store;
    store.QuestionCount = count;
    // Index 0 gets an empty placeholder, so question n sits at index n in every list.
    store.QuestionText = {QString()};
    store.QuestionType = {QString()};
    store.Answers = {AnswerSlots{}};
    store.HelpComment = {QString()};
    for (int n = 1; n <= count; ++n) {
        // A chapter letter taken from n % 3 and a four-digit number make each key five characters:
        // question 1 gets B0001, question 3 A0003.
        store.QuestionOrder += QChar(u'A' + n % 3) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        store.QuestionText << QStringLiteral("text %1").arg(n);
        store.QuestionType << QStringLiteral("[T%1]").arg(n);
        AnswerSlots slots;
        // All eight answer slots are filled, so a moved entry that lost a slot would show up.
        for (int s = 0; s < 8; ++s)
            slots[s] = QStringLiteral("answer %1.%2").arg(n).arg(s);
        store.Answers << slots;
        store.HelpComment << QStringLiteral("?help %1").arg(n);
    }
    store.resetAnswerState(count);
    return store;
}

} // namespace

class TestSummaryLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void summaryTexts_data()
    {
        QTest::addColumn<int>("chapterCount");
        QTest::addColumn<QList<ChapterFigures>>("chapters");
        QTest::addColumn<int>("unreached");   // questions a time-out counted as answered
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("label");

        // Without chapters the heading says "score summary" and the one row is the total at index
        // 0.
        QTest::addRow("no chapters") << 0 << QList<ChapterFigures>{{0, "", 3, 4, 0}} << 0
                                     << "Birds, score summary:\n\n   Total score for this test:  -  3 / 4   (75%)"
                                     << " 3 out of 4\n  YOUR SCORE: 75%";
        QTest::addRow("one chapter names the heading")
            << 1 << QList<ChapterFigures>{{1, "Alpha", 1, 2, 0}} << 0
            << "Alpha, score summary:\n\n   Alpha  -  1 / 2   (50%)" << " 1 out of 2\n  YOUR SCORE: 50%";
        // Worked example: 3 + 1 right of 4 + 2 answered is 66.7%, shown as 67%; Gamma has only
        // cards, so its row has no figures, and Delta, with nothing, has no row.
        QTest::addRow("chapters with flash cards")
            << 4
            << QList<ChapterFigures>{{1, "Alpha", 3, 4, 0}, {2, "Beta", 1, 2, 2}, {3, "Gamma", 0, 0, 1}, {4, "Delta", 0, 0, 0}}
            << 0
            << "Birds, chapter by chapter:\n\n   Alpha  -  3 / 4   (75%)\n\n   Beta  -  1 / 2   (50%)      (2 flash card "
               "questions)\n\n   Gamma  -        (1 flash card question)"
            << " 4 out of 6\n  YOUR SCORE: 67%";
        // The last chapter that can be chosen has a row like the first.
        QTest::addRow("first and twenty-fifth chapters")
            << 25 << QList<ChapterFigures>{{1, "Alpha", 1, 1, 0}, {25, "Omega", 0, 1, 2}} << 0
            << "Birds, chapter by chapter:\n\n   Alpha  -  1 / 1   (100%)\n\n   Omega  -  0 / 1   (0%)      (2 flash card "
               "questions)"
            << " 1 out of 2\n  YOUR SCORE: 50%";
        // With no graded answer the statistics give the number of cards, 7 + 5 = 12, and the label
        // shows no percentage.
        QTest::addRow("flash cards only") << 2 << QList<ChapterFigures>{{1, "Alpha", 0, 0, 7}, {2, "Beta", 0, 0, 5}} << 0
                                          << "Birds, chapter by chapter:\n\n Flash Card Quiz - 12 questions, no stats available."
                                          << " 0 out of 0\n  YOUR SCORE: ";
        QTest::addRow("perfect score") << 0 << QList<ChapterFigures>{{0, "", 2, 2, 0}} << 0
                                       << "Birds, score summary:\n\n   Total score for this test:  -  2 / 2   (100%)"
                                       << " 2 out of 2\n  YOUR SCORE:100%";
        // 1 / 8 is 12.5%, which rounds up to 13%.
        QTest::addRow("a half rounds away from zero")
            << 0 << QList<ChapterFigures>{{0, "", 1, 8, 0}} << 0
            << "Birds, score summary:\n\n   Total score for this test:  -  1 / 8   (13%)" << " 1 out of 8\n  YOUR SCORE: 13%";
        // The chapter rows keep what was answered; the overall score counts the unreached as wrong.
        QTest::addRow("after a time-out") << 1 << QList<ChapterFigures>{{1, "Alpha", 1, 1, 1}} << 3
                                          << "Alpha, score summary:\n\n   Alpha  -  1 / 1   (100%)      (1 flash card question)"
                                          << " 1 out of 5\n  YOUR SCORE: 20%";
    }

    void summaryTexts()
    {
        QFETCH(int, chapterCount);
        QFETCH(QList<ChapterFigures>, chapters);
        QFETCH(int, unreached);
        QFETCH(QString, statistics);
        QFETCH(QString, label);

        ProgramState state;
        state.Location.QuizName = QStringLiteral("Birds");
        state.Chapters.ChapterCount = chapterCount;
        int cards = 0;
        for (const ChapterFigures &c : chapters) {
            if (c.index > 0)
                state.Chapters.ChapterName[c.index] = c.name;
            state.Chapters.ChapterCorrect[c.index] = c.correct;
            state.Chapters.ChapterAnswered[c.index] = c.answered;
            state.Chapters.ChapterCardsViewed[c.index] = c.cards;
            state.Progress.CorrectCount += c.correct;
            state.Progress.AnsweredCount += c.answered;
            cards += c.cards;
        }
        // The tally's score as it stood at the last graded answer.
        const QString tallyScore = state.Progress.AnsweredCount == 0
            ? QString()
            : QStringLiteral("%1%").arg(std::lround(100.0 * state.Progress.CorrectCount / state.Progress.AnsweredCount));
        state.Progress.ScorePercent = tallyScore;
        // A time-out adds the viewed cards and the unreached questions to the answered count, as
        // in "after a time-out".
        if (unreached > 0)
            state.Progress.AnsweredCount += cards + unreached;
        // Without a time-out the cards are questions of the quiz beyond those answered.
        state.Questions.QuestionCount = state.Progress.AnsweredCount + (unreached > 0 ? 0 : cards);

        QCOMPARE(BuildSummaryStatistics(state), statistics);
        QCOMPARE(ScoreLabelText(state.Progress), label);
        // Without a graded answer nothing is renamed or recomputed.
        const bool graded = state.Progress.AnsweredCount > 0;
        QCOMPARE(state.Chapters.ChapterName[0], graded ? QString("Total score for this test:") : QString());
        if (!graded)
            QCOMPARE(state.Progress.ScorePercent, tallyScore);
    }

    void reduction()
    {
        QuestionStore store = numberedStore(10);
        store.UserAnswer[3] = QStringLiteral("typed");
        const QuestionStore before = store;
        QuizProgress progress;
        progress.IncorrectCount = 3;
        // Index 0 is a placeholder: IncorrectCount 3 means entries 1 to 3, questions 3, 7 and 9;
        // entry 9 beyond the count is not used.
        progress.IncorrectList = {0, 3, 7, 9};

        ReduceToIncorrectQuestions(store, progress);
        QCOMPARE(store.QuestionCount, 3);
        // Keys are five characters, so question n's key starts at offset (n − 1) × 5: 10 for
        // question 3, 30 for question 7, 40 for question 9.
        QCOMPARE(store.QuestionOrder, before.QuestionOrder.mid(10, 5) + before.QuestionOrder.mid(30, 5)
                                          + before.QuestionOrder.mid(40, 5));
        const int former[] = {0, 3, 7, 9};
        for (int i = 1; i <= 3; ++i) {
            QCOMPARE(store.QuestionText[i], before.QuestionText[former[i]]);
            QCOMPARE(store.QuestionType[i], before.QuestionType[former[i]]);
            QCOMPARE(store.Answers[i], before.Answers[former[i]]);
            QCOMPARE(store.HelpComment[i], before.HelpComment[former[i]]);
        }
        // Past the new end the entries keep their contents; the answer state is the retake's to reset.
        for (int n = 4; n <= 10; ++n) {
            QCOMPARE(store.QuestionText[n], before.QuestionText[n]);
            QCOMPARE(store.Answers[n], before.Answers[n]);
        }
        QCOMPARE(store.UserAnswer, before.UserAnswer);

        // A second reduction works on the reduced store: its question 2 is the former 7.
        progress.IncorrectCount = 1;
        // Counts from the reduced store: its question 2 is the former question 7.
        progress.IncorrectList = {0, 2, 3};
        ReduceToIncorrectQuestions(store, progress);
        QCOMPARE(store.QuestionCount, 1);
        QCOMPARE(store.QuestionOrder, before.QuestionOrder.mid(30, 5));
        QCOMPARE(store.QuestionText[1], before.QuestionText[7]);
        QCOMPARE(store.HelpComment[1], before.HelpComment[7]);
    }

    void arrangement_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QList<double>>("buttonLefts");
        // The first four buttons scale with the width (3240 of 11880, doubled at twice the width);
        // the last stands 1560 twips from the right edge (22200 = 23760 − 1560).
        QTest::addRow("design size") << 11880.0 << 7995.0 << QList<double>{3240, 4800, 6720, 8280, 10320};
        QTest::addRow("wider") << 23760.0 << 9000.0 << QList<double>{6480, 9600, 13440, 16560, 22200};
    }

    void arrangement()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QList<double>, buttonLefts);
        const SummaryArrangement a = ArrangeSummary(width, height);
        QCOMPARE(a.statistics, QRectF(120, 120, width - 225, height - 825));
        QCOMPARE(a.score, QPointF(120, height - 690));
        for (int k = 0; k < 5; ++k) {
            // Compared within half a twip, because the positions are fractions of the width.
            QVERIFY2(std::abs(a.buttons[k].x() - buttonLefts[k]) < 0.5, qPrintable(QString::number(k)));
            QCOMPARE(a.buttons[k].y(), height - 690);
        }
    }
};

QTEST_APPLESS_MAIN(TestSummaryLogic)
#include "tst_summarylogic.moc"
