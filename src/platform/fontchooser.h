#pragma once

#include "platform/installedservice.h"

#include <QString>

class QWidget;

// A font as the font chooser holds it.
struct FontChoice
{
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

// The font chooser of the print and font dialogs. It remembers the last confirmed font: a cancel
// leaves that font in place and reports no error.
class FontChooserService
{
public:
    virtual ~FontChooserService() = default;
    // Shows the chooser starting from `current`; returns true and fills `current` when the
    // user confirms, false (leaving it alone) on cancel.
    virtual bool choose(QWidget *parent, FontChoice &current) = 0;
};

// Over QFontDialog.
class QtFontChooser : public FontChooserService
{
public:
    bool choose(QWidget *parent, FontChoice &current) override;
};

inline FontChooserService &FontChooser()
{
    return InstalledService<FontChooserService, QtFontChooser>();
}
