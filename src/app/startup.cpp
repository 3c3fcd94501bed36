#include "app/startup.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"

#include <QDir>
#include <QFileInfo>

void Main(const StartupWindows &windows)
{
    LoadLanguageStrings();
    if (GetOrvaFlag(QStringLiteral("Settings"), QStringLiteral("Splash"), true)) {
        if (windows.showIntro)
            windows.showIntro();
    } else if (windows.loadChapters) {
        windows.loadChapters();
    }
}

QString QuizDialogStartFolder()
{
    const QString newest = GetOrvaSetting(QStringLiteral("PreviousFiles"), QStringLiteral("1"));
    if (newest.isEmpty())
        return QDir::homePath();
    const QString folder = QFileInfo(newest).absolutePath();
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString QuizDialogFilter()
{
    return QStringLiteral("ORVA quizzes (*.oqt *.oqs);;All files (*)");
}
