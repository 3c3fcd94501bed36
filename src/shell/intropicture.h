#pragma once

#include <QImage>

// The intro screen's picture, 365 x 259 pixels, on magenta, the colour the window's shape
// leaves out. Its outline is drawn without smoothing, so no pink fringe stays around the shape.
QImage IntroPicture();
