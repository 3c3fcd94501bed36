/*
 * Reads the quiz download page's address, fixed when the program is built, and gives its host name
 * or opens it through the desktop shell.
 */
#include "platform/quizdownload.h"

#include "platform/desktopshell.h"

#include <QUrl>

QString QuizDownloadAddress()
{
    return QStringLiteral(ORVA_QUIZ_DOWNLOAD_ADDRESS);
}

QString QuizDownloadHost()
{
    return QUrl(QuizDownloadAddress()).host();
}

void OpenQuizDownloadPage()
{
    CurrentDesktopShell().openWebAddress(QUrl(QuizDownloadAddress()));
}
