// The quiz file reader: any bytes, plain or enciphered, with a scripted reading host. The first
// byte chooses what the timer dialog answers, whether the rest is enciphered first, and the seed.

#include "fuzzcheck.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "quizfile/quizcipher.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizpools.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"

namespace {

// The lines enciphered as the test tool does it; a line that cannot be enciphered goes in as it
// stands, so the reader also meets lines that decipher to nothing.
QByteArray encipher(const QByteArray &plain, uint8_t seedCharacter)
{
    const QByteArray seedLine = "seed line" + QByteArray(1, char(seedCharacter | 0x40));
    int keyPos = static_cast<unsigned char>(seedLine.at(9)) % 32;
    QByteArray out = QByteArray(EncipheredFileMarker) + "\r\n" + seedLine + "\r\n";
    for (const QByteArray &line : SplitQuizLines(plain))
        out += EncipherLine(line, keyPos).value_or(line) + "\r\n";
    return out;
}

void checkLoadedQuiz(QuizFileOutcome outcome)
{
    const ProgramState &state = State();
    const LoadedQuiz &loaded = state.Loaded;
    const int count = state.LoadedQuestionCount;
    if (outcome == QuizFileOutcome::Corrupt) {
        FUZZ_CHECK(count == 0 && loaded.QuestionIndex.isEmpty(), "a corrupt file loads nothing");
        return;
    }
    FUZZ_CHECK(outcome == QuizFileOutcome::Read, "bytes are read or corrupt");
    FUZZ_CHECK(count >= 1 && count <= 9999, QString("block count %1").arg(count));
    FUZZ_CHECK(loaded.QuestionIndex.size() == 5 * qsizetype(count), "one five-character key per block");
    FUZZ_CHECK(loaded.FileQuestions.size() == count + 1 && loaded.FileAnswers.size() == count + 1
                   && loaded.FileHelpComment.size() == count + 1 && loaded.FileQuestionType.size() == count + 1
                   && loaded.AnswerOrder.size() == count + 1,
               "the block arrays run 0..LoadedQuestionCount");
    const int lastLetter = 64 + std::clamp(state.Chapters.ChapterCount, 0, 191);
    int previousLetter = 64;
    for (int n = 1; n <= count; ++n) {
        const QString key = loaded.QuestionIndex.mid(5 * (n - 1), 5);
        FUZZ_CHECK(key.mid(1) == QString::number(n).rightJustified(4, u'0'), "key " + key + " numbers its block");
        const int letter = key.at(0).unicode();
        FUZZ_CHECK(letter >= previousLetter && letter <= lastLetter, "chapter letters only grow: " + key);
        previousLetter = letter;

        const QString &order = loaded.AnswerOrder.at(n);
        FUZZ_CHECK(order.size() <= 8, "at most eight answers shown");
        QString sorted = order;
        std::sort(sorted.begin(), sorted.end());
        FUZZ_CHECK(sorted == QStringLiteral("01234567").left(order.size()), "answer order " + order + " is a permutation");
        if (loaded.FileQuestionType.at(n) == u"[FC]") {
            FUZZ_CHECK(order.isEmpty(), "a flash card has no answer order");
            for (const QString &answer : loaded.FileAnswers.at(n))
                FUZZ_CHECK(answer.isEmpty(), "a flash card keeps its slots empty");
            FUZZ_CHECK(loaded.FileHelpComment.at(n).startsWith(u'?'), "a flash card's answer is its help comment");
        }
    }
    FUZZ_CHECK(previousLetter == lastLetter || count == 0, "the last key carries the chapter count");
    for (int p = 0; p < PoolCount; ++p) {
        const QStringList &items = loaded.PoolItems[std::size_t(p)];
        const QString &index = loaded.PoolIndex[std::size_t(p)];
        FUZZ_CHECK(items.size() <= MaxPoolItems, "at most 1000 items a pool");
        FUZZ_CHECK(index.size() == 4 * items.size(), "pool sizes and index lengths agree");
        for (int i = 0; i < items.size(); ++i)
            FUZZ_CHECK(index.mid(4 * i, 4) == PoolIndexEntry(i), "index entry of item " + QString::number(i));
    }
    for (int c = state.Chapters.ChapterCount + 1; c < int(state.Chapters.ChapterName.size()); ++c)
        FUZZ_CHECK(state.Chapters.ChapterName[std::size_t(c)].isEmpty(), "no name for a chapter not read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t first = data[0];
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    if (first & 0x80)
        bytes = encipher(bytes, first);

    ScriptedReadingHost host;
    switch (first & 0x03) {
    case 0:
        host.typedTime.reset();   // closed without OK
        break;
    case 1:
        host.typedTime = QStringLiteral("2:05");
        break;
    case 2:
        host.typedTime = QString();
        break;
    default:
        host.typedTime = QStringLiteral("99999999999:1e39");
        break;
    }
    SeedRandom(first);
    checkLoadedQuiz(ReadQuizBytes(bytes, QDateTime(), host));
    return 0;
}
