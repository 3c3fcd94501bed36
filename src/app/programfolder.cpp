/*
 * Gives the executable's folder, registers any listed font files found in a folder, and builds the
 * title text from a fixed version.
 */
#include "app/programfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

void RegisterBundledFonts(const QString &folder)
{
    static const char *const files[] = {"tahoma.ttf", "tahomabd.ttf", "ms_sans_serif.ttf", "webdings.ttf"};
    for (const char *file : files) {
        const QString path = folder + QLatin1Char('/') + QLatin1String(file);
        // An absent file is passed over; a failed registration is ignored.
        if (QFile::exists(path))
            QFontDatabase::addApplicationFont(path);
    }
}

QString ProgramVersion()
{
    return QStringLiteral("3.00");
}

QString ProgramTitle()
{
    return QStringLiteral(" ORVA - Quillendar v") + ProgramVersion();
}

QString ProgramTitleWithQuiz(const QString &quizName)
{
    return ProgramTitle() + QStringLiteral(" - ") + quizName + QLatin1Char('.');
}
