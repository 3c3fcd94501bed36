#pragma once

#include "platform/mediabackend.h"
#include "platform/mediacommandsink.h"
#include "platform/mediathread.h"

#include <QHash>
#include <QMediaPlayer>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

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

// What the device open under one alias last reported. The Qt player itself lives on the media
// thread; tests read these reports from any thread.
class MciDevice
{
public:
    QUrl source() const { return m_source; }
    int loops() const { return m_loops; }
    qint64 duration() const { return m_duration; }
    qint64 position() const { return m_position; }
    QMediaPlayer::PlaybackState playbackState() const { return QMediaPlayer::PlaybackState(m_state.load()); }

private:
    friend class MciCommandPlayer;
    QUrl m_source;
    std::atomic<int> m_loops{0};
    std::atomic<qint64> m_duration{0};
    std::atomic<qint64> m_position{0};
    std::atomic<int> m_state{QMediaPlayer::StoppedState};
    // Made, used and deleted on the media thread only.
    MediaBackendPlayer *m_player = nullptr;
};

// Plays media files on the commands "Open <path> Alias <name>", "Play <name>", "Stop <name>" and
// "Close <name>". A file plays once to its end in the background. What it cannot do (an unknown
// command or alias, a missing or unplayable file, no sound device) it passes over silently, and
// no command waits for the sound: the Qt players live on a thread of their own (Qt's GStreamer
// player can deadlock inside setSource). A thread held up longer than `heldUpLimit` is left behind
// with its devices, and the next "Open" starts afresh.
class MciCommandPlayer : public MediaCommandSink
{
public:
    explicit MciCommandPlayer(std::chrono::milliseconds heldUpLimit = std::chrono::seconds(3),
                              MediaBackend backend = QtMediaBackend());
    ~MciCommandPlayer() override;
    MciCommandPlayer(const MciCommandPlayer &) = delete;
    MciCommandPlayer &operator=(const MciCommandPlayer &) = delete;

    void sendCommand(const QString &command) override;

    // The device open under `alias` (matched ignoring case), or nullptr.
    const MciDevice *device(const QString &alias) const;
    // Runs `work` on the media thread after the commands sent so far (tests hold it up with this).
    void runOnMediaThread(std::function<void()> work);

private:
    void open(const MciCommand &command);
    void close(const QString &alias);
    // The media thread, started at need.
    MediaThread &thread();
    // Gives up on a thread held up longer than the limit, with the devices on it.
    void leaveHeldUpThread();
    // Stops and deletes a device's player; on the media thread.
    static void release(MciDevice &device);

    std::chrono::milliseconds m_heldUpLimit;
    MediaBackend m_backend;
    std::unique_ptr<MediaThread> m_thread;
    QHash<QString, std::shared_ptr<MciDevice>> m_devices;   // by alias in lower case
};
