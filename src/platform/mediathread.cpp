#include "platform/mediathread.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QThread>

#include <atomic>

namespace {

// The threads given up on stay listed to the end of the run: they are kept on purpose, and
// listed (in a list that is never freed) the leak checker counts them kept, not lost.
void keepLeftBehind(QThread *thread)
{
    static auto *const threads = new QList<QThread *>;
    threads->append(thread);
}

// Milliseconds on the steady clock, never 0 (0 means idle below).
qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + 1;
}

} // namespace

struct MediaThread::Shared
{
    std::atomic<qint64> busySince{0};   // when the running piece of work began; 0 while idle
    std::atomic<bool> leftBehind{false};
};

MediaThread::MediaThread()
    : m_shared(std::make_shared<Shared>())
    , m_thread(new QThread)
    , m_context(new QObject)
{
    m_thread->setObjectName(QStringLiteral("media"));
    m_context->moveToThread(m_thread);
    // The context goes with the thread's last events, on the thread itself.
    QObject::connect(m_thread, &QThread::finished, m_context, &QObject::deleteLater);
    m_thread->start();
}

MediaThread::~MediaThread()
{
    if (!m_thread)
        return;
    QThread *thread = m_thread;
    post([thread] { thread->quit(); });
    // Held up for good: the thread stays, as deleting it would wait on it.
    if (m_thread->wait(QDeadlineTimer(exitWait)))
        delete m_thread;
    else
        keepLeftBehind(m_thread);
}

void MediaThread::leaveBehind(std::function<void()> lastly)
{
    if (!m_thread)
        return;
    m_shared->leftBehind = true;
    QThread *thread = m_thread;
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QMetaObject::invokeMethod(
        m_context,
        [thread, lastly = std::move(lastly)] {
            lastly();
            thread->quit();
        },
        Qt::QueuedConnection);
    keepLeftBehind(thread);
    m_thread = nullptr;
    m_context = nullptr;
}

void MediaThread::post(std::function<void()> work)
{
    if (!m_context)
        return;
    QMetaObject::invokeMethod(
        m_context,
        [shared = m_shared, work = std::move(work)] {
            if (shared->leftBehind)
                return;
            shared->busySince = nowMs();
            work();
            shared->busySince = 0;
        },
        Qt::QueuedConnection);
}

bool MediaThread::heldUpFor(std::chrono::milliseconds limit) const
{
    const qint64 since = m_shared->busySince;
    return since != 0 && nowMs() - since > limit.count();
}
