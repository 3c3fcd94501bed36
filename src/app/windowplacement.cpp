/*
 * Saves and restores the one placement record in the "Settings" section, turning frame measures
 * into twips on the way out and reading them back as rounded 32-bit twips. It also keeps windows
 * reachable and sized. PullOntoScreen moves a window that touches no screen onto the nearest one.
 * PlaceByOuterSize runs a placement now and hands it to a FramePlacer, which reruns it after Show,
 * Move or Resize until a frame has been placed. MinimumSizeKeeper restores a minimum size at most
 * once for each too-small size.
 */
#include "app/windowplacement.h"

#include "app/numeric.h"
#include "app/twips.h"
#include "platform/settingsstore.h"
#include "platform/windowsystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QScreen>
#include <QWidget>

#include <limits>

namespace {

const QString settingsSection = QStringLiteral("Settings");

qint32 readMeasure(const QString &key)
{
    // Values at or past either qint32 bound read as -1, like a measure never saved, so the cast
    // cannot overflow.
    const double value = GetOrvaNumber(settingsSection, key, -1);
    if (value <= std::numeric_limits<qint32>::min() || value >= std::numeric_limits<qint32>::max())
        return -1;
    return static_cast<qint32>(RoundHalfEven(value));
}

qint64 distanceSquared(const QRect &window, const QRect &screen)
{
    // Distance from the window's centre to the closest point of the screen, 0 when the centre is
    // inside: a centre at x 3000 against a screen spanning 0 to 1919 gives dx 1081; qint64 keeps
    // the squares from overflowing.
    const qint64 dx = window.center().x() - std::clamp(window.center().x(), screen.left(), screen.right());
    const qint64 dy = window.center().y() - std::clamp(window.center().y(), screen.top(), screen.bottom());
    return dx * dx + dy * dy;
}

// The size the frame adds around the inner window; 0 x 0 while the frame is unknown or absent.
QSize frameExtra(const QWidget *window)
{
    return window->frameGeometry().size() - window->size();
}

// Watches one window until its frame is known, placing it again whenever the frame changes.
class FramePlacer : public QObject
{
public:
    // Parented to the window, so it is deleted with it; it starts from the frame seen now, so the
    // placement already run is not repeated until the frame changes.
    FramePlacer(QWidget *window, std::function<void()> place)
        : QObject(window)
        , m_window(window)
        , m_place(std::move(place))
        , m_placedFor(frameExtra(window))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            // A window manager reports the frame within moments of showing, or never.
            QTimer::singleShot(2000, this, [this] { deleteLater(); });
            Q_FALLTHROUGH();
        case QEvent::Move:
        case QEvent::Resize:
            // Deferred by a zero timer so the frame is read after the event has been handled.
            QTimer::singleShot(0, this, [this] { placeIfFrameChanged(); });
            break;
        case QEvent::Hide:
            deleteLater();
            break;
        default:
            break;
        }
        // Events always go on to the window as well.
        return false;
    }

private:
    void placeIfFrameChanged()
    {
        const QSize extra = frameExtra(m_window);
        if (!m_window->isVisible() || extra == m_placedFor)
            return;
        // Recorded before calling m_place, so a Move caused by the placement itself finds nothing
        // changed and does not loop.
        m_placedFor = extra;
        m_place();
        // An empty frame, none yet or none at all, keeps the watcher waiting for a real one.
        if (!extra.isEmpty())
            deleteLater();
    }

    QWidget *m_window;
    std::function<void()> m_place;
    QSize m_placedFor;
};

} // namespace

WindowPlacement ReadWindowPlacement()
{
    WindowPlacement placement;
    // The state code goes through the same reading, so an out-of-range value also becomes -1.
    placement.windowState = readMeasure(QStringLiteral("OposWS"));
    placement.left = readMeasure(QStringLiteral("OposL"));
    placement.top = readMeasure(QStringLiteral("OposT"));
    placement.width = readMeasure(QStringLiteral("OposW"));
    placement.height = readMeasure(QStringLiteral("OposH"));
    return placement;
}

