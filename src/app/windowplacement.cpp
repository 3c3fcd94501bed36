#include "app/windowplacement.h"

#include "app/numeric.h"
#include "app/twips.h"
#include "platform/settingsstore.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace {

const QString settingsSection = QStringLiteral("Settings");

qint32 readMeasure(const QString &key)
{
    const double value = GetOrvaNumber(settingsSection, key, -1);
    if (value <= std::numeric_limits<qint32>::min() || value >= std::numeric_limits<qint32>::max())
        return -1;
    return static_cast<qint32>(RoundHalfEven(value));
}

qint64 distanceSquared(const QRect &window, const QRect &screen)
{
    const qint64 dx = window.center().x() - std::clamp(window.center().x(), screen.left(), screen.right());
    const qint64 dy = window.center().y() - std::clamp(window.center().y(), screen.top(), screen.bottom());
    return dx * dx + dy * dy;
}

} // namespace

WindowPlacement ReadWindowPlacement()
{
    WindowPlacement placement;
    placement.windowState = readMeasure(QStringLiteral("OposWS"));
    placement.left = readMeasure(QStringLiteral("OposL"));
    placement.top = readMeasure(QStringLiteral("OposT"));
    placement.width = readMeasure(QStringLiteral("OposW"));
    placement.height = readMeasure(QStringLiteral("OposH"));
    return placement;
}

int WindowStateCode(const QWidget *window)
{
    if (window->isMinimized())
        return 1;
    if (window->isMaximized())
        return 2;
    return 0;
}

void SaveWindowPlacement(const QWidget *window, bool withMeasures)
{
    SaveOrvaSetting(settingsSection, QStringLiteral("OposWS"), QString::number(WindowStateCode(window)));
    if (!withMeasures)
        return;
    const QRect frame = window->frameGeometry();
    SaveOrvaSetting(settingsSection, QStringLiteral("OposL"), QString::number(PixelsToTwipsX(frame.x())));
    SaveOrvaSetting(settingsSection, QStringLiteral("OposT"), QString::number(PixelsToTwipsY(frame.y())));
    SaveOrvaSetting(settingsSection, QStringLiteral("OposW"), QString::number(PixelsToTwipsX(frame.width())));
    SaveOrvaSetting(settingsSection, QStringLiteral("OposH"), QString::number(PixelsToTwipsY(frame.height())));
}

QPoint PullOntoScreen(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    const QRect window(topLeft, size);
    if (screens.isEmpty())
        return topLeft;
    const QRect *nearest = &screens.first();
    for (const QRect &screen : screens) {
        if (screen.intersects(window))
            return topLeft;
        if (distanceSquared(window, screen) < distanceSquared(window, *nearest))
            nearest = &screen;
    }
    // Keep as much of the window on the nearest screen as fits, its top-left corner always.
    const int x = std::clamp(topLeft.x(), nearest->left(), std::max(nearest->left(), nearest->right() + 1 - size.width()));
    const int y = std::clamp(topLeft.y(), nearest->top(), std::max(nearest->top(), nearest->bottom() + 1 - size.height()));
    return {x, y};
}

QPoint PullOntoScreen(QPoint topLeft, QSize size)
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return PullOntoScreen(topLeft, size, screens);
}

void CentreOnScreen(QWidget *window)
{
    CentreOnScreen(window, window->frameGeometry().size());
}

void CentreOnScreen(QWidget *window, QSize outerSize)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - outerSize.width()) / 2,
                 area.y() + (area.height() - outerSize.height()) / 2);
}
