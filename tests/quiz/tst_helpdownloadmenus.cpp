/*
 * Checks that the main quiz window's Download item ends with the download host and that each
 * choice sends one browser request through the desktop shell service, and that Help > About calls
 * the About loader once. A recording shell installed in the service registry keeps each address
 * instead of opening it, so the test reads back what was asked. Afterwards the test deletes the
 * window, resets lifetime and clears the shell service.
 */
#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/desktopshell.h"
#include "platform/quizdownload.h"
#include "platform/settingsstore.h"
#include "quiz/frmquiz.h"

#include <QAction>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// Keeps every address it is asked to open, in order, so a test can compare the whole list;
// startProgram starts nothing and reports failure.
class RecordingDesktopShell : public DesktopShell
{
public:
    QList<QUrl> opened;
    void openWebAddress(const QUrl &address) override { opened << address; }
    bool startProgram(const QString &) override { return false; }
};

} // namespace

// The main window's Help > About and Download items.
class TestHelpDownloadMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void items()
    {
        ResetForWindowTest();
        Lifetime::SetExitHandler([] {});
        InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
        auto shell = std::make_unique<RecordingDesktopShell>();
        // The raw pointer is taken before ownership moves into the registry and is read only while
        // that service is still installed.
        RecordingDesktopShell *recorded = shell.get();
        InstallService<DesktopShell>(std::move(shell));
        int abouts = 0;
        // Counts calls instead of opening an About window.
        Windows().loadAbout = [&abouts] { ++abouts; };

        LoadFixtureQuiz({{"A0001", QString(), {"*yes", "no"}}});
        QPointer<frmQuiz> w = new frmQuiz;
        w->Form_Load();
        QVERIFY(w->mnuDownloadQuizzes->text().endsWith(" " + QuizDownloadHost()));

        // Each choice is one more browser request; nothing waits for the browser.
        w->mnuDownloadQuizzes->trigger();
        w->mnuDownloadQuizzes->trigger();
        const QUrl page(QuizDownloadAddress());
        // Two triggers give two identical entries: repeated requests are not merged.
        QCOMPARE(recorded->opened, QList<QUrl>({page, page}));

        w->mnuHelpAbout->trigger();
        QCOMPARE(abouts, 1);

        delete w;
        Lifetime::Reset();
        // Clears the shell service so later code does not reach this recorder.
        InstallService<DesktopShell>(nullptr);
    }
};

QTEST_MAIN(TestHelpDownloadMenus)
#include "tst_helpdownloadmenus.moc"
