#pragma once

#include <QList>
#include <QString>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QWidget;

// The one placement record in the settings ("Settings": "OposWS", "OposL", "OposT", "OposW",
// "OposH") through which each window of the flow opens where the last one stood. Measures are
// in twips, -1 when never saved. They are read as 32-bit numbers: a 16-bit read would overflow
// for a window on a wide or second screen.
struct WindowPlacement
{
    int windowState = -1;   // 0 normal, 1 minimised, 2 maximised
    qint32 left = -1;
    qint32 top = -1;
    qint32 width = -1;
    qint32 height = -1;
};

WindowPlacement ReadWindowPlacement();
// Writes "OposWS" from `window`, and the four measures when `withMeasures` is true; the left
// and top only where the platform reports window positions (not on Wayland).
void SaveWindowPlacement(const QWidget *window, bool withMeasures);

// The window state code of `window`: 0 normal, 1 minimised, 2 maximised.
int WindowStateCode(const QWidget *window);

// Where a window of `size` placed at `topLeft` (pixels) should go so that it lies on a screen:
// unchanged when it touches one of `screens`, else pulled onto the nearest.
QPoint PullOntoScreen(QPoint topLeft, QSize size, const QList<QRect> &screens);
// The same against the machine's screens (their available areas).
QPoint PullOntoScreen(QPoint topLeft, QSize size);

// Centres `window` on the primary screen by an outer size: its own frame, or that of the window
// whose place it takes.
void CentreOnScreen(QWidget *window);
void CentreOnScreen(QWidget *window, QSize outerSize);

// Runs `place` now, and again each time the window's frame turns out other than it was: the
// frame is known only once the window is on screen, and a window manager may add it a moment
// later. Stops once a frame has been placed by, or when the window hides.
void PlaceByOuterSize(QWidget *window, std::function<void()> place);
// Centred by the outer size, also when the frame is known only after showing.
void CentreByOuterSize(QWidget *window);

// The least inner size that keeps a window's outer size (frame included) at 12000 x 8490 twips
// as far as its frame is known, but never above `cap`: a frame thinner than the design's (or
// none, with no window manager) would otherwise push the window past its design size.
QSize LeastInnerSize(const QWidget *window, QSize cap);

// Sets a window that has been made smaller than its minimum size back to that size: only a
// window manager holds a window to its minimum, and there may be none, or one that ignores it.
// A window manager that insists on the smaller size is asked once, not over and over.
class MinimumSizeKeeper
{
public:
    // Called from the window's resize handling; a minimised, maximised or full-screen window is
    // left as it is.
    void keep(QWidget *window);

private:
    QSize m_setBackFrom;   // the too small size last set back, until a size that fits comes
};

// A window measure in twips as the settings hold it: plain decimal, never in exponent form.
QString TwipsSettingText(double twips);
