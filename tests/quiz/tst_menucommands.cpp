/*
 * Tests the main quiz window's menu commands: the option ticks and the settings they write, the
 * recycle tick, File Open, Exit, Contents, and the window placement saved on close. Each test
 * opens a two-question fixture quiz through openQuiz, after init has reset the shared state and
 * installed an exit handler and a chapter-dialog loader that only count their calls. Results are
 * read back through GetOrvaSetting, the window's actions and those counters. cleanup deletes the
 * window and any chapter dialog, then resets Lifetime and removes the desktop shell service so
 * nothing carries into the next test.
 */
#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "app/programfolder.h"
#include "platform/desktopshell.h"
#include "platform/settingsstore.h"
#include "quiz/frmquiz.h"

#include <QAction>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

namespace {

// The option items in one order, for a tick pattern: x ticked, . not.
const char *const optionItems[] = {"mnuOptionsSplash",         "mnuOptionsMusic",    "mnuOptionsTips",
                                   "mnuOptionsAutoPic",        "mnuOptionsAutoHelp", "mnuOptionsTurnOffExplain",
                                   "mnuOptionsPicOnTop",       "mnuOptionsSoundResponses", "mnuOptionsRecycle"};

// One character per entry of optionItems, in that order: 'x' when the action is checked, '.' when
// not. At the defaults this gives "x.xxx..x.": Splash, Tips, AutoPic, AutoHelp and SoundResponses
// ticked, Music, TurnOffExplain, PicOnTop and Recycle not.
QString ticks(const frmQuiz *w)
{
    QString pattern;
    for (const char *name : optionItems)
        pattern += w->findChild<QAction *>(QLatin1String(name))->isChecked() ? 'x' : '.';
    return pattern;
}

// A desktop shell that opens nothing: it keeps each address it is asked to open, in order, and
// reports that no program could be started.
class RecordingDesktopShell : public DesktopShell
{
public:
    QList<QUrl> opened;
    void openWebAddress(const QUrl &address) override { opened << address; }
    bool startProgram(const QString &) override { return false; }
};

} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT

