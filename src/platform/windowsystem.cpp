/*
 * Decides from Qt's platform plugin name whether window positions are reported; only Wayland's
 * plugins say no.
 */
#include "platform/windowsystem.h"

#include <QGuiApplication>

bool PlatformReportsWindowPositions(QStringView platformName)
{
    // Matched by prefix, so "wayland-egl" and any other "wayland…" name report no positions, and
    // every other name, empty included, reports them.
    return !platformName.startsWith(u"wayland");
}

bool QtWindowSystem::reportsWindowPositions() const
{
    return PlatformReportsWindowPositions(QGuiApplication::platformName());
}
