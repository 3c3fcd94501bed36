#include "quiz/frmquiz.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "platform/quizdownload.h"

#include <QAction>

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

void frmQuiz::mnuFileOpen_Click() {}

void frmQuiz::mnuFilePrint_Click(int) {}

void frmQuiz::mnuSendSystemTray_Click() {}

void frmQuiz::mnuFileExit_Click()
{
    Lifetime::EndProgram();
}

void frmQuiz::mnuOptionsSplash_Click() {}

void frmQuiz::mnuOptionsMusic_Click() {}

void frmQuiz::mnuOptionsTips_Click() {}

void frmQuiz::mnuChangeSkin_Click() {}

void frmQuiz::mnuTurnSkinsOff_Click() {}

void frmQuiz::mnuOptionsSetFonts_Click() {}

void frmQuiz::mnuOptionsAutoPic_Click() {}

void frmQuiz::mnuOptionsAutoHelp_Click() {}

void frmQuiz::mnuOptionsTurnOffExplain_Click() {}

void frmQuiz::mnuOptionsRecycle_Click() {}

void frmQuiz::mnuOptionsPicOnTop_Click() {}

void frmQuiz::mnuOptionsSoundResponses_Click() {}

void frmQuiz::mnuDownloadQuizzes_Click()
{
    OpenQuizDownloadPage();
}

void frmQuiz::mnuContents_Click() {}

void frmQuiz::mnuHelpAbout_Click()
{
    if (Windows().loadAbout)
        Windows().loadAbout();
}

void frmQuiz::tIcon_MouseUp(int) {}
