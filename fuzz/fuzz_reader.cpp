// The quiz file reader on a real file: any bytes, plain or enciphered, with a scripted reading
// host; readerinput.h says what the input's leading bytes choose.

#include "fuzzcheck.h"
#include "readerinput.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizpools.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <unistd.h>

namespace {

// The lines of plain bytes as the whole of them gives them: split, trailing spaces removed,
// decoded as UTF-8 when all the bytes are (a byte-order mark skipped), else as Windows-1252, and
// cut to the first MaxLineCharacters code units, less half a surrogate pair left at the cut.
QStringList linesOfWhole(QByteArray bytes)
{
    // Validity is judged over all the bytes, so a single invalid sequence anywhere makes every
    // line Windows-1252; the byte-order mark is dropped only in the UTF-8 case.
    const bool utf8 = IsValidUtf8(bytes);
    if (utf8 && bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringList lines;
    for (QByteArray line : SplitQuizLines(bytes)) {
        // Only trailing spaces are removed; tabs and other blanks stay.
        while (line.endsWith(' '))
            line.chop(1);
        QString text = utf8 ? QString::fromUtf8(line) : DecodeWindows1252(line);
        if (text.size() > MaxLineCharacters) {
            text.truncate(MaxLineCharacters);
            // Truncating can cut a surrogate pair in two; dropping the lone high surrogate makes
            // such a line one code unit shorter than the limit.
            if (text.back().isHighSurrogate())
                text.chop(1);
        }
        lines << text;
    }
    return lines;
}

// The decoders themselves: valid UTF-8 comes back byte for byte, and every byte has its own
// Windows-1252 character.
void checkDecoding(const QByteArray &bytes)
{
    if (IsValidUtf8(bytes)) {
        // Decoded with a leading byte-order mark kept as a character, to come back whole.
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString text = decoder(bytes);
        FUZZ_CHECK(!decoder.hasError() && text.toUtf8() == bytes, "UTF-8 said valid comes back as it was");
    }
    const QString text = DecodeWindows1252(bytes);
    // Windows-1252 is single-byte, so text and bytes must have equal lengths.
    FUZZ_CHECK(text.size() == bytes.size(), "one character per byte");
    FUZZ_CHECK(EncodeWindows1252(text) == bytes, "Windows-1252 comes back as it was");
}

// The line layer reading the file piece by piece, up to `limit` bytes, gives the lines of the
// whole of those bytes.
void checkLinesOfFile(const QString &path, const QByteArray &bytes, qint64 limit)
{
    // A negative limit means the whole input is read.
    const QByteArray taken = limit < 0 ? bytes : bytes.left(limit);
    // value(0) gives an empty string when there are no lines, so an empty file is still checked
    // line by line.
    if (SplitQuizLines(taken).value(0).startsWith(EncipheredFileMarker))
        return;   // an enciphered file is deciphered; the reader's own checks cover it
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), "the file opens");
    QuizLineReader reader(file, limit);
    QStringList lines;
    // ReadQuizLine gives nullopt both at the end and on a failure; atEnd then tells the two apart.
    while (const std::optional<QString> line = reader.ReadQuizLine())
        lines << *line;
    // The line-by-line reading must match linesOfWhole over the same bytes, line count first, then
    // each line.
    FUZZ_CHECK(reader.atEnd(), "a plain line never fails before the end");
    const QStringList expected = linesOfWhole(taken);
    FUZZ_CHECK(lines.size() == expected.size(),
               QString("%1 lines read in pieces, %2 in the whole").arg(lines.size()).arg(expected.size()));
    for (qsizetype i = 0; i < lines.size(); ++i)
        FUZZ_CHECK(lines.at(i) == expected.at(i), QString("line %1 as in the whole").arg(i + 1));
}

// What reading leaves, to hold one reading against another.
struct ReadResult
{
    QuizFileOutcome outcome;
    LoadedQuiz loaded;
    QuizHeader header;
    int count;
    int chapterCount;
    std::array<QString, 26> chapterNames;
    QStringList moments;
    QString workText;
};

// State() is global and is overwritten by the next reading, so the fields are copied out here for
// later comparison.
ReadResult resultOf(QuizFileOutcome outcome, const ScriptedReadingHost &host)
{
    const ProgramState &state = State();
    return {outcome, state.Loaded, state.Header, state.LoadedQuestionCount, state.Chapters.ChapterCount,
            state.Chapters.ChapterName, host.moments, state.WorkText};
}

