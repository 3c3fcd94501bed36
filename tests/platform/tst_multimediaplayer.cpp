#include "platform/multimediaplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace {

// Ends the test program when it is not fed for `limit`: a request stuck for good fails the test
// instead of hanging it.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_limit(limit)
        , m_thread([this] { watch(); })
    {
    }
    ~Watchdog()
    {
        m_done = true;
        m_thread.join();
    }
    void feed() { ++m_food; }

private:
    void watch()
    {
        int seen = m_food;
        auto lastMeal = std::chrono::steady_clock::now();
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (m_food != seen) {
                seen = m_food;
                lastMeal = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - lastMeal > m_limit) {
                std::fprintf(stderr, "FAIL: a sound request has not returned for %lld s\n",
                             static_cast<long long>(m_limit.count()));
                std::abort();
            }
        }
    }

    std::chrono::seconds m_limit;
    std::atomic<int> m_food{0};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

} // namespace

// The player runs here as on a machine without a sound device: the sound server is pointed
// nowhere before the multimedia backend starts.
class TestMultimediaPlayer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    static QString bundledSound()
    {
        return qEnvironmentVariable("ORVA_RESOURCES") + QStringLiteral("/~Sounds/C00.mp3");
    }

    // The five requests for one sound, as the answer sounds give them; returns the milliseconds taken.
    static qint64 request(MultimediaPlayer &player, const QString &path)
    {
        QElapsedTimer clock;
        clock.start();
        player.close();
        player.stop();
        player.setFileName(path);
        player.open();
        player.play();
        return clock.elapsed();
    }

    // Waits until the player's thread has taken every request sent so far. Loading a file takes
    // seconds on a busy machine, so the wait gives up only when no file has loaded for 30 s: the
    // thread is then stuck in the backend.
    static bool drained(QtMultimediaPlayer &player)
    {
        const auto done = std::make_shared<std::atomic<bool>>(false);
        player.runOnPlayerThread([done] { *done = true; });
        int loads = player.filesLoaded();
        while (!*done) {
            if (!QTest::qWaitFor([&] { return *done || player.filesLoaded() != loads; }, 30000))
                return false;
            loads = player.filesLoaded();
        }
        return true;
    }

    // Qt's GStreamer player deadlocks now and then, more often on a busy machine, also on a fresh
    // player. The player leaves such a thread behind and plays on with a fresh one, but what these
    // tests count is per thread: a try whose thread got stuck (`attempt` returns false) is made
    // again with a fresh player, at most three times.
    template<typename Attempt>
    static void untilNotStuck(Attempt attempt)
    {
        for (int tries = 1; tries <= 3; ++tries) {
            QtMultimediaPlayer player(std::chrono::minutes(10));
            if (attempt(player) || QTest::currentTestFailed())
                return;
            qWarning("the player's thread got stuck in the backend (try %d)", tries);
        }
        QFAIL("the player's thread got stuck in the backend on three tries");
    }

    // `count` copies of the bundled sound, each a file of its own.
    QStringList copiesOfTheSound(int count)
    {
        QStringList sounds;
        for (int i = 0; i < count; ++i) {
            sounds << m_folder.filePath(QStringLiteral("C%1.mp3").arg(i + 10));
            if (!QFile::exists(sounds.last()))
                QFile::copy(bundledSound(), sounds.last());
        }
        return sounds;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QFile::exists(bundledSound()));
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QVERIFY2(QMediaDevices::audioOutputs().isEmpty(), "this test needs a machine without a sound device");
        // The multimedia backend starts once per program (on a fresh machine it first scans its
        // plugins); the requests are timed after that.
        QtMultimediaPlayer first;
        request(first, bundledSound());
    }

    void requestsNeverFailNorWait_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addRow("an mp3 sound") << bundledSound();
        QTest::addRow("a missing file") << m_folder.filePath("W07.mp3");
        QTest::addRow("a text file named .mp3") << m_folder.filePath("C01.mp3");
        QTest::addRow("no file name") << QString();
    }

    void requestsNeverFailNorWait()
    {
        QFETCH(QString, path);
        QFile text(m_folder.filePath("C01.mp3"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a sound at all\n");
        text.close();

        untilNotStuck([&](QtMultimediaPlayer &player) {
            // While the player's thread is held up, a request that waited for the backend would
            // never return.
            const auto release = std::make_shared<QSemaphore>();
            player.runOnPlayerThread([release] { release->acquire(); });
            {
                Watchdog watchdog(std::chrono::seconds(30));
                request(player, path);
                watchdog.feed();
                // Two answers in quick succession: the second sound closes and stops the first.
                request(player, path);
                watchdog.feed();
                request(player, bundledSound());
            }
            release->release();
            if (!drained(player))
                return false;
            // The backend has found out what it can about the file and the missing device; the
            // player still takes the next sound.
            request(player, path);
            request(player, bundledSound());
            if (!drained(player))
                return false;
            [&] { QVERIFY(player.mediaStatus() != QMediaPlayer::NoMedia); }();
            return true;
        });
    }

    // A file named .mp3 that holds no sound never reaches the backend, so nothing plays.
    void aFileThatIsNoSoundPlaysNothing()
    {
        QFile text(m_folder.filePath("W01.mp3"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a sound at all\n");
        text.close();

        QtMultimediaPlayer player;
        request(player, text.fileName());
        request(player, text.fileName());
        // Once the player's thread has taken every request, no file was loaded into a player.
        const auto done = std::make_shared<std::atomic<bool>>(false);
        player.runOnPlayerThread([done] { *done = true; });
        QTRY_VERIFY_WITH_TIMEOUT(*done, 30000);
        QCOMPARE(player.filesLoaded(), 0);
        QCOMPARE(player.loadedPlayers(), 0);
        QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);
    }

    // Run with a sound device that discards what it gets (see the CTest entry): the bundled sound
    // is decoded and plays in real time to its end, and played again, from its beginning.
    void playsOnASoundDevice()
    {
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QSKIP("needs the discarding sound device of its own CTest entry");
        QtMultimediaPlayer player;
        for (int time = 1; time <= 2; ++time) {
            QElapsedTimer clock;
            clock.start();
            request(player, bundledSound());
            QTRY_COMPARE_WITH_TIMEOUT(player.soundsPlayedToTheEnd(), time, 10000);
            QCOMPARE(player.mediaStatus(), QMediaPlayer::EndOfMedia);
            // The sound lasts 0.7 s; a device that takes it in real time cannot be done sooner
            // than that less the part it holds in its buffer (a few hundred ms; 408 ms was seen).
            QVERIFY2(clock.elapsed() > 300, qPrintable(QStringLiteral("time %1: %2 ms").arg(time).arg(clock.elapsed())));
        }
        QCOMPARE(player.filesLoaded(), 1);
    }

    // Loading a file builds the backend's pipeline and sets up its sound output, which cost more
    // than the rest of an answer: a sound asked for again keeps its loaded player, and however
    // many files are played, no more players than the limit stay.
    void soundsPlayedAgainStayLoaded_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("rounds");
        QTest::addColumn<int>("loads");
        QTest::addColumn<int>("players");
        const int most = QtMultimediaPlayer::maxLoadedSounds;
        QTest::addRow("one sound again and again") << 1 << 12 << 1 << 1;
        QTest::addRow("the six bundled sounds in turn") << 6 << 5 << 6 << 6;
        QTest::addRow("as many files as are kept") << most << 3 << most << most;
        // In turn, each file is the one played longest ago when it comes again.
        QTest::addRow("more files than are kept") << most + 4 << 3 << (most + 4) * 3 << most;
    }

    void soundsPlayedAgainStayLoaded()
    {
        QFETCH(int, files);
        QFETCH(int, rounds);
        QFETCH(int, loads);
        QFETCH(int, players);
        const QStringList sounds = copiesOfTheSound(files);
        untilNotStuck([&](QtMultimediaPlayer &player) {
            for (int i = 0; i < files * rounds; ++i) {
                request(player, sounds[i % files]);
                // One answer at a time: each sound has loaded before the next is asked for.
                if (!drained(player)
                    || !QTest::qWaitFor([&] { return player.mediaStatus() != QMediaPlayer::LoadingMedia; }, 30000))
                    return false;
            }
            [&] {
                QCOMPARE(player.filesLoaded(), loads);
                QCOMPARE(player.loadedPlayers(), players);
            }();
            return true;
        });
    }

    // Answers in quick succession, as a fast user gives them. The Qt player deadlocks now and then
    // inside setSource; that must never reach the caller. The watchdog fails the test rather than
    // letting it hang.
    void manyQuickSoundsNeverHoldUpTheCaller()
    {
        const QString folder = qEnvironmentVariable("ORVA_RESOURCES") + QStringLiteral("/~Sounds/");
        const QStringList sounds = {folder + "C00.mp3", folder + "W00.mp3", folder + "C01.mp3", folder + "W01.mp3"};
        Watchdog watchdog(std::chrono::seconds(30));
        {
            QtMultimediaPlayer player;
            for (int i = 0; i < 300; ++i) {
                watchdog.feed();
                // Never as long as the player waits for a held-up thread before it gives up on it.
                QVERIFY2(request(player, sounds[i % sounds.size()]) < 3000, qPrintable(QString::number(i)));
                QTest::qWait(i % 7 * 5);
            }
            watchdog.feed();
        }
        // The player ends without waiting on a thread that may be stuck.
        watchdog.feed();
    }

    // A player thread held up inside the backend: requests still return at once, the next sound
    // after the limit plays on a fresh thread, and the player ends without waiting for the stuck one.
    void aHeldUpThreadNeverHoldsUpTheCaller()
    {
        // Shared, as the threads left behind may still be waking up when the test has ended.
        // A request that waited for the held-up thread would take the whole minute.
        const auto release = std::make_shared<QSemaphore>();
        const auto holdUp = [release] { release->tryAcquire(1, 60000); };
        const std::chrono::milliseconds limit(2000);
        auto player = std::make_unique<QtMultimediaPlayer>(limit);
        player->runOnPlayerThread(holdUp);
        QVERIFY(request(*player, bundledSound()) < 10000);
        QCOMPARE(player->mediaStatus(), QMediaPlayer::NoMedia);   // still held up

        // Past the limit, the next sound goes to a fresh thread.
        QTest::qWait(int(limit.count()) + 100);
        QVERIFY(request(*player, bundledSound()) < 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player->mediaStatus() != QMediaPlayer::NoMedia, 120000);

        player->runOnPlayerThread(holdUp);
        QElapsedTimer clock;
        clock.start();
        player.reset();
        QVERIFY(clock.elapsed() < MediaThread::exitWait.count() + 10000);
        release->release(2);
    }

    // The answer sounds close and stop the player before each sound, the first one too, and a
    // play may come with no sound open: none of them loads a file or plays anything, and the
    // next sound loads and plays as usual.
    void closeAndStopBeforeAnySound()
    {
        untilNotStuck([&](QtMultimediaPlayer &player) {
            player.close();
            player.stop();
            player.play();
            if (!drained(player))
                return false;
            [&] {
                QCOMPARE(player.filesLoaded(), 0);
                QCOMPARE(player.loadedPlayers(), 0);
                QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);
            }();
            if (QTest::currentTestFailed())
                return true;
            request(player, bundledSound());
            if (!drained(player))
                return false;
            [&] {
                QCOMPARE(player.filesLoaded(), 1);
                QCOMPARE(player.loadedPlayers(), 1);
                QVERIFY(player.mediaStatus() != QMediaPlayer::NoMedia);
            }();
            return true;
        });
    }
};

int main(int argc, char *argv[])
{
    UseGStreamerMedia();
    // The sound server is pointed nowhere; the run with a device uses a discarding ALSA one.
    qputenv("PULSE_SERVER", "unix:/nonexistent/orva-test");
    QCoreApplication app(argc, argv);
    TestMultimediaPlayer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_multimediaplayer.moc"
