#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QObject;
class QThread;

// A thread with its own event loop for the media objects of one player. Qt's GStreamer player can
// deadlock inside a call (setSource races with its own streaming thread), so every call into it
// runs here: a call that never returns holds up this thread, never the one that asked for it.
class MediaThread
{
public:
    MediaThread();
    // Runs what was queued, then ends the thread, waiting for it at most `exitWait`; a thread still
    // held up after that is left behind, so that the program never hangs on it.
    ~MediaThread();
    MediaThread(const MediaThread &) = delete;
    MediaThread &operator=(const MediaThread &) = delete;

    // Queues `work` to run on the thread, in order; returns at once.
    void post(std::function<void()> work);
    // Whether one piece of work has been running for longer than `limit`.
    bool heldUpFor(std::chrono::milliseconds limit) const;
    // Gives up on a held-up thread: the work queued behind the held-up one is dropped (each piece
    // could get stuck again, and what it was for is long past), `lastly` runs if the held-up work
    // ever returns, and the thread then ends by itself. This object can be destroyed at once;
    // later work is dropped.
    void leaveBehind(std::function<void()> lastly);

    static constexpr std::chrono::milliseconds exitWait{1000};

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
    QThread *m_thread = nullptr;
    QObject *m_context = nullptr;   // lives on the thread; queued work is delivered through it
};
