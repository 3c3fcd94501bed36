/*
 * Checks the quiz logic that needs no window: when Submit moves on, resetting progress for a new
 * run or a retake, shaping question text, which actions a key press causes, layout arithmetic in
 * twips, choice captions and checking, scoring and counting submissions, recycling a question, and
 * the tally's text and colours, plus some menu captions. storeOf builds a QuestionStore whose
 * entry 0 is a placeholder, so question n sits at index n and its five-character key at offset 5 *
 * (n - 1) of QuestionOrder. Each test builds its own state, so the tests do not depend on one
 * another. countSubmission changes the process's default locale.
 */
#include "lang/languagestrings.h"
#include "lang/menucaptions.h"
#include "quiz/multiplechoice.h"
#include "quiz/questionflow.h"
#include "quiz/questionkind.h"
#include "quiz/quizkeys.h"
#include "quiz/quizlayout.h"
#include "quiz/scoring.h"

#include <QTest>

namespace {

// Slots 0 to count - 1 get "choice k" and so count as filled; the rest stay empty.
AnswerSlots slotsFilled(int count)
{
    AnswerSlots slots;
    for (int k = 0; k < count; ++k)
        slots[k] = QStringLiteral("choice %1").arg(k);
    return slots;
}

// A store of `count` questions "Q1".."Qn" with keys in chapter A, numbered 1..n.
QuestionStore storeOf(int count)
{
    QuestionStore store;
    store.QuestionCount = count;
    // Placeholders at index 0 put the n-th question at index n.
    store.QuestionText = {QString()};
    store.QuestionType = {QString()};
    store.Answers = {AnswerSlots{}};
    store.HelpComment = {QString()};
    for (int n = 1; n <= count; ++n) {
        // arg(n, 4, 10, '0') pads to four digits, so question 12 gets "A0012" and every key is
        // five characters long.
        store.QuestionOrder += QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
        store.QuestionText << QStringLiteral("Q%1").arg(n);
        store.QuestionType << QString();
        AnswerSlots slots;
        // Slot 0 is starred, making it the right answer of each question.
        slots[0] = QStringLiteral("*right %1").arg(n);
        store.Answers << slots;
        store.HelpComment << QStringLiteral("?help %1").arg(n);
    }
    // Sizes the answer state; recycle expects it to be one longer than the question count,
    // matching the placeholder.
    store.resetAnswerState(count);
    return store;
}

} // namespace

