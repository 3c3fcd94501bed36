#pragma once

#include <QIcon>
#include <QPixmap>

// The two wrap-indent pictures of the print dialog, `size` pixels: a numbered question and a
// lettered choice that wrap, continuing under their own text (`indented`) or at the left edge.
QPixmap WrapIndentPicture(bool indented, const QSize &size);
// The print dialog's own icon: a printer with a sheet.
QIcon PrintDialogIcon();
