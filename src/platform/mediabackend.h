#pragma once

#include <QMediaPlayer>
#include <QUrl>

#include <functional>
#include <memory>

// One player of the media backend with its sound output, as the media threads use it: made,
// called and deleted on one media thread, and what it reports comes back through `Reports` on
// that thread. Tests put in players that hold up a call on purpose, as Qt's GStreamer player now
// and then does for good.
class MediaBackendPlayer
{
public:
    struct Reports
    {
        std::function<void(QMediaPlayer::MediaStatus)> mediaStatus;
        std::function<void(QMediaPlayer::PlaybackState)> playbackState;
        std::function<void(qint64)> duration;
        std::function<void(qint64)> position;
    };

    virtual ~MediaBackendPlayer() = default;
    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual QMediaPlayer::MediaStatus mediaStatus() const = 0;
    virtual int loops() const = 0;
};

// Makes a player on the calling media thread.
using MediaBackend = std::function<std::unique_ptr<MediaBackendPlayer>(MediaBackendPlayer::Reports reports)>;

// Qt Multimedia's players, on the backend chosen by UseGStreamerMedia().
MediaBackend QtMediaBackend();