class TestQuizLogic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tag "1" while questions remain. Tag "2" on the last question or past it, where the caption
    // always turns to View Summary. With noFeedback -1 and questions left, the caption stays as it
    // is and the next question comes at once.
    void nextSubmitState_data()
    {
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("noFeedback");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("caption");
        QTest::addColumn<bool>("atOnce");
        const int summary = int(SubmitNextState::Caption::ViewSummary);
        const int next = int(SubmitNextState::Caption::NextQuestion);
        const int unchanged = int(SubmitNextState::Caption::Unchanged);
        QTest::addRow("questions remain") << 2 << 5 << 0 << "1" << next << false;
        QTest::addRow("questions remain, feedback on review") << 2 << 5 << 1 << "1" << next << false;
        QTest::addRow("last question") << 5 << 5 << 0 << "2" << summary << false;
        QTest::addRow("past the end") << 6 << 5 << 0 << "2" << summary << false;
        QTest::addRow("no feedback: straight on") << 2 << 5 << -1 << "1" << unchanged << true;
        QTest::addRow("no feedback, last question") << 5 << 5 << -1 << "2" << summary << false;
    }

    void nextSubmitState()
    {
        QFETCH(int, q);
        QFETCH(int, count);
        QFETCH(int, noFeedback);
        QFETCH(QString, tag);
        QFETCH(int, caption);
        QFETCH(bool, atOnce);
        const SubmitNextState next = NextSubmitState(q, count, noFeedback);
        QCOMPARE(next.tag, tag);
        QCOMPARE(int(next.caption), caption);
        QCOMPARE(next.nextAtOnce, atOnce);
    }

    void progressReset_data()
    {
        QTest::addColumn<bool>("retake");
        QTest::addRow("main window loads") << false;
        QTest::addRow("retake") << true;
    }

    // Both resets zero the counters, the score text and every chapter tally; only the retake also
    // leaves the review and clears the answers.
    void progressReset()
    {
        QFETCH(bool, retake);
        ProgramState state;
        state.Questions = storeOf(4);
        state.LoadedQuestionCount = 3;   // one recycled copy in the store
        // Answer state on a loaded question and on the recycled copy at index 4, past
        // LoadedQuestionCount.
        state.Questions.ChoiceChecked[2][1] = true;
        state.Questions.UserAnswer[4] = QStringLiteral("typed");
        QuizProgress &progress = state.Progress;
        progress.QuestionsShown = 4;
        progress.AnsweredCount = 4;
        progress.CorrectCount = 1;
        progress.IncorrectCount = 3;
        progress.IncorrectList = {0, 1, 2, 4};
        progress.ScorePercent = QStringLiteral("25%");
        progress.ReviewIncorrectMode = true;
        state.Chapters.ChapterAnswered[1] = 4;
        state.Chapters.ChapterCorrect[25] = 1;
        state.Chapters.ChapterCardsViewed[0] = 2;

        // One state, and one of the two resets picked by the row.
        retake ? ResetForRetake(state) : ResetQuizProgress(state);

        QCOMPARE(progress.QuestionsShown, 0);
        QCOMPARE(progress.AnsweredCount, 0);
        QCOMPARE(progress.CorrectCount, 0);
        QCOMPARE(progress.IncorrectCount, 0);
        QVERIFY(progress.ScorePercent.isEmpty());
        for (int x = 0; x < 26; ++x)
            QVERIFY(!state.Chapters.ChapterAnswered[x] && !state.Chapters.ChapterCorrect[x]
                    && !state.Chapters.ChapterCardsViewed[x]);
        // The wrong answers' list is overwritten by the next run, not emptied.
        QCOMPARE(progress.IncorrectList.size(), 4);
        // Only a retake leaves the review and empties the answers, recycled copies included.
        QCOMPARE(progress.ReviewIncorrectMode, !retake);
        QCOMPARE(state.Questions.ChoiceChecked[2][1], !retake);
        // Index 4 lies past LoadedQuestionCount, so the retake clears answers through the store's
        // whole length.
        QCOMPARE(state.Questions.UserAnswer.value(4).isEmpty(), retake);
        // The retake leaves the answer arrays at least five long, still covering the copy.
        if (retake)
            QVERIFY(state.Questions.ChoiceChecked.size() >= 5);
    }

    // Only an exact upper-case [CR] becomes a line break, and a marker position cuts the text just
    // before its "<".
    void displayedQuestionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("marker");
        QTest::addColumn<QString>("shown");
        QTest::addRow("plain") << "Which planet?" << 0 << "Which planet?";
        QTest::addRow("line breaks") << "One[CR]Two[CR][CR]Three" << 0 << "One\nTwo\n\nThree";
        QTest::addRow("line break tag in lower case") << "One[cr]Two" << 0 << "One[cr]Two";
        // "<" is at index 9 and the marker position is 10, so nine characters remain and
        // "Look:[CR]" becomes "Look:\n".
        QTest::addRow("cut before the picture") << "Look:[CR]<sun.png>" << 10 << "Look:\n";
        // A text that is only a picture shows nothing.
        QTest::addRow("picture alone") << "<sun.png>" << 1 << "";
    }

    void displayedQuestionText()
    {
        QFETCH(QString, text);
        QFETCH(int, marker);
        QFETCH(QString, shown);
        QCOMPARE(DisplayedQuestionText(text, marker), shown);
    }

    // A to H toggle choices 0 to 7 when usable, and keypad digits do the same. Keypad minus and
    // plus step back and forward. Esc closes a picture window that is open by itself, or else
    // opens the picture.
    void keyDown_data()
    {
        QTest::addColumn<QString>("question");   // "choices", "four choices" or "typed"
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("reviewPos");   // 0: not reviewing; the list holds two entries
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        // "button" the picture button; "by itself" with its window open by itself; "help picture" only
        // the help picture's window, which always opens by itself
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("actions");   // b step back, f step forward, p open the picture, c close it, 0..7 the choice
        const int A = Qt::Key_A, E = Qt::Key_E, H = Qt::Key_H, minus = Qt::Key_Minus, plus = Qt::Key_Plus;
        const int esc = Qt::Key_Escape;
        QTest::addRow("A ticks the first choice") << "choices" << 2 << 0 << A << false << "" << "0";
        QTest::addRow("H ticks the eighth") << "choices" << 2 << 0 << H << false << "" << "7";
        // Keypad 3 toggles choice 2; the same key above the letters does nothing.
        QTest::addRow("numpad 3 ticks the third") << "choices" << 2 << 0 << int(Qt::Key_3) << true << "" << "2";
        QTest::addRow("3 above the letters") << "choices" << 2 << 0 << int(Qt::Key_3) << false << "" << "";
        QTest::addRow("I past the choices") << "choices" << 2 << 0 << int(Qt::Key_I) << false << "" << "";
        QTest::addRow("E with four choices shown") << "four choices" << 2 << 0 << E << false << "" << "";
        // In a typed-answer question, letters and keypad minus are left for typing.
        QTest::addRow("letter in a typed-answer question") << "typed" << 2 << 0 << A << false << "" << "";
        QTest::addRow("numpad minus in a typed-answer question") << "typed" << 2 << 0 << minus << true << "" << "";
        // Question 1 has nothing before it. questionsShown is 2, so plus from question 2 has
        // nothing after it.
        QTest::addRow("numpad minus on question 1") << "choices" << 1 << 0 << minus << true << "" << "";
        QTest::addRow("numpad minus on question 2") << "choices" << 2 << 0 << minus << true << "" << "b";
        QTest::addRow("minus off the keypad") << "choices" << 2 << 0 << minus << false << "" << "";
        QTest::addRow("numpad plus on the newest") << "choices" << 2 << 0 << plus << true << "" << "";
        QTest::addRow("numpad plus behind the newest") << "choices" << 1 << 0 << plus << true << "" << "f";
        // In review the steps run through reviewPos 1 to incorrectCount 2 instead.
        QTest::addRow("review: minus at the first entry") << "choices" << 2 << 1 << minus << true << "" << "";
        QTest::addRow("review: plus at the first entry") << "choices" << 2 << 1 << plus << true << "" << "f";
        QTest::addRow("review: plus at the last entry") << "choices" << 1 << 2 << plus << true << "" << "";
        QTest::addRow("review: minus at the last entry") << "choices" << 1 << 2 << minus << true << "" << "b";
        QTest::addRow("Esc without a picture") << "choices" << 2 << 0 << esc << false << "" << "";
        QTest::addRow("Esc with a picture") << "choices" << 2 << 0 << esc << false << "button" << "p";
        QTest::addRow("Esc with a picture, typed answer") << "typed" << 2 << 0 << esc << false << "button" << "p";
        // With the picture both on its button and open by itself, Esc closes it rather than
        // opening it again.
        QTest::addRow("Esc with a picture open by itself") << "choices" << 2 << 0 << esc << false << "by itself" << "c";
        QTest::addRow("Esc with a picture open by itself, typed answer")
            << "typed" << 2 << 0 << esc << false << "by itself" << "c";
        QTest::addRow("Esc with the help picture open") << "choices" << 2 << 0 << esc << false << "help picture" << "c";
        // A letter still toggles its choice while a picture window is open.
        QTest::addRow("A with a picture open by itself") << "choices" << 2 << 0 << A << false << "by itself" << "0";
    }

    void keyDown()
    {
        QFETCH(QString, question);
        QFETCH(int, current);
        QFETCH(int, reviewPos);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, picture);
        QFETCH(QString, actions);
        KeyDownContext context;
        // "by itself" sets both flags; "help picture" sets only the open-window one, as that
        // window has no button.
        context.pictureButtonShown = picture == "button" || picture == "by itself";
        context.pictureOpenedByItselfShown = picture == "by itself" || picture == "help picture";
        context.typedAnswerQuestion = question == "typed";
        context.currentQuestion = current;
        context.questionsShown = 2;
        context.reviewing = reviewPos != 0;
        context.reviewPos = reviewPos;
        context.incorrectCount = 2;
        // Eight usable choices normally, four for "four choices" and none for a typed answer.
        const int shown = question == "four choices" ? 4 : question == "typed" ? 0 : 8;
        for (int k = 0; k < shown; ++k)
            context.choiceUsable[k] = true;
        // WindowsKeyCode turns the Qt key and keypad flag into the code DecideKeyDown reads.
        const KeyDownActions a = DecideKeyDown(WindowsKeyCode(key, keypad), context);
        // One letter per action in the fixed order b, f, p, c, then the choice number, so each row
        // lists exactly the actions it expects.
        QString done;
        if (a.stepBack)
            done += 'b';
        if (a.stepForward)
            done += 'f';
        if (a.openPicture)
            done += 'p';
        if (a.closePictures)
            done += 'c';
        if (a.toggleChoice >= 0)
            done += QString::number(a.toggleChoice);
        QCOMPARE(done, actions);
    }

    // Every row fits halfW = SW / 2, top = SH * 3 / 8, bottom = SH - 690 and qW = SW - 240. Each
    // is rounded to the nearest whole twip, with halves going to the even one: 7692 * 3 / 8 =
    // 2884.5 gives 2884, and 7684 * 3 / 8 = 2881.5 gives 2882.
    void measures_data()
    {
        QTest::addColumn<double>("SW");
        QTest::addColumn<double>("SH");
        QTest::addColumn<int>("halfW");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<int>("qW");
        QTest::addRow("design client area") << 11880.0 << 7680.0 << 5940 << 2880 << 6990 << 11640;
        QTest::addRow("half rounds down to even") << 11881.0 << 7692.0 << 5940 << 2884 << 7002 << 11641;
        QTest::addRow("half rounds up to even") << 11883.0 << 7684.0 << 5942 << 2882 << 6994 << 11643;
        // 11887.5 / 2 = 5943.75 gives 5944; 7687.5 - 690 = 6997.5 gives 6998; 11887.5 - 240 =
        // 11647.5 gives 11648.
        QTest::addRow("fractional twips") << 11887.5 << 7687.5 << 5944 << 2883 << 6998 << 11648;
        // A maximised window on a 3840 x 2160 screen: far past what 16 bits hold.
        QTest::addRow("3840 x 2160 maximised") << 57600.0 << 31455.0 << 28800 << 11796 << 30765 << 57360;
    }

    void measures()
    {
        QFETCH(double, SW);
        QFETCH(double, SH);
        QFETCH(int, halfW);
        QFETCH(int, top);
        QFETCH(int, bottom);
        QFETCH(int, qW);
        const LayoutMeasures m = ComputeLayoutMeasures(SW, SH);
        QCOMPARE(m.halfW, halfW);
        QCOMPARE(m.top, top);
        QCOMPARE(m.bottom, bottom);
        QCOMPARE(m.qW, qW);
    }

    // Rows are 60 twips apart with 60 above the first. So rowH = (bottom - top - 60 * (rows + 1))
    // / rows, rounded down, and row i starts at top + 60 * (i + 1) + i * rowH. One column spans
    // 240 to SW - 240; with two, the right one starts at halfW + 30 and is 5670 wide. Each mark
    // sits 80 left of its choice, at rowH / 2 - 476 below the row's top.
    void choicePatterns_data()
    {
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("last");
        QTest::addColumn<QRectF>("lastChoiceRect");
        QTest::addColumn<QPointF>("lastMark");
        // Design client area: top 2880, bottom 6990, halfW 5940, SW 11880.
        // 4 x 1: rowH (4110 - 300) / 4 = 952.5 -> 952; row 3 at 4 * 60 + 2880 + 3 * 952.
        QTest::addRow("three choices get four rows") << 3 << 4 << 1 << 3 << QRectF(240, 5976, 11400, 952)
                                                     << QPointF(160, 5976 + 476 - 476);
        // Four choices use the same 4 x 1 pattern as three.
        QTest::addRow("four choices") << 4 << 4 << 1 << 3 << QRectF(240, 5976, 11400, 952) << QPointF(160, 5976);
        // 5 x 1: rowH 3750 / 5 = 750; row 4 at 300 + 2880 + 3000.
        QTest::addRow("five choices") << 5 << 5 << 1 << 4 << QRectF(240, 6180, 11400, 750) << QPointF(160, 6079);
        // 3 x 2: rowH 3870 / 3 = 1290; choice 5 is row 2 of the right column.
        QTest::addRow("six choices") << 6 << 3 << 2 << 5 << QRectF(5970, 5640, 5670, 1290) << QPointF(5890, 5809);
        // 4 x 2: rowH 952; choice 6 is row 2 of the right column, at 180 + 2880 + 1904; mark 476 + y - 476.
        QTest::addRow("seven choices") << 7 << 4 << 2 << 6 << QRectF(5970, 4964, 5670, 952) << QPointF(5890, 4964);
        // In the 4 x 2 pattern, choice 7 is row 3 of the right column, at 240 + 2880 + 2856.
        QTest::addRow("eight choices") << 8 << 4 << 2 << 7 << QRectF(5970, 5976, 5670, 952) << QPointF(5890, 5976);
    }

    void choicePatterns()
    {
        QFETCH(int, filled);
        QFETCH(int, last);
        QFETCH(QRectF, lastChoiceRect);
        QFETCH(QPointF, lastMark);
        // Design sizes: SW 11880, bottom 6990, top 2880, halfW 5940.
        const ChoiceArrangement a = ArrangeChoices(slotsFilled(filled), 11880, 6990, 2880, 5940);
        QFETCH(int, rows);
        QFETCH(int, columns);
        QCOMPARE(a.rows, rows);
        QCOMPARE(a.columns, columns);
        QCOMPARE(a.lastChoice, last);
        // Dereferenced without a check: each choice inside the pattern must have both a place and
        // a mark.
        QCOMPARE(*a.choice[last], lastChoiceRect);
        QCOMPARE(*a.mark[last], lastMark);
        // Choices outside the pattern keep their places.
        for (int k = rows * columns; k < 8; ++k)
            QVERIFY(!a.choice[k] && !a.mark[k]);
    }

    // (6994 - 2882 - 300) / 4 = 953, so the rows start 60 and 120 + 953 below top 2882.
    void choiceRowsAndHalfTwipMarks()
    {
        // A row height of 953 puts the mark half a twip off the grid: the fraction is kept.
        const ChoiceArrangement a = ArrangeChoices(slotsFilled(4), 11880, 6994, 2882, 5940);
        QCOMPARE(*a.choice[0], QRectF(240, 2942, 11400, 953));
        QCOMPARE(*a.choice[1], QRectF(240, 3955, 11400, 953));
        QCOMPARE(*a.mark[1], QPointF(160, 476.5 + 3955 - 476));
    }

    void largeWindowLayout()
    {
        // 3840 x 2160 maximised: every position past 32767 twips is still right.
        const LayoutMeasures m = ComputeLayoutMeasures(57600, 31455);
        // Passes the computed measures: top 11796, bottom 30765, halfW 28800.
        const ChoiceArrangement choices = ArrangeChoices(slotsFilled(8), 57600, m.bottom, m.top, m.halfW);
        // rowH (30765 - 11796 - 300) / 4 = 4667.25 -> 4667; row 3 at 240 + 11796 + 14001.
        QCOMPARE(*choices.choice[7], QRectF(28830, 26037, 28530, 4667));
        // The tally goes SW - 3975 = 53625 across and 31455 - 765 = 30690 down, inside the
        // client's right and bottom edges.
        const ButtonRowArrangement row = ArrangeButtonRow(57600, 31455, m.bottom, m.halfW, QSizeF(3975, 765));
        QCOMPARE(row.tally, QPointF(53625, 30690));
        // The timer is 1065 x 435, so 31455 - 435 = 31020 keeps it inside, and 53640 lies 15 right
        // of the tally.
        QCOMPARE(row.timer, QPointF(53640, 31020));
        QCOMPARE(row.newest, QPointF(29513, 30885));
        const EssayArrangement essay = ArrangeEssay(57600, m.bottom, m.top);
        // h = ((30765 - 150) - (11796 + 120)) / 2 = 9349.5 -> 9350 (even).
        QCOMPARE(essay.answer, QRectF(240, 11916, 57120, 9350));
        // The model answer box starts where the typed answer box ends: 11916 + 9350 = 21266.
        QCOMPARE(essay.model, QRectF(240, 21266, 57120, 9350));
    }

    // Rows fit width = max(3975, text width + 2 * 30) and height = max(765 + (firstLineBottom -
    // 300), text height + 2 * 30). For example, 345 gives 765 + 45 = 810.
    void tallyBoxSize_data()
    {
        QTest::addColumn<QSizeF>("text");
        QTest::addColumn<double>("firstLineBottom");
        QTest::addColumn<QSizeF>("box");
        QTest::addRow("fits the design size") << QSizeF(3900, 600) << 300.0 << QSizeF(3975, 765);
        QTest::addRow("a wider text widens it") << QSizeF(4020, 600) << 300.0 << QSizeF(4080, 765);
        QTest::addRow("a taller text makes it taller") << QSizeF(3900, 720) << 300.0 << QSizeF(3975, 780);
        QTest::addRow("the first line clears the timer box") << QSizeF(3900, 660) << 345.0 << QSizeF(3975, 810);
    }

    void tallyBoxSize()
    {
        QFETCH(QSizeF, text);
        QFETCH(double, firstLineBottom);
        QFETCH(QSizeF, box);
        // 30 is the margin these rows are worked with.
        QCOMPARE(TallyBoxSize(text, firstLineBottom, 30), box);
    }

    void tallyAndTimerInside_data()
    {
        QTest::addColumn<QSizeF>("client");
        QTest::addColumn<QSizeF>("tallySize");
        QTest::addColumn<QPointF>("tally");
        QTest::addColumn<QPointF>("timer");
        // The design places (left SW - 3960, tops bottom - 30 and bottom + 330) reach 15 twips past
        // the right edge and 45 and 75 past the bottom: moved in by just that.
        QTest::addRow("design size") << QSizeF(11880, 7680) << QSizeF(3975, 765) << QPointF(7905, 6915)
                                     << QPointF(7920, 7245);
        // A wider tally moves left to 11880 - 4200 = 7680, and the timer keeps its 15 twips to the
        // right of it.
        QTest::addRow("a wider tally") << QSizeF(11880, 7680) << QSizeF(4200, 765) << QPointF(7680, 6915)
                                       << QPointF(7695, 7245);
        // A taller tally moves up to 7680 - 810 = 6870; the timer's height does not change, so it
        // stays at 7245.
        QTest::addRow("a taller tally") << QSizeF(11880, 7680) << QSizeF(3975, 810) << QPointF(7905, 6870)
                                        << QPointF(7920, 7245);
        // With SH 15135, bottom is 14445. The design top of 14445 - 30 would pass the client's
        // bottom, so the tally rises to 15135 - 765 = 14370.
        QTest::addRow("maximised") << QSizeF(28800, 15135) << QSizeF(3975, 765) << QPointF(24825, 14370)
                                   << QPointF(24840, 14700);
    }

    void tallyAndTimerInside()
    {
        QFETCH(QSizeF, client);
        QFETCH(QSizeF, tallySize);
        QFETCH(QPointF, tally);
        QFETCH(QPointF, timer);
        const LayoutMeasures m = ComputeLayoutMeasures(client.width(), client.height());
        const ButtonRowArrangement row = ArrangeButtonRow(client.width(), client.height(), m.bottom, m.halfW, tallySize);
        QCOMPARE(row.tally, tally);
        QCOMPARE(row.timer, timer);
        const QRectF area(QPointF(0, 0), client);
        QVERIFY(area.contains(QRectF(row.tally, tallySize)));
        // The timer box is 1065 x 435; both boxes must lie wholly inside the client area.
        QVERIFY(area.contains(QRectF(row.timer, QSizeF(1065, 435))));
    }

    // The help comment box sits at x 105, qW wide and as high as top. The flash mark sits 787
    // above the middle of top and bottom, with halves kept: (6990 - 2880) / 2 = 2055, and with top
    // 2881 it is 2054.5.
    void otherArrangers()
    {
        const HelpAndFlashArrangement help = ArrangeHelpAndFlash(2880, 11640, 6990, 5940);
        QCOMPARE(help.helpComment, QRectF(105, 2880, 11640, 2880));
        QCOMPARE(help.flash, QPointF(1733, 2055 + 2880 - 787));
        const HelpAndFlashArrangement odd = ArrangeHelpAndFlash(2881, 11640, 6990, 5940);
        QCOMPARE(odd.flash.y(), 2054.5 + 2881 - 787);

        const BlankArrangement blank = ArrangeBlank(2880, 5940);
        // Blank-answer parts are offsets from top: the frame 330 below it, the typing box 382
        // below, and the accepted answers from 960 on, 630 apart.
        QCOMPARE(blank.frame, QPointF(240, 3210));
        QCOMPARE(blank.typing, QPointF(495, 3262));
        QCOMPARE(blank.acceptedAnswers[0], QPointF(240, 3840));
        QCOMPARE(blank.acceptedAnswers[4], QPointF(240, 6360));

        const EssayArrangement essay = ArrangeEssay(11880, 6990, 2880);
        // ((6990 - 150) - (2880 + 120)) / 2 = 1920 for each box, each SW - 480 wide.
        QCOMPARE(essay.answer, QRectF(240, 3000, 11400, 1920));
        QCOMPARE(essay.model, QRectF(240, 4920, 11400, 1920));
    }

    // placement maps an item to the box it lies in. Boxes 1 to n fill the left column and boxes 9
    // to 8 + n the right. 0 means not yet placed, and ArrangeDragDrop fills those entries in.
    void dragDrop()
    {
        AnswerSlots slots = slotsFilled(3);
        std::array<quint8, 9> placement{};
        placement[2] = 1;   // item 2 was dragged onto the first box of the left column
        // Boxes start 120 below top. The left column is at 240 and the right at halfW + 60, each
        // 5640 wide.
        const DragDropArrangement a = ArrangeDragDrop(slots, placement, 6990, 2880, 5940);
        // n = 3, rowH (4110 - 240) / 3 = 1290; rows overlap by 15 twips.
        QCOMPARE(*a.drop[1], QRectF(240, 3000, 5640, 1290));
        // Rows step by 1275, which is 15 less than rowH 1290.
        QCOMPARE(*a.drop[3], QRectF(240, 3000 + 2 * 1275, 5640, 1290));
        QCOMPARE(*a.drop[11], QRectF(6000, 3000 + 2 * 1275, 5640, 1290));
        // Only n = 3 boxes exist in each column.
        QVERIFY(!a.drop[4] && !a.drop[12]);
        // Items never laid out start in the right column on their own row.
        QCOMPARE(placement[1], quint8(9));
        // Item 2 keeps the box it was dragged to, while items 1 and 3 go to the right-column boxes
        // 9 and 11.
        QCOMPARE(placement[2], quint8(1));
        QCOMPARE(placement[3], quint8(11));
        // Each item's drag rect is the rect of the box it sits in.
        QCOMPARE(*a.drag[2], *a.drop[1]);
        QCOMPARE(*a.drag[3], *a.drop[11]);
        QVERIFY(!a.drag[4]);
    }

    // Counting stops at the first empty slot: with slot 2 empty the count is 2, even though slots
    // 3 and 4 are filled.
    void countDragItems_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("count");
        QTest::addRow("slots 0 to 3") << QStringList{"0a", "1b", "2c", "3d"} << 4;
        QTest::addRow("slot 2 empty, later ones filled") << QStringList{"0a", "1b", "", "3d", "4e"} << 2;
        QTest::addRow("all eight") << QStringList{"0", "1", "2", "3", "4", "5", "6", "7"} << 8;
    }

    void countDragItems()
    {
        QFETCH(QStringList, texts);
        AnswerSlots slots;
        for (int k = 0; k < texts.size(); ++k)
            slots[k] = texts[k];
        QFETCH(int, count);
        QCOMPARE(CountDragItems(slots), count);
    }

    // KindOfTag needs the exact mixed case of each tag. IsTypedAnswerTag accepts the blank and
    // essay tags in every case tested, so [bl] and [Es] are asked as choices but answered by
    // typing.
    void kinds_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("typed");
        QTest::addRow("no tag") << "" << int(QuestionKind::MultipleChoice) << false;
        QTest::addRow("[SO]") << "[SO]" << int(QuestionKind::MultipleChoice) << false;
        QTest::addRow("[PC]") << "[PC]" << int(QuestionKind::MultipleChoice) << false;
        QTest::addRow("[FC]") << "[FC]" << int(QuestionKind::FlashCard) << false;
        // [fc] is not a flash card; an unmatched tag reads as multiple choice.
        QTest::addRow("[fc] is multiple choice") << "[fc]" << int(QuestionKind::MultipleChoice) << false;
        QTest::addRow("[bL]") << "[bL]" << int(QuestionKind::Blank) << true;
        QTest::addRow("[bl] asked as choice, typed") << "[bl]" << int(QuestionKind::MultipleChoice) << true;
        QTest::addRow("[Es] asked as choice, typed") << "[Es]" << int(QuestionKind::MultipleChoice) << true;
        QTest::addRow("[eS]") << "[eS]" << int(QuestionKind::Essay) << true;
        QTest::addRow("[DD]") << "[DD]" << int(QuestionKind::DragDrop) << false;
    }

    void kinds()
    {
        QFETCH(QString, tag);
        QFETCH(int, kind);
        QFETCH(bool, typed);
        QCOMPARE(int(KindOfTag(tag)), kind);
        QCOMPARE(IsTypedAnswerTag(tag), typed);
    }

    // A caption is the letter for slot k, then ") ", then the text with one leading "*" removed.
    // An explanation is cut from its first "<?" when a "?>" closes it. A slot whose text is empty,
    // or only an explanation, is disabled; a lone star keeps it enabled.
    void choiceCaptions_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("starred");
        QTest::addRow("plain") << 0 << "Paris" << "A) Paris" << false << false;
        QTest::addRow("starred") << 7 << "*Rome" << "H) Rome" << false << true;
        QTest::addRow("star alone stays enabled") << 0 << "*" << "A) " << false << true;
        QTest::addRow("empty is disabled") << 3 << "" << "D) " << true << false;
        QTest::addRow("explanation cut") << 1 << "*Oslo<?capital of Norway?>" << "B) Oslo" << false << true;
        QTest::addRow("only an explanation is disabled") << 2 << "<?nothing here?>" << "C) " << true << false;
        // Without a "?>", the "<?" is plain text.
        QTest::addRow("unclosed explanation shown whole") << 0 << "a <? b" << "A) a <? b" << false << false;
        // Only a star in first place marks the right answer.
        QTest::addRow("later star stays") << 0 << "5 * 3" << "A) 5 * 3" << false << false;
        // The explanation opens at the first "<?", so only "x" is left.
        QTest::addRow("first <? opens the explanation") << 0 << "x<?a<?b?>" << "A) x" << false << false;
        // "&&" is kept here, unlike in help text, where it is halved.
        QTest::addRow("doubled ampersand kept") << 0 << "R&&D" << "A) R&&D" << false << false;
    }

    void choiceCaptions()
    {
        QFETCH(int, k);
        QFETCH(QString, slot);
        QFETCH(QString, caption);
        QFETCH(bool, disabled);
        QFETCH(bool, starred);
        QCOMPARE(ChoiceCaption(k, slot), caption);
        QCOMPARE(IsChoiceDisabled(slot), disabled);
        QCOMPARE(IsChoiceStarred(slot), starred);
    }

    // Marks compare ticks with stars slot by slot. c marks a starred slot left unticked and u a
    // ticked slot without a star; any mark makes the answer wrong.
    void checkChoices_data()
    {
        QTest::addColumn<QStringList>("slots");
        QTest::addColumn<QString>("ticks");   // one character per slot: x checked
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("marks");   // . none, c should be checked, u should be unchecked
        QTest::addRow("exactly the starred") << QStringList{"*a", "b", "*c", "d"} << "x.x....." << false << "........";
        QTest::addRow("one starred missing") << QStringList{"*a", "b", "*c", "d"} << "x......." << true << "..c.....";
        QTest::addRow("an extra tick") << QStringList{"*a", "b", "*c", "d"} << "xxx....." << true << ".u......";
        QTest::addRow("both faults") << QStringList{"*a", "b", "c", "d"} << ".x......" << true << "cu......";
        QTest::addRow("nothing starred, nothing ticked") << QStringList{"a", "b", "c", "d"} << "........" << false
                                                         << "........";
        QTest::addRow("nothing starred, one ticked") << QStringList{"a", "b", "c", "d"} << "...x...." << true
                                                     << "...u....";
        // Slot 5 is starred even though slot 4 before it is empty; it still counts.
        QTest::addRow("hidden starred slot counts") << QStringList{"*a", "b", "c", "d", "", "*f"} << "x......." << true
                                                    << ".....c..";
    }

    // slots.value(k) gives an empty string for rows with fewer than eight texts.
    void checkChoices()
    {
        QFETCH(QStringList, slots);
        QFETCH(QString, ticks);
        QFETCH(bool, wrong);
        QFETCH(QString, marks);
        AnswerSlots answers;
        std::array<bool, 8> checked{};
        for (int k = 0; k < 8; ++k) {
            answers[k] = slots.value(k);
            checked[k] = ticks[k] == QLatin1Char('x');
        }
        const ChoiceCheck result = CheckChoices(answers, checked);
        QCOMPARE(result.answerWrong, wrong);
        QString shown;
        for (ChoiceMark mark : result.marks)
            shown += mark == ChoiceMark::None ? '.' : mark == ChoiceMark::ShouldBeChecked ? 'c' : 'u';
        QCOMPARE(shown, marks);
    }

    // The text is correct * 100 / answered, rounded with halves up: 2 of 3 is 66.7 and gives 67%,
    // and 1 of 8 is 12.5 and gives 13%. With nothing answered the text is empty rather than a
    // division by zero.
    void scorePercent_data()
    {
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("text");
        QTest::addRow("2 of 3") << 2 << 3 << "67%";
        QTest::addRow("1 of 1") << 1 << 1 << "100%";
        QTest::addRow("0 of 5") << 0 << 5 << "0%";
        QTest::addRow("1 of 8 rounds the half up") << 1 << 8 << "13%";
        QTest::addRow("none answered") << 0 << 0 << "";
    }

    void scorePercent()
    {
        QFETCH(int, correct);
        QFETCH(int, answered);
        QFETCH(QString, text);
        QCOMPARE(FormatScorePercent(correct, answered, QLocale::c()), text);
    }

    // Keys "@0001", "B0002", "B0003" and "C0004". The chapter index is the key's letter less "@",
    // so "@" counts in chapter 0, B in 2 and C in 3.
    void countSubmission()
    {
        ProgramState state;
        state.Questions = storeOf(4);
        state.Questions.QuestionOrder = QStringLiteral("@0001B0002B0003C0004");
        // Set so the percentage text built during the submissions does not depend on the machine's
        // locale.
        QLocale::setDefault(QLocale::c());

        // The arguments are the question, whether it is a flash card and whether it was answered
        // wrong. A viewed card adds to its chapter's cards, but not to the answer count or the
        // score.
        QCOMPARE(CountSubmission(state, 1, true, true), SubmitOutcome::CardViewed);
        QCOMPARE(state.Chapters.ChapterCardsViewed[0], 1);
        QCOMPARE(state.Progress.AnsweredCount, 0);
        QVERIFY(state.Progress.ScorePercent.isEmpty());

        // Questions 2 and 4 are wrong and 3 is right: 1 right out of 3 answered gives 33%.
        QCOMPARE(CountSubmission(state, 2, false, true), SubmitOutcome::Wrong);
        QCOMPARE(CountSubmission(state, 3, false, false), SubmitOutcome::Right);
        QCOMPARE(CountSubmission(state, 4, false, true), SubmitOutcome::Wrong);
        QCOMPARE(state.Progress.AnsweredCount, 3);
        QCOMPARE(state.Progress.CorrectCount, 1);
        QCOMPARE(state.Progress.IncorrectCount, 2);
        // Entry 0 stays first, and each wrong answer is written at the new IncorrectCount: 2 at
        // entry 1, then 4 at entry 2.
        QCOMPARE(state.Progress.IncorrectList, (QList<int>{0, 2, 4}));
        QCOMPARE(state.Chapters.ChapterAnswered[2], 2);
        QCOMPARE(state.Chapters.ChapterCorrect[2], 1);
        QCOMPARE(state.Chapters.ChapterAnswered[3], 1);
        QCOMPARE(state.Chapters.ChapterCorrect[3], 0);
        QCOMPARE(state.Progress.ScorePercent, QString("33%"));

        // A retake puts the count back to 0: the list is overwritten from entry 1.
        state.Progress.IncorrectCount = 0;
        CountSubmission(state, 3, false, true);
        // With the count back at 1, question 3 goes to entry 1 and the old entry 2 is dropped.
        QCOMPARE(state.Progress.IncorrectList, (QList<int>{0, 3}));
    }

    // Rows fit place = q + 1 + floor(r * (count - q + 1)). With count 5 and q 2 the places run
    // from 3 to 6, and r 0.5 gives 3 + 2 = 5.
    void recycle_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("q");
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("place");
        QTest::addRow("right after the question") << 5 << 2 << 0.0 << 3;
        QTest::addRow("at the new end") << 5 << 2 << 0.999 << 6;
        QTest::addRow("in between") << 5 << 2 << 0.5 << 5;
        // After the last question, only the new end, 6, is left.
        QTest::addRow("last question comes again next") << 5 << 5 << 0.999 << 6;
        QTest::addRow("first of one") << 1 << 1 << 0.3 << 2;
    }

    void recycle()
    {
        QFETCH(int, count);
        QFETCH(int, q);
        QFETCH(double, r);
        QFETCH(int, place);
        QuestionStore store = storeOf(count);
        const QString oldOrder = store.QuestionOrder;
        store.ChoiceChecked[q][0] = true;

        // The copy is inserted at the returned place, so the question count and every per-question
        // array grow by one.
        QCOMPARE(RecycleQuestion(store, q, r), place);
        QCOMPARE(store.QuestionCount, count + 1);
        // count + 2, as entry 0 is a placeholder.
        QCOMPARE(store.QuestionText.size(), count + 2);
        QCOMPARE(store.ChoiceChecked.size(), count + 2);
        QCOMPARE(store.UserAnswer.size(), count + 2);
        QCOMPARE(store.DragPlacement.size(), count + 2);
        // The copy keeps the key, texts and slots of the question it was made from.
        QCOMPARE(store.QuestionOrder.mid(5 * (place - 1), 5), oldOrder.mid(5 * (q - 1), 5));
        QCOMPARE(store.QuestionOrder.size(), oldOrder.size() + 5);
        QCOMPARE(store.QuestionText[place], QStringLiteral("Q%1").arg(q));
        QCOMPARE(store.Answers[place][0], QStringLiteral("*right %1").arg(q));
        QCOMPARE(store.HelpComment[place], QStringLiteral("?help %1").arg(q));
        // Everything after the place moved one on, everything before stayed.
        for (int i = 1; i < place; ++i)
            QCOMPARE(store.QuestionText[i], QStringLiteral("Q%1").arg(i));
        for (int i = place + 1; i <= count + 1; ++i)
            QCOMPARE(store.QuestionText[i], QStringLiteral("Q%1").arg(i - 1));
        // The answer state does not move: the copy starts unanswered.
        QVERIFY(store.ChoiceChecked[q][0]);
        QVERIFY(!store.ChoiceChecked[place][0]);
    }

    // A leading space, then "Q#n." padded to seven characters, then the right count "out of" the
    // answered count. A second line, indented seven spaces, gives the score. With noFeedback -1
    // only " Q#7." is shown.
    void tallyText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("noFeedback");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("answered");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("text");
        QTest::addRow("question 7") << 7 << 0 << 4 << 6 << "67%" << " Q#7.   4 out of 6\n       Your Score: 67%";
        QTest::addRow("question 12") << 12 << 0 << 5 << 11 << "45%" << " Q#12.  5 out of 11\n       Your Score: 45%";
        QTest::addRow("question 100") << 100 << 1 << 9 << 99 << "9%" << " Q#100. 9 out of 99\n       Your Score: 9%";
        QTest::addRow("first right answer") << 1 << 0 << 1 << 1 << "100%" << " Q#1.   1 out of 1\n       Your Score: 100%";
        QTest::addRow("no feedback") << 7 << -1 << 4 << 6 << "67%" << " Q#7.";
    }

    void tallyText()
    {
        QFETCH(int, n);
        QFETCH(int, noFeedback);
        QFETCH(QString, text);
        QuizProgress progress;
        QFETCH(int, correct);
        QFETCH(int, answered);
        QFETCH(QString, percent);
        progress.CorrectCount = correct;
        progress.AnsweredCount = answered;
        progress.ScorePercent = percent;
        LanguageStrings english;
        // English strings loaded by the code "Eng" give the words compared below.
        FillLanguageStrings(english, QStringLiteral("Eng"));
        QCOMPARE(TallyText(n, noFeedback, progress, english), text);
    }

    // With no feedback the tally is black on cyan for a card and black on yellow otherwise. An
    // open question or card is black on yellow, and a submitted card black on cyan. A judged
    // answer is white on green when right and white on red when wrong.
    void tallyColours_data()
    {
        QTest::addColumn<int>("noFeedback");
        QTest::addColumn<bool>("card");
        QTest::addColumn<bool>("open");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        const QColor cyan(192, 255, 255), yellow(255, 255, 192), green(0, 128, 0), red(255, 0, 0);
        QTest::addRow("no feedback, card") << -1 << true << false << true << QColor(Qt::black) << cyan;
        QTest::addRow("no feedback, answered wrong") << -1 << false << false << true << QColor(Qt::black) << yellow;
        QTest::addRow("open question") << 0 << false << true << true << QColor(Qt::black) << yellow;
        QTest::addRow("open card") << 0 << true << true << false << QColor(Qt::black) << yellow;
        QTest::addRow("submitted card") << 0 << true << false << true << QColor(Qt::black) << cyan;
        QTest::addRow("right") << 0 << false << false << false << QColor(Qt::white) << green;
        QTest::addRow("wrong") << 0 << false << false << true << QColor(Qt::white) << red;
        // noFeedback 1 colours a wrong answer as normal feedback does.
        QTest::addRow("review after no feedback, wrong") << 1 << false << false << true << QColor(Qt::white) << red;
    }

    void tallyColours()
    {
        QFETCH(int, noFeedback);
        QFETCH(bool, card);
        QFETCH(bool, open);
        QFETCH(bool, wrong);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        const TallyColours colours = TallyColoursFor(noFeedback, card, open, wrong);
        QCOMPARE(colours.text, text);
        QCOMPARE(colours.background, background);
    }

    void menuCaptions()
    {
        QCOMPARE(MainMenuCaption(MainMenuItem::OptionsMenu, "Deu"), QString("Wahlen"));
        QCOMPARE(MainMenuCaption(MainMenuItem::SendSystemTray, "Nor"), QString("Sende til Søppelkassa"));
        QCOMPARE(MainMenuCaption(MainMenuItem::OptionsSetFonts, "Por"), QString("Pias batismais Feitas sob encomenda"));
        // Unknown codes, lower case included, read as English.
        QCOMPARE(MainMenuCaption(MainMenuItem::FilePrintBoth, "esp"), QString("&Print Both"));
        // The same host ends the download caption in every language.
        for (const QString &code : LanguageCodes())
            QVERIFY(MainMenuCaption(MainMenuItem::DownloadQuizzes, code).endsWith(QuizDownloadHost()));
        // The French download caption is checked whole: its words, then the same host as every
        // other language.
        QCOMPARE(MainMenuCaption(MainMenuItem::DownloadQuizzes, "Fra"), "Jeux à " + QuizDownloadHost());
    }
};

// Runs the slots under a QCoreApplication; the .moc include serves the Q_OBJECT class defined in
// this file.
QTEST_GUILESS_MAIN(TestQuizLogic)
#include "tst_quizlogic.moc"
