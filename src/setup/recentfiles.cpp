#include "setup/recentfiles.h"

#include "app/quizstate.h"
#include "platform/settingsstore.h"

void UpdateRecentFiles()
{
    // The store puts the path at the head of the list the file holds when it saves, so that the
    // quizzes another ORVA opened meanwhile stay on it.
    PutOrvaSettingAtListHead(QStringLiteral("PreviousFiles"), State().Location.QuizFilePath, 4);
}
