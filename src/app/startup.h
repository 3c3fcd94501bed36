#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// How one window opens another without the libraries depending on each other: the program
// fills these in at start, tests put stand-ins there. Each opens ("loads") its window.
struct ProgramWindows
{
    std::function<void()> showIntro;           // the intro screen, which later opens the chapter dialog
    std::function<void()> loadChapterDialog;   // the chapter dialog, which reads QuizFilePath
    std::function<void()> loadMainWindow;      // the main window, which takes over the drawn quiz
    std::function<void()> loadSummary;         // the score summary
    std::function<void()> loadPrintDialog;     // the print dialog, for State().PrintMode
    std::function<void()> loadFontDialog;      // the user font dialog
    std::function<void()> loadAbout;           // the About box
};

ProgramWindows &Windows();

// The program's start: removes the skin picture folders of ORVAs that ended without doing so,
// fills the language table, then shows the intro screen when the
// "Splash" setting is on (the default) or loads the chapter dialog at once.
void Main();

// The quiz named on the command line, taken out of it before the toolkit reads its own options,
// which would take a file named like one of them ("-reverse", "-stylesheet=x.oqt"): the argument
// after "--", or else the first one that names an existing file other than a folder and is not
// the value of a toolkit option ("-stylesheet my.qss"). What is left in argc and argv is for the
// toolkit. Empty when no argument is taken.
QString TakeQuizPath(int &argc, char **argv);

// Qt's own option -stylesheet FILE (also -stylesheet=FILE, with one dash or two), taken out of
// argc and argv before the toolkit reads it: Qt would open the file, and every picture it names,
// on the windows' thread, whatever they are. The last one given, or nothing.
std::optional<QString> TakeStyleSheetOption(int &argc, char **argv);

// The platform Qt is to run the program on, chosen before Qt chooses: "xcb" in a Wayland session
// (WAYLAND_DISPLAY, or XDG_SESSION_TYPE "wayland") that has XWayland (DISPLAY), since the windows
// need their places, a shape and to stay on top, which Wayland gives no client. Empty, for Qt's
// own choice, elsewhere or where the user named one: QT_QPA_PLATFORM not empty, or -platform (or
// --platform) followed by a value among `arguments` (those after the program's name), as Qt
// reads them.
QByteArray PlatformForSession(const QStringList &arguments, const QProcessEnvironment &environment);

// Puts the style sheet in the file at `path` on the whole program, as the option does in Qt, when
// it serves as a skin would (LiveStyleSheet: its pictures join it as they are decoded). Otherwise
// the program keeps its look, and the result says why, for the user: empty when the sheet is used.
QString UseStyleSheetOption(const QString &path);

// The folder the open-file dialog starts in: that of the newest recent quiz, when it still exists.
QString QuizDialogStartFolder();
// The name filter of the open-file dialog.
QString QuizDialogFilter();
// The open-file dialog for a quiz, through the installed prompts; "" when the user cancels.
QString ChooseQuizFile(QWidget *parent);
