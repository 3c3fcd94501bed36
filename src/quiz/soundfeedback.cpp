/*
 * Finds the highest-numbered right and wrong answer sound once, then on each play call draws one
 * at random and loads it into the single shared player, which is closed and stopped before it
 * takes the new file.
 */
#include "quiz/soundfeedback.h"

#include "app/random.h"

#include <QFileInfo>

SoundFeedback::SoundFeedback(QString programFolder, std::unique_ptr<MultimediaPlayer> player)
    : m_programFolder(std::move(programFolder))
    , m_player(std::move(player))
{
}

QString SoundFeedback::soundFile(const QString &kind, int number) const
{
    // The number is padded to two digits: kind "W" and number 7 give "/~Sounds/W07.mp3" under the
    // program folder.
    return m_programFolder + QStringLiteral("/~Sounds/") + kind + QStringLiteral("%1.mp3").arg(number, 2, 10, QLatin1Char('0'));
}

void SoundFeedback::countFeedbackSounds()
{
    const auto highest = [this](const QString &kind, int &max) {
        // Counting down stops at the first file found, so a kind with no file at all leaves its
        // maximum as it was.
        for (int n = 99; n >= 0; --n) {
            if (QFileInfo(soundFile(kind, n)).isFile()) {
                max = n;
                return;
            }
        }
    };
    highest(QStringLiteral("C"), CorrectSoundMax);
    highest(QStringLiteral("W"), WrongSoundMax);
}

void SoundFeedback::playFeedbackSound(const QString &kind)
{
    Randomize();
    const int max = kind == QLatin1String("C") ? CorrectSoundMax : kind == QLatin1String("W") ? WrongSoundMax : 0;
    const int drawn = int(Rnd() * (max + 1));
    const QString path = soundFile(kind, drawn);
    if (!QFileInfo(path).isFile())
        return;
    m_player->close();
    m_player->stop();
    m_player->setFileName(path);
    m_player->open();
    m_player->play();
}
