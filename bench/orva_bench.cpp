// Measures reading, drawing and recycling on generated quizzes. Besides the Google Benchmark
// flags it takes:
//   --write-quizzes=DIR   writes the generated quizzes there and ends
//   --peak-memory=FILE    reads FILE, draws every question and prints the peak memory in KiB

#include "quizgenerator.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "quiz/scoring.h"
#include "quizfile/quizlines.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"
#include "setup/chapterchoice.h"
#include "setup/questiondraw.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "runbenchmarks.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

enum Quiz { Maximal, MaximalEnciphered, Tenth, TenthEnciphered, OneQuestion };

const std::map<Quiz, const char *> &quizNames()
{
    static const std::map<Quiz, const char *> names{
        {Maximal, "maximal.oqt"},
        {MaximalEnciphered, "maximal-enciphered.oqt"},
        {Tenth, "tenth.oqt"},
        {TenthEnciphered, "tenth-enciphered.oqt"},
        {OneQuestion, "one-question.oqt"},
    };
    return names;
}

QByteArray quizBytes(Quiz quiz)
{
    switch (quiz) {
    case Maximal:
        return GenerateQuiz(MaximalQuiz);
    case MaximalEnciphered:
        return EncipherQuiz(GenerateQuiz(MaximalQuiz));
    case Tenth:
        return GenerateQuiz(TenthQuiz);
    case TenthEnciphered:
        return EncipherQuiz(GenerateQuiz(TenthQuiz));
    case OneQuestion:
        return GenerateQuiz(OneQuestionQuiz);
    }
    return {};
}

bool writeQuizzes(const QString &folder)
{
    QDir().mkpath(folder);
    for (const auto &[quiz, name] : quizNames()) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.open(QIODevice::WriteOnly) || file.write(quizBytes(quiz)) < 0)
            return false;
    }
    return true;
}

// The quizzes live in files, as ORVA reads them.
QString quizPath(Quiz quiz)
{
    static QTemporaryDir folder;
    static const bool written = writeQuizzes(folder.path());
    Q_UNUSED(written);
    return folder.filePath(QString::fromLatin1(quizNames().at(quiz)));
}

void readQuiz(const QString &path)
{
    State().Location.QuizFilePath = path;
    ScriptedReadingHost host;
    ReadQuizFile(host);
}

ChapterBoxes allChapters()
{
    ChapterBoxes boxes;
    boxes.fill(true);
    return boxes;
}

// What reading is measured against: the file's bytes read and split into lines, each line a
// byte array of its own, as any reader makes one text per line. The file's buffer and the list
// of lines are made once, before the clock runs: fresh ones of a few megabytes per step come from
// the allocator's mmap path, whose page faults cost several times the reading itself, and the
// floor would move with the allocator's state rather than with the file.
void ReadBytesAndSplitLines(benchmark::State &run, Quiz quiz)
{
    const QString path = quizPath(quiz);
    QByteArray bytes(QFileInfo(path).size(), Qt::Uninitialized);
    QList<QByteArray> lines;
    lines.reserve(SplitQuizLines(quizBytes(quiz)).size());
    for (auto _ : run) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const qint64 size = file.read(bytes.data(), bytes.size());
        lines.clear();   // keeps its capacity
        // Lines end at CR LF or at a lone LF or CR, as SplitQuizLines splits them.
        const char *const data = bytes.constData();
        qint64 start = 0;
        for (qint64 i = 0; i < size; ++i) {
            if (data[i] != '\r' && data[i] != '\n')
                continue;
            lines.append(QByteArray(data + start, i - start));
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < size)
            lines.append(QByteArray(data + start, size - start));
        benchmark::DoNotOptimize(lines.data());
    }
    run.counters["lines"] = double(lines.size());
}

void ReadQuiz(benchmark::State &run, Quiz quiz)
{
    FixRandomSeed(1);
    const QString path = quizPath(quiz);
    for (auto _ : run) {
        readQuiz(path);
        benchmark::DoNotOptimize(State().LoadedQuestionCount);
    }
    run.counters["blocks"] = State().LoadedQuestionCount;
}

void DrawAll(benchmark::State &run, Quiz quiz)
{
    FixRandomSeed(1);
    readQuiz(quizPath(quiz));
    const ChapterBoxes boxes = allChapters();
    const int count = QuestionsInCheckedChapters(boxes);
    for (auto _ : run) {
        // The program draws once, into the store emptied by reading; so does each step here.
        run.PauseTiming();
        State().Questions = QuestionStore{};
        run.ResumeTiming();
        DrawQuestions(count, boxes);
        benchmark::DoNotOptimize(State().Questions.QuestionCount);
    }
    run.counters["questions"] = count;
}

// Wrong answers to question 10 with recycling on: each counted, then copied to a later place.
// One measured step is a batch of them, timed without a pause: stopping and starting the clock
// around each would cost half the small quiz's step. After each batch the copies are taken out
// again, unmeasured, so every batch meets the same quiz (within one, the store grows by one
// question per answer). The counter "per answer" is the time of one wrong answer.
constexpr int recyclingBatch = 32;

void WrongAnswerWithRecycling(benchmark::State &run, Quiz quiz)
{
    FixRandomSeed(1);
    readQuiz(quizPath(quiz));
    const ChapterBoxes boxes = allChapters();
    DrawQuestions(QuestionsInCheckedChapters(boxes), boxes);
    ProgramState &state = State();
    QuestionStore &store = state.Questions;
    store.resetAnswerState(store.QuestionCount);
    const int q = 10;
    std::array<int, recyclingBatch> places{};
    for (auto _ : run) {
        for (int &p : places) {
            CountSubmission(state, q, false, true);
            p = RecycleQuestion(store, q, Rnd());
        }
        run.PauseTiming();
        // Latest copy first: each removal undoes exactly one insertion.
        for (auto p = places.rbegin(); p != places.rend(); ++p) {
            store.QuestionCount -= 1;
            store.QuestionOrder.remove(5 * (*p - 1), 5);
            store.QuestionText.removeAt(*p);
            store.QuestionType.removeAt(*p);
            store.Answers.removeAt(*p);
            store.HelpComment.removeAt(*p);
        }
        state.Progress = QuizProgress{};
        run.ResumeTiming();
    }
    run.counters["per answer"] = benchmark::Counter(
        recyclingBatch, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

int peakMemory(const QString &path)
{
    FixRandomSeed(1);
    readQuiz(path);
    const ChapterBoxes boxes = allChapters();
    DrawQuestions(QuestionsInCheckedChapters(boxes), boxes);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}

} // namespace

BENCHMARK_CAPTURE(ReadBytesAndSplitLines, maximal, Maximal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadQuiz, maximal, Maximal)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadBytesAndSplitLines, maximal_enciphered, MaximalEnciphered)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadQuiz, maximal_enciphered, MaximalEnciphered)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadQuiz, tenth, Tenth)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DrawAll, maximal, Maximal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(DrawAll, tenth, Tenth)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WrongAnswerWithRecycling, maximal, Maximal)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WrongAnswerWithRecycling, tenth, Tenth)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-quizzes=", 16) == 0)
            return writeQuizzes(QString::fromLocal8Bit(argv[i] + 16)) ? 0 : 1;
        if (std::strncmp(argv[i], "--peak-memory=", 14) == 0)
            return peakMemory(QString::fromLocal8Bit(argv[i] + 14));
    }
    return RunBenchmarks(argc, argv);
}
