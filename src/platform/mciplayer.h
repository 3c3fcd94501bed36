#pragma once

#include "platform/mediacommandsink.h"

#include <QHash>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

// One multimedia command string, taken apart: the verb, the device it names (a file path for
// "open", an alias otherwise) and the alias "open" gives it. Words are matched ignoring case.
struct MciCommand
{
    QString verb;     // "open", "play", "stop", "close", or what else was sent, in lower case
    QString device;   // the path or alias, without its quotation marks
    QString alias;    // after "alias" in an open command; empty otherwise
};

// Splits a command string into its words; a word in double quotation marks may hold blanks.
MciCommand ParseMciCommand(const QString &command);

// Plays media files on the commands "Open <path> Alias <name>", "Play <name>", "Stop <name>" and
// "Close <name>". A file plays once to its end in the background. What it cannot do (an unknown
// command or alias, a missing or unplayable file, no sound device) it passes over silently, and
// no command waits for the sound.
class MciCommandPlayer : public MediaCommandSink
{
public:
    MciCommandPlayer();
    ~MciCommandPlayer() override;
    MciCommandPlayer(const MciCommandPlayer &) = delete;
    MciCommandPlayer &operator=(const MciCommandPlayer &) = delete;

    void sendCommand(const QString &command) override;

    // The player open under `alias` (matched ignoring case), or nullptr.
    QMediaPlayer *device(const QString &alias) const;

private:
    struct Device
    {
        QMediaPlayer *player = nullptr;
        QAudioOutput *output = nullptr;
    };
    void open(const MciCommand &command);
    void close(const QString &alias);

    QHash<QString, Device> m_devices;   // by alias in lower case
};
