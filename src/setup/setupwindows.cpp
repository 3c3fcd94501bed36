/*
 * Helpers shared by the set-up windows: fixed-size framing, placement from saved twips, and a
 * modal show that runs a local event loop until the window is destroyed.
 */
#include "setup/setupwindows.h"

#include "app/twips.h"
#include "app/windowplacement.h"

#include <QEventLoop>
#include <QPointer>
#include <QWidget>

void MakeFixedWindow(QWidget *window, double innerWidthTwips, double innerHeightTwips)
{
    // With CustomizeWindowHint, only the hints listed here appear, so there are no minimise or
    // maximise buttons.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
    window->setFixedSize(TwipsToPixelsX(innerWidthTwips), TwipsToPixelsY(innerHeightTwips));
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
    window->activateWindow();   // its keys must not wait for a window manager to pick it
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    // If the window is already gone at this point, its destroyed signal has passed and exec would
    // never return; the guard skips the loop in that case.
    if (guard)
        loop.exec();
}
