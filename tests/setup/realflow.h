#pragma once

#include "platform/feedbacksounds.h"
#include "platform/installedservice.h"
#include "platform/picturewindows.h"
#include "quiz/frmquiz.h"
#include "setup/frmchapters.h"
#include "setup/recentfiles.h"
#include "setuptesthelpers.h"

#include <QApplication>
#include <QWidget>

// The one shown window of a kind, or none.
template <class Window>
Window *Shown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = dynamic_cast<Window *>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

// The program's own chapter dialog and main window, without sounds and picture windows, on the
// quiz tests/data/setup/chapters.oqt; returns the quiz's path. After the bench's reset.
inline QString UseRealQuizWindows()
{
    InstallService<FeedbackSoundService>(nullptr);
    InstallService<PictureWindowService>(nullptr);
    Windows().loadChapterDialog = LoadChapterDialog;
    Windows().loadMainWindow = [] { LoadMainWindow(); };
    QuizWindowHooks().updateRecentFiles = UpdateRecentFiles;
    const QString quiz = qEnvironmentVariable("ORVA_TEST_DATA") + "/setup/chapters.oqt";
    State().Location.QuizFilePath = quiz;
    State().Location.deriveFromPath();
    return quiz;
}
