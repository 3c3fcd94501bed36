// Measures what a question with a picture costs in the picture windows: the question's picture
// opening by itself with the question, the same picture opening as the help picture after the
// answer, and both closed as the next question comes; then the same until both windows show the
// picture. A small picture and one that decodes to 8000 x 8000 pixels; each step meets a picture
// file it has not read before, as each question of a quiz names its own. Runs on Qt's offscreen platform unless another is set.

#include "app/quizstate.h"
#include "platform/settingsstore.h"
#include "quiz/frmpicform.h"
#include "quiz/questionpictures.h"

#include <QApplication>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

#include "runbenchmarks.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Each picture in this many files: more than the picture windows keep.
constexpr int copies = 4;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The quiz's media folder, with `copies` files of a picture of `size` in one colour.
QString pictures(QSize size, const char *name)
{
    const QString media = folder().filePath(QStringLiteral("quiz")) + QLatin1Char('/');
    const QString first = media + QString::fromLatin1(name) + QStringLiteral("0.png");
    if (!QFile::exists(first)) {
        QDir().mkpath(media);
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(30, 60, 200));
        picture.save(first);
        for (int k = 1; k < copies; ++k)
            QFile::copy(first, media + QString::fromLatin1(name) + QString::number(k) + QStringLiteral(".png"));
    }
    return media;
}

// One question: both windows open; with `untilDrawn` until both show the picture; both closed.
void question(QuizPictureWindows &windows, const QString &path, bool untilDrawn)
{
    PictureState().PicturePath = path;
    PictureState().HelpPicturePath = path;
    windows.openQuestionPicture(PictureOpening::ByItself);
    windows.openHelpPicture();
    QApplication::processEvents();
    while (untilDrawn
           && (QuizPictureWindows::questionWindow()->Picture1->pixmap().isNull()
               || QuizPictureWindows::helpWindow()->Picture1->pixmap().isNull()))
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    windows.closeQuestionPicture();
    windows.closeHelpPicture();
    QApplication::processEvents();
}

// A question step as the user waits for it, timed by itself (the time column). Questions come
// seconds apart, so a picture still decoding in the background when its question ends finishes
// before the next step, unmeasured.
// One step first, unmeasured: the first window and the first background thread cost once per run.
void QuestionWithPicture(benchmark::State &run, QSize size, const char *name, bool untilDrawn)
{
    const QString media = pictures(size, name);
    State().Location.MediaFolder = media;
    QuizPictureWindows windows(nullptr);
    const auto path = [&](int k) {
        return media + QString::fromLatin1(name) + QString::number(k % copies) + QStringLiteral(".png");
    };
    question(windows, path(copies - 1), true);
    QThreadPool::globalInstance()->waitForDone();
    int k = 0;
    for (auto _ : run) {
        QElapsedTimer step;
        step.start();
        question(windows, path(k++), untilDrawn);
        run.SetIterationTime(double(step.nsecsElapsed()) / 1e9);
        QThreadPool::globalInstance()->waitForDone();
    }
}

} // namespace

BENCHMARK_CAPTURE(QuestionWithPicture, small_120x80, QSize(120, 80), "small", false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
// A picture that just fits the offscreen screen's room: its windows are as large as the large
// picture's, so it shows what painting them costs, whatever the picture's own size.
BENCHMARK_CAPTURE(QuestionWithPicture, fitting_760x700, QSize(760, 700), "fitting", false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
// Each step of the large picture is followed by a second of decoding: a fixed number of them.
BENCHMARK_CAPTURE(QuestionWithPicture, large_8000x8000, QSize(8000, 8000), "large", false)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(20);
BENCHMARK_CAPTURE(QuestionWithPicture, small_120x80_drawn, QSize(120, 80), "small", true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK_CAPTURE(QuestionWithPicture, large_8000x8000_drawn, QSize(8000, 8000), "large", true)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    // Written before anything is measured: making the large picture takes seconds and a
    // gigabyte of memory, which would weigh on the steps measured right after it.
    pictures(QSize(120, 80), "small");
    pictures(QSize(8000, 8000), "large");
    pictures(QSize(760, 700), "fitting");
    return RunBenchmarks(argc, argv);
}
