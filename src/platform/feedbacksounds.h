#pragma once

#include "platform/installedservice.h"

#include <QString>

// The right ("C") and wrong ("W") answer sounds.
class FeedbackSoundService
{
public:
    virtual ~FeedbackSoundService() = default;
    // Finds the highest numbered sound file of each kind; once per main window load.
    virtual void countFeedbackSounds() = 0;
    // Plays one sound of `kind`; callers ask only while sound responses are on.
    virtual void playFeedbackSound(const QString &kind) = 0;
};

class SilentFeedbackSounds : public FeedbackSoundService
{
public:
    void countFeedbackSounds() override {}
    void playFeedbackSound(const QString &) override {}
};

inline FeedbackSoundService &FeedbackSounds()
{
    return InstalledService<FeedbackSoundService, SilentFeedbackSounds>();
}
