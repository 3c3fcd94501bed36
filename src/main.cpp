#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "platform/endsignals.h"
#include "platform/heappolicy.h"
#include "platform/mciplayer.h"
#include "platform/multimediaplayer.h"
#include "platform/settingsstore.h"
#include "print/frmprintheader.h"
#include "quiz/frmquiz.h"
#include "quiz/questionpictures.h"
#include "quiz/soundfeedback.h"
#include "results/frmsummary.h"
#include "setup/frmchapters.h"
#include "setup/recentfiles.h"
#include "shell/frmabout.h"
#include "shell/frmsplazsh.h"
#include "shell/frmuserfont.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    SetHeapPolicy();
    // A session that ends while the program starts ends it as it would later.
    CatchEndSignals();
    UseGStreamerMedia();
    QString path = TakeQuizPath(argc, argv);
    const std::optional<QString> styleSheet = TakeStyleSheetOption(argc, argv);
    QStringList arguments;
    for (int at = 1; at < argc; ++at)
        arguments << QFile::decodeName(argv[at]);
    const QByteArray platform = PlatformForSession(arguments, QProcessEnvironment::systemEnvironment());
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // Read once, by the application: programs the user opens from here make their own choice.
    if (!platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    QApplication::setApplicationName(QStringLiteral("ORVA"));
    // The program ends by its own rule: when a main window of the flow is closed by the user.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(ProgramIcon());
    // A session's end, a terminal's Ctrl+C or hang-up: the program's own end.
    EndOnSignals(&app, [] { Lifetime::EndProgram(); });
    RegisterBundledFonts();
    if (styleSheet) {
        const QString refused = UseStyleSheetOption(*styleSheet);
        if (!refused.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(refused));
    }

    if (path.isEmpty())   // a quiz that does not exist, told so by the chapter dialog
        path = QApplication::arguments().value(1);
    if (path.isEmpty())
        path = ChooseQuizFile(nullptr);
    if (path.isEmpty())
        return 0;
    State().Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    State().Location.deriveFromPath();

    Windows().loadChapterDialog = LoadChapterDialog;
    Windows().showIntro = ShowIntro;
    Windows().loadAbout = [] { LoadAbout(QApplication::activeWindow()); };
    Windows().loadMainWindow = [] { LoadMainWindow(); };
    Windows().loadSummary = [] { LoadSummary(); };
    Windows().loadPrintDialog = [] { LoadPrintDialog(); };
    Windows().loadFontDialog = ShowUserFontDialog;
    QuizWindowHooks().updateRecentFiles = UpdateRecentFiles;
    InstallMediaCommandSink(std::make_unique<MciCommandPlayer>());
    InstallService<FeedbackSoundService>(
        std::make_unique<SoundFeedback>(ProgramFolder(), std::make_unique<QtMultimediaPlayer>()));
    // Started from the event loop, so that ending the program during the start leaves the loop.
    QTimer::singleShot(0, Main);
    const int result = QApplication::exec();
    // No decoding may outlast what it uses.
    EndPictureDecoding();
    // The player's devices go while the application still stands.
    InstallMediaCommandSink(nullptr);
    InstallService<FeedbackSoundService>(nullptr);
    // Saves what a busy lock or a failure held back, and tells what could not be, while the
    // application still stands.
    FinishSettings();
    InstallSettingsStore(nullptr);
    return result;
}
