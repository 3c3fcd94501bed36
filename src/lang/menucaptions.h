#pragma once

#include "platform/quizdownload.h"   // QuizDownloadHost(), which ends the download caption

#include <QString>

// The main window's menu captions that the re-captioning step chooses per language itself
// (the others come from the language table). Widget-free, so tests read them directly.
enum class MainMenuItem {
    FilePrintTest,
    FilePrintAnswerKey,
    FilePrintBoth,
    SendSystemTray,
    OptionsMenu,
    OptionsSplash,
    OptionsMusic,
    ChangeSkin,
    TurnSkinsOff,
    OptionsSetFonts,
    OptionsAutoPic,
    OptionsAutoHelp,
    OptionsRecycle,
    OptionsPicOnTop,
    OptionsSoundResponses,
    LanguagesMenu,
    DownloadMenu,
    DownloadQuizzes,
};

// The caption of `item` in `languageCode` ("Eng", "Esp", "Por", "Fra", "Deu", "Nor"; anything
// else reads as English).
QString MainMenuCaption(MainMenuItem item, const QString &languageCode);

// The Languages menu's own item names, in the order of LanguageCodes(); they never change.
QString LanguageMenuItemCaption(int index);
