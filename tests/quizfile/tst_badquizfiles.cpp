// Files that are no sensible quiz: the reader keeps working, reads what there is and stops
// where a quiz file must stop.

#include "app/quizstate.h"
#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizpools.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"
#include "setup/questiondraw.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Builds count blocks, each a question line made of the prefix and its number, a starred answer, a
// second answer and a blank closing line; for example, blocks(2) gives
// "Q1\n*A\nB\n\nQ2\n*A\nB\n\n".
QByteArray blocks(int count, const QByteArray &prefix = "Q")
{
    QByteArray text;
    for (int n = 1; n <= count; ++n)
        text += prefix + QByteArray::number(n) + "\n*A\nB\n\n";
    return text;
}

QByteArray encipheredLines(const QByteArray &seedLine, const QList<QByteArray> &lines)
{
    // The key position comes from the seed line's byte at index 9, or its last byte when the line
    // is shorter, read unsigned and taken modulo 32. For "seed line@" that byte is '@' (64),
    // giving 0.
    int keyPos = static_cast<unsigned char>(seedLine.at(qMin<qsizetype>(9, seedLine.size() - 1))) % 32;
    // The marker line, the seed line and each enciphered line all end in CR LF.
    QByteArray file = QByteArray(EncipheredFileMarker) + "\r\n" + seedLine + "\r\n";
    for (const QByteArray &line : lines)
        file += EncipherLine(line, keyPos).value() + "\r\n";
    return file;
}

} // namespace

class TestBadQuizFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every data row starts from a reset state, so counts and chapters from the row before cannot
    // leak into it.
    void init() { ResetProgramState(); }

    void readsWhatThereIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QuizFileOutcome>("outcome");
        QTest::addColumn<int>("blocks");
        QTest::addColumn<int>("chapters");
        QTest::addColumn<QString>("firstQuestion");
        // In the rows, -1 for blocks or chapters and an empty first question mean that value is
        // not checked.
        const auto read = QuizFileOutcome::Read;
        QTest::addRow("a path that does not exist") << "missing" << QuizFileOutcome::Missing << 0 << 0 << "";
        QTest::addRow("a folder as path") << "folder" << QuizFileOutcome::Missing << 0 << 0 << "";
        QTest::addRow("a FIFO") << "fifo" << QuizFileOutcome::Missing << 0 << 0 << "";
        QTest::addRow("a saved-quiz path") << "saved" << QuizFileOutcome::SavedQuiz << 0 << 0 << "";
        QTest::addRow("a 70 MB file") << "70 MB" << QuizFileOutcome::TooLarge << 0 << 0 << "";
        // Even an empty file is read as one empty block.
        QTest::addRow("an empty file") << "empty" << read << 1 << 0 << "";
        QTest::addRow("random bytes with NUL bytes") << "random" << read << -1 << -1 << "";
        // Each run of blank lines opens blocks, so ten million of them reach the 9999-block limit.
        QTest::addRow("10 million blank lines") << "blank lines" << read << 9999 << 0 << "";
        QTest::addRow("a 50 MB line") << "long line" << read << 1 << 0 << "";
        QTest::addRow("a 50 MB note of words") << "long note" << read << 1 << 0 << "Q";
        // 20,000 blocks are cut to the 9999-block limit.
        QTest::addRow("20,000 question blocks") << "20000 blocks" << read << 9999 << 0 << "Q1";
        // One block under each chapter line gives 40 blocks and 40 chapters.
        QTest::addRow("40 chapters") << "40 chapters" << read << 40 << 40 << "Q1";
        // The items are numbered from 0, so "item1000" is the 1001st, the one the pool cannot
        // hold; it becomes the first question.
        QTest::addRow("a pool of 1,500 items") << "big pool" << read << -1 << 0 << "item1000";
        // A three-character seed line gives Corrupt, and the host must see nothing but the corrupt
        // report.
        QTest::addRow("enciphered, 3-character seed line") << "short seed" << QuizFileOutcome::Corrupt << 0 << 0 << "";
        QTest::addRow("enciphered, marker and seed line only") << "only head" << read << 1 << 0 << "";
        QTest::addRow("MVER: 1e39") << "huge version" << read << 1 << 0 << "Q";
        QTest::addRow("UTF-16") << "utf-16" << read << -1 << 0 << "";
        // CR alone still ends lines, so the two blocks are found.
        QTest::addRow("CR line ends only") << "cr only" << read << 2 << 0 << "Q1";
    }

    void readsWhatThereIs()
    {
        QFETCH(QString, kind);
        QFETCH(QuizFileOutcome, outcome);
        QFETCH(int, blocks);
        QFETCH(int, chapters);
        QFETCH(QString, firstQuestion);
        // The temporary folder removes whatever writeFixture makes in it, the FIFO and the folder
        // included.
        QTemporaryDir dir;
        QString path = dir.filePath("bad.oqt");
        // Some kinds change the path (missing, saved), and the changed path is the one read below.
        writeFixture(kind, path);

        // The reader takes its path from the program state, not from an argument.
        State().Location.QuizFilePath = path;
        ScriptedReadingHost host;
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(ReadQuizFile(host), outcome);
        // What is read costs, not the file's size: a few seconds even under the sanitizers, and a
        // bound that a busy machine never reaches but a reading growing with the file would.
        QVERIFY2(clock.elapsed() < 180000, qPrintable(QString::number(clock.elapsed()) + " ms"));

        const ProgramState &state = State();
        if (blocks >= 0)
            QCOMPARE(state.LoadedQuestionCount, blocks);
        // This holds for every row, including those whose block count is not checked.
        QVERIFY(state.LoadedQuestionCount <= 9999);
        // Each block has a 5-character key such as "@0001", so the index is five times the block
        // count.
        QCOMPARE(state.Loaded.QuestionIndex.size(), 5 * qsizetype(state.LoadedQuestionCount));
        if (chapters >= 0)
            QCOMPARE(state.Chapters.ChapterCount, chapters);
        if (!firstQuestion.isEmpty())
            QCOMPARE(state.Loaded.FileQuestions.value(1), firstQuestion);
        if (outcome == QuizFileOutcome::Corrupt)
            QCOMPARE(host.moments, QStringList{"corrupt"});

        if (kind == u"long line") {
            // The first characters of the line, and the line's answer after it.
            QCOMPARE(state.Loaded.FileQuestions.at(1), QString(16384, u'Q'));
            QCOMPARE(state.Loaded.FileAnswers.at(1)[0], QString("*A"));
        }
        if (kind == u"long note") {
            // 16384 - 5: the kept line's length less the five characters of "NOTE:".
            QCOMPARE(state.Header.QuizNote.size(), 16384 - 5);
            QVERIFY(state.Header.QuizNote.startsWith("y y y"));
            // Only hiding the chapter dialog and showing the information happen; the timer dialog
            // never opens for this file.
            QCOMPARE(host.moments, QStringList({"hide", "information"}));
        }
        if (kind == u"40 chapters") {
            QCOMPARE(state.Chapters.ChapterName[25], QString("Chapter 25"));
            // Chapter c gives its blocks the key letter QChar(64 + c), so the 40th chapter's only
            // block, block 40, gets QChar(104) followed by "0040".
            QCOMPARE(state.Loaded.QuestionIndex.right(5), QString(QChar(64 + 40)) + "0040");
            // Boxes for chapters 1 to 25; the questions of chapters 26 to 40 are never offered
            // nor drawn, with every box checked.
            QCOMPARE(ShownChapterBoxes(), 25);
            // The offered count matches the 25 shown boxes, not the 40 chapters read.
            QCOMPARE(OfferedCount(), 25);
            // With every box checked, only the keys of the first 25 chapters are candidates.
            ChapterBoxes every;
            every.fill(true);
            QCOMPARE(CandidateKeys(every), state.Loaded.QuestionIndex.left(5 * 25));
            // Drawing 25 questions must take each offered question exactly once, which the sorted
            // comparison below checks.
            DrawQuestions(25, every);
            QStringList drawn;
            // QuestionOrder holds 5-character keys back to back, so it is split in steps of five.
            for (qsizetype at = 0; at < state.Questions.QuestionOrder.size(); at += 5)
                drawn << state.Questions.QuestionOrder.mid(at, 5);
            drawn.sort();
            QStringList first25;
            for (qsizetype at = 0; at < 5 * 25; at += 5)
                first25 << state.Loaded.QuestionIndex.mid(at, 5);
            QCOMPARE(drawn, first25);
        }
        if (kind == u"random") {
            // No UTF-8, so every byte is its Windows-1252 character; a block for every blank line.
            QCOMPARE(qsizetype(state.LoadedQuestionCount), m_expectedQuestions.size());
            for (int n = 1; n <= state.LoadedQuestionCount; ++n)
                QCOMPARE(state.Loaded.FileQuestions.at(n), m_expectedQuestions.at(n - 1));
            QVERIFY(state.Loaded.FileQuestions.join(QString()).contains(QChar(0x20AC)));   // the byte 0x80
            QVERIFY(state.Loaded.FileQuestions.join(QString()).contains(QChar(0)));
        }
        if (kind == u"utf-16") {
            // Read byte by byte: the byte-order mark and the high bytes of each character show
            // as characters of their own, and the line ends fall at the LF bytes.
            QCOMPARE(state.Loaded.FileQuestions.at(1),
                     QString::fromUtf8("\u00FF\u00FEQ") + QChar(0) + "u" + QChar(0) + QString::fromUtf8("\u00E9") + QChar(0)
                         + " " + QChar(0) + "e" + QChar(0) + "s" + QChar(0) + "?" + QChar(0));
            QCOMPARE(state.Loaded.FileAnswers.at(1)[0],
                     QChar(0) + QString("*") + QChar(0) + "S" + QChar(0) + QString::fromUtf8("\u00ED") + QChar(0));
            QCOMPARE(state.Loaded.FileAnswers.at(1)[1], QChar(0) + QString("N") + QChar(0) + "o" + QChar(0));
            QCOMPARE(state.Loaded.FileAnswers.at(1)[2], QString(QChar(0)));
        }
        if (kind == u"big pool") {
            // The 1001st item cannot be stored: the pools end there and it opens the questions.
            QCOMPARE(state.Loaded.PoolItems[0].size(), MaxPoolItems);
            QCOMPARE(state.Loaded.PoolIndex[0].size(), 4 * MaxPoolItems);
        }
        if (kind == u"huge version")
            QCOMPARE(state.Header.MinVersion, QString("INF"));   // beyond single precision
    }

