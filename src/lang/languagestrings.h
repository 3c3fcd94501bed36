#pragma once

#include <QString>
#include <QStringList>

// The translated interface texts of the quiz flow, all in one language at a time.
struct LanguageStrings
{
    QString CurrentLanguage = QStringLiteral("Eng");

    // Main window menus.
    QString LngFileMenu, LngReopenQuiz, LngExit, LngHelpMenu, LngHelpContents, LngAbout;
    // Chapter and count dialog.
    QString LngQuizMe, LngHowMany, LngSelectAll, LngUnselectAll, LngChooseChapters, LngChooseAmount,
        LngAvailFromChapters, LngAvailFromQuiz;
    // Quiz information window.
    QString LngLetsGo, LngQuizTitle, LngAuthor, LngCompiledBy, LngAnonymous, LngModified, LngMinVersion,
        LngNote, LngTimer, LngNoTimer;
    // Timer dialog.
    QString LngSetTheTimer, LngQuizAllows, LngUserSetsTimer, LngEnterMinSec;
    // Main window.
    QString LngSubmitAnswer, LngNextQuestion, LngViewSummary, LngFlashCardMode, LngFlashHint, LngCheckHelp,
        LngQ, LngOutOf, LngYourScore, LngTimeExpired, LngMonoFontMsg;
    // Skin file dialog.
    QString LngFiles, LngOpen;
    // Score summary.
    QString LngRetakeEntireMsg;
};

// The language codes in the order of the Languages menu.
const QStringList &LanguageCodes();

// The code a stored "Language" value stands for: one of the five other codes exactly, else "Eng".
QString NormalizeLanguage(const QString &storedValue);

// Fills `strings` with every text of `languageCode` (a code of LanguageCodes()).
void FillLanguageStrings(LanguageStrings &strings, const QString &languageCode);

// Reads the "Language" setting and fills the program's table.
void LoadLanguageStrings();

// The program's one table.
LanguageStrings &Language();

// The names of the translated texts with their member, for code that walks them all.
struct LanguageTextEntry
{
    const char *name;
    QString LanguageStrings::*member;
};
const std::vector<LanguageTextEntry> &LanguageTextEntries();
