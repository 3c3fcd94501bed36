#include "app/startup.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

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

namespace {

// Qt's options that take the next argument as their value: those of every Qt program, and those
// of its X11 platform ("-title" and "-icon" are read there only when X11 is the default platform,
// but a title is never the quiz either). Each may also be written with two dashes.
bool TakesValue(QString option)
{
    static const QStringList options{
        QStringLiteral("-style"), QStringLiteral("-stylesheet"), QStringLiteral("-platform"),
        QStringLiteral("-platformtheme"), QStringLiteral("-platformpluginpath"), QStringLiteral("-plugin"),
        QStringLiteral("-session"), QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowtitle"),
        QStringLiteral("-qwindowicon"), QStringLiteral("-display"), QStringLiteral("-geometry"),
        QStringLiteral("-title"), QStringLiteral("-icon"), QStringLiteral("-name"), QStringLiteral("-visual")};
    if (option.startsWith(QLatin1String("--")))
        option.remove(0, 1);
    return options.contains(option);
}

} // namespace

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
        if (TakesValue(argument) && at + 1 < argc) {
            ++at;   // the option's value, left to Qt with it
            continue;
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
