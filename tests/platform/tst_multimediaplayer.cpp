#include "platform/multimediaplayer.h"
#include "qtsbackend.h"
#include "stickybackend.h"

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

// The player's own handling runs against StickyBackend, which can be made to stick in a load as
// Qt's GStreamer player now and then does; a few tests play through Qt's backend, as on a machine
// without a sound device: the sound server is pointed nowhere before the backend starts.
class TestMultimediaPlayer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // Far below any wait of the player or the test, yet loose for a loaded machine: the point is
    // that no request waits for the sound.
    static constexpr qint64 quickMs = 5000;
    // Longer than any wait of the backend on a loaded machine: the player never gives up a thread
    // in a test that is not about that.
    static constexpr std::chrono::minutes neverGivenUp{10};
    // How long a test waits for what the player's thread does, on a loaded machine.
    static constexpr int waitMs = 30000;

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

    // Whether the player's thread took every request sent so far, in a time no normal call takes.
    static bool drained(QtMultimediaPlayer &player)
    {
        return ::drained([&](std::function<void()> work) { player.runOnPlayerThread(std::move(work)); });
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

    QString textFile(const QString &name)
    {
        QFile text(m_folder.filePath(name));
        if (!text.open(QIODevice::WriteOnly) || text.write("not a sound at all\n") < 0)
            qFatal("cannot write %s", qPrintable(text.fileName()));
        return text.fileName();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        QVERIFY(QFile::exists(bundledSound()));
        // Qt's backend starts once per program (on a fresh machine it first scans its plugins), before
        // anything on it is taken for stuck.
        const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QVERIFY2(outputs.isEmpty(), "this test needs a machine without a sound device");
        textFile("C01.mp3");
        QFile frame(m_folder.filePath("C02.mp3"));
        QVERIFY(frame.open(QIODevice::WriteOnly));
        frame.write("\xFF\xFB\x90\x00", 4);   // an MPEG audio frame with no ID3 tag before it
    }

    // Only a file that begins as an MP3 reaches the backend; no request fails or waits for it, not
    // even while the player's thread is held up, and the player takes the next sound after it.
    void requestsNeverFailNorWait_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("calls");
        const QStringList aSound = {"make", "load C00.mp3", "play", "stop", "play", "stop", "play"};
        QTest::addRow("an mp3 sound") << bundledSound() << aSound;
        QTest::addRow("an MPEG frame without a tag")
            << m_folder.filePath("C02.mp3")
            << QStringList{"make", "load C02.mp3", "play", "stop", "play", "stop", "make", "load C00.mp3", "play"};
        const QStringList onlyTheNext = {"make", "load C00.mp3", "play"};
        QTest::addRow("a missing file") << m_folder.filePath("W07.mp3") << onlyTheNext;
        QTest::addRow("a text file named .mp3") << m_folder.filePath("C01.mp3") << onlyTheNext;
        QTest::addRow("no file name") << QString() << onlyTheNext;
    }

    void requestsNeverFailNorWait()
    {
        QFETCH(QString, path);
        QFETCH(QStringList, calls);
        StickyBackend backend;
        QtMultimediaPlayer player(neverGivenUp, backend.backend());
        // Shared, as the player's thread may still be waking up when the test has ended.
        const auto release = std::make_shared<QSemaphore>();
        player.runOnPlayerThread([release] { release->tryAcquire(1, 60000); });
        // Two answers in quick succession: the second sound closes and stops the first.
        QVERIFY(request(player, path) < quickMs);
        QVERIFY(request(player, path) < quickMs);
        QVERIFY(request(player, bundledSound()) < quickMs);
        release->release();
        QVERIFY(drained(player));
        QCOMPARE(backend.callsOn(1), calls);
        QTRY_COMPARE_WITH_TIMEOUT(player.mediaStatus(), QMediaPlayer::EndOfMedia, waitMs);
    }

    // A file named .mp3 that holds no sound never reaches the backend, so nothing plays.
    void aFileThatIsNoSoundPlaysNothing()
    {
        StickyBackend backend;
        QtMultimediaPlayer player(neverGivenUp, backend.backend());
        request(player, textFile("W01.mp3"));
        request(player, textFile("W01.mp3"));
        QVERIFY(drained(player));
        QCOMPARE(backend.threads(), 0);
        QCOMPARE(player.filesLoaded(), 0);
        QCOMPARE(player.loadedPlayers(), 0);
        QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);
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
        StickyBackend backend;
        {
            QtMultimediaPlayer player(neverGivenUp, backend.backend());
            for (int i = 0; i < files * rounds; ++i)
                request(player, sounds[i % files]);
            QVERIFY(drained(player));
            QCOMPARE(player.filesLoaded(), loads);
            QCOMPARE(player.loadedPlayers(), players);
            QCOMPARE(backend.playersAlive(), players);
            QCOMPARE(backend.callsOn(1).count("play"), files * rounds);
        }
        // Each on the thread that made it.
        QCOMPARE(backend.playersAlive(), 0);
        QCOMPARE(backend.deletedElsewhere(), 0);
    }

    // The answer sounds close and stop the player before each sound, the first one too, and a
    // play may come with no sound open: none of them loads a file or plays anything, and the
    // next sound loads and plays as usual.
    void closeAndStopBeforeAnySound()
    {
        StickyBackend backend;
        QtMultimediaPlayer player(neverGivenUp, backend.backend());
        player.close();
        player.stop();
        player.play();
        QVERIFY(drained(player));
        QCOMPARE(backend.threads(), 0);
        QCOMPARE(player.filesLoaded(), 0);
        QCOMPARE(player.loadedPlayers(), 0);
        QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);

        request(player, bundledSound());
        QVERIFY(drained(player));
        QCOMPARE(player.filesLoaded(), 1);
        QCOMPARE(player.loadedPlayers(), 1);
        QCOMPARE(backend.callsOn(1), (QStringList{"make", "load C00.mp3", "play"}));
    }

    // The player's thread stuck in a load: requests still return at once; past the limit the next
    // sound plays on a fresh thread, and what was queued behind the stuck load is dropped, so the
    // stuck thread, if it ever comes back, only stops and deletes its players, on its own. The
    // player ends without waiting for a stuck thread.
    void aHeldUpThreadNeverHoldsUpTheCaller()
    {
        const std::chrono::milliseconds limit(2000);
        StickyBackend backend;
        auto player = std::make_unique<QtMultimediaPlayer>(limit, backend.backend());
        backend.stickNextLoad();
        QVERIFY(request(*player, bundledSound()) < quickMs);
        QTRY_COMPARE_WITH_TIMEOUT(backend.stuck(), 1, waitMs);
        QVERIFY(request(*player, bundledSound()) < quickMs);
        QCOMPARE(player->mediaStatus(), QMediaPlayer::NoMedia);

        QTRY_VERIFY_WITH_TIMEOUT(backend.stuckFor() > limit.count() + 100, waitMs);
        const QString next = qEnvironmentVariable("ORVA_RESOURCES") + QStringLiteral("/~Sounds/W00.mp3");
        QVERIFY(request(*player, next) < quickMs);
        QTRY_COMPARE_WITH_TIMEOUT(player->soundsPlayedToTheEnd(), 1, waitMs);
        QCOMPARE(player->mediaStatus(), QMediaPlayer::EndOfMedia);
        QCOMPARE(backend.callsOn(2), (QStringList{"make", "load W00.mp3", "play"}));

        backend.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 1, waitMs);
        QCOMPARE(backend.callsOn(1), (QStringList{"make", "load C00.mp3", "stop", "delete"}));
        QCOMPARE(backend.deletedElsewhere(), 0);
        // What the stuck player reported on its way out reaches nobody.
        QCOMPARE(player->soundsPlayedToTheEnd(), 1);

        backend.stickNextLoad();
        request(*player, bundledSound());
        QTRY_COMPARE_WITH_TIMEOUT(backend.stuck(), 2, waitMs);
        QElapsedTimer clock;
        clock.start();
        player.reset();
        QVERIFY(clock.elapsed() < MediaThread::exitWait.count() + quickMs);
        backend.letGo();
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 0, waitMs);
        QCOMPARE(backend.deletedElsewhere(), 0);
    }

    // Each thread left behind keeps what the backend holds: after so many the sounds are given up
    // for the rest of the run, and requests still return at once.
    void soundsEndAfterTooManyStuckThreads()
    {
        const std::chrono::milliseconds limit(300);
        StickyBackend backend;
        QtMultimediaPlayer player(limit, backend.backend());
        for (int stuck = 1; stuck <= QtMultimediaPlayer::maxThreadsLeftBehind; ++stuck) {
            backend.stickNextLoad();
            QVERIFY(request(player, bundledSound()) < quickMs);
            QTRY_COMPARE_WITH_TIMEOUT(backend.stuck(), stuck, waitMs);
            QTRY_VERIFY_WITH_TIMEOUT(backend.stuckFor() > limit.count() + 100, waitMs);
        }
        QVERIFY(request(player, bundledSound()) < quickMs);
        QVERIFY(request(player, bundledSound()) < quickMs);
        QCOMPARE(player.mediaStatus(), QMediaPlayer::NoMedia);
        for (int stuck = 1; stuck <= QtMultimediaPlayer::maxThreadsLeftBehind; ++stuck)
            backend.letGo();
        // Once the stuck ones have ended, no other thread has made a player.
        QTRY_COMPARE_WITH_TIMEOUT(backend.playersAlive(), 0, waitMs);
        QCOMPARE(backend.threads(), QtMultimediaPlayer::maxThreadsLeftBehind);
    }

    // Through Qt's backend: the bundled sound loads, and played again it is not loaded again.
    void loadsThroughQtsBackend()
    {
        OnQtsBackend<QtMultimediaPlayer>([&](QtMultimediaPlayer &player) {
            request(player, bundledSound());
            if (!drained(player))
                return false;
            [&] { QTRY_VERIFY_WITH_TIMEOUT(player.mediaStatus() != QMediaPlayer::LoadingMedia, 30000); }();
            request(player, bundledSound());
            if (!drained(player))
                return false;
            [&] {
                QVERIFY(player.mediaStatus() != QMediaPlayer::NoMedia);
                QVERIFY(player.mediaStatus() != QMediaPlayer::InvalidMedia);
                QCOMPARE(player.filesLoaded(), 1);
                QCOMPARE(player.loadedPlayers(), 1);
            }();
            return true;
        });
    }

    // Run with a sound device that discards what it gets (see the CTest entry): the bundled sound
    // is decoded and plays in real time to its end, and played again, from its beginning.
    void playsOnASoundDevice()
    {
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QSKIP("needs the discarding sound device of its own CTest entry");
        OnQtsBackend<QtMultimediaPlayer>([&](QtMultimediaPlayer &player) {
            for (int time = 1; time <= 2; ++time) {
                QElapsedTimer clock;
                clock.start();
                request(player, bundledSound());
                if (!drained(player))
                    return false;
                [&] {
                    QTRY_COMPARE_WITH_TIMEOUT(player.soundsPlayedToTheEnd(), time, 10000);
                    QCOMPARE(player.mediaStatus(), QMediaPlayer::EndOfMedia);
                    // The sound lasts 0.7 s; a device that takes it in real time cannot be done
                    // sooner than that less the part it holds in its buffer (a few hundred ms;
                    // 408 ms was seen).
                    QVERIFY2(clock.elapsed() > 300,
                             qPrintable(QStringLiteral("time %1: %2 ms").arg(time).arg(clock.elapsed())));
                }();
                if (QTest::currentTestFailed())
                    return true;
            }
            [&] { QCOMPARE(player.filesLoaded(), 1); }();
            return true;
        });
    }

    // Answers in quick succession, as a fast user gives them, through Qt's backend, which now and
    // then deadlocks inside setSource: that must never reach the caller, whatever it does. The
    // watchdog fails the test rather than letting it hang.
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
