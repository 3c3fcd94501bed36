#pragma once

#include "platform/installedservice.h"

#include <QStringView>

// What the windowing system the program runs on tells it about its windows.
class WindowSystem
{
public:
    virtual ~WindowSystem() = default;
    // Whether the program learns where its windows stand. A Wayland client is told nothing: each
    // of its windows reads as standing at 0, 0, whatever its real place.
    virtual bool reportsWindowPositions() const = 0;
};

// Whether Qt's platform plugin of that name reports window positions: all but Wayland's
// ("wayland", "wayland-egl" and the like).
bool PlatformReportsWindowPositions(QStringView platformName);

// The platform Qt runs on.
class QtWindowSystem : public WindowSystem
{
public:
    bool reportsWindowPositions() const override;
};

inline WindowSystem &CurrentWindowSystem()
{
    return InstalledService<WindowSystem, QtWindowSystem>();
}
