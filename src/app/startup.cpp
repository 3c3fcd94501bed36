#include "app/startup.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFileInfo>

ProgramWindows &Windows()
{
    static ProgramWindows windows;
    return windows;
}

void Main()
{
    LoadLanguageStrings();
    if (GetOrvaFlag(QStringLiteral("Settings"), QStringLiteral("Splash"), true)) {
        if (Windows().showIntro)
            Windows().showIntro();
    } else if (Windows().loadChapterDialog) {
        Windows().loadChapterDialog();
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

QString ChooseQuizFile(QWidget *parent)
{
    return Prompter().chooseFile(parent, QStringLiteral("Open a quiz"), QuizDialogStartFolder(), QuizDialogFilter());
}
