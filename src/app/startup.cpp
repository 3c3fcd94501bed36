#include "app/startup.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "platform/userprompts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QStringList>

#include <algorithm>

ProgramWindows &Windows()
{
    static ProgramWindows windows;
    return windows;
}

void Main()
{
    RemoveLeftSkinPictureFolders();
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

// Takes `count` arguments from `at` out of argc and argv.
void TakeOut(int &argc, char **argv, int at, int count)
{
    count = std::min(count, argc - at);
    for (int from = at + count; from <= argc; ++from)   // argv[argc] is the null pointer
        argv[from - count] = argv[from];
    argc -= count;
}

} // namespace

QString TakeQuizPath(int &argc, char **argv)
{
    for (int at = 1; at < argc; ++at) {
        const QString argument = QFile::decodeName(argv[at]);
        if (argument == QLatin1String("--")) {
            const QString path = at + 1 < argc ? QFile::decodeName(argv[at + 1]) : QString();
            TakeOut(argc, argv, at, 2);
            return path;
        }
        if (TakesValue(argument) && at + 1 < argc) {
            ++at;   // the option's value, left to Qt with it
            continue;
        }
        const QFileInfo file(argument);
        if (file.exists() && !file.isDir()) {
            TakeOut(argc, argv, at, 1);
            return argument;
        }
    }
    return {};
}

std::optional<QString> TakeStyleSheetOption(int &argc, char **argv)
{
    std::optional<QString> path;
    const QLatin1String option("-stylesheet");
    int at = 1;
    while (at < argc) {
        QString argument = QFile::decodeName(argv[at]);
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == option && at + 1 < argc) {
            path = QFile::decodeName(argv[at + 1]);
            TakeOut(argc, argv, at, 2);
        } else if (argument.startsWith(option + QLatin1Char('='))) {
            path = argument.sliced(option.size() + 1);
            TakeOut(argc, argv, at, 1);
        } else {
            ++at;
        }
    }
    return path;
}

QByteArray PlatformForSession(const QStringList &arguments, const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    // Qt's own reading: of the options it takes before the platform is made, those with a value
    // take the next argument whatever it is; anything else is passed over on its own.
    static const QStringList platformOptions{QStringLiteral("-platformpluginpath"), QStringLiteral("-platform"),
                                             QStringLiteral("-platformtheme"), QStringLiteral("-qwindowgeometry"),
                                             QStringLiteral("-qwindowtitle"), QStringLiteral("-qwindowicon")};
    for (qsizetype at = 0; at < arguments.size(); ++at) {
        QString option = arguments.at(at);
        if (option.startsWith(QLatin1String("--")))
            option.remove(0, 1);
        if (!platformOptions.contains(option) || at + 1 >= arguments.size())
            continue;
        if (option == QLatin1String("-platform"))
            return {};
        ++at;
    }
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
                         || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    if (wayland && !environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return QByteArrayLiteral("xcb");
    return {};
}

QString UseStyleSheetOption(const QString &path)
{
    // One sheet for the program: a second option given replaces the first, pictures and all.
    static QPointer<LiveStyleSheet> used;
    delete used;
    auto *sheet = new LiveStyleSheet(qApp);
    const SheetRefusal refusal = sheet->load(path);
    if (refusal != SheetRefusal::None) {
        delete sheet;
        return QStringLiteral("ORVA does not use the style sheet %1: %2.").arg(path, SheetRefusalReason(refusal));
    }
    used = sheet;
    qApp->setStyleSheet(sheet->sheet());
    QObject::connect(sheet, &LiveStyleSheet::changed, qApp, [sheet] { qApp->setStyleSheet(sheet->sheet()); });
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
