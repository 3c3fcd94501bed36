#include "platform/multimediaplayer.h"

#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <vector>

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

// The Qt players of the sounds played lately, made, used and deleted on the player's thread. Each
// keeps its file loaded, so a sound played again only rewinds: loading a file builds the backend's
// decoding pipeline afresh and sets up its audio sink, which costs several times the answer itself.
struct QtMultimediaPlayer::Session
{
    struct Loaded
    {
        QUrl source;
        std::unique_ptr<MediaBackendPlayer> player;
    };
    explicit Session(MediaBackend makePlayer)
        : backend(std::move(makePlayer))
    {
    }
    MediaBackend backend;
    std::vector<std::unique_ptr<Loaded>> loaded;   // the one played last at the back
    Loaded *current = nullptr;                     // the open sound, if any
    std::atomic<int> status{QMediaPlayer::NoMedia};
    std::atomic<int> players{0};
    std::atomic<int> loads{0};
    std::atomic<int> ends{0};

    // The player of `source`, loaded at need: a new one while there are fewer than the limit,
    // otherwise the one played longest ago takes the file. Players are made at the first sound,
    // so a program that never plays one never starts the backend.
    Loaded &load(const QUrl &source)
    {
        const auto found = std::find_if(loaded.begin(), loaded.end(),
                                        [&](const std::unique_ptr<Loaded> &entry) { return entry->source == source; });
        if (found != loaded.end()) {
            std::rotate(found, found + 1, loaded.end());
            return *loaded.back();
        }
        if (loaded.size() < std::size_t(maxLoadedSounds)) {
            auto entry = std::make_unique<Loaded>();
            MediaBackendPlayer::Reports reports;
            reports.mediaStatus = [this, reporter = entry.get()](QMediaPlayer::MediaStatus now) {
                if (current != reporter)
                    return;
                status = now;
                if (now == QMediaPlayer::EndOfMedia)
                    ++ends;
            };
            entry->player = backend(std::move(reports));
            loaded.push_back(std::move(entry));
            players = int(loaded.size());
        } else {
            std::rotate(loaded.begin(), loaded.begin() + 1, loaded.end());
        }
        Loaded &entry = *loaded.back();
        entry.source = source;
        entry.player->setSource(source);
        ++loads;
        return entry;
    }

    void release()
    {
        current = nullptr;
        for (const std::unique_ptr<Loaded> &entry : loaded)
            entry->player->stop();
        loaded.clear();
        players = 0;
    }
};

QtMultimediaPlayer::QtMultimediaPlayer(std::chrono::milliseconds heldUpLimit, MediaBackend backend)
    : m_heldUpLimit(heldUpLimit)
    , m_backend(std::move(backend))
{
}

QtMultimediaPlayer::~QtMultimediaPlayer()
{
    send([](Session &session) { session.release(); }, false);
    // m_thread's destructor waits a moment for this, and no longer.
}

void QtMultimediaPlayer::send(std::function<void(Session &)> request, bool start)
{
    if (m_thread && m_thread->heldUpFor(m_heldUpLimit)) {
        // Stuck inside the backend: its player goes with it if it ever comes back.
        m_thread->leaveBehind([stuck = m_session] { stuck->release(); });
        m_thread.reset();
        m_session.reset();
        ++m_threadsLeftBehind;
    }
    if (!m_thread) {
        if (!start || m_threadsLeftBehind >= maxThreadsLeftBehind)
            return;
        m_thread = std::make_unique<MediaThread>();
        m_session = std::make_shared<Session>(m_backend);
    }
    m_thread->post([session = m_session, request = std::move(request)] { request(*session); });
}

void QtMultimediaPlayer::close()
{
    // The sound's player stays loaded for the next time it is asked for.
    send([](Session &session) {
        if (session.current)
            session.current->player->stop();
        session.current = nullptr;
        session.status = QMediaPlayer::NoMedia;
    }, false);
}

void QtMultimediaPlayer::stop()
{
    send([](Session &session) {
        if (session.current)
            session.current->player->stop();
    }, false);
}

void QtMultimediaPlayer::setFileName(const QString &path)
{
    m_fileName = path;
}

void QtMultimediaPlayer::open()
{
    const QUrl source = looksLikeMp3(m_fileName) ? QUrl::fromLocalFile(m_fileName) : QUrl();
    send([source](Session &session) {
        session.current = source.isEmpty() ? nullptr : &session.load(source);
        session.status = session.current ? session.current->player->mediaStatus() : QMediaPlayer::NoMedia;
    }, true);
}

void QtMultimediaPlayer::play()
{
    // Errors come back as signals that nobody waits for: a sound that cannot play is passed over.
    send([](Session &session) {
        if (!session.current)
            return;
        // A sound played before starts again from its beginning: stopping rewinds, and so does
        // playing once the end was reached.
        session.current->player->play();
    }, true);
}

QMediaPlayer::MediaStatus QtMultimediaPlayer::mediaStatus() const
{
    return m_session ? QMediaPlayer::MediaStatus(m_session->status.load()) : QMediaPlayer::NoMedia;
}

int QtMultimediaPlayer::loadedPlayers() const
{
    return m_session ? m_session->players.load() : 0;
}

int QtMultimediaPlayer::filesLoaded() const
{
    return m_session ? m_session->loads.load() : 0;
}

int QtMultimediaPlayer::soundsPlayedToTheEnd() const
{
    return m_session ? m_session->ends.load() : 0;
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
