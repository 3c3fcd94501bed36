/*
 * Tests the navigation rules without a window: which question each step leads to, whether leaving
 * saves the inputs, and which of back, forward and submit are enabled. Every case starts from the
 * QuizProgress that progressAt builds, either a plain quiz with six questions reached or a review
 * of the wrong answers 3, 7 and 9.
 */
#include "quiz/navigationsteps.h"

#include <QTest>

// Registers NavigationStep as a metatype, which a QTest data column of that type needs.
Q_DECLARE_METATYPE(NavigationStep)

namespace {

// Six questions reached; in a review the wrong answers were 3, 7 and 9.
QuizProgress progressAt(bool reviewing, int reviewPos)
{
    QuizProgress progress;
    progress.QuestionsShown = reviewing ? 9 : 6;
    // Entry 0 is a placeholder, so ReviewIncorrectPos 1 to 3 picks questions 3, 7 and 9.
    progress.IncorrectList = {0, 3, 7, 9};
    progress.IncorrectCount = 3;
    progress.ReviewIncorrectMode = reviewing;
    progress.ReviewIncorrectPos = reviewPos;
    return progress;
}

} // namespace

class TestNavigationSteps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void steps_data()
    {
        QTest::addColumn<bool>("reviewing");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("reviewPos");
        QTest::addColumn<NavigationStep>("step");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("reviewPosAfter");
        QTest::addColumn<bool>("saves");
        // saves is true only when the step leaves the newest question reached, whether that is 6
        // of 6 or 9 in a review. Worked example from the last row: in review at position 3
        // (question 9), OneBack moves to position 2, so the target is IncorrectList[2] = 7, and
        // the inputs are saved because 9 is the newest.
        QTest::addRow("first from the newest") << false << 6 << 0 << NavigationStep::First << 1 << 0 << true;
        QTest::addRow("one back from the newest") << false << 6 << 0 << NavigationStep::OneBack << 5 << 0 << true;
        QTest::addRow("one back from an earlier one") << false << 4 << 0 << NavigationStep::OneBack << 3 << 0 << false;
        QTest::addRow("one forward") << false << 4 << 0 << NavigationStep::OneForward << 5 << 0 << false;
        QTest::addRow("newest") << false << 2 << 0 << NavigationStep::Newest << 6 << 0 << false;
        QTest::addRow("review: first") << true << 9 << 3 << NavigationStep::First << 3 << 1 << true;
        QTest::addRow("review: newest") << true << 3 << 1 << NavigationStep::Newest << 9 << 3 << false;
        QTest::addRow("review: one forward from 3") << true << 3 << 1 << NavigationStep::OneForward << 7 << 2 << false;
        QTest::addRow("review: one back from 9") << true << 9 << 3 << NavigationStep::OneBack << 7 << 2 << true;
    }

    void steps()
    {
        QFETCH(bool, reviewing);
        QFETCH(int, current);
        QFETCH(int, reviewPos);
        QFETCH(NavigationStep, step);
        QFETCH(int, target);
        QFETCH(int, reviewPosAfter);
        QFETCH(bool, saves);
        QuizProgress progress = progressAt(reviewing, reviewPos);
        QCOMPARE(StepSavesInputs(step, current, progress.QuestionsShown), saves);
        QCOMPARE(TakeNavigationStep(step, progress, current), target);
        QCOMPARE(progress.ReviewIncorrectPos, reviewPosAfter);
    }

    void buttonStates_data()
    {
        QTest::addColumn<bool>("reviewing");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("reached");
        QTest::addColumn<int>("reviewPos");
        QTest::addColumn<QString>("states");   // back, forward, submit
        QTest::addRow("question 1 of 6") << false << 1 << 6 << 0 << ".x.";
        QTest::addRow("question 4 of 6") << false << 4 << 6 << 0 << "xx.";
        QTest::addRow("the newest") << false << 6 << 6 << 0 << "x.x";
        QTest::addRow("only one question") << false << 1 << 1 << 0 << "..x";
        // In a review the list decides, whatever the question numbers.
        QTest::addRow("review: first entry") << true << 3 << 9 << 1 << ".x.";
        QTest::addRow("review: middle entry") << true << 7 << 9 << 2 << "xx.";
        QTest::addRow("review: last entry") << true << 9 << 9 << 3 << "x.x";
    }

    void buttonStates()
    {
        QFETCH(bool, reviewing);
        QFETCH(int, current);
        QFETCH(int, reached);
        QFETCH(int, reviewPos);
        QFETCH(QString, states);
        QuizProgress progress = progressAt(reviewing, reviewPos);
        // Overrides the count from progressAt, so outside a review the number of questions reached
        // decides the states.
        progress.QuestionsShown = reached;
        const NavigationButtonStates s = NavigationStatesFor(progress, current);
        QString shown;
        // Builds the pattern in the order back, forward, submit; "x.x" on the newest question
        // means back and submit on, forward off.
        for (bool on : {s.back, s.forward, s.submit})
            shown += on ? 'x' : '.';
        QCOMPARE(shown, states);
    }
};

QTEST_GUILESS_MAIN(TestNavigationSteps)
#include "tst_navigationsteps.moc"
