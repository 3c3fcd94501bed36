#pragma once

#include "platform/feedbacksounds.h"
#include "platform/multimediaplayer.h"

#include <QString>

#include <memory>

// The right and wrong answer sounds: "C00.mp3" to "C99.mp3" and "W00.mp3" to "W99.mp3" in the
// folder "~Sounds" of the program's folder. The user may add or remove sounds; only the highest
// number of each kind counts, and gaps below it simply play nothing when drawn.
class SoundFeedback : public FeedbackSoundService
{
public:
    SoundFeedback(QString programFolder, std::unique_ptr<MultimediaPlayer> player);

    void countFeedbackSounds() override;
    // Plays a randomly drawn sound of kind "C" or "W"; the caller has checked the option.
    void playFeedbackSound(const QString &kind) override;

    int CorrectSoundMax = 0;
    int WrongSoundMax = 0;

private:
    QString soundFile(const QString &kind, int number) const;

    QString m_programFolder;
    std::unique_ptr<MultimediaPlayer> m_player;
};
