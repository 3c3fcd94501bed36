#include "app/formstyle.h"

#include <QAbstractScrollArea>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// A bitmap font serves only near the sizes it has.
bool hasNearSize(const QString &family, double pointSize)
{
    if (!QFontDatabase::families().contains(family) || QFontDatabase::isScalable(family))
        return true;
    const double dpi = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96.0;
    const double wantedPixels = pointSize * dpi / 72.0;
    const QList<int> sizes = QFontDatabase::pointSizes(family);
    return std::any_of(sizes.begin(), sizes.end(), [&](int size) {
        return std::abs(std::round(size * dpi / 72.0) - wantedPixels) <= 2.0;
    });
}

} // namespace

QFont DesignFont(const QString &family, double pointSize, bool bold, bool italic, bool underline)
{
    QFont font(hasNearSize(family, pointSize) ? family : QStringLiteral("Microsoft Sans Serif"));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    // Set, though empty, so that a style name a desktop gives the program's font is not inherited:
    // it would outrank the weight and slant above and pick the substitute's regular face.
    font.setStyleName(QString());
    return font;
}

void SetColours(QWidget *widget, const QColor &text, const QColor &background, ColourScope scope)
{
    QPalette palette = widget->palette();
    if (scope == ColourScope::TextArea) {
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::Base, background);
        widget->setPalette(palette);
        // Under a skin the viewport keeps the palette it was polished with, and it paints the
        // background: it takes the new colours too.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            area->viewport()->setPalette(palette);
        return;
    }
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
