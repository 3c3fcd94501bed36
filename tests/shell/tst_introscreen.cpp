/*
 * Qt Test suite for the intro window frmSplazsh, covering its shaped frameless look, the timed and
 * user-triggered hand-over to the chapter dialog, the intro music commands, the screen-width check
 * and closing. Before each test, init installs an in-memory settings store and scripted prompts.
 * It also counts program exits through the Lifetime exit handler and chapter-dialog openings
 * through Windows().loadChapterDialog, and logs media command texts. load creates the window as
 * start-up does, with a fixed screen width. Tests then tick Timer1_Timer by hand, click or press
 * keys, and compare counts, visibility, the timer and the logged commands.
 */
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/startup.h"
#include "platform/mediacommandsink.h"
#include "platform/settingsstore.h"
#include "scriptedprompts.h"
#include "shell/frmsplazsh.h"
#include "shell/intromusic.h"
#include "shell/intropicture.h"
#include "shell/windowregion.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Appends each command text to a list owned by the test instead of sending it anywhere; cleanup
// uninstalls the sink after each test.
class RecordingMediaCommandSink : public MediaCommandSink
{
public:
    explicit RecordingMediaCommandSink(QStringList *log)
        : m_log(log)
    {
    }
    void sendCommand(const QString &command) override { m_log->append(command); }

private:
    QStringList *m_log;
};

} // namespace

class TestIntroScreen : public QObject
{
    Q_OBJECT

private:
    QStringList m_commands;
    ScriptedPrompts *m_prompts = nullptr;
    // Number of times the chapter dialog was asked to load; the hand-over should make it exactly
    // 1.
    int m_chapterDialogs = 0;
    int m_exits = 0;
    // QPointer reads null once the window is deleted elsewhere, so tests can see a refused intro
    // disappear, and delete in cleanup is then a no-op.
    QPointer<frmSplazsh> m_intro;

    // Loads the intro as the start-up does, on a screen `width` pixels wide.
    frmSplazsh *load(int width = 1024)
    {
        m_intro = new frmSplazsh;
        // A fixed width replaces the real screen's, so the resolution check gives the same result
        // on any machine.
        m_intro->screenWidthPixels = [width] { return width; };
        // The window is shown only when Form_Load returns true; a refused intro is never shown.
        if (m_intro->Form_Load())
            m_intro->show();
        return m_intro;
    }

    // The test ticks the running timer itself, counting from here: on a busy machine a tick of
    // its own may have come already, and none comes between. Stopping it would hide whether the
    // hand-over stops it.
    static void ticksByHand(frmSplazsh *intro)
    {
        // A day-long interval keeps the timer active while no real tick arrives during the test.
        // TickCount is reset so that, for example, 25 manual ticks count from zero.
        intro->Timer1->setInterval(24 * 3600 * 1000);
        intro->TickCount = 0;
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        Lifetime::Reset();
        m_exits = m_chapterDialogs = 0;
        Lifetime::SetExitHandler([this] { ++m_exits; });
        // Resets the program's window table before hooking the chapter dialog loader, so nothing
        // from an earlier test stays in it.
        Windows() = ProgramWindows{};
        Windows().loadChapterDialog = [this] { ++m_chapterDialogs; };
        m_commands.clear();
        InstallMediaCommandSink(std::make_unique<RecordingMediaCommandSink>(&m_commands));
        m_prompts = InstallScriptedPrompts();
    }

    void cleanup()
    {
        delete m_intro;
        Lifetime::Reset();
        InstallMediaCommandSink(nullptr);
    }

    void shapedFramelessAndCentred()
    {
        const QImage picture = IntroPicture();
        // The picture is 365 × 259, and its top-left pixel is the transparent colour that the
        // shape cuts away.
        QCOMPARE(picture.size(), QSize(365, 259));
        QCOMPARE(picture.pixel(0, 0), TransparentColor);

        ShowIntro();   // as the start-up shows it
        QWidget *shown = nullptr;
        // ShowIntro creates the window itself, so the test finds it among the top-level widgets by
        // object name and visibility.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == "frmSplazsh" && w->isVisible())
                shown = w;
        }
        QVERIFY(shown);
        // Kept in m_intro so cleanup deletes it.
        m_intro = static_cast<frmSplazsh *>(shown);
        QCOMPARE(m_intro->size(), QSize(365, 259));
        QCOMPARE(m_intro->PictureS->geometry(), QRect(0, 0, 365, 259));
        // Only the picture's non-magenta shape shows: the corners are cut away.
        QCOMPARE(m_intro->mask(), MakeRegionFromPicture(picture));
        QVERIFY(!m_intro->mask().contains(QPoint(0, 0)));
        QVERIFY(m_intro->mask().contains(QPoint(182, 150)));
        // No frame; what the window manager makes of it is checked on an X server.
        QVERIFY(m_intro->windowFlags().testFlag(Qt::FramelessWindowHint));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of slack allows for halving an odd difference in size.
        QVERIFY(qAbs(m_intro->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(m_intro->geometry().center().y() - screen.center().y()) <= 1);
        QVERIFY(m_prompts->told.isEmpty());
    }

