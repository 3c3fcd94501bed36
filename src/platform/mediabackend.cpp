/*
 * Provides the default media backend: a factory that makes a Qt player paired with its own audio
 * output and wires each report callback to the matching QMediaPlayer signal. The player serves as
 * the connection context, so callbacks run on the player's thread and end when the player is
 * deleted.
 */
#include "platform/mediabackend.h"

#include <QAudioOutput>

namespace {

class QtBackendPlayer : public MediaBackendPlayer
{
public:
    explicit QtBackendPlayer(const Reports &reports)
    {
        m_player.setAudioOutput(&m_output);
        // Empty callbacks are skipped; connecting an empty std::function would throw
        // bad_function_call when its signal fires.
        if (reports.mediaStatus)
            QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player, reports.mediaStatus);
        if (reports.playbackState)
            QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &m_player, reports.playbackState);
        if (reports.duration)
            QObject::connect(&m_player, &QMediaPlayer::durationChanged, &m_player, reports.duration);
        if (reports.position)
            QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player, reports.position);
    }

    void setSource(const QUrl &source) override { m_player.setSource(source); }
    void play() override { m_player.play(); }
    void stop() override { m_player.stop(); }
    QMediaPlayer::MediaStatus mediaStatus() const override { return m_player.mediaStatus(); }
    int loops() const override { return m_player.loops(); }

private:
    // The output outlives the player that plays into it.
    QAudioOutput m_output;
    // Declared after m_output, so it is destroyed first.
    QMediaPlayer m_player;
};

} // namespace

MediaBackend QtMediaBackend()
{
    // Called on the media thread, so both QObjects belong to that thread.
    return [](MediaBackendPlayer::Reports reports) -> std::unique_ptr<MediaBackendPlayer> {
        return std::make_unique<QtBackendPlayer>(reports);
    };
}
