#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// The look of the windows' controls as their design gives it: fonts and colour pairs.

// A font by family and point size. A bitmap family without a size near the one asked for gives way
// to a scalable sans, so that a caption keeps its designed size.
QFont DesignFont(const QString &family, double pointSize, bool bold = false, bool italic = false,
                 bool underline = false);

// What a control's colour pair paints.
enum class ColourScope {
    // The whole control: its text, captions and what it holds, on its background, filled behind
    // it. Children that set no colours of their own take the same.
    Whole,
    // Only a text box's writing area; its frame and scroll bars keep the colours around it.
    TextArea,
};

// Foreground and background of a control or window.
void SetColours(QWidget *widget, const QColor &text, const QColor &background,
                ColourScope scope = ColourScope::Whole);
