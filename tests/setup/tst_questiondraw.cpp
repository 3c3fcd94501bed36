/*
 * Checks how the setup stage counts, describes and draws questions from a loaded quiz.
 * FillLoadedQuiz builds that quiz from a list of chapter sizes and a count of questions before the
 * first chapter. Each test starts from the bench reset in init. It then fills the quiz, may seed
 * the generator, and checks either the free functions or the QuestionStore that DrawQuestions
 * leaves in State(). A candidate is a five-character key: a chapter letter ('@' before the first
 * chapter) and a four-digit question number, with keys joined in file order.
 */
#include "setuptesthelpers.h"

#include "app/random.h"
#include "setup/chapterchoice.h"
#include "setup/questiondraw.h"

#include <QTest>

namespace {

// Builds a box set from 1-based chapter numbers. The value-initialized set leaves every unlisted
// chapter unchecked, so boxes({1, 3}) checks only indexes 0 and 2.
ChapterBoxes boxes(std::initializer_list<int> checkedChapters)
{
    ChapterBoxes checked{};
    for (int chapter : checkedChapters)
        checked[chapter - 1] = true;
    return checked;
}

ChapterBoxes allBoxes()
{
    ChapterBoxes checked;
    checked.fill(true);
    return checked;
}

} // namespace

class TestQuestionDraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function, so no test sees the quiz or settings left by the previous
    // one.
    void init() { m_bench.reset(); }

    // Only chapters 1 to 25 are offered, and a quiz without chapters offers all its questions.
    // With sizes {3, 2, 5} after 2 leading questions, 3 + 2 + 5 = 10 are offered and chapters 1
    // and 3 hold 3 + 5 = 8.
    void offeredAndCheckedCounts_data()
    {
        QTest::addColumn<QList<int>>("chapterSizes");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("firstAndThird");
        QTest::addRow("no chapters") << QList<int>{} << 7 << 7 << 0;
        QTest::addRow("one chapter") << QList<int>{4} << 0 << 4 << 4;
        QTest::addRow("questions before the first chapter") << QList<int>{3, 2, 5} << 2 << 10 << 8;
        // Twenty-five one-question chapters give 25 offered, and the nine questions of chapter 26
        // are left out.
        QList<int> twentySix(26, 1);
        twentySix[25] = 9;
        QTest::addRow("26th chapter never offered") << twentySix << 0 << 25 << 2;
    }

    void offeredAndCheckedCounts()
    {
        QFETCH(QList<int>, chapterSizes);
        QFETCH(int, before);
        QFETCH(int, offered);
        QFETCH(int, firstAndThird);
        FillLoadedQuiz(chapterSizes, before);
        QCOMPARE(OfferedCount(), offered);
        QCOMPARE(QuestionsInCheckedChapters(boxes({1, 3})), firstAndThird);
        QCOMPARE(QuestionsInCheckedChapters(ChapterBoxes{}), 0);
    }

    // The rows fix the padding: one digit gets two leading blanks, two digits two, three digits
    // one, four digits none. A count of 0 or 1 chapters reads as the whole quiz, 2 or more as the
    // selected chapters.
    void availableCountText_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<QString>("text");
        QTest::addRow("one digit") << 5 << 0 << "  5 questions available from the selected quiz.";
        QTest::addRow("two digits") << 42 << 1 << "  42 questions available from the selected quiz.";
        QTest::addRow("three digits") << 123 << 2 << " 123 questions available from the selected chapters.";
        QTest::addRow("four digits") << 1234 << 25 << "1234 questions available from the selected chapters.";
        QTest::addRow("zero") << 0 << 3 << "  0 questions available from the selected chapters.";
    }

    void availableCountText()
    {
        QFETCH(int, count);
        QFETCH(int, chapters);
        QFETCH(QString, text);
        QCOMPARE(AvailableCountText(count, chapters), text);
    }

    // An ampersand with a blank on each side is doubled, so the Qt caption shows it literally
    // instead of taking it as a mnemonic. One that touches letters, as in R&D, stays single.
    void chapterBoxCaption_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addRow("blank on both sides") << "Salt & Pepper" << "Salt && Pepper";
        QTest::addRow("twice") << "A & B & C" << "A && B && C";
        QTest::addRow("without blanks left alone") << "R&D" << "R&D";
        QTest::addRow("no ampersand") << "Rivers" << "Rivers";
    }

    void chapterBoxCaption()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QCOMPARE(ChapterBoxCaption(name), caption);
    }

    // With 10 available, only whole numbers from 1 to 10 are taken. A leading blank and trailing
    // letters are tolerated, and a point followed by zeros still reads as a whole number.
    void questionCountRules_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("accepted");   // 0: rejected
        QTest::addRow("empty") << "" << 0;
        QTest::addRow("zero") << "0" << 0;
        QTest::addRow("letters") << "abc" << 0;
        QTest::addRow("fraction") << "2.5" << 0;
        QTest::addRow("negative") << "-3" << 0;
        QTest::addRow("above the available count") << "11" << 0;
        QTest::addRow("one") << "1" << 1;
        QTest::addRow("the available count") << "10" << 10;
        QTest::addRow("leading blank") << " 7" << 7;
        QTest::addRow("number followed by letters") << "3ab" << 3;
        QTest::addRow("whole number with a point") << "4.0" << 4;
    }

    void questionCountRules()
    {
        QFETCH(QString, typed);
        QFETCH(int, accepted);
        const std::optional<int> count = AcceptedQuestionCount(typed, 10);
        // Turning a rejection into 0 is unambiguous because 0 itself is never accepted.
        QCOMPARE(count.value_or(0), accepted);
    }

    void candidatesFollowTheCheckedChapters()
    {
        // One leading question, then chapters A (questions 2, 3), B (4) and C (5, 6). Candidates
        // come out in file order whatever order the chapters were listed in.
        FillLoadedQuiz({2, 1, 2}, 1);
        QCOMPARE(CandidateKeys(boxes({3, 1})), QString("A0002A0003C0005C0006"));
        QCOMPARE(CandidateKeys(allBoxes()), QString("A0002A0003B0004C0005C0006"));

        // Without chapters the boxes do not matter: every leading question, keyed with '@', is a
        // candidate.
        FillLoadedQuiz({}, 3);
        QCOMPARE(CandidateKeys(ChapterBoxes{}), QString("@0001@0002@0003"));
    }

    void drawIsWithoutRepetitionAndFillsTheStore()
    {
        // Chapter A holds questions 1 to 3 and chapter C questions 8 to 12, so six are drawn out
        // of eight candidates.
        FillLoadedQuiz({3, 4, 5});
        SeedRandom(7);
        DrawQuestions(6, boxes({1, 3}));

        const QuestionStore &store = State().Questions;
        QCOMPARE(store.QuestionCount, 6);
        const QStringList keys = KeysOf(store.QuestionOrder);
        QCOMPARE(keys.size(), 6);
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 6);
        // Slot 0 stays unused and questions are numbered from 1, so six drawn questions fill seven
        // entries.
        QCOMPARE(store.QuestionText.size(), 7);
        QCOMPARE(store.Answers.size(), 7);
        QVERIFY(store.QuestionText[0].isEmpty());
        for (int j = 1; j <= 6; ++j) {
            QVERIFY2(keys[j - 1].startsWith('A') || keys[j - 1].startsWith('C'), qPrintable(keys[j - 1]));
            // The fixture gives question n the text Qn and the first answer An, so each slot is
            // checked against the key it was drawn from.
            const int q = keys[j - 1].mid(1).toInt();
            QCOMPARE(store.QuestionText[j], QString("Q%1").arg(q));
            QCOMPARE(store.Answers[j][0], QString("A%1").arg(q));
        }
    }

    void everyCandidateIsEquallyLikely()
    {
        // Four candidates, one drawn in each of 4000 runs, should each come first about 1000
        // times. The bounds allow 150 either way, and the fixed seed keeps the outcome repeatable.
        FillLoadedQuiz({}, 4);
        SeedRandom(12345);
        QMap<QString, int> firstDrawn;
        for (int run = 0; run < 4000; ++run) {
            DrawQuestions(1, ChapterBoxes{});
            ++firstDrawn[State().Questions.QuestionOrder];
        }
        QCOMPARE(firstDrawn.size(), 4);
        for (auto it = firstDrawn.cbegin(); it != firstDrawn.cend(); ++it)
            QVERIFY2(it.value() > 850 && it.value() < 1150, qPrintable(it.key() + ": " + QString::number(it.value())));
    }

    // The draw takes, for the same numbers of the generator, the same candidate as taking the
    // i-th key out of the candidate text, over a quiz large enough to exercise its structure.
    void drawTakesTheSameCandidatesAsRemovingThemFromTheText_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("count");
        QTest::addRow("all, seed 1") << quint64(1) << 700;
        QTest::addRow("all, seed 2") << quint64(2) << 700;
        QTest::addRow("some, seed 3") << quint64(3) << 333;
        QTest::addRow("one") << quint64(4) << 1;
    }

    void drawTakesTheSameCandidatesAsRemovingThemFromTheText()
    {
        QFETCH(quint64, seed);
        QFETCH(int, count);
        // Three leading questions and 25 chapters of 28. Twelve checked chapters give 12 × 28 =
        // 336 keys of five characters, and a count of 700 is clamped to 336.
        FillLoadedQuiz(QList<int>(25, 28), 3);
        const ChapterBoxes checked = boxes({1, 2, 5, 9, 13, 14, 20, 21, 22, 23, 24, 25});
        QString candidates = CandidateKeys(checked);
        QCOMPARE(candidates.size(), 5 * 12 * 28);
        count = std::min(count, int(candidates.size() / 5));

        SeedRandom(seed);
        QString expected;
        for (int j = 0; j < count; ++j) {
            const qsizetype left = candidates.size() / 5;
            // The reference takes index floor(Rnd() × left). The clamp keeps a product equal to
            // left inside the range, and removing the taken key below rules out repeats.
            const qsizetype i = std::min(qsizetype(Rnd() * left), left - 1);
            expected += candidates.mid(i * 5, 5);
            candidates.remove(i * 5, 5);
        }
        // Reseeding replays the same numbers, so DrawQuestions must make exactly the reference's
        // picks.
        SeedRandom(seed);
        DrawQuestions(count, checked);
        QCOMPARE(State().Questions.QuestionOrder, expected);
        const QStringList keys = KeysOf(expected);
        for (int j = 1; j <= count; ++j)
            QCOMPARE(State().Questions.QuestionText[j], QString("Q%1").arg(keys[j - 1].mid(1).toInt()));
    }

    void keptQuestionOrderAsksTheFirstCandidates()
    {
        // Two leading questions, then A holds questions 3 to 5, B 6 and 7, C 8 to 10. With the
        // order kept, the first four candidates of A and C are asked in file order, and no seed is
        // needed.
        FillLoadedQuiz({3, 2, 3}, 2);
        State().Header.KeepQuestionOrder = true;
        DrawQuestions(4, boxes({3, 1}));
        QCOMPARE(State().Questions.QuestionOrder, QString("A0003A0004A0005C0008"));
    }

    void questionsBeforeTheFirstChapterAreNeverDrawn()
    {
        // Drawing the whole offered count with every box checked yields only the four chapter
        // questions, never the three leading ones.
        FillLoadedQuiz({2, 2}, 3);
        SeedRandom(3);
        DrawQuestions(OfferedCount(), allBoxes());
        QCOMPARE(State().Questions.QuestionCount, 4);
        QVERIFY(!State().Questions.QuestionOrder.contains('@'));
    }

    // The order string gives the file index of each shown answer, so "201" shows answers 2, 0, 1.
    // Drag items get that index in front and choice types double every ampersand. Essay types keep
    // their text, blank types keep file order whatever the order string, and a flash card leaves
    // every slot empty.
    void answersInDisplayOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("fileAnswers");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("drag items led by their place") << "[DD]" << QStringList{"X", "Y", "Z"} << "201"
                                                       << QStringList{"2Z", "0X", "1Y"};
        QTest::addRow("multiple choice doubles ampersands")
            << "" << QStringList{"*Salt & Pepper", "Bread", "A&B"} << "120"
            << QStringList{"Bread", "A&&B", "*Salt && Pepper"};
        QTest::addRow("pool choices double ampersands") << "[PA]" << QStringList{"*R&D", "Sales"} << "10"
                                                        << QStringList{"Sales", "*R&&D"};
        QTest::addRow("ordered choices double ampersands") << "[SO]" << QStringList{"Fish & Chips", "*Peas"}
                                                           << "01" << QStringList{"Fish && Chips", "*Peas"};
        QTest::addRow("essay lines unchanged") << "[ES]" << QStringList{"Rock & roll", "was born"} << "01"
                                               << QStringList{"Rock & roll", "was born"};
        QTest::addRow("exact essay unchanged") << "[eS]" << QStringList{"A & B"} << "0" << QStringList{"A & B"};
        QTest::addRow("blank in file order, single ampersand")
            << "[BL]" << QStringList{"Marks & Spencer", "M&S"} << "" << QStringList{"Marks & Spencer", "M&S"};
        QTest::addRow("exact blank in file order") << "[bL]" << QStringList{"A&B", "B"} << "10"
                                                   << QStringList{"A&B", "B"};
        QTest::addRow("flash card keeps empty slots") << "[FC]" << QStringList{} << "" << QStringList{};
    }

    void answersInDisplayOrder()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, fileAnswers);
        QFETCH(QString, order);
        QFETCH(QStringList, shown);
        FillLoadedQuiz({}, 1);
        LoadedQuiz &loaded = State().Loaded;
        AnswerSlots slots{};
        for (int k = 0; k < fileAnswers.size(); ++k)
            slots[k] = fileAnswers[k];
        loaded.FileAnswers[1] = slots;
        loaded.FileQuestionType[1] = type;
        loaded.AnswerOrder[1] = order;
        loaded.FileHelpComment[1] = "?Help & more";

        // One leading question and no chapters make question 1 the only candidate, so it lands in
        // slot 1.
        DrawQuestions(1, ChapterBoxes{});
        const QuestionStore &store = State().Questions;
        QCOMPARE(store.QuestionType[1], type);
        QCOMPARE(store.HelpComment[1], QString("?Help & more"));
        // All eight slots are compared, and value() returns an empty string past the expected
        // list, so unused slots must stay empty.
        for (int k = 0; k < 8; ++k)
            QCOMPARE(store.Answers[1][k], shown.value(k));
    }

private:
    SetupTestBench m_bench;
};

QTEST_MAIN(TestQuestionDraw)
#include "tst_questiondraw.moc"
