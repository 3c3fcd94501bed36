#include "shell/skins.h"

#include "app/programfolder.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString settingsSection = QStringLiteral("Settings");
const QString skinKey = QStringLiteral("Skin");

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
    return Prompter().chooseFile(owner, SkinDialogTitle(text), SkinDialogFolder(ProgramFolder()), SkinDialogFilter(text),
                                 SkinFileSuffix);
}

QString SkinTooLargeMessage(const QString &path, qint64 size)
{
    // In bytes: rounded to a tenth of a megabyte, a file just over the limit reads as the limit.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("This file is %1 bytes; a skin may have %2 at most:\n")
               .arg(english.toString(size), english.toString(MaxSkinFileBytes))
        + path;
}

QString SkinRefusedMessage(const QString &path, SheetRefusal refusal)
{
    switch (refusal) {
    case SheetRefusal::None:
    case SheetRefusal::NoRegularFile:
        return {};
    case SheetRefusal::TooLarge:
        return SkinTooLargeMessage(path, QFileInfo(path).size());
    default:
        return QStringLiteral("ORVA does not use the skin %1: %2.").arg(path, SheetRefusalReason(refusal));
    }
}

void ChangeSkin(QWidget *window)
{
    const QString path = ChooseSkinFile(window);
    // A file that is no skin leaves the window and the stored choice as they were, so the next
    // start looks like this one.
    const SheetRefusal refusal = Skins().loadSkin(path);
    const QString told = SkinRefusedMessage(path, refusal);
    if (!told.isEmpty())
        Prompter().tell(window, told);
    if (refusal != SheetRefusal::None)
        return;
    SaveOrvaSetting(settingsSection, skinKey, path);
    Skins().applySkin(window);
}

void ApplySavedSkin(QWidget *window)
{
    const QString path = GetOrvaSetting(settingsSection, skinKey, QStringLiteral("None"));
    // Only the exact marker means no skin: any other text, "none" too, is looked up as a file.
    if (path == QLatin1String("None"))
        return;
    // A stored file that is no skin (any more) is passed over as silently as one that has gone.
    if (Skins().loadSkin(path) == SheetRefusal::None)
        Skins().applySkin(window);
}

void TurnSkinsOff()
{
    Skins().removeSkins();
}
