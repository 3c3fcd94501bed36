// Measures printing: the layout of a test and its answer key on the recording device, and the
// whole of Print Both as the user waits for it, on the Qt print device into a PDF file. Runs on
// Qt's offscreen platform unless another is set.

#include "quizgenerator.h"

#include "app/quizstate.h"
#include "app/random.h"
#include "platform/heappolicy.h"
#include "platform/printdevice.h"
#include "print/printjob.h"
#include "print/recordingprintdevice.h"
#include "quizfile/quizreader.h"
#include "quizfile/scriptedreadinghost.h"
#include "setup/chapterchoice.h"
#include "setup/questiondraw.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "runbenchmarks.h"

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Reads a generated quiz from its file and draws every question of every chapter, as Quiz Me!
// leaves the store before Print Both.
void loadQuiz(const GeneratedQuizShape &shape, const char *name)
{
    const QString path = folder().filePath(QString::fromLatin1(name));
    if (!QFile::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(GenerateQuiz(shape));
    }
    FixRandomSeed(1);
    State().Location.QuizFilePath = path;
    ScriptedReadingHost host;
    ReadQuizFile(host);
    ChapterBoxes boxes;
    boxes.fill(true);
    DrawQuestions(QuestionsInCheckedChapters(boxes), boxes);
}

// The dialog's defaults, as Print Both prints without a change.
PrintChoices defaultChoices()
{
    PrintChoices choices;
    choices.settings = DefaultPrintSettings();
    choices.settings.titleText[0] = PrintTitleText();
    return choices;
}

// The test and its answer key of every question, laid out on the recording device.
void LayOutTestAndKey(benchmark::State &run, const GeneratedQuizShape &shape, const char *name)
{
    loadQuiz(shape, name);
    const PrintChoices choices = defaultChoices();
    qsizetype operations = 0;
    for (auto _ : run) {
        RecordingPrintDevice device;
        PrintHeaderState header;
        header.MarginSize = MarginSizeOf(choices.settings.marginOption);
        PrintJob job(device, header, choices, 3);
        job.cmdPrintItUp_Click();
        operations = device.records.size();
        run.PauseTiming();
        device.records.clear();   // its release is no part of the layout
        run.ResumeTiming();
    }
    run.counters["operations"] = double(operations);
}

// Print Both from the press of the print button to the end of the document: the layout, the
// measures and drawing on the printer, and the PDF file written. One device serves every job,
// as in the program.
void PrintTestAndKeyToPdf(benchmark::State &run, const GeneratedQuizShape &shape, const char *name)
{
    loadQuiz(shape, name);
    const PrintChoices choices = defaultChoices();
    const QString file = folder().filePath(QStringLiteral("printout.pdf"));
    QtPrintDevice device;
    device.SetFileNamer([&](const QString &) { return file; });
    device.SetScale(0, 0, 200, 280);
    for (auto _ : run) {
        PrintHeaderState header;
        header.MarginSize = MarginSizeOf(choices.settings.marginOption);
        PrintJob job(device, header, choices, 3);
        job.cmdPrintItUp_Click();
        if (!device.DocumentError().isEmpty()) {
            run.SkipWithError(qPrintable(device.DocumentError()));
            break;
        }
    }
    run.counters["pdf_bytes"] = double(QFileInfo(file).size());
}

// Print Both of the tenth quiz into a PDF file, once per process.
void printOnce()
{
    static bool printed = false;
    if (printed)
        return;
    printed = true;
    loadQuiz(TenthQuiz, "tenth.oqt");
    const PrintChoices choices = defaultChoices();
    QtPrintDevice device;
    device.SetFileNamer([](const QString &) { return folder().filePath(QStringLiteral("once.pdf")); });
    device.SetScale(0, 0, 200, 280);
    PrintHeaderState header;
    header.MarginSize = MarginSizeOf(choices.settings.marginOption);
    PrintJob job(device, header, choices, 3);
    job.cmdPrintItUp_Click();
}

// 1000 rounds of taking a block of 1 MiB, filling it and giving it back: what the allocator's
// policy costs the program's large allocations, before any print and after one.
void LargeBlocks(benchmark::State &run, bool afterPrint)
{
    if (afterPrint)
        printOnce();
    for (auto _ : run) {
        for (int round = 0; round < 1000; ++round) {
            QByteArray block(1024 * 1024, 'x');
            benchmark::DoNotOptimize(block.data());
        }
    }
}

} // namespace

// Registered first, so that "before a print" runs before any benchmark prints.
BENCHMARK_CAPTURE(LargeBlocks, before_a_print, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutTestAndKey, maximal, MaximalQuiz, "maximal.oqt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LayOutTestAndKey, tenth, TenthQuiz, "tenth.oqt")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrintTestAndKeyToPdf, maximal, MaximalQuiz, "maximal.oqt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(PrintTestAndKeyToPdf, tenth, TenthQuiz, "tenth.oqt")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(LargeBlocks, after_a_print, true)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    SetHeapPolicy();   // as the program does
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