// Reading from the file and from the bytes in memory, with the same seed and typed time, must
// agree on every field compared here.
void checkSameReading(const ReadResult &file, const ReadResult &bytes)
{
    FUZZ_CHECK(file.outcome == bytes.outcome, "the same outcome from the file and from its bytes");
    FUZZ_CHECK(file.count == bytes.count && file.chapterCount == bytes.chapterCount, "the same counts");
    FUZZ_CHECK(file.moments == bytes.moments, "the same windows: " + file.moments.join(u','));
    FUZZ_CHECK(file.workText == bytes.workText, "the same typed time");
    const LoadedQuiz &a = file.loaded;
    const LoadedQuiz &b = bytes.loaded;
    FUZZ_CHECK(a.Enciphered == b.Enciphered && a.QuestionIndex == b.QuestionIndex && a.FileQuestions == b.FileQuestions
                   && a.FileAnswers == b.FileAnswers && a.FileHelpComment == b.FileHelpComment
                   && a.FileQuestionType == b.FileQuestionType && a.AnswerOrder == b.AnswerOrder
                   && a.PoolItems == b.PoolItems && a.PoolIndex == b.PoolIndex,
               "the same blocks and pools");
    FUZZ_CHECK(file.chapterNames == bytes.chapterNames, "the same chapter names");
    const QuizHeader &h = file.header;
    const QuizHeader &g = bytes.header;
    FUZZ_CHECK(h.QuizTitle == g.QuizTitle && h.QuizAuthor == g.QuizAuthor && h.QuizCompiledBy == g.QuizCompiledBy
                   && h.QuizModified == g.QuizModified && h.MinVersion == g.MinVersion && h.QuizNote == g.QuizNote
                   && h.TimeLimitSeconds == g.TimeLimitSeconds && h.MonoFontSuggested == g.MonoFontSuggested
                   && h.RecycleIncorrect == g.RecycleIncorrect && h.NoFeedbackMode == g.NoFeedbackMode
                   && h.KeepQuestionOrder == g.KeepQuestionOrder,
               "the same header");
}

