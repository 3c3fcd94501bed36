#pragma once

#include "platform/skinservice.h"

#include <QString>

class QWidget;
struct LanguageStrings;

// The main window's skin: a skin file chosen by the user, stored as "Skin" and applied again at
// every start of the main window. "None" (exactly) stands for no skin.

// The skin file dialog: its title and filter in the language of `text`, and its start: the
// "~Skins" folder of `programFolder` when it holds a file, else "" (the dialog's own choice).
QString SkinDialogTitle(const LanguageStrings &text);
QString SkinDialogFilter(const LanguageStrings &text);
QString SkinDialogFolder(const QString &programFolder);
// The extension the dialog adds to a typed name that has none.
inline constexpr QLatin1String SkinFileSuffix("skn");

// Shows the skin file dialog over `owner`; the chosen path, or "" when cancelled.
QString ChooseSkinFile(QWidget *owner);

// What the user is told about a file too large to be a skin, naming the file, its size in
// bytes and the limit.
QString SkinTooLargeMessage(const QString &path, qint64 size);

// What the user is told when the skin file chosen at `path` is refused: nothing for a cancelled
// dialog or a file that is not there, as for no choice at all.
QString SkinRefusedMessage(const QString &path, SheetRefusal refusal);

// Change Skin: a chosen file that serves as a skin is stored and put on `window` at once. A file
// that does not is refused with a message saying why (SkinRefusedMessage), changing nothing.
void ChangeSkin(QWidget *window);
// Puts the stored skin on `window`; a stored file that has gone, or is no skin, is passed over
// without a word.
void ApplySavedSkin(QWidget *window);
// Takes the skin off until the next start; the stored choice stays.
void TurnSkinsOff();
