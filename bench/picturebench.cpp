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
#include <QTemporaryDir>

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

// A question step as the user waits for it: both windows open, and closed with the next question.
// With `untilDrawn`, the step lasts until both show the picture.
void QuestionWithPicture(benchmark::State &run, QSize size, const char *name, bool untilDrawn)
{
    const QString media = pictures(size, name);
    State().Location.MediaFolder = media;
    QuizPictureWindows windows(nullptr);
    int k = 0;
    for (auto _ : run) {
        const QString path = media + QString::fromLatin1(name) + QString::number(k++ % copies) + QStringLiteral(".png");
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
}

} // namespace

BENCHMARK_CAPTURE(QuestionWithPicture, small_120x80, QSize(120, 80), "small", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuestionWithPicture, large_8000x8000, QSize(8000, 8000), "large", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuestionWithPicture, small_120x80_drawn, QSize(120, 80), "small", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(QuestionWithPicture, large_8000x8000_drawn, QSize(8000, 8000), "large", true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