void checkLoadedQuiz(QuizFileOutcome outcome)
{
    const ProgramState &state = State();
    const LoadedQuiz &loaded = state.Loaded;
    const int count = state.LoadedQuestionCount;
    // A corrupt outcome must leave no questions and an empty key index.
    if (outcome == QuizFileOutcome::Corrupt) {
        FUZZ_CHECK(count == 0 && loaded.QuestionIndex.isEmpty(), "a corrupt file loads nothing");
        return;
    }
    FUZZ_CHECK(outcome == QuizFileOutcome::Read, "bytes are read or corrupt");
    // The upper bound matches the key's four-digit block number.
    FUZZ_CHECK(count >= 1 && count <= 9999, QString("block count %1").arg(count));
    // Each key is a chapter letter followed by the four-digit block number, for example "A0007"
    // for block 7.
    FUZZ_CHECK(loaded.QuestionIndex.size() == 5 * qsizetype(count), "one five-character key per block");
    FUZZ_CHECK(loaded.FileQuestions.size() == count + 1 && loaded.FileAnswers.size() == count + 1
                   && loaded.FileHelpComment.size() == count + 1 && loaded.FileQuestionType.size() == count + 1
                   && loaded.AnswerOrder.size() == count + 1,
               "the block arrays run 0..LoadedQuestionCount");
    // Letters count from 64, the character before 'A'. Three chapters give a last letter of 67
    // ('C'), and no chapters force every key to carry 64; the clamp keeps the letter at or below
    // 255.
    const int lastLetter = 64 + std::clamp(state.Chapters.ChapterCount, 0, 191);
    int previousLetter = 64;
    for (int n = 1; n <= count; ++n) {
        const QString key = loaded.QuestionIndex.mid(5 * (n - 1), 5);
        FUZZ_CHECK(key.mid(1) == QString::number(n).rightJustified(4, u'0'), "key " + key + " numbers its block");
        const int letter = key.at(0).unicode();
        // Chapter letters may repeat but never go down from one block to the next.
        FUZZ_CHECK(letter >= previousLetter && letter <= lastLetter, "chapter letters only grow: " + key);
        previousLetter = letter;

        const QString &order = loaded.AnswerOrder.at(n);
        FUZZ_CHECK(order.size() <= 8, "at most eight answers shown");
        QString sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorted digits must be a prefix of "01234567", so "2013" sorts to "0123" and passes,
        // while "0023" fails.
        FUZZ_CHECK(sorted == QStringLiteral("01234567").left(order.size()), "answer order " + order + " is a permutation");
        if (loaded.FileQuestionType.at(n) == u"[FC]") {
            FUZZ_CHECK(order.isEmpty(), "a flash card has no answer order");
            for (const QString &answer : loaded.FileAnswers.at(n))
                FUZZ_CHECK(answer.isEmpty(), "a flash card keeps its slots empty");
            FUZZ_CHECK(loaded.FileHelpComment.at(n).startsWith(u'?'), "a flash card's answer is its help comment");
        }
    }
    // The last block's letter must equal the chapter count's letter, so the final chapter holds at
    // least one block.
    FUZZ_CHECK(previousLetter == lastLetter || count == 0, "the last key carries the chapter count");
    for (int p = 0; p < PoolCount; ++p) {
        const QStringList &items = loaded.PoolItems[std::size_t(p)];
        const QString &index = loaded.PoolIndex[std::size_t(p)];
        FUZZ_CHECK(items.size() <= MaxPoolItems, "at most 1000 items a pool");
        // Each item has a four-character entry in the index, in item order.
        FUZZ_CHECK(index.size() == 4 * items.size(), "pool sizes and index lengths agree");
        for (int i = 0; i < items.size(); ++i)
            FUZZ_CHECK(index.mid(4 * i, 4) == PoolIndexEntry(i), "index entry of item " + QString::number(i));
    }
    // Names beyond the chapter count must stay empty.
    for (int c = state.Chapters.ChapterCount + 1; c < int(state.Chapters.ChapterName.size()); ++c)
        FUZZ_CHECK(state.Chapters.ChapterName[std::size_t(c)].isEmpty(), "no name for a chapter not read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The process id keeps fuzzer processes running side by side from sharing one file; being
    // static, the path is built only once.
    static const QString path = QDir::temp().filePath(QStringLiteral("fuzz_reader-%1.oqt").arg(getpid()));
    // The cleanup is registered only once, on the first call.
    static const bool removedAtExit = std::atexit([] { QFile::remove(path); }) == 0;
    Q_UNUSED(removedAtExit);
    const std::optional<ReaderInput> input = DecodeReaderInput(data, size);
    if (!input)
        return 0;
    const QByteArray &bytes = input->bytes;
    // Only the first 4096 bytes are used, which keeps each run's decoding check short.
    checkDecoding(bytes.left(4096));

    {
        // The file is closed at the end of this block, so its bytes are on disk before they are
        // read.
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
                   "the file is written");
    }
    checkLinesOfFile(path, bytes, input->limit);

    State().Location.QuizFilePath = path;
    ScriptedReadingHost fromFile;
    fromFile.typedTime = input->typedTime;
    // Both readings are seeded alike, so any random choices they make, such as answer order, can
    // be compared.
    SeedRandom(input->seed);
    const QuizFileOutcome outcome = ReadQuizFile(fromFile);
    checkLoadedQuiz(outcome);
    const ReadResult read = resultOf(outcome, fromFile);
    FUZZ_CHECK(State().Location.QuizName == QFileInfo(path).completeBaseName(), "the quiz is named after its file");

    ScriptedReadingHost fromBytes;
    fromBytes.typedTime = input->typedTime;
    SeedRandom(input->seed);
    // The bytes reading is given the file's modification time, so results that depend on it match
    // the file reading.
    checkSameReading(read, resultOf(ReadQuizBytes(bytes, QFileInfo(path).lastModified(), fromBytes), fromBytes));

    // The same file made larger than any quiz (a sparse file costs nothing) is not read at all.
    if (input->growsTooLarge) {
        // Growing the file to one byte over the limit must make ReadQuizFile refuse it as too
        // large, loading no questions and showing no windows.
        FUZZ_CHECK(QFile::resize(path, MaxQuizFileBytes + 1), "the file grows");
        ScriptedReadingHost host;
        State().Location.QuizFilePath = path;
        FUZZ_CHECK(ReadQuizFile(host) == QuizFileOutcome::TooLarge, "a file over the limit is too large");
        FUZZ_CHECK(State().LoadedQuestionCount == 0 && State().Loaded.QuestionIndex.isEmpty() && host.moments.isEmpty(),
                   "nothing of a file too large is read");
    }
    return 0;
}
