#include "platform/multimediaplayer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QTest>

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

        QtMultimediaPlayer player;
        QVERIFY(request(player, path) < 1000);
        // Let the backend find out what it can about the file and the missing device.
        QTest::qWait(300);
        // Two answers in quick succession: the second sound closes and stops the first.
        QVERIFY(request(player, path) < 1000);
        QVERIFY(request(player, bundledSound()) < 1000);
        QTest::qWait(300);
    }

    // Run with a sound device that discards what it gets (see the CTest entry): the bundled sound
    // is decoded and plays in real time to its end.
    void playsOnASoundDevice()
    {
        if (qEnvironmentVariableIsEmpty("ALSA_CONFIG_PATH"))
            QSKIP("needs the discarding sound device of its own CTest entry");
        QtMultimediaPlayer player;
        QVERIFY(request(player, bundledSound()) < 1000);
        QVERIFY(player.backend());
        QTRY_COMPARE_WITH_TIMEOUT(player.backend()->mediaStatus(), QMediaPlayer::EndOfMedia, 10000);
        QVERIFY(player.backend()->position() > 500);
    }

    void closeAndStopBeforeAnySound()
    {
        QtMultimediaPlayer player;
        player.close();
        player.stop();
        player.play();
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
