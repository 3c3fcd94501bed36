#include "setup/setupwindows.h"

#include "app/twips.h"
#include "app/windowplacement.h"

#include <QApplication>
#include <QEventLoop>
#include <QFontDatabase>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace {

// A bitmap font serves only near the sizes it has; otherwise a scalable sans takes its place, so a
// caption keeps its designed size.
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
    return font;
}

void SetColours(QWidget *widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, text);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
        palette.setColor(role, background);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void MakeFixedWindow(QWidget *window, double innerWidthTwips, double innerHeightTwips)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(TwipsToPixelsX(innerWidthTwips), TwipsToPixelsY(innerHeightTwips));
}

void CentreOnScreen(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QSize size = window->frameGeometry().size();
    window->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

void PlaceAtTwips(QWidget *window, qint32 leftTwips, qint32 topTwips)
{
    const QPoint wanted(TwipsToPixelsX(leftTwips), TwipsToPixelsY(topTwips));
    window->move(PullOntoScreen(wanted, window->frameGeometry().size()));
}

void ShowModally(QWidget *window)
{
    QPointer<QWidget> guard(window);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (guard)
        loop.exec();
}
