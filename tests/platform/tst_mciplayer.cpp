#include "platform/mciplayer.h"
#include "qtsbackend.h"
#include "stickybackend.h"

#include <QApplication>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Far below the tune's 13 seconds, yet loose enough for a loaded machine and for GStreamer's first
// scan of its plugins: the point is that no command waits for the sound.
constexpr qint64 quickMs = 5000;

// How long the backend may take to load a file on a machine under full load and the sanitizers.
constexpr int loadMs = 120000;

// How long a test waits for what the media thread does on StickyBackend, on a loaded machine.
constexpr int waitMs = 30000;

const QString music = QStringLiteral(ORVA_RESOURCES "/Bumble.mid");

// Longer than any wait of the backend on a loaded machine: a test that is not about a held-up thread
// never sees its devices given up.
constexpr std::chrono::minutes neverGivenUp{1};

// The device under `alias` is asked for anew each time: one that is given up with its thread is
// freed when that thread lets go of it, so no test keeps a pointer to it.
qint64 durationOf(const MciCommandPlayer &player, const QString &alias)
{
    const MciDevice *device = player.device(alias);
    return device ? device->duration() : -1;
}

// Sends one command and returns how long it took.
qint64 timed(MciCommandPlayer &player, const QString &command)
{
    QElapsedTimer clock;
    clock.start();
    player.sendCommand(command);
    return clock.elapsed();
}

bool drained(MciCommandPlayer &player)
{
    return ::drained([&](std::function<void()> work) { player.runOnMediaThread(std::move(work)); });
}

} // namespace

class TestMciPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(music), qPrintable(music));
        // Qt's backend starts once per program (on a fresh machine it first scans its plugins), before
        // anything on it is taken for stuck.
        QMediaDevices::audioOutputs();
    }

    void parse_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("alias");
        QTest::addRow("quoted path with blanks") << "Open \"/home/ann/my quizzes/Bumble.mid\" Alias MM" << "open"
                                                 << "/home/ann/my quizzes/Bumble.mid" << "MM";
        QTest::addRow("unquoted path") << "open /opt/orva/Bumble.mid alias MM" << "open" << "/opt/orva/Bumble.mid"
                                       << "MM";
        QTest::addRow("play") << "Play MM" << "play" << "MM" << "";
        QTest::addRow("words in any case, extra blanks") << "  sTOP   mm " << "stop" << "mm" << "";
        QTest::addRow("open without alias") << "Open \"/a/b.mid\"" << "open" << "/a/b.mid" << "";
        QTest::addRow("empty") << "" << "" << "" << "";
    }

    void parse()
    {
        QFETCH(QString, command);
        const MciCommand parsed = ParseMciCommand(command);
        QTEST(parsed.verb, "verb");
        QTEST(parsed.device, "device");
        QTEST(parsed.alias, "alias");
    }

    // The intro's sequence: open, play in the background, later stop and close. None of it waits
    // for the sound, and each command reaches the device's player on the media thread.
    void playsInTheBackgroundUntilClosed()
    {
        StickyBackend backend;
        MciCommandPlayer player(neverGivenUp, backend.backend());
        QVERIFY(timed(player, "Stop MM") < quickMs);
        QVERIFY(timed(player, "Close MM") < quickMs);
        QVERIFY(timed(player, "Open \"" + music + "\" Alias MM") < quickMs);
        const MciDevice *opened = player.device("mm");
        QVERIFY(opened);
        QCOMPARE(opened->source().toLocalFile(), music);
        QVERIFY(timed(player, "Play MM") < quickMs);
        QTRY_COMPARE_WITH_TIMEOUT(durationOf(player, "MM"), StickyBackend::duration, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(opened->playbackState(), QMediaPlayer::StoppedState, waitMs);

        QVERIFY(timed(player, "Stop MM") < quickMs);
        QCOMPARE(player.device("MM"), opened);
        QVERIFY(timed(player, "Close MM") < quickMs);
        QVERIFY(!player.device("MM"));
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 0, waitMs);
        QCOMPARE(backend.callsOn(1), (QStringList{"make", "load Bumble.mid", "play", "stop", "stop", "load", "delete"}));
        QCOMPARE(backend.deletedElsewhere(), 0);
        // The alias is free again.
        player.sendCommand("Open \"" + music + "\" Alias MM");
        QVERIFY(player.device("MM"));
    }

    void passesOverWhatItCannotDo()
    {
        QTemporaryDir folder;
        StickyBackend backend;
        MciCommandPlayer player(neverGivenUp, backend.backend());
        player.sendCommand("Play MM");    // nothing open
        player.sendCommand("Close MM");
        player.sendCommand("Open \"" + folder.filePath("Bumble.mid") + "\" Alias MM");   // missing file
        QVERIFY(!player.device("MM"));
        player.sendCommand("Open \"" + folder.path() + "\" Alias MM");   // a folder
        QVERIFY(!player.device("MM"));
        player.sendCommand("Rewind the tape");
        player.sendCommand("");

        // An alias in use keeps its device.
        player.sendCommand("Open \"" + music + "\" Alias MM");
        QVERIFY(player.device("MM"));
        player.sendCommand("Open \"" + folder.filePath("other.mid") + "\" Alias MM");
        QCOMPARE(player.device("MM")->source().toLocalFile(), music);
        player.sendCommand("Close MM");
        QVERIFY(!player.device("MM"));
        QVERIFY(drained(player));
        QCOMPARE(backend.playersAlive(), 0);
        QCOMPARE(backend.callsOn(1), (QStringList{"make", "load Bumble.mid", "stop", "load", "delete"}));
    }

    // The media thread stuck in a load: commands still return at once; past the limit the devices on
    // it are given up, the next "Open" plays on a fresh thread, and what was queued behind the stuck
    // load is dropped, so the stuck thread, if it ever comes back, only stops and deletes its
    // players, on its own. The player ends without waiting for a stuck thread.
    void aHeldUpThreadNeverHoldsUpTheCaller()
    {
        const std::chrono::milliseconds limit(2000);
        StickyBackend backend;
        auto player = std::make_unique<MciCommandPlayer>(limit, backend.backend());
        backend.stickNextLoad();
        QVERIFY(timed(*player, "Open \"" + music + "\" Alias MM") < quickMs);
        QTRY_COMPARE_WITH_TIMEOUT(backend.stuck(), 1, waitMs);
        QVERIFY(timed(*player, "Play MM") < quickMs);
        QVERIFY(player->device("MM"));

        // Past the limit, the next command gives the thread up with its device, and returns at once.
        QTRY_VERIFY_WITH_TIMEOUT(backend.stuckFor() > limit.count() + 100, waitMs);
        QVERIFY(timed(*player, "Stop MM") < quickMs);
        QVERIFY(!player->device("MM"));
        QVERIFY(timed(*player, "Open \"" + music + "\" Alias MM") < quickMs);
        QVERIFY(player->device("MM"));
        QTRY_COMPARE_WITH_TIMEOUT(durationOf(*player, "MM"), StickyBackend::duration, waitMs);
        QCOMPARE(backend.callsOn(2), (QStringList{"make", "load Bumble.mid"}));

        backend.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 1, waitMs);
        QCOMPARE(backend.callsOn(1), (QStringList{"make", "load Bumble.mid", "stop", "load", "delete"}));
        QCOMPARE(backend.deletedElsewhere(), 0);

        backend.stickNextLoad();
        player->sendCommand("Open \"" + music + "\" Alias Other");
        QTRY_COMPARE_WITH_TIMEOUT(backend.stuck(), 2, waitMs);
        QElapsedTimer clock;
        clock.start();
        player.reset();
        QVERIFY(clock.elapsed() < MediaThread::exitWait.count() + quickMs);
        backend.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 0, waitMs);
        QCOMPARE(backend.deletedElsewhere(), 0);
    }

    // Through Qt's backend: the music file is read as a MIDI sequence of about 13 seconds, set to
    // play once, and a file that is no music opens and fails to play without a word.
    void loadsThroughQtsBackend()
    {
        QTemporaryDir folder;
        QFile junk(folder.filePath("junk.mid"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a MIDI file at all");
        junk.close();
        OnQtsBackend<MciCommandPlayer>([&](MciCommandPlayer &player) {
            player.sendCommand("Open \"" + music + "\" Alias MM");
            player.sendCommand("Play MM");
            player.sendCommand("Open \"" + junk.fileName() + "\" Alias Junk");
            player.sendCommand("Play Junk");
            if (!drained(player))
                return false;
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(durationOf(player, "MM") > 10000, loadMs);
                QCOMPARE(player.device("MM")->loops(), 1);   // once, not repeated
                QVERIFY(player.device("Junk"));
            }();
            return true;
        });
    }

    // Run with a sound device that discards what it gets (see the CTest entry): the tune is
    // synthesised and plays in real time, once.
    void playsOnASoundDevice()
    {
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QSKIP("needs the discarding sound device of its own CTest entry");
        OnQtsBackend<MciCommandPlayer>([&](MciCommandPlayer &player) {
            player.sendCommand("Open \"" + music + "\" Alias MM");
            [&] {
                QVERIFY(player.device("MM"));
                QVERIFY(timed(player, "Play MM") < quickMs);
            }();
            if (!drained(player))
                return false;
            const auto device = [&player] { return player.device("MM"); };
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(device() && device()->position() > 1000, loadMs);
                QCOMPARE(device()->playbackState(), QMediaPlayer::PlayingState);
            }();
            if (QTest::currentTestFailed())
                return true;
            player.sendCommand("Stop MM");
            if (!drained(player))
                return false;
            [&] {
                QTRY_VERIFY_WITH_TIMEOUT(device() && device()->playbackState() == QMediaPlayer::StoppedState, loadMs);
            }();
            player.sendCommand("Close MM");
            return true;
        });
    }
};

int main(int argc, char *argv[])
{
    // The GStreamer backend copes without a sound device; take that device away for certain.
    qputenv("QT_MEDIA_BACKEND", "gstreamer");
    qputenv("PULSE_SERVER", "unix:/nonexistent/orva-test-no-sound");
    QApplication app(argc, argv);
    TestMciPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mciplayer.moc"
