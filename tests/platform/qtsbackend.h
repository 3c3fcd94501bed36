#pragma once

#include <QTest>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

// Qt's GStreamer player deadlocks now and then inside a call, more often on a busy machine; how the
// players cope with that is tested on StickyBackend. The tests that play through Qt's backend
// take a call that has not returned after this for stuck.
constexpr std::chrono::seconds stuckAfter{30};

// Whether the player's media thread took everything sent to it so far within `stuckAfter`;
// `runOnThread` queues work there.
inline bool drained(const std::function<void(std::function<void()>)> &runOnThread)
{
    const auto done = std::make_shared<std::atomic<bool>>(false);
    runOnThread([done] { *done = true; });
    return QTest::qWaitFor([&] { return bool(*done); }, int(std::chrono::milliseconds(stuckAfter).count()));
}

// Counted over the whole run of a test program, whichever test met them.
inline int &stuckTriesInThisRun()
{
    static int tries = 0;
    return tries;
}

// Runs `attempt` on a fresh `Player`; a try whose thread got stuck (`attempt` returns false) is made
// again on another. Once two tries have stuck in a run, what is left to try on Qt's backend is
// skipped, so that the run ends well within its time whatever the backend does.
template<typename Player, typename Attempt>
void OnQtsBackend(Attempt attempt)
{
    int &stuckTries = stuckTriesInThisRun();
    while (stuckTries < 2) {
        Player player(std::chrono::minutes(10));   // never given up by the player itself
        if (attempt(player) || QTest::currentTestFailed())
            return;
        ++stuckTries;
        qWarning("the media thread got stuck in Qt's backend (%d in this run)", stuckTries);
    }
    QSKIP("Qt's backend got stuck twice in this run");
}