int WindowStateCode(const QWidget *window)
{
    // Minimised is checked first, so a minimised window that was maximised reports 1.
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
    // The frame, not the inner size, so the width and height saved here are outer sizes.
    const QRect frame = window->frameGeometry();
    // Where the platform keeps its windows' places to itself, the place saved last stays.
    if (CurrentWindowSystem().reportsWindowPositions()) {
        SaveOrvaSetting(settingsSection, QStringLiteral("OposL"), TwipsSettingText(PixelsToTwipsX(frame.x())));
        SaveOrvaSetting(settingsSection, QStringLiteral("OposT"), TwipsSettingText(PixelsToTwipsY(frame.y())));
    }
    SaveOrvaSetting(settingsSection, QStringLiteral("OposW"), TwipsSettingText(PixelsToTwipsX(frame.width())));
    SaveOrvaSetting(settingsSection, QStringLiteral("OposH"), TwipsSettingText(PixelsToTwipsY(frame.height())));
}

QPoint PullOntoScreen(QPoint topLeft, QSize size, const QList<QRect> &screens)
{
    const QRect window(topLeft, size);
    if (screens.isEmpty())
        return topLeft;
    const QRect *nearest = &screens.first();
    // Any screen touching the window returns at once; otherwise the closest by centre distance
    // wins, the earlier one on a tie.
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
    // Available areas leave out panels and taskbars; with no screens the corner stays where it is.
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
    // The whole screen, not its available area: an outer 800 x 600 on a 1920 x 1080 screen at the
    // origin moves to 560, 240; an outer size above the screen's gives a negative offset.
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - outerSize.width()) / 2,
                 area.y() + (area.height() - outerSize.height()) / 2);
}

void PlaceByOuterSize(QWidget *window, std::function<void()> place)
{
    // One watcher per window: a later placement replaces an earlier one.
    for (QObject *child : window->children()) {
        if (auto *earlier = dynamic_cast<FramePlacer *>(child))
            delete earlier;
    }
    // The placement runs before the watcher exists, and the watcher takes the frame seen
    // afterwards as already placed.
    place();
    new FramePlacer(window, std::move(place));
}

void CentreByOuterSize(QWidget *window)
{
    // The lambda lives in a child of the window, so it goes when the window does.
    PlaceByOuterSize(window, [window] { CentreOnScreen(window); });
}

QString TwipsSettingText(double twips)
{
    // Up to three decimals, trailing zeros dropped: 1234567 stays "1234567", 12.5 is "12.5".
    QString text = QString::number(twips, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // -0.0001 prints as "-0.000" and trims to "-0", which is written as "0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QSize LeastInnerSize(const QWidget *window, QSize cap)
{
    const QSize extra = frameExtra(window);
    // At 96 DPI the design outer size is 800 x 566 pixels; a known frame of 16 x 39 leaves 784 x
    // 527 inside, and no frame leaves 800 x 566, before the cap.
    const QSize least(std::max(0, TwipsToPixelsX(12000) - extra.width()), std::max(0, TwipsToPixelsY(8490) - extra.height()));
    return least.boundedTo(cap);
}

void MinimumSizeKeeper::keep(QWidget *window)
{
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    const QSize size = window->size();
    const QSize least = size.expandedTo(window->minimumSize());
    // A size that fits ends any set-back, so a later too-small size is corrected again.
    if (least == size) {
        m_setBackFrom = QSize();
        return;
    }
    // The window manager answered the last set-back with the same too-small size, so it is left:
    // with a minimum of 784 x 527, a resize to 600 x 527 is set back to 784 x 527, and a second
    // 600 x 527 stays.
    if (size == m_setBackFrom)
        return;
    m_setBackFrom = size;
    window->resize(least);
}
