#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's icon, drawn at 16, 32 and 48 pixels: a card with a question mark and a green tick
// in its corner. Every window shows it, and the tray icon too.
QIcon ProgramIcon();
// The same picture at any size: the About box's pictures and the installed icons.
QPixmap ProgramIconPixmap(int size);

// The white tick of the icon, in a square of `size` pixels at the painter's origin, drawn with a
// pen `width` wide; the main window's mark for a correct choice carries it too.
void DrawTick(QPainter &p, double size, double width);