private:
    // Writes the bytes and checks that all of them reached the file.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }

    // Filled only by the "random" fixture.
    QStringList m_expectedQuestions;   // of the random file, in order

    // Writes the fixture for a kind; the path is taken by reference because some kinds move it.
    void writeFixture(const QString &kind, QString &path)
    {
        if (kind == u"missing") {
            // Appending ".gone" points the reader at a file that is never made.
            path += ".gone";
        } else if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"fifo") {
            // A named pipe at the path, readable and writable by its owner; the row expects
            // Missing.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"saved") {
            // chop(4) removes ".oqt" so the saved-quiz extension can replace it.
            path.chop(4);
            path += ".oqs";
            write(path, blocks(1));
        } else if (kind == u"70 MB") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(blocks(3));
            // Three real blocks, then the file is extended to 70,000,000 bytes without writing
            // them.
            QVERIFY(file.resize(70 * 1000 * 1000));
        } else if (kind == u"empty") {
            write(path, {});
        } else if (kind == u"random") {
            // Blocks of a question and three answers, random bytes but for the line ends (and a
            // first letter that makes each line what it is), NUL bytes among them.
            QRandomGenerator generator(15);
            QByteArray bytes;
            m_expectedQuestions.clear();
            const auto randomLine = [&](char first, qsizetype length) {
                QByteArray line(length, Qt::Uninitialized);
                for (char &byte : line) {
                    byte = char(generator.bounded(256));
                    // Any CR or LF drawn becomes NUL, so line ends appear only where the loop
                    // below adds them.
                    if (byte == '\r' || byte == '\n')
                        byte = '\0';
                }
                // The first byte marks the line as a question or an answer; the NUL at half and
                // the 0x80 at a third put both bytes in each line (for 150 bytes, at 75 and 50).
                line[0] = first;
                line[length / 2] = '\0';
                line[length / 3] = char(0x80);
                return line;
            };
            // Each block is 150 + 1 + 3 × 101 + 1 = 455 bytes, so the loop stops after 2305 blocks
            // (1,048,775 bytes), well under the 9999 limit.
            while (bytes.size() < (1 << 20)) {
                QByteArray question = randomLine('Q', 150);
                bytes += question + "\n";
                for (int answer = 0; answer < 3; ++answer)
                    bytes += randomLine('A', 100) + "\n";
                bytes += "\n";
                // The expected question drops trailing blanks, as the stored question does.
                while (question.endsWith(' '))
                    question.chop(1);
                m_expectedQuestions << DecodeWindows1252(question);
            }
            // The bytes must not be valid UTF-8, so the reader has to decode them byte by byte.
            QVERIFY(!IsValidUtf8(bytes));
            write(path, bytes);
        } else if (kind == u"blank lines") {
            // Ten million LF bytes and nothing else.
            write(path, QByteArray(10 * 1000 * 1000, '\n'));
        } else if (kind == u"long line") {
            // 50,000,000 'Q' bytes on one line, then an answer line.
            write(path, QByteArray(50 * 1000 * 1000, 'Q') + "\n*A\n");
        } else if (kind == u"long note") {
            // "NOTE:" followed by 25 million "y " pairs (50 MB), then one ordinary block.
            write(path, "NOTE:" + QByteArray("y ").repeated(25 * 1000 * 1000) + "\nQ\n*A\nB\n\n");
        } else if (kind == u"20000 blocks") {
            write(path, blocks(20000));
        } else if (kind == u"40 chapters") {
            QByteArray text;
            for (int c = 1; c <= 40; ++c)
                text += "'Chapter " + QByteArray::number(c) + "\n" + blocks(1, "Q").replace("Q1", "Q" + QByteArray::number(c));
            write(path, text);
        } else if (kind == u"big pool") {
            // 1500 items in pool A, more than MaxPoolItems, then two blocks.
            QByteArray text = "[POOLA]\n";
            for (int i = 0; i < 1500; ++i)
                text += "item" + QByteArray::number(i) + "\n";
            write(path, text + "[/POOLA]\n" + blocks(2));
        } else if (kind == u"short seed") {
            // The seed line is only three characters long.
            write(path, QByteArray(EncipheredFileMarker) + "\r\nabc\r\n" + blocks(2));
        } else if (kind == u"only head") {
            // Marker and seed line, with no enciphered line after them.
            write(path, QByteArray(EncipheredFileMarker) + "\r\nseed line@\r\n");
        } else if (kind == u"huge version") {
            // One version line, then a question and its answer, all enciphered.
            write(path, encipheredLines("seed line@", {"MVER: 1e39", "Q", "*A"}));
        } else if (kind == u"utf-16") {
            const QString text = QString::fromUtf8("Qu\u00E9 es?\n*S\u00ED\nNo\n");
            QByteArray bytes("\xFF\xFE");
            // The UTF-16 code units are copied in the machine's byte order, which matches the FF
            // FE mark on a little-endian machine; the expectations above assume that order.
            bytes += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
            write(path, bytes);
        } else if (kind == u"cr only") {
            // Every LF becomes a CR.
            write(path, blocks(2).replace('\n', '\r'));
        }
    }
};

QTEST_GUILESS_MAIN(TestBadQuizFiles)
#include "tst_badquizfiles.moc"
