#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The windows the start can open; the program fills them in, tests put stand-ins there.
struct StartupWindows
{
    std::function<void()> showIntro;      // the intro screen, which later opens the chapter dialog
    std::function<void()> loadChapters;   // the chapter dialog, which reads the quiz file
};

// The program's start: fills the language table, then shows the intro screen when the
// "Splash" setting is on (the default) or loads the chapter dialog at once.
void Main(const StartupWindows &windows);

// The folder the open-file dialog starts in: that of the newest recent quiz, when it still exists.
QString QuizDialogStartFolder();
// The name filter of the open-file dialog.
QString QuizDialogFilter();
