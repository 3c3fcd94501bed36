#pragma once

#include "platform/mediabackend.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <memory>

// A media backend that plays at once and can be made to stick: the next load it is told to stick
// on does not return until the test lets it go, as Qt's GStreamer player now and then deadlocks
// inside setSource for good. It writes down every call, per thread, so a test can tell which
// thread did what, also after the player gave that thread up.
class StickyBackend
{
public:
    // The length every loaded file reports, as the intro tune's.
    static constexpr qint64 duration = 13000;

    StickyBackend() = default;
    // Lets go of what still sticks, so that no thread waits for good once the test is over.
    ~StickyBackend() { m_state->letGo.release(1000); }
    StickyBackend(const StickyBackend &) = delete;
    StickyBackend &operator=(const StickyBackend &) = delete;

    MediaBackend backend() const
    {
        return [state = m_state](MediaBackendPlayer::Reports reports) -> std::unique_ptr<MediaBackendPlayer> {
            return std::make_unique<Player>(state, std::move(reports));
        };
    }

    // The next load sticks until letGo().
    void stickNextLoad()
    {
        QMutexLocker locker(&m_state->lock);
        m_state->stickNext = true;
    }
    void letGo() { m_state->letGo.release(); }
    int stuck() const
    {
        QMutexLocker locker(&m_state->lock);
        return m_state->stuck;
    }
    // Milliseconds since the last call stuck.
    qint64 stuckFor() const
    {
        QMutexLocker locker(&m_state->lock);
        return m_state->sinceStuck.isValid() ? m_state->sinceStuck.elapsed() : 0;
    }

    // The calls on the n-th thread that made a player (from 1): "make", "load <file name>" ("load"
    // for no file), "play", "stop", "delete".
    QStringList callsOn(int thread) const
    {
        QMutexLocker locker(&m_state->lock);
        return m_state->calls.value(thread);
    }
    int threads() const
    {
        QMutexLocker locker(&m_state->lock);
        return int(m_state->threads.size());
    }
    int playersAlive() const
    {
        QMutexLocker locker(&m_state->lock);
        return m_state->alive;
    }
    // Players deleted on another thread than the one that made them.
    int deletedElsewhere() const
    {
        QMutexLocker locker(&m_state->lock);
        return m_state->deletedElsewhere;
    }

private:
    struct State
    {
        mutable QMutex lock;
        QHash<QThread *, int> threads;   // numbered in the order they made a player
        QHash<int, QStringList> calls;
        bool stickNext = false;
        int stuck = 0;
        QElapsedTimer sinceStuck;
        int alive = 0;
        int deletedElsewhere = 0;
        QSemaphore letGo;

        void note(const QString &call)
        {
            QMutexLocker locker(&lock);
            QThread *thread = QThread::currentThread();
            if (!threads.contains(thread))
                threads.insert(thread, int(threads.size()) + 1);
            calls[threads.value(thread)] << call;
        }
    };

    class Player : public MediaBackendPlayer
    {
    public:
        Player(std::shared_ptr<State> state, Reports reports)
            : m_state(std::move(state))
            , m_reports(std::move(reports))
            , m_madeOn(QThread::currentThread())
        {
            m_state->note(QStringLiteral("make"));
            QMutexLocker locker(&m_state->lock);
            ++m_state->alive;
        }
        ~Player() override
        {
            m_state->note(QStringLiteral("delete"));
            QMutexLocker locker(&m_state->lock);
            --m_state->alive;
            if (QThread::currentThread() != m_madeOn)
                ++m_state->deletedElsewhere;
        }

        void setSource(const QUrl &source) override
        {
            m_state->note(QStringLiteral("load %1").arg(QFileInfo(source.toLocalFile()).fileName()).trimmed());
            bool stick = false;
            {
                QMutexLocker locker(&m_state->lock);
                stick = std::exchange(m_state->stickNext, false);
                if (stick) {
                    ++m_state->stuck;
                    m_state->sinceStuck.start();
                }
            }
            if (stick)
                m_state->letGo.acquire();
            m_status = source.isEmpty() ? QMediaPlayer::NoMedia : QMediaPlayer::LoadedMedia;
            report(m_reports.mediaStatus, m_status);
            if (!source.isEmpty())
                report(m_reports.duration, duration);
        }
        // Plays to its end at once, as a sound of no length.
        void play() override
        {
            m_state->note(QStringLiteral("play"));
            if (m_status != QMediaPlayer::LoadedMedia && m_status != QMediaPlayer::EndOfMedia)
                return;
            report(m_reports.playbackState, QMediaPlayer::PlayingState);
            m_status = QMediaPlayer::EndOfMedia;
            report(m_reports.mediaStatus, m_status);
            report(m_reports.playbackState, QMediaPlayer::StoppedState);
        }
        void stop() override
        {
            m_state->note(QStringLiteral("stop"));
            report(m_reports.playbackState, QMediaPlayer::StoppedState);
            if (m_status == QMediaPlayer::EndOfMedia) {
                m_status = QMediaPlayer::LoadedMedia;
                report(m_reports.mediaStatus, m_status);
            }
        }
        QMediaPlayer::MediaStatus mediaStatus() const override { return m_status; }
        int loops() const override { return 1; }

    private:
        // Later, from the thread's event loop, as Qt's players report; never after the player is gone.
        template<typename Report, typename Value>
        void report(const Report &to, Value value)
        {
            if (to)
                QMetaObject::invokeMethod(&m_context, [to, value] { to(value); }, Qt::QueuedConnection);
        }

        std::shared_ptr<State> m_state;
        Reports m_reports;
        QThread *m_madeOn;
        QObject m_context;
        QMediaPlayer::MediaStatus m_status = QMediaPlayer::NoMedia;
    };

    std::shared_ptr<State> m_state = std::make_shared<State>();
};
