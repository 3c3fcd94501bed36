#pragma once

#include <QPixmap>

// The program's own pictures, drawn rather than shipped.

// The program's picture in the chapter dialog, 179 x 181 pixels.
QPixmap OrvaPicture();
// The banner of the quiz information window, 488 x 118 pixels.
QPixmap BannerPicture();
// The clock of the timer dialog, 71 x 71 pixels.
QPixmap ClockPicture();
