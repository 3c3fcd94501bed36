/*
 * Checks the lowest layer of quiz reading: splitting bytes into lines at any kind of line end, the
 * QuizLineReader that hands out raw lines and trimmed, length-bounded quiz lines, the choice
 * between UTF-8 and Windows-1252 for a whole file, and the line cipher whose key position runs on
 * from line to line. The helper encipheredFile builds files the way the reader expects them: the
 * marker line, a seed line whose 10th character picks where the key starts, then enciphered lines.
 * Whole-file cases go through ReadQuizBytes and check State().Loaded, while the cipher cases call
 * EncipherLine and DecipherLine directly with an in-out key position.
 */
#include "app/quizstate.h"
#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

#include <QTest>

namespace {

// The marker line the reader looks for before treating a file as enciphered.
const QByteArray Marker = QByteArray(EncipheredFileMarker) + "\r\n";

// An enciphered file of the given lines; "@" (code 64) as 10th seed character starts the key at 0.
QByteArray encipheredFile(const QList<QByteArray> &lines, const QByteArray &seedLine = "seed line@")
{
    // The key starts at the seed character's code modulo 32, so a seed line can only pick a start
    // from 0 to 31.
    int keyPos = static_cast<unsigned char>(seedLine.at(9)) % 32;
    QByteArray file = Marker + seedLine + "\r\n";
    for (const QByteArray &line : lines)
        file += EncipherLine(line, keyPos).value() + "\r\n";
    return file;
}

} // namespace

class TestQuizLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ResetProgramState(); }

    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QByteArray>>("lines");
        // CR, LF and CR LF each end one line, a line end at the very end adds no empty line, and
        // the last line needs none.
        QTest::addRow("CR LF") << QByteArray("a\r\nb\r\n") << QList<QByteArray>{"a", "b"};
        QTest::addRow("LF") << QByteArray("a\nb\n") << QList<QByteArray>{"a", "b"};
        QTest::addRow("CR") << QByteArray("a\rb\r") << QList<QByteArray>{"a", "b"};
        QTest::addRow("mixed") << QByteArray("a\r\nb\nc\rd") << QList<QByteArray>{"a", "b", "c", "d"};
        QTest::addRow("blank lines kept") << QByteArray("a\n\n\nb") << QList<QByteArray>{"a", "", "", "b"};
        // The lone CR ends line a, and the CR LF that follows ends an empty line.
        QTest::addRow("CR before CR LF") << QByteArray("a\r\r\nb") << QList<QByteArray>{"a", "", "b"};
        QTest::addRow("LF CR is two ends") << QByteArray("a\n\rb") << QList<QByteArray>{"a", "", "b"};
        QTest::addRow("no end at the end") << QByteArray("a") << QList<QByteArray>{"a"};
        // Empty input yields no lines at all, not one empty line.
        QTest::addRow("empty") << QByteArray() << QList<QByteArray>{};
    }

    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QByteArray>, lines);
        QCOMPARE(SplitQuizLines(bytes), lines);

        // The reader splits the same way as it reads the file piece by piece.
        QuizLineReader reader(bytes);
        QList<QByteArray> read;
        // readRawLine returns nullopt once the input is used up, which ends the loop.
        while (const std::optional<QByteArray> line = reader.readRawLine())
            read.append(*line);
        QCOMPARE(read, lines);
        QVERIFY(reader.atEnd());
    }

    // Lines that cross the pieces the file is read in, a CR LF split between two of them, and a
    // line longer than a piece.
    void linesAcrossReadingPieces_data()
    {
        QTest::addColumn<int>("firstLength");
        QTest::addColumn<QByteArray>("lineEnd");
        // With 65535 a's the CR sits at byte 65535 and the LF at 65536; the other lengths move the
        // line end one byte either way, and 200000 makes the first line span several pieces.
        for (const int length : {65535, 65536, 65534, 200000}) {
            QTest::addRow("%d bytes, CR LF", length) << length << QByteArray("\r\n");
            QTest::addRow("%d bytes, CR", length) << length << QByteArray("\r");
        }
    }

    void linesAcrossReadingPieces()
    {
        QFETCH(int, firstLength);
        QFETCH(QByteArray, lineEnd);
        const QByteArray first(firstLength, 'a');
        // The two line ends in a row give an empty line between b and c.
        QuizLineReader reader(first + lineEnd + "b" + lineEnd + lineEnd + "c");
        QCOMPARE(reader.readRawLine(), std::optional<QByteArray>(first));
        QCOMPARE(reader.readRawLine(), std::optional<QByteArray>("b"));
        QCOMPARE(reader.readRawLine(), std::optional<QByteArray>(""));
        QCOMPARE(reader.readRawLine(), std::optional<QByteArray>("c"));
        QVERIFY(reader.atEnd());
    }

    // The encoding is decided by all of the file, also by a byte far beyond the first piece read.
    void encodingDecidedByTheWholeFile_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<QString>("question");
        QTest::addRow("UTF-8 to the end") << QByteArray("\xC3\xA9\n") << QString::fromUtf8("Caf\u00E9");
        QTest::addRow("one Windows-1252 byte at the end") << QByteArray("\xE9\n") << QString::fromUtf8("Caf\u00C3\u00A9");
        // A lead byte with nothing after it counts as invalid UTF-8, so the file falls back to
        // Windows-1252 as with a stray byte.
        QTest::addRow("UTF-8 sequence cut off by the end") << QByteArray("\xC3") << QString::fromUtf8("Caf\u00C3\u00A9");
    }

    void encodingDecidedByTheWholeFile()
    {
        QFETCH(QByteArray, tail);
        QFETCH(QString, question);
        // Each block is a question, one answer and the blank line that ends it.
        const QByteArray block("\n*A\n\n");
        QByteArray file = "Caf\xC3\xA9" + block;
        // The file grows past 300000 bytes of plain ASCII, so only the tail added below can make
        // it fail as UTF-8.
        while (file.size() < 300000)
            file += "Q" + block;
        ScriptedReadingHost host;
        QCOMPARE(ReadQuizBytes(file + tail, QDateTime(), host), QuizFileOutcome::Read);
        QCOMPARE(State().Loaded.FileQuestions.at(1), question);
    }

    // The same small quiz saved the ways teachers' editors save it.
    void encodingsAndLineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        const QString cafe = QString::fromUtf8("Café – “Menü”");
        QTest::addRow("UTF-8, LF") << QByteArray("Caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9CMen\xC3\xBC\xE2\x80\x9D\n*\xC3\xA9t\xC3\xA9\n\n")
                                   << cafe << QString::fromUtf8("*été");
        // The byte-order mark is dropped when the file is read as UTF-8.
        QTest::addRow("UTF-8 with byte-order mark, CR LF")
            << QByteArray("\xEF\xBB\xBF" "Caf\xC3\xA9 \xE2\x80\x93 \xE2\x80\x9CMen\xC3\xBC\xE2\x80\x9D\r\n*\xC3\xA9t\xC3\xA9\r\n\r\n")
            << cafe << QString::fromUtf8("*été");
        QTest::addRow("Windows-1252, CR LF") << QByteArray("Caf\xE9 \x96 \x93Men\xFC\x94\r\n*\xE9t\xE9\r\n\r\n")
                                             << cafe << QString::fromUtf8("*été");
        QTest::addRow("Windows-1252, CR") << QByteArray("Caf\xE9 \x96 \x93Men\xFC\x94\r*\xE9t\xE9\r\r")
                                          << cafe << QString::fromUtf8("*été");
        // One byte that is no UTF-8 makes the whole file Windows-1252, the UTF-8 line too.
        QTest::addRow("mostly UTF-8 with one stray byte") << QByteArray("Caf\xC3\xA9\n*\xE9t\xE9\n\n")
                                                          << QString::fromUtf8("CafÃ©") << QString::fromUtf8("*été");
        // Bytes Windows-1252 leaves undefined become the code point of the same value instead of
        // failing the read.
        QTest::addRow("bytes Windows-1252 leaves undefined") << QByteArray("\x81\x8D\x8F\x90\x9D\n*\x80\n")
                                                             << QString::fromUtf8("\u0081\u008D\u008F\u0090\u009D")
                                                             << QString::fromUtf8("*€");
        // When the file is not valid UTF-8 the three mark bytes are read as Windows-1252
        // characters and stay in the question text.
        QTest::addRow("byte-order mark of a file that is no UTF-8 stays")
            << QByteArray("\xEF\xBB\xBFQ\xE9\n*a\n") << QString::fromUtf8("ï»¿Qé") << QString("*a");
    }

    void encodingsAndLineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        ScriptedReadingHost host;
        QCOMPARE(ReadQuizBytes(bytes, QDateTime(), host), QuizFileOutcome::Read);
        QCOMPARE(State().LoadedQuestionCount, 1);
        QCOMPARE(State().Loaded.FileQuestions.at(1), question);
        // The answer keeps its leading star; a question's answer slots are indexed from 0, while
        // questions start at 1.
        QCOMPARE(State().Loaded.FileAnswers.at(1)[0], answer);
    }

    void plainLinesLoseTrailingBlanksOnly()
    {
        // Leading blanks and tabs survive, trailing blanks and tabs are dropped, and the last line
        // is read without a line end.
        QuizLineReader reader("  \tindented \t  \r\nlast   ");
        QCOMPARE(reader.ReadQuizLine(), std::optional<QString>("  \tindented \t"));
        QCOMPARE(reader.ReadQuizLine(), std::optional<QString>("last"));
        QVERIFY(reader.atEnd());
        // After the end ReadQuizLine gives nullopt, not an empty line.
        QCOMPARE(reader.ReadQuizLine(), std::nullopt);
    }

    // Known answers: the first key characters are 186 and 68, the 36th is 223 and the 193rd 185.
    void longLinesKeepTheirFirstCharacters_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("first");
        // The bound is 16384 characters, not bytes; the rest of a longer line is read and thrown
        // away, so the next line still starts at next.
        const QString bound(16384, u'x');
        QTest::addRow("1 MB without a blank") << QByteArray(1000 * 1000, 'x') + "\nnext" << bound;
        // Trailing blanks are trimmed before the cut, so 16384 x's followed by blanks give exactly
        // the bound.
        QTest::addRow("as long as the bound, trailing blanks dropped") << QByteArray(16384, 'x') + "   \nnext" << bound;
        QTest::addRow("one over the bound") << QByteArray(16385, 'x') + "\r\nnext" << bound;
        // 20000 single-byte Windows-1252 characters are cut to 16384 characters.
        QTest::addRow("Windows-1252") << QByteArray(20000, '\xE9') + "\nnext" << QString(16384, QChar(0xE9));
        // 40000 bytes are 20000 two-byte characters, and the cut falls after 16384 of them, at
        // byte 32768.
        QTest::addRow("UTF-8 of two bytes a character")
            << QByteArray("\xC3\xA9").repeated(20000) + "\nnext" << QString(16384, QChar(0xE9));
        // Each four-byte sequence is one character of two UTF-16 code units; the first would need
        // units 16384 and 16385, so it is dropped whole rather than split, leaving 16383.
        QTest::addRow("a character of two code units across the bound")
            << QByteArray(16383, 'x') + QByteArray("\xF0\x9F\x98\x80").repeated(10) + "\nnext" << QString(16383, u'x');
        // The 3616 characters past the bound must still move the key, or next would be deciphered
        // at the wrong position.
        QTest::addRow("enciphered, the key running on into the next line")
            << encipheredFile({QByteArray(20000, 'y'), "next"}) << QString(16384, u'y');
    }

    void longLinesKeepTheirFirstCharacters()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, first);
        QuizLineReader reader(file);
        // The reader is set up by hand here: the marker and seed lines are read raw and the key
        // position taken from the seed's 10th character, as encipheredFile chose it.
        if (file.startsWith(Marker)) {
            reader.Enciphered = true;
            reader.readRawLine();
            reader.KeyPos = static_cast<unsigned char>(reader.readRawLine()->at(9)) % 32;
        }
        QCOMPARE(reader.ReadQuizLine(), std::optional<QString>(first));
        QCOMPARE(reader.ReadQuizLine(), std::optional<QString>("next"));
        QCOMPARE(reader.ReadQuizLine(), std::nullopt);
    }

    void decipher_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("startPos");
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<int>("endPos");
        // DecipherLine takes the key position by reference and moves it one place per byte.
        QTest::addRow("difference kept") << QByteArray("\xFB\x86") << 0 << QByteArray("AB") << 2;
        QTest::addRow("difference below 32 raised by 224") << QByteArray("\x01\x01") << 0 << QByteArray("'\x9D") << 2;
        QTest::addRow("control character") << QByteArray("\x05") << 35 << QByteArray("\x06") << 36;
        QTest::addRow("last key position is 193") << QByteArray("\xFA") << 192 << QByteArray("A") << 193;
        QTest::addRow("after position 193 the key wraps to 1") << QByteArray("\xFA\xFB") << 192 << QByteArray("AA") << 1;
        // An empty line uses no key, so blank lines in an enciphered file do not shift it.
        QTest::addRow("empty line uses no key") << QByteArray() << 5 << QByteArray() << 5;
    }

    void decipher()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, startPos);
        QFETCH(QByteArray, plain);
        QFETCH(int, endPos);
        int keyPos = startPos;
        QCOMPARE(DecipherLine(line, keyPos), std::optional<QByteArray>(plain));
        QCOMPARE(keyPos, endPos);
    }

    // Every byte at every key position: what can be enciphered deciphers back, never as a line end,
    // and every printable character can be enciphered everywhere.
    void encipherRoundTripsEveryByteAtEveryPosition()
    {
        // Each start position from 0 to 192, with each of the 256 byte values.
        for (int start = 0; start < 193; ++start) {
            for (int code = 0; code < 256; ++code) {
                int encipherPos = start;
                int decipherPos = start;
                const QByteArray plain(1, char(code));
                const std::optional<QByteArray> enciphered = EncipherLine(plain, encipherPos);
                // Codes below 32 may fail to encipher; from 32 up every code must succeed.
                if (code >= 32)
                    QVERIFY2(enciphered, qPrintable(QString("code %1 at %2").arg(code).arg(start)));
                if (!enciphered)
                    continue;
                // A CR or LF in cipher text would split the line when it is read back, so none may
                // appear.
                QVERIFY(!enciphered->contains('\r') && !enciphered->contains('\n'));
                QCOMPARE(DecipherLine(*enciphered, decipherPos), std::optional<QByteArray>(plain));
                // Both sides must leave the key at the same place, or the next line would decipher
                // wrongly.
                QCOMPARE(decipherPos, encipherPos);
            }
        }
    }

    void encipheredFileReadsBack()
    {
        // 200 characters take the key past its wrap; the lines after it must still read right.
        const QByteArray longLine = QByteArray("Long ").repeated(40);
        // Blank lines end questions: Q1 with two answers, the long line with *A, then Q3 with *B.
        const QByteArray file = encipheredFile({"TITL: Secret", "Q1", "*yes  ", "no", "", longLine, "*A", "", "Q3", "*B"});
        ScriptedReadingHost host;
        QCOMPARE(ReadQuizBytes(file, QDateTime(), host), QuizFileOutcome::Read);
        const LoadedQuiz &loaded = State().Loaded;
        QVERIFY(loaded.Enciphered);
        QCOMPARE(State().Header.QuizTitle, QString("Secret"));
        QCOMPARE(State().LoadedQuestionCount, 3);
        QCOMPARE(loaded.FileQuestions.at(1), QString("Q1"));
        QCOMPARE(loaded.FileAnswers.at(1)[0], QString("*yes  "));   // deciphered lines keep trailing blanks
        // fromLatin1 fits because the long line is plain ASCII.
        QCOMPARE(loaded.FileQuestions.at(2), QString::fromLatin1(longLine));
        QCOMPARE(loaded.FileQuestions.at(3), QString("Q3"));
        QCOMPARE(loaded.FileAnswers.at(3)[0], QString("*B"));
    }

    void sameCipherTextDeciphersDifferentlyLaterOn()
    {
        int keyPos = 0;
        // Enciphered from position 0, the start the seed line@ gives.
        const QByteArray once = EncipherLine("Question", keyPos).value();
        // The same cipher bytes appear twice; by the second copy the key sits at 10, after the 8
        // characters of Question and the 2 of *A, with the blank line taking none.
        const QByteArray file = Marker + "seed line@\r\n" + once + "\r\n*A\r\n\r\n" + once + "\r\n";
        ScriptedReadingHost host;
        ReadQuizBytes(file, QDateTime(), host);
        QCOMPARE(State().Loaded.FileQuestions.at(1), QString("Question"));
        // So the key is carried across lines and not reset for each one.
        QVERIFY(State().Loaded.FileQuestions.at(2) != QString("Question"));
    }

    void fileHead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("enciphered");
        QTest::addColumn<QString>("firstQuestion");
        // Trailing blanks after the marker are ignored, but a leading blank or lower case makes
        // the line ordinary question text.
        QTest::addRow("marker with trailing blanks") << QByteArray("[ENCRYPTED ORVA QUIZ FILE]   \r\nseed line@\r\n") << true << "Q";
        QTest::addRow("marker with leading blank") << QByteArray(" [ENCRYPTED ORVA QUIZ FILE]\r\n") << false
                                                   << " [ENCRYPTED ORVA QUIZ FILE]";
        QTest::addRow("marker in small letters") << QByteArray("[encrypted orva quiz file]\r\n") << false
                                                 << "[encrypted orva quiz file]";
        // Only the 10th seed character counts: these start the key where "seed line@" does.
        QTest::addRow("seed of exactly 10 characters") << (Marker + "xxxxxxxxx`\r\n") << true << "Q";
        QTest::addRow("seed longer than 10") << (Marker + "123456789@ and more\r\n") << true << "Q";
    }

    void fileHead()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, enciphered);
        QFETCH(QString, firstQuestion);
        int keyPos = 0;
        // Plain rows get no body, so the marker line itself becomes the first question.
        const QByteArray body = enciphered ? EncipherLine("Q", keyPos).value() + "\r\n" : QByteArray();
        ScriptedReadingHost host;
        QCOMPARE(ReadQuizBytes(head + body, QDateTime(), host), QuizFileOutcome::Read);
        QCOMPARE(State().Loaded.Enciphered, enciphered);
        QCOMPARE(State().Loaded.FileQuestions.at(1), firstQuestion);
        // With no header block the host is never asked for anything.
        QVERIFY(host.moments.isEmpty());
    }

    void shortSeedLineIsCorrupt()
    {
        ScriptedReadingHost host;
        // The seed line has only nine characters, so there is no 10th to start the key.
        const QByteArray file = Marker + "123456789\r\nanything\r\n*A\r\n";
        QCOMPARE(ReadQuizBytes(file, QDateTime(), host), QuizFileOutcome::Corrupt);
        // The host is told about the damage once, and nothing from the file is loaded.
        QCOMPARE(host.moments, QStringList{"corrupt"});
        QCOMPARE(State().LoadedQuestionCount, 0);
        QVERIFY(State().Loaded.QuestionIndex.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestQuizLines)
#include "tst_quizlines.moc"
