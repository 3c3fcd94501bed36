#include "app/startup.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

QString TakeQuizPath(int &argc, char **argv)
{
    const auto takeOut = [&](int at, int count) {
        count = std::min(count, argc - at);
        for (int from = at + count; from <= argc; ++from)   // argv[argc] is the null pointer
            argv[from - count] = argv[from];
        argc -= count;
    };
    for (int at = 1; at < argc; ++at) {
        const QString argument = QFile::decodeName(argv[at]);
        if (argument == QLatin1String("--")) {
            const QString path = at + 1 < argc ? QFile::decodeName(argv[at + 1]) : QString();
            takeOut(at, 2);
            return path;
        }
        const QFileInfo file(argument);
        if (file.exists() && !file.isDir()) {
            takeOut(at, 1);
            return argument;
        }
    }
    return {};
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