private:
    // A guarded pointer, so it turns null once the window is deleted;
    // reopenGoesBackToTheChapterDialog waits for exactly that.
    QPointer<frmQuiz> m_window;
    // Calls to the exit handler, which stands in for ending the program.
    int m_exits = 0;
    int m_chapterDialogs = 0;
    // Kept so cleanup can delete the chapter dialog the loader created.
    QPointer<QWidget> m_chapterDialog;

    // Two questions, of four and of two choices. The window is shown by Form_Load; if it is never
    // exposed, the test goes on with only a warning.
    frmQuiz *openQuiz()
    {
        LoadFixtureQuiz({{"A0001", QString(), {"*a", "b", "c", "d"}}, {"A0002", QString(), {"*x", "y"}}});
        m_window = new frmQuiz;
        m_window->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        return m_window;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        ResetForWindowTest();
        m_exits = m_chapterDialogs = 0;
        // Counting here instead of exiting lets each test check whether a command would have ended
        // the program.
        Lifetime::SetExitHandler([this] { ++m_exits; });
        Windows() = ProgramWindows{};
        Windows().loadChapterDialog = [this] {
            ++m_chapterDialogs;
            // A stand-in chapter dialog: a loaded window keeps the program running.
            auto *dialog = new QWidget;
            Lifetime::RegisterWindow(dialog);
            m_chapterDialog = dialog;
        };
        InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
    }

    void cleanup()
    {
        delete m_window;
        delete m_chapterDialog;
        Lifetime::Reset();
        // Removes the recording shell that contentsOpensTheHelpFile installs, so later tests do
        // not see it.
        InstallService<DesktopShell>(nullptr);
    }

    // Each row stores some settings, opens the window, triggers one option twice and checks the
    // listed writes and the ticks after each trigger. For "music on turns the intro screen on":
    // with Splash, Music and Tips stored as False the ticks start at "...xx..x."; the first
    // trigger writes Music=True and Splash=-1, giving "xx.xx..x."; the second writes Music=False
    // but leaves Splash at -1, giving "x..xx..x.". Splash, Music and Tips are stored as
    // True/False, the other options as -1/0.
    void options_data()
    {
        QTest::addColumn<QStringList>("stored");   // key=value before the window opens
        QTest::addColumn<QString>("item");
        QTest::addColumn<QStringList>("firstWrites");
        QTest::addColumn<QString>("firstTicks");   // in the order of optionItems
        QTest::addColumn<QStringList>("secondWrites");
        QTest::addColumn<QString>("secondTicks");
        // Ticks at the defaults: "x.xxx..x.".
        const QStringList introOff = {"Splash=False", "Music=False", "Tips=False"};
        QTest::addRow("intro screen off, then on, music too")
            << QStringList{} << "mnuOptionsSplash" << QStringList{"Splash=False", "Music=False", "Tips=False"}
            << "...xx..x." << QStringList{"Splash=True", "Music=True", "Tips=True"} << "xxxxx..x.";
        QTest::addRow("music on turns the intro screen on; off leaves it")
            << introOff << "mnuOptionsMusic" << QStringList{"Music=True", "Splash=-1"} << "xx.xx..x."
            << QStringList{"Music=False", "Splash=-1"} << "x..xx..x.";
        QTest::addRow("tips on turns the intro screen on; off leaves it")
            << introOff << "mnuOptionsTips" << QStringList{"Tips=True", "Splash=-1"} << "x.xxx..x."
            << QStringList{"Tips=False", "Splash=-1"} << "x..xx..x.";
        QTest::addRow("music off with the intro screen on")
            << QStringList{"Music=True"} << "mnuOptionsMusic" << QStringList{"Music=False"} << "x.xxx..x."
            << QStringList{"Music=True"} << "xxxxx..x.";
        QTest::addRow("auto pictures") << QStringList{} << "mnuOptionsAutoPic" << QStringList{"AutoPic=0"}
                                       << "x.x.x..x." << QStringList{"AutoPic=-1"} << "x.xxx..x.";
        QTest::addRow("auto help") << QStringList{"AutoHelp=False"} << "mnuOptionsAutoHelp"
                                   << QStringList{"AutoHelp=-1"} << "x.xxx..x." << QStringList{"AutoHelp=0"}
                                   << "x.xx...x.";
        QTest::addRow("explanation pictures off") << QStringList{} << "mnuOptionsTurnOffExplain"
                                                  << QStringList{"TurnOffExplain=-1"} << "x.xxxx.x."
                                                  << QStringList{"TurnOffExplain=0"} << "x.xxx..x.";
        QTest::addRow("pictures on top") << QStringList{} << "mnuOptionsPicOnTop" << QStringList{"PicOnTop=-1"}
                                         << "x.xxx.xx." << QStringList{"PicOnTop=0"} << "x.xxx..x.";
        QTest::addRow("sound responses") << QStringList{"SoundResponses=-1"} << "mnuOptionsSoundResponses"
                                         << QStringList{"SoundResponses=0"} << "x.xxx...."
                                         << QStringList{"SoundResponses=-1"} << "x.xxx..x.";
    }

    void options()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, item);
        QFETCH(QStringList, firstWrites);
        QFETCH(QString, firstTicks);
        QFETCH(QStringList, secondWrites);
        QFETCH(QString, secondTicks);
        // Each stored entry is split at its first '=': the part before it is the key, everything
        // after it is the value.
        for (const QString &entry : stored)
            SaveOrvaSetting("Settings", entry.section('=', 0, 0), entry.section('=', 1));
        frmQuiz *w = openQuiz();
        QAction *action = w->findChild<QAction *>(item);
        QVERIFY(action);
        // As a click does: Qt flips the tick, then the handler runs.
        action->trigger();
        // Only the listed keys are checked; other settings may change without failing the row.
        for (const QString &entry : firstWrites)
            QCOMPARE(GetOrvaSetting("Settings", entry.section('=', 0, 0)), entry.section('=', 1));
        QCOMPARE(ticks(w), firstTicks);
        action->trigger();
        for (const QString &entry : secondWrites)
            QCOMPARE(GetOrvaSetting("Settings", entry.section('=', 0, 0)), entry.section('=', 1));
        QCOMPARE(ticks(w), secondTicks);
    }

    // The tick is not saved, but while it is off a wrong answer comes back no more: a question
    // the keyboard cannot answer (drag into order) no longer keeps a keyboard user from the end.
    void recycleTick()
    {
        // Set before the window opens, so the Recycle item starts shown and ticked.
        State().Header.RecycleIncorrect = true;
        frmQuiz *w = openQuiz();
        QVERIFY(w->mnuOptionsRecycle->isVisible() && w->mnuOptionsRecycle->isChecked());
        w->mnuOptionsRecycle->trigger();
        QVERIFY(!w->mnuOptionsRecycle->isChecked());
        w->cmdSubmit_Click();   // nothing ticked: wrong
        // With the tick off, the wrong answer is not added back, so the quiz still has two
        // questions.
        QCOMPARE(State().Questions.QuestionCount, 2);
        w->mnuOptionsRecycle->trigger();
        QVERIFY(w->mnuOptionsRecycle->isChecked());
        w->cmdSubmit_Click();
        w->cmdSubmit_Click();   // wrong again
        // With the tick back on, a wrong answer is added again, so the count grows from 2 to 3.
        QCOMPARE(State().Questions.QuestionCount, 3);
        // Neither trigger writes a Recycle setting.
        QVERIFY(!CurrentSettingsStore().contains("ORVA", "Settings", "Recycle"));
    }

    // File Open must clear review mode, set the form mode to "Quiz", hide the window and save its
    // placement as a normal window, then load the chapter dialog once. The window is deleted
    // later, which QTRY_VERIFY waits for, and the exit handler is never called because the loaded
    // chapter dialog keeps the program running.
    void reopenGoesBackToTheChapterDialog()
    {
        frmQuiz *w = openQuiz();
        State().Progress.ReviewIncorrectMode = true;
        // A known position, so the saved left edge can be compared with the frame geometry.
        w->move(TwipsToPixelsX(900), TwipsToPixelsY(600));
        w->mnuFileOpen->trigger();
        QCOMPARE(m_chapterDialogs, 1);
        QCOMPARE(State().Progress.FormMode, QString("Quiz"));
        QVERIFY(!State().Progress.ReviewIncorrectMode);
        QVERIFY(!w->isVisible());
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), QString("0"));
        QCOMPARE(GetOrvaSetting("Settings", "OposL"), QString::number(PixelsToTwipsX(w->frameGeometry().x())));
        QTRY_VERIFY(m_window.isNull());
        QCOMPARE(m_exits, 0);
    }

    // Unlike File Open, Exit calls the exit handler once; it still hides the window and saves its
    // state as normal.
    void exitEndsTheProgram()
    {
        frmQuiz *w = openQuiz();
        w->mnuFileExit->trigger();
        QCOMPARE(m_exits, 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), QString("0"));
    }

    void contentsOpensTheHelpFile()
    {
        auto shell = std::make_unique<RecordingDesktopShell>();
        RecordingDesktopShell *recorded = shell.get();
        InstallService<DesktopShell>(std::move(shell));
        frmQuiz *w = openQuiz();
        w->mnuContents->trigger();
        // The help file is expected as a local-file URL under the program folder, opened once
        // through the desktop shell.
        QCOMPARE(recorded->opened, QList<QUrl>{QUrl::fromLocalFile(ProgramFolder() + "/orvahelp.hlp")});
    }

    // code is the expected OposWS value: "0" normal, "1" minimised, "2" maximised. measured says
    // whether the four size and position settings are rewritten, which happens only for a normal
    // window.
    void placementOnClose_data()
    {
        QTest::addColumn<Qt::WindowState>("state");
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("measured");
        QTest::addRow("normal, closed by the user") << Qt::WindowNoState << true << "0" << true;
        QTest::addRow("normal, closed by code") << Qt::WindowNoState << false << "0" << true;
        QTest::addRow("maximised") << Qt::WindowMaximized << true << "2" << false;
        QTest::addRow("minimised") << Qt::WindowMinimized << false << "1" << false;
    }

    void placementOnClose()
    {
        QFETCH(Qt::WindowState, state);
        QFETCH(bool, byUser);
        QFETCH(QString, code);
        QFETCH(bool, measured);
        // Each measure is seeded with "7", so a measure that close leaves alone stays
        // recognisable.
        for (const char *key : {"OposL", "OposT", "OposW", "OposH"})
            SaveOrvaSetting("Settings", key, "7");
        frmQuiz *w = openQuiz();
        w->setWindowState(state);
        // A state change can be applied later by the window system, hence the retry.
        QTRY_COMPARE(w->windowState(), state);
        // Captured before closing, since the saved measures must match the frame as it was when
        // the window closed.
        const QRect frame = w->frameGeometry();
        // close() goes the way a user's close does; UnloadWindow is the path other code takes.
        if (byUser)
            w->close();
        else
            Lifetime::UnloadWindow(w);
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), code);
        const QStringList measures = {GetOrvaSetting("Settings", "OposL"), GetOrvaSetting("Settings", "OposT"),
                                      GetOrvaSetting("Settings", "OposW"), GetOrvaSetting("Settings", "OposH")};
        if (measured) {
            QCOMPARE(measures, (QStringList{QString::number(PixelsToTwipsX(frame.x())),
                                            QString::number(PixelsToTwipsY(frame.y())),
                                            QString::number(PixelsToTwipsX(frame.width())),
                                            QString::number(PixelsToTwipsY(frame.height()))}));
        } else {
            QCOMPARE(measures, (QStringList{"7", "7", "7", "7"}));
        }
        // Only the user's close ends the program.
        QCOMPARE(m_exits, byUser ? 1 : 0);
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
