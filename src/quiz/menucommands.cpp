#include "quiz/frmquiz.h"

#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "app/twips.h"
#include "platform/desktopshell.h"
#include "platform/quizdownload.h"
#include "platform/settingsstore.h"
#include "quiz/frmquiz_parts.h"
#include "shell/skins.h"

#include <QAction>
#include <QApplication>
#include <QUrl>

using namespace QuizWindowParts;

namespace {

QString trueFalse(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Qt has already flipped a checkable item's tick when its handler runs: the tick is the new
// state, saved as "-1" (on) or "0" (off).
void saveTick(const QAction *item, const char *key)
{
    SaveOrvaSetting(settingsSection, QLatin1String(key), item->isChecked() ? QStringLiteral("-1") : QStringLiteral("0"));
}

// Music and tips need the intro screen: turning one on turns the screen on; turning it off
// leaves the screen as it is.
void flipIntroPart(QAction *item, const char *key, bool byDefault, QAction *splash)
{
    const bool on = !GetOrvaFlag(settingsSection, QLatin1String(key), byDefault);
    SaveOrvaSetting(settingsSection, QLatin1String(key), trueFalse(on));
    item->setChecked(on);
    if (item->isChecked() && !splash->isChecked()) {
        SaveOrvaSetting(settingsSection, QStringLiteral("Splash"), QStringLiteral("-1"));
        splash->setChecked(true);
    }
}

} // namespace

// The main window's menu commands: one handler per item.

void frmQuiz::connectMenuCommands()
{
    const auto on = [this](QAction *action, void (frmQuiz::*handler)()) {
        connect(action, &QAction::triggered, this, handler);
    };
    on(mnuFileOpen, &frmQuiz::mnuFileOpen_Click);
    for (int i = 0; i < 3; ++i)
        connect(mnuFilePrint[i], &QAction::triggered, this, [this, i] { mnuFilePrint_Click(i); });
    on(mnuSendSystemTray, &frmQuiz::mnuSendSystemTray_Click);
    on(mnuFileExit, &frmQuiz::mnuFileExit_Click);
    on(mnuOptionsSplash, &frmQuiz::mnuOptionsSplash_Click);
    on(mnuOptionsMusic, &frmQuiz::mnuOptionsMusic_Click);
    on(mnuOptionsTips, &frmQuiz::mnuOptionsTips_Click);
    on(mnuChangeSkin, &frmQuiz::mnuChangeSkin_Click);
    on(mnuTurnSkinsOff, &frmQuiz::mnuTurnSkinsOff_Click);
    on(mnuOptionsSetFonts, &frmQuiz::mnuOptionsSetFonts_Click);
    on(mnuOptionsAutoPic, &frmQuiz::mnuOptionsAutoPic_Click);
    on(mnuOptionsAutoHelp, &frmQuiz::mnuOptionsAutoHelp_Click);
    on(mnuOptionsTurnOffExplain, &frmQuiz::mnuOptionsTurnOffExplain_Click);
    on(mnuOptionsRecycle, &frmQuiz::mnuOptionsRecycle_Click);
    on(mnuOptionsPicOnTop, &frmQuiz::mnuOptionsPicOnTop_Click);
    on(mnuOptionsSoundResponses, &frmQuiz::mnuOptionsSoundResponses_Click);
    on(mnuDownloadQuizzes, &frmQuiz::mnuDownloadQuizzes_Click);
    on(mnuContents, &frmQuiz::mnuContents_Click);
    on(mnuHelpAbout, &frmQuiz::mnuHelpAbout_Click);
}

// Back to the chapter dialog for the same quiz. The main window closes by code, so its close
// handling saves the placement and the program goes on.
void frmQuiz::mnuFileOpen_Click()
{
    QuizProgress &progress = State().Progress;
    progress.ReviewIncorrectMode = false;
    progress.FormMode = QStringLiteral("Quiz");
    Lifetime::UnloadWindow(this);
    if (Windows().loadChapterDialog)
        Windows().loadChapterDialog();
}

void frmQuiz::mnuFilePrint_Click(int index)
{
    State().PrintMode = index + 1;
    if (!Windows().loadPrintDialog)
        return;
    Windows().loadPrintDialog();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *dialog : windows) {
        if (dialog->objectName() == QLatin1String("frmPrintHeader") && dialog->isVisible()) {
            // Centred across the main window, a little below its top edge.
            dialog->move(x() + (width() - dialog->width()) / 2, y() + TwipsToPixelsY(600));
            return;
        }
    }
}

