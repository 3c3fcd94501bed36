#pragma once

#include <functional>

class QObject;

// The signals by which a desktop session or a terminal asks the program to end: SIGTERM, SIGINT
// and SIGHUP. Each calls `end` from the event loop of `context`'s thread, so the program ends as
// it does by itself, its destructors run. Installed once, while `context` lives.
void EndOnSignals(QObject *context, std::function<void()> end);
// Catches those signals from now on, before there is an event loop to end: one that comes while
// the program starts ends it as soon as EndOnSignals is in place. False when they cannot be caught.
bool CatchEndSignals();
