#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

// Ends the test program with a failure when the step it guards has not ended within `bound`: a
// step that blocks in the kernel (opening a FIFO, a lock retried for ever) cannot be failed from
// inside, and a test that hangs would only end at CTest's time-out. The bound is generous; it
// only ends a wait that would never end.
class Watchdog
{
public:
    explicit Watchdog(std::string step, std::chrono::seconds bound = std::chrono::seconds(120))
        : m_step(std::move(step))
        , m_thread([this, bound] {
            std::unique_lock lock(m_mutex);
            if (!m_ended.wait_for(lock, bound, [this] { return m_done; })) {
                std::fprintf(stderr, "FAIL!  : %s did not end within %lld s\n", m_step.c_str(),
                             static_cast<long long>(bound.count()));
                std::fflush(stderr);
                std::_Exit(EXIT_FAILURE);
            }
        })
    {
    }

    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

    Watchdog(const Watchdog &) = delete;
    Watchdog &operator=(const Watchdog &) = delete;

private:
    std::string m_step;
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;   // last: it starts once the members above are made
};
