/*
 * Tests how quiz text becomes blocks: stored type tags, question, answers, help line and answer
 * order of each block, chapter lines and the 5-character keys, the 9999-block limit, removal of
 * position labels, and reading a file from a path with each outcome. Text is read through readText
 * with a scripted host, and answersOf drops the unused slots. Each test starts from a reset state
 * and a fixed seed, so shuffles repeat. Orders that are shuffled are checked by sorting their
 * digits, not by their exact sequence.
 */
#include "app/quizstate.h"
#include "app/random.h"
#include "quizfile/quizblocks.h"
#include "quizfile/quizreader.h"
#include "readerfixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Sorts the characters, so any shuffled order can be compared with its digits, for example "120" →
// "012".
QString sorted(QString text)
{
    std::sort(text.begin(), text.end());
    return text;
}

} // namespace

class TestQuizBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Reset first, then seed 11 before Randomize, so every test sees the same random draws.
        ResetProgramState();
        FixRandomSeed(11);
        Randomize();
    }
    // Releases the fixed seed once the whole test case is done.
    void cleanupTestCase() { FixRandomSeed(std::nullopt); }

    void typeTags_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");   // "-" when the line is no tag
        QTest::addRow("upper case") << "[MC]" << "[MC]";
        // Small or mixed letters are stored in upper case; only the exact [bL] and [eS] keep their
        // case.
        QTest::addRow("small letters stored upper") << "[bl]" << "[BL]";
        QTest::addRow("mixed case stored upper") << "[Bl]" << "[BL]";
        QTest::addRow("exact [bL] kept") << "[bL]" << "[bL]";
        QTest::addRow("exact [eS] kept") << "[eS]" << "[eS]";
        QTest::addRow("small essay") << "[es]" << "[ES]";
        QTest::addRow("pool J") << "[pj]" << "[PJ]";
        // PJ is taken as a pool tag, but PK is not.
        QTest::addRow("no pool K") << "[PK]" << "-";
        QTest::addRow("blank inside") << "[ MC]" << "-";
        QTest::addRow("trailing text") << "[MC] x" << "-";
    }

    void typeTags()
    {
        QFETCH(QString, line);
        QFETCH(QString, stored);
        // StoredTypeTag gives no value for a line that is no tag, shown as "-".
        QCOMPARE(StoredTypeTag(line).value_or("-"), stored);
    }

    // One block read from a small file: its text, stored type, answers, help and answer order.
    // An order in lower case "shuffled:" lists the digits that must appear in some order.
    void block_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("help");
        QTest::addColumn<QString>("order");

        // "shuffled:012" accepts any order of the digits 0, 1 and 2.
        QTest::addRow("multiple choice") << QByteArray("Q\n*A\nB\nC\n\n") << 1 << "Q" << "" << QStringList{"*A", "B", "C"}
                                         << "" << "shuffled:012";
        // A "?" line straight after the question makes a flash card: type [FC], no answers and the
        // line kept as help.
        QTest::addRow("flash card") << QByteArray("Q\n?Answer\n\n") << 1 << "Q" << "[FC]" << QStringList{} << "?Answer" << "";
        // With the [fc] tag, the plain answer line becomes help with a "?" put in front.
        QTest::addRow("tagged flash card gets its ?") << QByteArray("Q\n[fc]\nAnswer\n\n") << 1 << "Q" << "[FC]"
                                                      << QStringList{} << "?Answer" << "";
        QTest::addRow("blank turned flash card") << QByteArray("Q\n[BL]\n?x\n\n") << 1 << "Q" << "[FC]" << QStringList{}
                                                 << "?x" << "";
        // Labels matching their slot (A, B, C in any case) are removed and the star is kept in
        // front ("*B. two" → "*two"); [SO] answers stay in file order.
        QTest::addRow("ordered labels removed") << QByteArray("Q\n[SO]\nA. one\n*B. two\nc. three\n\n") << 1 << "Q" << "[SO]"
                                                << QStringList{"one", "*two", "three"} << "" << "012";
        // Removal needs the letter of the answer's own slot, so "B." in the first slot and "A." in
        // the second stay.
        QTest::addRow("label of another slot stays") << QByteArray("Q\n[so]\nB. one\nA. two\n\n") << 1 << "Q" << "[SO]"
                                                     << QStringList{"B. one", "A. two"} << "" << "01";
        QTest::addRow("exact essay keeps order") << QByteArray("Q\n[eS]\nA. First line\nB. Second\n\n") << 1 << "Q" << "[eS]"
                                                 << QStringList{"First line", "Second"} << "" << "01";
        QTest::addRow("exact blank in file order") << QByteArray("Q\n[bL]\nParis\nparis\n\n") << 1 << "Q" << "[bL]"
                                                   << QStringList{"Paris", "paris"} << "" << "";
        // Drag items are read without a closing blank line, and their order is shuffled.
        QTest::addRow("drag items shuffled") << QByteArray("Q\n[DD]\nfirst\nsecond\nthird\nfourth\n") << 1 << "Q" << "[DD]"
                                             << QStringList{"first", "second", "third", "fourth"} << "" << "shuffled:0123";
        // Help keeps its "?", and "[cr]" in it is stored as "[CR]".
        QTest::addRow("help after answers") << QByteArray("Q\nA\n*B\n?Because[cr]so\n\n") << 1 << "Q" << ""
                                            << QStringList{"A", "*B"} << "?Because[CR]so" << "shuffled:01";
        // The line after the help line ends block 1 and is dropped, so block 2's question is
        // "Next".
        QTest::addRow("help after one answer") << QByteArray("Q\n*A\n?h\nclosing\nNext\n*B\n") << 2 << "Next" << ""
                                               << QStringList{"*B"} << "" << "0";
        // Line-break marks are made upper case in the question but left as they are in an answer.
        QTest::addRow("line breaks in question, not in answers") << QByteArray("One[cr]two[Cr]three\nA[cr]\n\n") << 1
                                                                 << "One[CR]two[CR]three" << "" << QStringList{"A[cr]"}
                                                                 << "" << "0";
        // With all eight answer slots full, the ? line ends the block and its help is dropped.
        QTest::addRow("eight answers: the ? line closes the block")
            << QByteArray("Q\n1\n2\n3\n4\n5\n6\n7\n8\n?h\n\nNext\n*A\n") << 1 << "Q" << ""
            << QStringList{"1", "2", "3", "4", "5", "6", "7", "8"} << "" << "shuffled:01234567";
        // The blank line after the dropped ? line opens a block with an empty question, so "Next"
        // becomes an answer.
        QTest::addRow("blank line after the discarded ? line is a block")
            << QByteArray("Q\n1\n2\n3\n4\n5\n6\n7\n8\n?h\n\nNext\n*A\n") << 2 << "" << "" << QStringList{"Next", "*A"} << ""
            << "shuffled:01";
        // The end of the text closes the last block.
        QTest::addRow("last block without closing line") << QByteArray("Q\n*A") << 1 << "Q" << "" << QStringList{"*A"} << ""
                                                         << "0";
        QTest::addRow("last block of two without closing line") << QByteArray("Q\nA\n*B") << 1 << "Q" << ""
                                                                 << QStringList{"A", "*B"} << "" << "shuffled:01";
        // "[ MC]" is no tag, so it becomes the first answer.
        QTest::addRow("blank inside brackets is an answer") << QByteArray("Q\n[ MC]\nB\n\n") << 1 << "Q" << ""
                                                            << QStringList{"[ MC]", "B"} << "" << "shuffled:01";
        // The first blank line closes block 1, and the second opens block 2 with an empty
        // question.
        QTest::addRow("second blank line opens a block") << QByteArray("Q\n*A\n\n\nNext\n*B\n") << 2 << "" << ""
                                                         << QStringList{"Next", "*B"} << "" << "shuffled:01";
        // A line starting with an apostrophe is taken as a chapter line, so "Real" becomes the
        // first question.
        QTest::addRow("apostrophe question is a chapter line") << QByteArray("'Tis a question\nReal\n*A\n") << 1 << "Real" << ""
                                                               << QStringList{"*A"} << "" << "0";
        // A pool or ordered question that turns out to be a flash card hands nothing on.
        QTest::addRow("after a pool flash card") << QByteArray("[POOLA]\nred\n[/POOLA]\nQ1\n[PA]\n?card\n\nQ2\nx\n") << 2
                                                 << "Q2" << "" << QStringList{"x"} << "" << "0";
        // Q2 is not treated as ordered: "A. one" keeps its label and the order is shuffled.
        QTest::addRow("after an ordered flash card") << QByteArray("Q1\n[SO]\n?card\n\nQ2\nA. one\nb\n") << 2 << "Q2" << ""
                                                     << QStringList{"A. one", "b"} << "" << "shuffled:01";
    }

    void block()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, n);
        QFETCH(QString, order);
        readText(file);
        const LoadedQuiz &loaded = State().Loaded;
        QVERIFY(State().LoadedQuestionCount >= n);
        QTEST(loaded.FileQuestions.at(n), "question");
        QTEST(loaded.FileQuestionType.at(n), "type");
        QTEST(answersOf(n), "answers");
        QTEST(loaded.FileHelpComment.at(n), "help");
        // mid(9) drops the nine characters of "shuffled:".
        if (order.startsWith("shuffled:"))
            QCOMPARE(sorted(loaded.AnswerOrder.at(n)), order.mid(9));
        else
            QCOMPARE(loaded.AnswerOrder.at(n), order);
    }

    void shuffleUsesEveryOrder()
    {
        QSet<QString> seen;
        // 200 shuffles of three answers are enough to see all six orders.
        for (int i = 0; i < 200; ++i)
            seen.insert(ShuffledAnswerOrder(3));
        QCOMPARE(seen, (QSet<QString>{"012", "021", "102", "120", "201", "210"}));
    }

    void chaptersAndKeys()
    {
        // Block 1 comes before any chapter and gets letter '@'; blocks 2 and 3 fall in chapter one
        // ('A') and block 4 in chapter two ('B'). Numbers count blocks across the whole file.
        readText("Before\n*A\n\n"
                 "'Chapter one\n[DD]\nQ1\na\nb\n\n"
                 "Q2\n[MC]\n*a\n\n"
                 "' Two \nQ3\n*a\n");
        const ProgramState &state = State();
        QCOMPARE(state.Loaded.QuestionIndex, QString("@0001A0002A0003B0004"));
        QCOMPARE(state.Chapters.ChapterCount, 2);
        QCOMPARE(state.Chapters.ChapterName[1], QString("Chapter one"));
        QCOMPARE(state.Chapters.ChapterName[2], QString(" Two"));   // the line lost its trailing blank, nothing more
        QCOMPARE(state.Loaded.FileQuestionType.at(2), QString("[DD]"));
        QCOMPARE(state.Loaded.FileQuestionType.at(3), QString("[MC]"));
        // Block 4 has no tag line, so its type is empty.
        QCOMPARE(state.Loaded.FileQuestionType.at(4), QString());
    }

    void chaptersPast25()
    {
        QByteArray file;
        // 27 chapters with one block each.
        for (int c = 1; c <= 27; ++c)
            file += "'Chapter " + QByteArray::number(c) + "\nQ\n*A\n\n";
        readText(file);
        const ProgramState &state = State();
        QCOMPARE(state.Chapters.ChapterCount, 27);
        QCOMPARE(state.Chapters.ChapterName[25], QString("Chapter 25"));
        // From offset 5 × 24 come the keys of blocks 25 to 27, whose letters 64 + 25, 26 and 27
        // are 'Y', 'Z' and '['.
        QCOMPARE(state.Loaded.QuestionIndex.mid(5 * 24, 15), QString("Y0025Z0026[0027"));
    }

    void keysStayUniquePast9999Blocks()
    {
        QByteArray file = "'Only chapter\n";
        // 10001 blocks in one chapter; only 9999 are kept, so the last key still has four digits
        // ("A9999").
        for (int n = 1; n <= 10001; ++n)
            file += "Q" + QByteArray::number(n) + "\n*A\n\n";
        readText(file);
        const ProgramState &state = State();
        QCOMPARE(state.LoadedQuestionCount, 9999);
        QCOMPARE(state.Loaded.QuestionIndex.size(), 5 * 9999);
        QCOMPARE(state.Loaded.QuestionIndex.right(5), QString("A9999"));
        QCOMPARE(state.Loaded.FileQuestions.at(9999), QString("Q9999"));
    }

    void emptyFileGivesOneEmptyBlock()
    {
        // Empty text still gives one block, with key "@0001" and answer order "0".
        readText(QByteArray());
        QCOMPARE(State().LoadedQuestionCount, 1);
        QCOMPARE(State().Loaded.QuestionIndex, QString("@0001"));
        QCOMPARE(State().Loaded.AnswerOrder.at(1), QString("0"));
    }

    void positionLabels()
    {
        // A label is removed only when its letter, in either case, matches the slot and is
        // followed by ". ". So "*D.d" (no blank) stays, "A. e" in the fifth slot stays, and "G.
        // g" loses only one blank.
        AnswerSlots slots{"A. a", "*b. b", "C. c", "*D.d", "A. e", "f. f", "G.  g", "h. "};
        RemovePositionLabels(slots);
        QCOMPARE(slots, (AnswerSlots{"a", "*b", "c", "*D.d", "A. e", "f", " g", ""}));
    }

    void readingAFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QuizFileOutcome>("outcome");
        QTest::addColumn<bool>("read");
        QTest::addRow("quiz") << "Birds.oqt" << QuizFileOutcome::Read << true;
        QTest::addRow("saved quiz") << "Birds.OQS" << QuizFileOutcome::SavedQuiz << false;
        QTest::addRow("no such file") << "Missing.oqt" << QuizFileOutcome::Missing << false;
        QTest::addRow("a folder") << "Folder.oqt" << QuizFileOutcome::Missing << false;
        QTest::addRow("no path") << "" << QuizFileOutcome::Missing << false;
        QTest::addRow("larger than a quiz can be") << "Huge.oqt" << QuizFileOutcome::TooLarge << false;
    }

    void readingAFile()
    {
        QFETCH(QString, name);
        QFETCH(QuizFileOutcome, outcome);
        QFETCH(bool, read);
        QTemporaryDir dir;
        // Both files have the same quiz text; only the extension, in any case, decides the
        // SavedQuiz outcome.
        for (const QString &file : {QString("Birds.oqt"), QString("Birds.OQS")}) {
            QFile out(dir.filePath(file));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("Which bird?\n*Robin\nCrow\n");
        }
        // A folder with a quiz file's name is Missing, not read.
        QVERIFY(QDir(dir.path()).mkdir("Folder.oqt"));
        {
            // A quiz at its start, then one byte too many (sparse, so nothing is written).
            QFile huge(dir.filePath("Huge.oqt"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            huge.write("Which bird?\n*Robin\n");
            QVERIFY(huge.resize(MaxQuizFileBytes + 1));
        }

        // What the quiz before left behind is gone whatever the outcome.
        State().Chapters.ChapterName[3] = "Old chapter";
        // Stale values in the header, chapters and questions must be cleared by ReadQuizFile
        // whatever the outcome.
        State().Header.QuizTitle = "Old quiz";
        State().Questions.QuestionCount = 4;
        State().Questions.QuestionText = QStringList(5, "old");
        // No name gives an empty path; the others are given in native separators.
        State().Location.QuizFilePath = name.isEmpty() ? QString() : QDir::toNativeSeparators(dir.filePath(name));

        ScriptedReadingHost host;
        QCOMPARE(ReadQuizFile(host), outcome);
        // Only a file that was read has blocks, and Birds.oqt holds exactly one.
        QCOMPARE(State().LoadedQuestionCount, read ? 1 : 0);
        QCOMPARE(State().Chapters.ChapterName[3], QString());
        QCOMPARE(State().Header.QuizTitle, QString());
        QCOMPARE(State().Questions.QuestionCount, 0);
        QVERIFY(State().Questions.QuestionText.isEmpty());
        if (outcome != QuizFileOutcome::Missing) {
            // For every outcome but Missing, the quiz name is the file name less its 4-character
            // extension ("Birds.OQS" → "Birds"), and the media folder is a folder of that name
            // beside the file, ending in a separator.
            QCOMPARE(State().Location.QuizName, name.chopped(4));
            QCOMPARE(State().Location.MediaFolder, QDir::toNativeSeparators(dir.filePath(name.chopped(4)) + "/"));
        } else {
            QCOMPARE(State().Location.QuizName, QString());
        }
        if (read)
            QCOMPARE(answersOf(1), (QStringList{"*Robin", "Crow"}));
    }
};

QTEST_GUILESS_MAIN(TestQuizBlocks)
#include "tst_quizblocks.moc"
