/*
 * Turns multimedia command strings into actions on media players that live on a separate media
 * thread. ParseMciCommand splits a string through commandWords, and sendCommand dispatches open,
 * play, stop and close to devices kept in m_devices under their alias in lower case. Every call
 * into a player is posted to the MediaThread, which thread() starts when first needed. Before each
 * command, leaveHeldUpThread gives up on a thread stuck longer than the limit, together with all
 * its devices. The devices' fields are written on the media thread and read through their atomics
 * from any thread.
 */
#include "platform/mciplayer.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QStringList>
#include <QUrl>

namespace {

// A quotation mark toggles quoting and is itself dropped, but it marks a word as begun, so ""
// yields an empty word; for example, open "a b.wav" alias MM gives open, a b.wav, alias, MM.
QStringList commandWords(const QString &command)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (QChar c : command) {
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

MciCommand ParseMciCommand(const QString &command)
{
    const QStringList words = commandWords(command);
    MciCommand parsed;
    if (words.isEmpty())
        return parsed;
    parsed.verb = words[0].toLower();
    if (words.size() > 1)
        parsed.device = words[1];
    // The scan starts at the third word, and the last "alias" that has a word after it wins; a
    // trailing "alias" with nothing after it is ignored.
    for (qsizetype i = 2; i + 1 < words.size(); ++i) {
        if (words[i].compare(QLatin1String("alias"), Qt::CaseInsensitive) == 0)
            parsed.alias = words[i + 1];
    }
    return parsed;
}

MciCommandPlayer::MciCommandPlayer(std::chrono::milliseconds heldUpLimit, MediaBackend backend)
    : m_heldUpLimit(heldUpLimit)
    , m_backend(std::move(backend))
{
}

MciCommandPlayer::~MciCommandPlayer()
{
    // If the thread is stuck, this empties m_devices, so the loop below posts nothing to that
    // thread; otherwise each release is queued before m_thread's destructor runs.
    leaveHeldUpThread();
    const QStringList aliases = m_devices.keys();
    for (const QString &alias : aliases)
        close(alias);
    // m_thread's destructor waits a moment for the closing, and no longer.
}

void MciCommandPlayer::sendCommand(const QString &command)
{
    leaveHeldUpThread();
    const MciCommand parsed = ParseMciCommand(command);
    if (parsed.verb == QLatin1String("open")) {
        open(parsed);
        return;
    }
    // An unknown alias does nothing. The shared_ptr captured by each lambda keeps the device alive
    // even if it is closed before the work runs.
    const std::shared_ptr<MciDevice> device = m_devices.value(parsed.device.toLower());
    if (!device)
        return;
    if (parsed.verb == QLatin1String("play"))
        m_thread->post([device] { device->m_player->play(); });
    else if (parsed.verb == QLatin1String("stop"))
        m_thread->post([device] { device->m_player->stop(); });
    else if (parsed.verb == QLatin1String("close"))
        close(parsed.device.toLower());
}

const MciDevice *MciCommandPlayer::device(const QString &alias) const
{
    return m_devices.value(alias.toLower()).get();
}

void MciCommandPlayer::runOnMediaThread(std::function<void()> work)
{
    leaveHeldUpThread();
    thread().post(std::move(work));
}

MediaThread &MciCommandPlayer::thread()
{
    if (!m_thread)
        m_thread = std::make_unique<MediaThread>();
    return *m_thread;
}

void MciCommandPlayer::leaveHeldUpThread()
{
    if (!m_thread || !m_thread->heldUpFor(m_heldUpLimit))
        return;
    // Stuck inside the backend: its devices go with it, released if it ever comes back.
    m_thread->leaveBehind([devices = m_devices] {
        for (const std::shared_ptr<MciDevice> &device : devices)
            release(*device);
    });
    m_devices.clear();
    m_thread.reset();
}

void MciCommandPlayer::release(MciDevice &device)
{
    if (device.m_player) {
        device.m_player->stop();
        device.m_player->setSource(QUrl());
    }
    delete device.m_player;
    device.m_player = nullptr;
}

void MciCommandPlayer::open(const MciCommand &command)
{
    // Without an alias, the path itself, in lower case, becomes the alias; for example, Open
    // intro.mp3 registers intro.mp3.
    const QString alias = (command.alias.isEmpty() ? command.device : command.alias).toLower();
    // An alias in use stays with its device; a file that is not there opens nothing.
    if (alias.isEmpty() || m_devices.contains(alias) || !QFileInfo(command.device).isFile())
        return;
    auto device = std::make_shared<MciDevice>();
    device->m_source = QUrl::fromLocalFile(QFileInfo(command.device).absoluteFilePath());
    // The player is made inside this work on the media thread, so later play or stop work, queued
    // behind it, finds m_player set.
    thread().post([device, backend = m_backend] {
        MciDevice *reports = device.get();
        MediaBackendPlayer::Reports connections;
        // The raw pointer stays valid for as long as the player that calls these callbacks,
        // because the device owns that player until release deletes it.
        connections.duration = [reports](qint64 now) { reports->m_duration = now; };
        connections.position = [reports](qint64 now) { reports->m_position = now; };
        connections.playbackState = [reports](QMediaPlayer::PlaybackState now) { reports->m_state = now; };
        reports->m_player = backend(std::move(connections)).release();
        reports->m_loops = reports->m_player->loops();
        // Loading happens in the background; a file that cannot be played only sets the player's error.
        reports->m_player->setSource(reports->m_source);
    });
    m_devices.insert(alias, device);
}

void MciCommandPlayer::close(const QString &alias)
{
    // Every device in m_devices was opened through thread(), and leaveHeldUpThread clears the map
    // whenever it drops the thread, so m_thread is set whenever take finds a device.
    const std::shared_ptr<MciDevice> device = m_devices.take(alias);
    if (device)
        m_thread->post([device] { release(*device); });
}
