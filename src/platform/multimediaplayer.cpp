#include "platform/multimediaplayer.h"

#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

#include <atomic>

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

// The Qt player and its audio output, made, used and deleted on the player's thread.
struct QtMultimediaPlayer::Session
{
    std::unique_ptr<QAudioOutput> output;
    std::unique_ptr<QMediaPlayer> player;
    std::atomic<int> status{QMediaPlayer::NoMedia};

    // Made at the first sound, so a program that never plays one never starts the backend.
    QMediaPlayer &media()
    {
        if (!player) {
            player = std::make_unique<QMediaPlayer>();
            output = std::make_unique<QAudioOutput>();
            player->setAudioOutput(output.get());
            QObject::connect(player.get(), &QMediaPlayer::mediaStatusChanged, player.get(),
                             [this](QMediaPlayer::MediaStatus now) { status = now; });
        }
        return *player;
    }

    void release()
    {
        player.reset();
        output.reset();
    }
};

QtMultimediaPlayer::QtMultimediaPlayer(std::chrono::milliseconds heldUpLimit)
    : m_heldUpLimit(heldUpLimit)
{
}

QtMultimediaPlayer::~QtMultimediaPlayer()
{
    send([](Session &session) {
        if (session.player)
            session.player->stop();
        session.release();
    }, false);
    // m_thread's destructor waits a moment for this, and no longer.
}

void QtMultimediaPlayer::send(std::function<void(Session &)> request, bool start)
{
    if (m_thread && m_thread->heldUpFor(m_heldUpLimit)) {
        // Stuck inside the backend: its player goes with it if it ever comes back.
        const std::shared_ptr<Session> stuck = m_session;
        m_thread->post([stuck] { stuck->release(); });
        m_thread->leaveBehind();
        m_thread.reset();
        m_session.reset();
        ++m_threadsLeftBehind;
    }
    if (!m_thread) {
        if (!start || m_threadsLeftBehind >= maxThreadsLeftBehind)
            return;
        m_thread = std::make_unique<MediaThread>();
        m_session = std::make_shared<Session>();
    }
    m_thread->post([session = m_session, request = std::move(request)] { request(*session); });
}

void QtMultimediaPlayer::close()
{
    send([](Session &session) {
        if (session.player)
            session.player->setSource(QUrl());
    }, false);
}

void QtMultimediaPlayer::stop()
{
    send([](Session &session) {
        if (session.player)
            session.player->stop();
    }, false);
}

void QtMultimediaPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

void QtMultimediaPlayer::open()
{
    const QUrl source = looksLikeMp3(m_fileName) ? QUrl::fromLocalFile(m_fileName) : QUrl();
    send([source](Session &session) { session.media().setSource(source); }, true);
}

void QtMultimediaPlayer::play()
{
    // Errors come back as signals that nobody waits for: a sound that cannot play is passed over.
    send([](Session &session) {
        if (!session.media().source().isEmpty())
            session.player->play();
    }, true);
}

QMediaPlayer::MediaStatus QtMultimediaPlayer::mediaStatus() const
{
    return m_session ? QMediaPlayer::MediaStatus(m_session->status.load()) : QMediaPlayer::NoMedia;
}

void QtMultimediaPlayer::runOnPlayerThread(std::function<void()> work)
{
    send([work = std::move(work)](Session &) { work(); }, true);
}

void UseGStreamerMedia()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
