#pragma once

#include <QString>

// The folder that holds ORVA's own files ("~Sounds", "~Skins", "Bumble.mid", "orvahelp.hlp"):
// the folder of the executable.
QString ProgramFolder();

// Makes the Windows fonts that the windows name available where a package ships them outside
// fontconfig's folders; a missing font falls back quietly.
void RegisterBundledFonts(const QString &folder = QStringLiteral("/usr/share/wine/fonts"));

// The program's version and title-bar text: " ORVA - Quillendar v3.00", followed by
// " - <quiz name>." once a quiz is open.
QString ProgramVersion();
QString ProgramTitle();
QString ProgramTitleWithQuiz(const QString &quizName);
