#pragma once

#include <QApplication>
#include <QFont>
#include <QFontInfo>

// The program's font as some desktops hand it over: with a style name (KDE's themes give
// "Regular"). Here it is the name of the face the font matching picks for `family`, so a widget
// that inherits it would be drawn in that face whatever weight and slant it asks for.
class DesktopFontStyle
{
public:
    explicit DesktopFontStyle(const QString &family)
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setStyleName(QFontInfo(QFont(family)).styleName());
        QApplication::setFont(font);
    }
    ~DesktopFontStyle() { QApplication::setFont(m_saved); }
    DesktopFontStyle(const DesktopFontStyle &) = delete;
    DesktopFontStyle &operator=(const DesktopFontStyle &) = delete;

    // The face a widget shows for a font of these values when nothing is inherited.
    static QFontInfo plainFace(const QString &family, double points, bool bold, bool italic)
    {
        QFont font(family);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        return QFontInfo(font);
    }

private:
    QFont m_saved;
};
