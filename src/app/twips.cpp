/*
 * Converts window measures between twips, 1440 to the inch, and pixels through the primary
 * screen's logical DPI, taking 96 when there is no screen or its DPI is not positive. Pixel
 * results go through RoundHalfEven, and a rectangle converts each of its four measures on its own.
 */
#include "app/twips.h"

#include "app/numeric.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

double logicalDpi(bool horizontal)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96.0;
    const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
    return dpi > 0 ? dpi : 96.0;
}

} // namespace

double TwipsPerPixelX()
{
    // At 96 DPI a pixel is 15 twips, so 12000 twips become 800 pixels.
    return 1440.0 / logicalDpi(true);
}

double TwipsPerPixelY()
{
    return 1440.0 / logicalDpi(false);
}

int TwipsToPixelsX(double twips)
{
    return static_cast<int>(RoundHalfEven(twips / TwipsPerPixelX()));
}

int TwipsToPixelsY(double twips)
{
    return static_cast<int>(RoundHalfEven(twips / TwipsPerPixelY()));
}

double PixelsToTwipsX(int pixels)
{
    return pixels * TwipsPerPixelX();
}

double PixelsToTwipsY(int pixels)
{
    return pixels * TwipsPerPixelY();
}

QRect TwipsRect(double left, double top, double width, double height)
{
    return QRect(TwipsToPixelsX(left), TwipsToPixelsY(top), TwipsToPixelsX(width), TwipsToPixelsY(height));
}