void frmQuiz::mnuSendSystemTray_Click()
{
    // Without a notification area the window could never be brought back: it stays.
    if (!tIcon || !tIcon->isAvailable())
        return;
    tIcon->setVisible(true);
    hide();
}

void frmQuiz::mnuFileExit_Click()
{
    Lifetime::EndProgram();
}

// The intro screen carries its music and tips with it. The new state comes from the stored
// value, not the tick, and every tick is set from it.
void frmQuiz::mnuOptionsSplash_Click()
{
    const bool on = !GetOrvaFlag(settingsSection, QStringLiteral("Splash"), true);
    for (const char *key : {"Splash", "Music", "Tips"})
        SaveOrvaSetting(settingsSection, QLatin1String(key), trueFalse(on));
    mnuOptionsSplash->setChecked(on);
    mnuOptionsMusic->setChecked(on);
    mnuOptionsTips->setChecked(on);
}

void frmQuiz::mnuOptionsMusic_Click()
{
    flipIntroPart(mnuOptionsMusic, "Music", false, mnuOptionsSplash);
}

void frmQuiz::mnuOptionsTips_Click()
{
    flipIntroPart(mnuOptionsTips, "Tips", true, mnuOptionsSplash);
}

void frmQuiz::mnuChangeSkin_Click()
{
    ChangeSkin(this);
}

void frmQuiz::mnuTurnSkinsOff_Click()
{
    TurnSkinsOff();
}

void frmQuiz::mnuOptionsSetFonts_Click()
{
    if (Windows().loadFontDialog)
        Windows().loadFontDialog();
    // Saved or cancelled, the window shows the stored fonts again.
    ApplyUserFonts();
}

void frmQuiz::mnuOptionsAutoPic_Click()
{
    saveTick(mnuOptionsAutoPic, "AutoPic");
}

void frmQuiz::mnuOptionsAutoHelp_Click()
{
    saveTick(mnuOptionsAutoHelp, "AutoHelp");
}

void frmQuiz::mnuOptionsTurnOffExplain_Click()
{
    saveTick(mnuOptionsTurnOffExplain, "TurnOffExplain");
}

// Only the tick changes, and Qt has flipped it already; nothing is saved.
void frmQuiz::mnuOptionsRecycle_Click() {}

void frmQuiz::mnuOptionsPicOnTop_Click()
{
    saveTick(mnuOptionsPicOnTop, "PicOnTop");
}

void frmQuiz::mnuOptionsSoundResponses_Click()
{
    saveTick(mnuOptionsSoundResponses, "SoundResponses");
}

void frmQuiz::mnuDownloadQuizzes_Click()
{
    OpenQuizDownloadPage();
}

// The help file beside the program, in whatever the desktop opens its type with; a missing file
// or no such program is the desktop's to report.
void frmQuiz::mnuContents_Click()
{
    CurrentDesktopShell().openWebAddress(QUrl::fromLocalFile(ProgramFolder() + QStringLiteral("/orvahelp.hlp")));
}

void frmQuiz::mnuHelpAbout_Click()
{
    if (Windows().loadAbout)
        Windows().loadAbout();
}

void frmQuiz::tIcon_MouseUp(int)
{
    // Back from the tray the window takes the keyboard too: there may be no window manager to give it.
    show();
    activateWindow();
    tIcon->setVisible(false);
}
