/*
 * Tests SoundFeedback by giving it a temporary program folder that holds empty files in a
 * "~Sounds" subfolder, letting it count them, and logging each request it sends to a recording
 * player as one text. The counting tests check CorrectSoundMax and WrongSoundMax against the file
 * names. The play tests fix the random seed before each draw, so every draw can be repeated. They
 * check which files 300 seeded draws play, that nothing at all is requested when no file of a kind
 * exists, and that each sound sends five requests in a set order. cleanup releases the fixed seed
 * after each test.
 */
#include "app/random.h"
#include "quiz/soundfeedback.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps the requests the sounds give the player, one text each.
class RecordingPlayer : public MultimediaPlayer
{
public:
    // Holds a reference to the test's list, so the list must outlive the player; soundsWith passes
    // the test's own member.
    explicit RecordingPlayer(QStringList &log)
        : m_log(log)
    {
    }
    void close() override { m_log << "close"; }
    void stop() override { m_log << "stop"; }
    // Only the file name is logged, not the temporary folder, so expectations such as "file
    // C00.mp3" do not depend on where the folder was made.
    void setFileName(const QString &path) override { m_log << "file " + QFileInfo(path).fileName(); }
    void open() override { m_log << "open"; }
    void play() override { m_log << "play"; }

private:
    QStringList &m_log;
};

} // namespace

class TestSoundFeedback : public QObject
{
    Q_OBJECT

private:
    // Owned here so the folder and its files stay on disk while the SoundFeedback built from its
    // path is in use.
    std::unique_ptr<QTemporaryDir> m_program;
    QStringList m_requests;

    std::unique_ptr<SoundFeedback> soundsWith(const QStringList &files)
    {
        // Each call makes a fresh folder; assigning the new one destroys the previous folder and
        // everything in it.
        m_program = std::make_unique<QTemporaryDir>();
        // With no files the "~Sounds" folder is not made at all, which is what the "no sound
        // folder" rows test.
        if (!files.isEmpty())
            QDir(m_program->path()).mkdir("~Sounds");
        for (const QString &name : files) {
            // The files are left empty: only their names matter here.
            QFile file(m_program->path() + "/~Sounds/" + name);
            if (!file.open(QIODevice::WriteOnly))
                qFatal("cannot write %s", qPrintable(file.fileName()));
        }
        // The previous SoundFeedback's player logged into this same list, so it is emptied before
        // the new object is built.
        m_requests.clear();
        auto sounds = std::make_unique<SoundFeedback>(m_program->path(), std::make_unique<RecordingPlayer>(m_requests));
        // Counting runs here, so every test gets an object whose maxima are already set.
        sounds->countFeedbackSounds();
        return sounds;
    }

    // The files played over many draws, each seeded differently; also how many draws played none.
    QSet<QString> playedOver(SoundFeedback &sounds, const QString &kind, int *silent)
    {
        QSet<QString> played;
        *silent = 0;
        // 300 different seeds give 300 repeatable draws.
        for (quint64 seed = 1; seed <= 300; ++seed) {
            FixRandomSeed(seed);
            m_requests.clear();
            sounds.playFeedbackSound(kind);
            if (m_requests.isEmpty())
                ++*silent;
            else
                played << m_requests.value(2).mid(5);
        }
        return played;
    }

private Q_SLOTS:
    // Passing no seed ends the fixed seed, so the next test does not inherit the last draw's seed.
    void cleanup() { FixRandomSeed(std::nullopt); }

    void counting_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("correctMax");
        QTest::addColumn<int>("wrongMax");
        // Six files numbered 0 to 5 give a correct maximum of 5; with no W files the wrong maximum
        // stays 0.
        QTest::addRow("C00 to C05") << QStringList{"C00.mp3", "C01.mp3", "C02.mp3", "C03.mp3", "C04.mp3", "C05.mp3"}
                                    << 5 << 0;
        QTest::addRow("only W07") << QStringList{"W07.mp3"} << 0 << 7;
        // The highest number of each kind counts, whatever the gaps or file order: C02 and C99
        // give 99, W10 and W03 give 10.
        QTest::addRow("the highest counts, gaps below") << QStringList{"C02.mp3", "C99.mp3", "W10.mp3", "W03.mp3"}
                                                        << 99 << 10;
        // None of these count: C100 has three digits, C7 one, c08 a small letter and W05.wav
        // another extension, so both maxima stay 0.
        QTest::addRow("other names are not sounds") << QStringList{"C100.mp3", "C7.mp3", "c08.mp3", "W05.wav"} << 0
                                                    << 0;
        QTest::addRow("no sound folder") << QStringList{} << 0 << 0;
    }

    void counting()
    {
        QFETCH(QStringList, files);
        QFETCH(int, correctMax);
        QFETCH(int, wrongMax);
        const auto sounds = soundsWith(files);
        QCOMPARE(sounds->CorrectSoundMax, correctMax);
        QCOMPARE(sounds->WrongSoundMax, wrongMax);
    }

    void everySoundOfAKindCanPlay()
    {
        // W00.mp3 is present but must never appear among the sounds played for kind "C".
        const auto sounds = soundsWith({"C00.mp3", "C01.mp3", "C02.mp3", "C03.mp3", "C04.mp3", "C05.mp3", "W00.mp3"});
        int silent = 0;
        const QSet<QString> played = playedOver(*sounds, "C", &silent);
        QCOMPARE(played, (QSet<QString>{"C00.mp3", "C01.mp3", "C02.mp3", "C03.mp3", "C04.mp3", "C05.mp3"}));
        // With every number from 0 to 5 present, no draw falls on a missing file.
        QCOMPARE(silent, 0);
    }

    void drawsOfMissingNumbersPlayNothing()
    {
        const auto sounds = soundsWith({"W07.mp3"});
        int silent = 0;
        // With a maximum of 7, about 300 × 7/8 ≈ 262 draws should be silent. The bounds below
        // leave room for seed variation, and the upper bound, being exclusive, needs at least one
        // draw to play W07.
        const QSet<QString> played = playedOver(*sounds, "W", &silent);
        QCOMPARE(played, QSet<QString>{"W07.mp3"});
        // Eight numbers are drawn and only one names a file.
        QVERIFY(silent > 200 && silent < 300);
    }

    void missingSounds_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("kind");
        QTest::addRow("no sound folder") << QStringList{} << "C";
        QTest::addRow("no sound of the kind") << QStringList{"C00.mp3"} << "W";
        // A small "c" matches neither kind, so nothing plays even though both kinds have a file.
        QTest::addRow("a kind that is neither") << QStringList{"C00.mp3", "W00.mp3"} << "c";
    }

    void missingSounds()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, kind);
        const auto sounds = soundsWith(files);
        for (quint64 seed = 1; seed <= 20; ++seed) {
            FixRandomSeed(seed);
            sounds->playFeedbackSound(kind);
        }
        // Not even close or stop is requested when there is nothing to play.
        QVERIFY(m_requests.isEmpty());
    }

    void fiveRequestsPerSound()
    {
        const auto sounds = soundsWith({"C00.mp3", "W00.mp3"});
        sounds->playFeedbackSound("C");
        // A second answer straight after: its requests close and stop the first sound first.
        sounds->playFeedbackSound("W");
        // With a single file of each kind, both maxima are 0, so the draws can only name C00 and
        // W00 and no seed is needed.
        QCOMPARE(m_requests, (QStringList{"close", "stop", "file C00.mp3", "open", "play",
                                          "close", "stop", "file W00.mp3", "open", "play"}));
    }
};

QTEST_GUILESS_MAIN(TestSoundFeedback)
#include "tst_soundfeedback.moc"
