#include "platform/multimediaplayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

namespace {

// Whether the file begins as an MP3 does: an ID3 tag or an MPEG audio frame. The backend takes
// a second to give up on anything else, and a sound must never hold up the answer.
bool looksLikeMp3(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(3);
    if (start.startsWith("ID3"))
        return true;
    return start.size() >= 2 && quint8(start[0]) == 0xFF && (quint8(start[1]) & 0xE0) == 0xE0;
}

} // namespace

QtMultimediaPlayer::QtMultimediaPlayer() = default;

QtMultimediaPlayer::~QtMultimediaPlayer()
{
    if (m_player)
        m_player->stop();
}

QMediaPlayer *QtMultimediaPlayer::player()
{
    if (!m_player) {
        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
    }
    return m_player.get();
}

void QtMultimediaPlayer::close()
{
    if (m_player)
        m_player->setSource(QUrl());
}

void QtMultimediaPlayer::stop()
{
    if (m_player)
        m_player->stop();
}

void QtMultimediaPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

void QtMultimediaPlayer::open()
{
    player()->setSource(looksLikeMp3(m_fileName) ? QUrl::fromLocalFile(m_fileName) : QUrl());
}

void QtMultimediaPlayer::play()
{
    // Errors come back as signals that nobody waits for: a sound that cannot play is passed over.
    if (!player()->source().isEmpty())
        player()->play();
}

void UseGStreamerMedia()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
