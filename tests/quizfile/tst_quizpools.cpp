/*
 * Checks the item pools a quiz file can define between [POOLx] and [/POOLx] lines and how a
 * question of type [PA] draws answers from them. Each test resets program state and pins the
 * random seed before Randomize so draws repeat from run to run, and the final cleanup lifts the
 * pinned seed. File cases go through the helpers readText and answersOf and look at
 * State().Loaded; FillFromPool is also driven directly on a LoadedQuiz filled with AppendPoolItem.
 * A pool's index holds four characters per item, as PoolIndexEntry builds them.
 */
#include "app/quizstate.h"
#include "app/random.h"
#include "quizfile/quizpools.h"
#include "quizfile/quizreader.h"
#include "readerfixtures.h"

#include <QSet>
#include <QTest>

class TestQuizPools : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        ResetProgramState();
        // With seed 5 in place before Randomize, every draw is the same on each run.
        FixRandomSeed(5);
        Randomize();
    }
    // Lifts the pinned seed once all tests have run.
    void cleanupTestCase() { FixRandomSeed(std::nullopt); }

    void indexEntries()
    {
        // Each entry is four characters, the number padded on the left with x: 0, 42 and 999 give
        // xxx0, xx42 and x999.
        QCOMPARE(PoolIndexEntry(0), QString("xxx0"));
        QCOMPARE(PoolIndexEntry(42), QString("xx42"));
        QCOMPARE(PoolIndexEntry(999), QString("x999"));
    }

    void poolsInTheFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QStringList>>("pools");   // pools A, B, ... as read
        QTest::addColumn<QString>("firstQuestion");
        // Pools may follow the header, items can be blank, and opening and closing lines match in
        // any case.
        QTest::addRow("after the header") << QByteArray("TITL: T\n[poola]\nred\n\ngreen\n[/POOLA]\n[POOLB]\none\n[/poolb]\nQ\n*A\n")
                                          << QList<QStringList>{{"red", "", "green"}, {"one"}} << "Q";
        // The line right after the opener is taken as an item even when it is the closing line;
        // only the second [/poola] ends the pool.
        QTest::addRow("closing line as first item") << QByteArray("[POOLA]\n[/POOLA]\nx\n[/poola]\nQ\n*A\n")
                                                    << QList<QStringList>{{"[/POOLA]", "x"}} << "Q";
        // Pools must come in letter order from A: after A, a C line is no pool and starts the
        // first question.
        QTest::addRow("A and C without B") << QByteArray("[POOLA]\nred\n[/POOLA]\n[POOLC]\nc\n[/POOLC]\n*A\n")
                                           << QList<QStringList>{{"red"}} << "[POOLC]";
        QTest::addRow("pool A not first") << QByteArray("[POOLB]\nb\n[/POOLB]\n*A\n") << QList<QStringList>{} << "[POOLB]";
        // Lines are compared in upper case, not case-insensitively: a dotless "ı" is "I" in upper
        // case, and "ß" becomes "SS".
        QTest::addRow("a dotless i in pool I's opening and closing lines")
            << QByteArray("[POOLA]\na\n[/POOLA]\n[POOLB]\nb\n[/POOLB]\n[POOLC]\nc\n[/POOLC]\n[POOLD]\nd\n[/POOLD]\n"
                          "[POOLE]\ne\n[/POOLE]\n[POOLF]\nf\n[/POOLF]\n[POOLG]\ng\n[/POOLG]\n[POOLH]\nh\n[/POOLH]\n"
                          "[pool\xc4\xb1]\ni\n[/Pool\xc4\xb1]\nQ\n*A\n")
            << QList<QStringList>{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}, {"i"}} << "Q";
        QTest::addRow("a dotted capital I is no I")
            << QByteArray("[POOLA]\na\n[/POOLA]\n[POOLB]\nb\n[/POOLB]\n[POOLC]\nc\n[/POOLC]\n[POOLD]\nd\n[/POOLD]\n"
                          "[POOLE]\ne\n[/POOLE]\n[POOLF]\nf\n[/POOLF]\n[POOLG]\ng\n[/POOLG]\n[POOLH]\nh\n[/POOLH]\n"
                          "[POOL\xc4\xb0]\ni\n[/POOL\xc4\xb0]\nQ\n*A\n")
            << QList<QStringList>{{"a"}, {"b"}, {"c"}, {"d"}, {"e"}, {"f"}, {"g"}, {"h"}} << QString::fromUtf8("[POOL\xc4\xb0]");
        // ß upper-cases to SS, so [/POOLAß] becomes [/POOLASS] and stays an item.
        QTest::addRow("a sharp s is no closing letter")
            << QByteArray("[poola]\nstra\xc3\x9f" "e\n[/POOLA\xc3\x9f]\n[/poola]\nQ\n*A\n")
            << QList<QStringList>{{QString::fromUtf8("stra\xc3\x9f" "e"), QString::fromUtf8("[/POOLA\xc3\x9f]")}} << "Q";
        // The items are kept when the file ends inside the pool, and its last line is also read as
        // the first question.
        QTest::addRow("running into the end") << QByteArray("[POOLA]\nred\ngreen") << QList<QStringList>{{"red", "green"}}
                                              << "green";
    }

    void poolsInTheFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QStringList>, pools);
        readText(file);
        const LoadedQuiz &loaded = State().Loaded;
        // All PoolCount pools are checked, so any pool the row does not list must stay empty.
        for (int p = 0; p < PoolCount; ++p) {
            const QStringList expected = p < pools.size() ? pools.at(p) : QStringList();
            QCOMPARE(loaded.PoolItems[std::size_t(p)], expected);
            QCOMPARE(loaded.PoolIndex[std::size_t(p)].size(), 4 * expected.size());
        }
        QTEST(loaded.FileQuestions.at(1), "firstQuestion");
    }

    // The 1001st item is not stored; its line becomes the first question's text and the pool's
    // remaining lines are read as question blocks.
    void thousandAndFirstItem()
    {
        QByteArray file = "[POOLA]\n";
        // 1001 items, item0 to item1000, one more than a pool holds.
        for (int i = 0; i <= 1000; ++i)
            file += "item" + QByteArray::number(i) + "\n";
        // After the dropped item come an answer and a blank line, so item1000 forms question 1;
        // the closing line then heads question 2 with *closing, and question 3 draws from pool A.
        file += "*Yes\n\n[/POOLA]\n*closing\n\nQ\n[PA]\n*item0\n";
        readText(file);
        const LoadedQuiz &loaded = State().Loaded;
        QCOMPARE(loaded.PoolItems[0].size(), 1000);
        QCOMPARE(loaded.PoolItems[0].last(), QString("item999"));
        QCOMPARE(loaded.PoolIndex[0].right(4), QString("x999"));
        QCOMPARE(loaded.FileQuestions.at(1), QString("item1000"));
        QCOMPARE(answersOf(1), QStringList{"*Yes"});
        QCOMPARE(loaded.FileQuestions.at(2), QString("[/POOLA]"));
        // The pool read before the failure still serves the questions.
        QCOMPARE(answersOf(3).size(), 8);
    }

    void threeItemPool()
    {
        // green is listed, so it is starred and put first, and the pool's other two items fill the
        // rest in random order.
        readText("[POOLA]\nred\ngreen\nblue\n[/POOLA]\nWhich colour?\n[PA]\ngreen\n");
        const LoadedQuiz &loaded = State().Loaded;
        const QStringList answers = answersOf(1);
        QCOMPARE(answers.size(), 3);
        QCOMPARE(answers.first(), QString("*green"));
        QCOMPARE((QSet<QString>{answers.at(1), answers.at(2)}), (QSet<QString>{"red", "blue"}));
        // AnswerOrder covers all three answers, the drawn ones included.
        QCOMPARE(loaded.AnswerOrder.at(1).size(), 3);
        QCOMPARE(loaded.FileQuestionType.at(1), QString("[PA]"));
    }

    void fillFromPool_data()
    {
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("starred");   // the listed answers afterwards
        QTest::addColumn<int>("count");
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty.append(QString("item %1").arg(i));
        // Two listed answers plus six drawn fill all eight slots.
        QTest::addRow("two listed, twenty items") << QStringList{"item 3", "*item 7"} << twenty
                                                  << QStringList{"*item 3", "*item 7"} << 8;
        QTest::addRow("no pool") << QStringList{"a", "b"} << QStringList{} << QStringList{"*a", "*b"} << 2;
        // When every item is already listed there is nothing left to draw.
        QTest::addRow("every item listed") << QStringList{"x", "y"} << QStringList{"y", "x"} << QStringList{"*x", "*y"} << 2;
        // Items match by exact case, so red is not taken for the listed Red and can be drawn.
        QTest::addRow("case counts") << QStringList{"Red"} << QStringList{"red"} << QStringList{"*Red"} << 2;
        // With eight listed the slots are already full and nothing is drawn.
        QTest::addRow("eight listed") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << QStringList{"9"}
                                      << QStringList{"*1", "*2", "*3", "*4", "*5", "*6", "*7", "*8"} << 8;
    }

    void fillFromPool()
    {
        QFETCH(QStringList, listed);
        QFETCH(QStringList, items);
        QFETCH(QStringList, starred);
        QFETCH(int, count);
        LoadedQuiz quiz;
        // Two entries so question 1 exists, index 0 staying unused as in the reader.
        quiz.FileAnswers = QList<AnswerSlots>(2);
        for (const QString &item : items)
            QVERIFY(AppendPoolItem(quiz, 1, item));
        for (int s = 0; s < listed.size(); ++s)
            quiz.FileAnswers[1][std::size_t(s)] = listed.at(s);
        quiz.AnswerCount = int(listed.size());
        quiz.PoolNumber = 2;

        FillFromPool(quiz, 1);
        QCOMPARE(quiz.AnswerCount, count);
        const AnswerSlots &slots = quiz.FileAnswers[1];
        QSet<QString> drawn;
        // Eight slots: listed ones are starred in place, drawn ones follow up to count, and the
        // rest stay empty.
        for (int s = 0; s < 8; ++s) {
            const QString &slot = slots[std::size_t(s)];
            if (s < listed.size()) {
                QCOMPARE(slot, starred.at(s));
            } else if (s < count) {
                QVERIFY(items.contains(slot));
                // A drawn item never repeats a listed answer, starred or not.
                QVERIFY(!listed.contains(slot) && !listed.contains("*" + slot));
                drawn.insert(slot);
            } else {
                QVERIFY(slot.isEmpty());
            }
        }
        // drawn is a set, so matching the number of drawn slots shows no item was drawn twice.
        QCOMPARE(drawn.size(), count - listed.size());
    }
};

QTEST_GUILESS_MAIN(TestQuizPools)
#include "tst_quizpools.moc"
