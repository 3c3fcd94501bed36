#include "shell/skins.h"

#include "app/programfolder.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QString skinKey = QStringLiteral("Skin");

bool isFile(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

void putOn(QWidget *window, const QString &path)
{
    Skins().loadSkin(path);
    Skins().applySkin(window);
}

} // namespace

QString SkinDialogTitle(const LanguageStrings &text)
{
    return text.LngOpen + QStringLiteral(" Skin");
}

QString SkinDialogFilter(const LanguageStrings &text)
{
    return QStringLiteral("Skin ") + text.LngFiles + QStringLiteral(" (*.skn)");
}

QString SkinDialogFolder(const QString &programFolder)
{
    const QString folder = QDir(programFolder).filePath(QStringLiteral("~Skins")) + QLatin1Char('/');
    return QDir(folder).entryList(QDir::Files).isEmpty() ? QString() : folder;
}

QString ChooseSkinFile(QWidget *owner)
{
    const LanguageStrings &text = Language();
    return Prompter().chooseFile(owner, SkinDialogTitle(text), SkinDialogFolder(ProgramFolder()), SkinDialogFilter(text));
}

void ChangeSkin(QWidget *window)
{
    const QString path = ChooseSkinFile(window);
    if (!isFile(path))
        return;
    SaveOrvaSetting(settingsSection, skinKey, path);
    putOn(window, path);
}

void ApplySavedSkin(QWidget *window)
{
    const QString path = GetOrvaSetting(settingsSection, skinKey, QStringLiteral("None"));
    // Only the exact marker means no skin: any other text, "none" too, is looked up as a file.
    if (path == QLatin1String("None") || !isFile(path))
        return;
    putOn(window, path);
}

void TurnSkinsOff()
{
    Skins().removeSkins();
}
