#pragma once

#include "platform/installedservice.h"

#include <QString>

class QUrl;

// What the desktop does for the program: open a web address in the user's browser and start
// another program. Neither waits for what it started.
class DesktopShell
{
public:
    virtual ~DesktopShell() = default;
    virtual void openWebAddress(const QUrl &address) = 0;
    // Starts the program at `path` (no arguments) in a window of its own; false when it cannot.
    virtual bool startProgram(const QString &path) = 0;
};

// Through the desktop's default browser and a detached process.
class QtDesktopShell : public DesktopShell
{
public:
    void openWebAddress(const QUrl &address) override;
    bool startProgram(const QString &path) override;
};

inline DesktopShell &CurrentDesktopShell()
{
    return InstalledService<DesktopShell, QtDesktopShell>();
}
