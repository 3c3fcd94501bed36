#pragma once

#include <QRect>

// Window measures are kept in twips (1440 per inch) and shown through the screen's logical DPI.
double TwipsPerPixelX();
double TwipsPerPixelY();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
double PixelsToTwipsX(int pixels);
double PixelsToTwipsY(int pixels);
// A rectangle given in twips (left, top, width, height), in pixels.
QRect TwipsRect(double left, double top, double width, double height);