    // Where a compositor draws the whole window, or takes the mask for clicks alone, only the
    // shape's pixels are drawn: the rest is transparent, never magenta or black.
    void drawsOnlyItsShape()
    {
        const QImage picture = IntroPicture();
        const QRegion shape = MakeRegionFromPicture(picture);
        frmSplazsh *intro = load();
        QVERIFY(intro->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(intro->windowHandle()->requestedFormat().hasAlpha());
        const QImage drawn = intro->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), QSize(365, 259));
        QCOMPARE(drawn.pixel(0, 0), qRgba(0, 0, 0, 0));
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                // Inside the shape the drawn pixel must equal the picture's; outside it must be
                // fully transparent, 0.
                const QRgb expected = shape.contains(QPoint(x, y)) ? picture.pixel(x, y) : 0;
                if (drawn.pixel(x, y) != expected)
                    QFAIL(qPrintable(QString("pixel %1, %2: %3 instead of %4")
                                         .arg(x).arg(y).arg(drawn.pixel(x, y), 8, 16).arg(expected, 8, 16)));
            }
        }
    }

    // At 100 ms per tick, the 25th tick comes after 2.5 seconds; 24 ticks must still leave the
    // intro showing.
    void handsOverOnTheTwentyFifthTick()
    {
        frmSplazsh *intro = load();
        QVERIFY(intro->Timer1->isActive());
        QCOMPARE(intro->Timer1->interval(), 100);
        ticksByHand(intro);
        for (int tick = 1; tick < 25; ++tick)
            intro->Timer1_Timer();
        QCOMPARE(m_chapterDialogs, 0);
        QVERIFY(intro->isVisible());
        intro->Timer1_Timer();
        QCOMPARE(m_chapterDialogs, 1);
        QVERIFY(!intro->isVisible());
        QVERIFY(!intro->Timer1->isActive());
        // It stays loaded, hidden, and ends nothing.
        QVERIFY(m_intro);
        QCOMPARE(m_exits, 0);
    }

    void handsOverAfterTwoAndAHalfSeconds()
    {
        QElapsedTimer clock;
        clock.start();
        load();
        // A busy machine delays the ticks: the bound only ends a wait that would never end.
        QTRY_COMPARE_WITH_TIMEOUT(m_chapterDialogs, 1, 60000);
        // 2400 leaves a little slack below the nominal 2500 ms.
        QVERIFY2(clock.elapsed() >= 2400, qPrintable(QString::number(clock.elapsed())));
    }

    void aClickHandsOverOnce()
    {
        frmSplazsh *intro = load();
        ticksByHand(intro);
        for (int tick = 1; tick <= 10; ++tick)
            intro->Timer1_Timer();
        // A click after 10 ticks hands over at once; TickCount stays 10 because the timer is
        // stopped.
        QTest::mouseClick(intro->PictureS, Qt::LeftButton);
        QCOMPARE(m_chapterDialogs, 1);
        QVERIFY(!intro->isVisible());
        QVERIFY(!intro->Timer1->isActive());   // no further ticks come
        QCOMPARE(intro->TickCount, 10);
        QCOMPARE(m_chapterDialogs, 1);
    }

    // Enter, Esc, Space and letters hand over; arrows, function keys and Shift alone leave the
    // intro running.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("handsOver");
        QTest::addRow("Enter") << int(Qt::Key_Return) << true;
        QTest::addRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::addRow("Space") << int(Qt::Key_Space) << true;
        QTest::addRow("letter") << int(Qt::Key_Q) << true;
        QTest::addRow("arrow") << int(Qt::Key_Left) << false;
        QTest::addRow("function key") << int(Qt::Key_F5) << false;
        QTest::addRow("Shift alone") << int(Qt::Key_Shift) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, handsOver);
        frmSplazsh *intro = load();
        ticksByHand(intro);
        QTest::keyClick(intro->PictureS, Qt::Key(key));
        QCOMPARE(m_chapterDialogs, handsOver ? 1 : 0);
        QCOMPARE(intro->isVisible(), !handsOver);
        QCOMPARE(intro->Timer1->isActive(), !handsOver);
    }

    void music_data()
    {
        QTest::addColumn<QString>("music");   // empty: never written
        QTest::addColumn<bool>("plays");
        QTest::addRow("never written") << "" << false;
        QTest::addRow("False") << "False" << false;
        QTest::addRow("True") << "True" << true;
        QTest::addRow("-1") << "-1" << true;
    }

    void music()
    {
        QFETCH(QString, music);
        QFETCH(bool, plays);
        // An empty row leaves the key unwritten; the other rows store the text as given.
        if (!music.isEmpty())
            SaveOrvaSetting("Settings", "Music", music);
        load();
        // When music is on, the sequence stops and closes the MM alias, then opens the MIDI file
        // under that alias and plays it. "True" and "-1" turn it on; an absent key or "False"
        // turns it off.
        const QStringList expected{"Stop MM", "Close MM",
                                   "Open \"" + ProgramFolder() + "/Bumble.mid\" Alias MM", "Play MM"};
        QCOMPARE(m_commands, plays ? expected : QStringList());
        // The music plays on through the hand-over.
        m_intro->PictureS_Click();
        QCOMPARE(m_commands, plays ? expected : QStringList());
    }

    void musicPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("path");
        // The path is quoted and joined with exactly one separator, so root "/" gives
        // "/Bumble.mid", not "//Bumble.mid".
        QTest::addRow("folder") << "/opt/orva" << "\"/opt/orva/Bumble.mid\"";
        QTest::addRow("folder with blanks") << "/home/ann/My Programs/orva" << "\"/home/ann/My Programs/orva/Bumble.mid\"";
        QTest::addRow("root: one separator only") << "/" << "\"/Bumble.mid\"";
        QTest::addRow("short folder keeps its separator") << "/ab" << "\"/ab/Bumble.mid\"";
    }

    void musicPath()
    {
        QFETCH(QString, folder);
        QTEST(IntroMusicPath(folder), "path");
    }

    void screenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("refused");
        // Of these widths, only 640 is refused.
        QTest::addRow("600") << 600 << false;
        QTest::addRow("640") << 640 << true;
        QTest::addRow("720") << 720 << false;
        QTest::addRow("800") << 800 << false;
    }

    void screenWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, refused);
        // Music is turned on so the test can show that a refusal leaves it playing.
        SaveOrvaSetting("Settings", "Music", "True");
        load(width);
        QCOMPARE(m_prompts->told,
                 refused ? QStringList{"ORVA must be run with the screen resolution set at a minimum of 800 x 600.  "
                                       "Go to Start | Settings | Control Panel | Display | Settings | Screen Area"}
                         : QStringList());
        QCOMPARE(m_exits, refused ? 1 : 0);
        // Processes pending deferred deletions, so a window scheduled for deletion is gone before
        // the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_intro.isNull(), refused);
        // The music was already playing and nothing stopped it.
        QCOMPARE(m_commands.last(), QString("Play MM"));
        // Refused, the intro is gone without opening the chapter dialog; else it counts on.
        QCOMPARE(m_chapterDialogs, 0);
        if (!refused)
            QVERIFY(m_intro->isVisible() && m_intro->Timer1->isActive());
    }

    // A close by the user stops the music and exits the program; unloading by the program's own
    // code does neither.
    void closing_data()
    {
        QTest::addColumn<bool>("byTheUser");
        QTest::addRow("by the user") << true;
        QTest::addRow("by the program's own code") << false;
    }

    void closing()
    {
        QFETCH(bool, byTheUser);
        SaveOrvaSetting("Settings", "Music", "True");
        frmSplazsh *intro = load();
        // Cleared after loading, so only the commands sent while closing are compared.
        m_commands.clear();
        if (byTheUser)
            intro->close();
        else
            Lifetime::UnloadWindow(intro);
        // Stopping the music is the stop and close of the MM alias, without a new open.
        const QStringList stopped{"Stop MM", "Close MM"};
        QCOMPARE(m_commands, byTheUser ? stopped : QStringList());
        QCOMPARE(m_exits, byTheUser ? 1 : 0);
        QCOMPARE(m_chapterDialogs, 0);
    }
};

// The moc include is needed because the Q_OBJECT test class is defined in this .cpp file.
QTEST_MAIN(TestIntroScreen)
#include "tst_introscreen.moc"
