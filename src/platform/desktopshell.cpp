#include "platform/desktopshell.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

void QtDesktopShell::openWebAddress(const QUrl &address)
{
    // The desktop hands the address to the browser in a process of its own and returns at once.
    QDesktopServices::openUrl(address);
}

bool QtDesktopShell::startProgram(const QString &path)
{
    return QProcess::startDetached(path, {});
}
