/*
 * Runs Qt's font dialog seeded from a FontChoice, and copies the confirmed font back field by
 * field.
 */
#include "platform/fontchooser.h"

#include <QFontDialog>

bool QtFontChooser::choose(QWidget *parent, FontChoice &current)
{
    QFont start(current.name);
    // A size of zero or less keeps QFont's default point size instead of setting that size.
    if (current.size > 0)
        start.setPointSizeF(current.size);
    start.setBold(current.bold);
    start.setItalic(current.italic);
    start.setUnderline(current.underline);
    start.setStrikeOut(current.strikeout);

    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, start, parent);
    if (!ok)
        return false;
    current.name = chosen.family();
    current.size = chosen.pointSizeF();
    current.bold = chosen.bold();
    current.italic = chosen.italic();
    current.underline = chosen.underline();
    current.strikeout = chosen.strikeOut();
    return true;
}
