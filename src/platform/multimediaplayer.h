#pragma once

#include <QString>

#include <memory>

class QAudioOutput;
class QMediaPlayer;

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

// Over Qt Multimedia, whose backend must be GStreamer (see UseGStreamerMedia()).
class QtMultimediaPlayer : public MultimediaPlayer
{
public:
    QtMultimediaPlayer();
    ~QtMultimediaPlayer() override;
    void close() override;
    void stop() override;
    void setFileName(const QString &path) override;
    void open() override;
    void play() override;

    // The Qt player underneath, once a request has made it (tests watch it play).
    const QMediaPlayer *backend() const { return m_player.get(); }

private:
    // Made at the first request, so a program that never plays a sound never starts the backend.
    QMediaPlayer *player();

    QString m_fileName;
    std::unique_ptr<QAudioOutput> m_output;
    std::unique_ptr<QMediaPlayer> m_player;
};

// Chooses Qt Multimedia's GStreamer backend unless the environment already names one: the other
// backend aborts on a machine without a sound device. Call before the application object exists.
void UseGStreamerMedia();
