#pragma once

#include <QList>
#include <QRect>
#include <QRegion>
#include <QRgb>

class QImage;

// The colour a shaped window leaves out: exactly magenta; a pixel one step off is kept.
constexpr QRgb TransparentColor = 0xFFFF00FF;

// The runs of non-transparent pixels, row by row from the top and left to right in each row:
// one rectangle one pixel high per run. A run never carries over into the next row.
QList<QRect> OpaqueRuns(const QImage &picture);

// The union of the runs: the window region that shows only the picture's shape. Empty when the
// picture has no pixel other than magenta; a window given an empty region keeps its rectangle.
QRegion MakeRegionFromPicture(const QImage &picture);
