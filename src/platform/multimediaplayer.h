#pragma once

#include "platform/mediabackend.h"
#include "platform/mediathread.h"

#include <QMediaPlayer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// The hidden multimedia player of the main window that plays the answer sounds. Each sound is
// asked for with five requests, in this order: close, stop, file name, open, play. No request
// fails or waits for the sound: a missing file, an unreadable one or a machine without a sound
// device simply plays nothing.
class MultimediaPlayer
{
public:
    virtual ~MultimediaPlayer() = default;
    virtual void close() = 0;
    virtual void stop() = 0;
    virtual void setFileName(const QString &path) = 0;
    virtual void open() = 0;
    virtual void play() = 0;
};

// Over Qt Multimedia, whose backend must be GStreamer (see UseGStreamerMedia()). The Qt players
// live on a thread of its own and the requests are queued to it, because Qt's GStreamer player
// now and then deadlocks inside setSource. A thread held up longer than `heldUpLimit` is left
// behind and a fresh one plays the next sounds; the sounds asked for meanwhile are lost.
class QtMultimediaPlayer : public MultimediaPlayer
{
public:
    explicit QtMultimediaPlayer(std::chrono::milliseconds heldUpLimit = std::chrono::seconds(3),
                                MediaBackend backend = QtMediaBackend());
    ~QtMultimediaPlayer() override;
    QtMultimediaPlayer(const QtMultimediaPlayer &) = delete;
    QtMultimediaPlayer &operator=(const QtMultimediaPlayer &) = delete;

    void close() override;
    void stop() override;
    void setFileName(const QString &path) override;
    void open() override;
    void play() override;

    // What the Qt player of the open sound last reported, for tests that watch it play.
    QMediaPlayer::MediaStatus mediaStatus() const;
    // For tests: the Qt players kept loaded, how many times a file was loaded into one, and how
    // many sounds reached their end.
    int loadedPlayers() const;
    int filesLoaded() const;
    int soundsPlayedToTheEnd() const;
    // Runs `work` on the player's thread after the requests sent so far (tests hold it up with this).
    void runOnPlayerThread(std::function<void()> work);

    // Threads given up on in one program run before the sounds are given up altogether; each one
    // keeps what the backend holds.
    static constexpr int maxThreadsLeftBehind = 8;
    // Sound files kept loaded, each in a Qt player of its own, so that a sound played again only
    // rewinds; the one played longest ago makes way for another. Enough for the bundled sounds.
    static constexpr int maxLoadedSounds = 8;

private:
    struct Session;
    // Queues `request` on the player's thread. Without `start` it is dropped when no thread runs.
    void send(std::function<void(Session &)> request, bool start);

    QString m_fileName;
    std::chrono::milliseconds m_heldUpLimit;
    MediaBackend m_backend;
    std::unique_ptr<MediaThread> m_thread;
    std::shared_ptr<Session> m_session;   // used on the thread only, apart from its status
    int m_threadsLeftBehind = 0;
};

// Chooses Qt Multimedia's GStreamer backend unless the environment already names one: the other
// backend aborts on a machine without a sound device. Call before the application object exists.
void UseGStreamerMedia();
