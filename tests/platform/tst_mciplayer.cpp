#include "platform/mciplayer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMediaPlayer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

namespace {

// Far below the tune's 13 seconds, yet loose enough for a loaded machine and for GStreamer's first
// scan of its plugins: the point is that no command waits for the sound.
constexpr qint64 quickMs = 5000;

// How long the backend may take to load a file on a machine under full load and the sanitizers.
constexpr int loadMs = 120000;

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

} // namespace

class TestMciPlayer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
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
    // for the sound, with or without a sound device.
    void playsInTheBackgroundUntilClosed()
    {
        QVERIFY2(QFile::exists(music), qPrintable(music));
        MciCommandPlayer player(neverGivenUp);
        QVERIFY(timed(player, "Stop MM") < quickMs);
        QVERIFY(timed(player, "Close MM") < quickMs);
        QVERIFY(timed(player, "Open \"" + music + "\" Alias MM") < quickMs);
        const MciDevice *opened = player.device("mm");
        QVERIFY(opened);
        QCOMPARE(opened->source().toLocalFile(), music);
        QTRY_COMPARE_WITH_TIMEOUT(player.device("mm")->loops(), 1, loadMs);   // once, not repeated
        QVERIFY(timed(player, "Play MM") < quickMs);
        // The music file is read as a MIDI sequence of about 13 seconds, in the background.
        QTRY_VERIFY_WITH_TIMEOUT(durationOf(player, "MM") > 10000, loadMs);

        QVERIFY(timed(player, "Stop MM") < quickMs);
        QCOMPARE(player.device("MM"), opened);
        QVERIFY(timed(player, "Close MM") < quickMs);
        QVERIFY(!player.device("MM"));
        // The alias is free again.
        player.sendCommand("Open \"" + music + "\" Alias MM");
        QVERIFY(player.device("MM"));
    }

    // Run with a sound device that discards what it gets (see the CTest entry): the tune is
    // synthesised and plays in real time, once.
    void playsOnASoundDevice()
    {
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QSKIP("needs the discarding sound device of its own CTest entry");
        MciCommandPlayer player(neverGivenUp);
        player.sendCommand("Open \"" + music + "\" Alias MM");
        QVERIFY(player.device("MM"));
        QVERIFY(timed(player, "Play MM") < quickMs);
        const auto device = [&player] { return player.device("MM"); };
        QTRY_VERIFY_WITH_TIMEOUT(device() && device()->position() > 1000, loadMs);
        QCOMPARE(device()->playbackState(), QMediaPlayer::PlayingState);
        player.sendCommand("Stop MM");
        QTRY_VERIFY_WITH_TIMEOUT(device() && device()->playbackState() == QMediaPlayer::StoppedState, loadMs);
        player.sendCommand("Close MM");
    }

    // The media thread held up inside the backend: commands still return at once; after the limit
    // the devices on it are given up, the next "Open" plays on a fresh thread, and the player ends
    // without waiting for the stuck one.
    void aHeldUpThreadNeverHoldsUpTheCaller()
    {
        using namespace std::chrono;
        const milliseconds limit(500);
        // Shared, as the threads left behind may still be waking up when the test has ended.
        const auto release = std::make_shared<QSemaphore>();
        const auto heldUpSince = std::make_shared<std::atomic<qint64>>(0);
        const auto holdUp = [release, heldUpSince] {
            heldUpSince->store(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
            release->tryAcquire(1, loadMs);
        };
        const auto heldUpFor = [heldUpSince] {
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() - heldUpSince->load();
        };
        auto player = std::make_unique<MciCommandPlayer>(limit);
        QVERIFY(timed(*player, "Open \"" + music + "\" Alias MM") < quickMs);
        player->runOnMediaThread(holdUp);
        QTRY_VERIFY_WITH_TIMEOUT(heldUpSince->load() != 0, loadMs);
        QVERIFY(timed(*player, "Play MM") < quickMs);
        // Within the limit the thread is still waited for (told only if the machine let the
        // command come that soon).
        if (heldUpFor() < limit.count() - 100)
            QVERIFY(player->device("MM"));

        // Past it, the next command gives the thread up with its device, and returns at once.
        QTRY_VERIFY_WITH_TIMEOUT(heldUpFor() > limit.count() + 100, 10000);
        QVERIFY(timed(*player, "Stop MM") < quickMs);
        QVERIFY(!player->device("MM"));
        QVERIFY(timed(*player, "Open \"" + music + "\" Alias MM") < quickMs);
        QVERIFY(player->device("MM"));
        QTRY_VERIFY_WITH_TIMEOUT(durationOf(*player, "MM") > 10000, loadMs);

        player->runOnMediaThread(holdUp);
        QElapsedTimer clock;
        clock.start();
        player.reset();
        // Far below the minute the thread is held up for.
        QVERIFY(clock.elapsed() < MediaThread::exitWait.count() + quickMs);
        release->release(2);
    }

    void passesOverWhatItCannotDo()
    {
        QTemporaryDir folder;
        QFile junk(folder.filePath("junk.mid"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a MIDI file at all");
        junk.close();

        MciCommandPlayer player(neverGivenUp);
        player.sendCommand("Play MM");    // nothing open
        player.sendCommand("Close MM");
        player.sendCommand("Open \"" + folder.filePath("Bumble.mid") + "\" Alias MM");   // missing file
        QVERIFY(!player.device("MM"));
        player.sendCommand("Rewind the tape");
        player.sendCommand("");

        // An unplayable file opens, and playing it fails quietly.
        player.sendCommand("Open \"" + junk.fileName() + "\" Alias MM");
        QVERIFY(player.device("MM"));
        player.sendCommand("Play MM");
        const auto tried = std::make_shared<std::atomic<bool>>(false);
        player.runOnMediaThread([tried] { *tried = true; });
        QTRY_VERIFY_WITH_TIMEOUT(*tried, loadMs);
        // An alias in use keeps its device.
        player.sendCommand("Open \"" + music + "\" Alias MM");
        QVERIFY(player.device("MM"));
        QCOMPARE(player.device("MM")->source().toLocalFile(), junk.fileName());
        player.sendCommand("Close MM");
        QVERIFY(!player.device("MM"));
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
