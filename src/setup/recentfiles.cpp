#include "setup/recentfiles.h"

#include "app/quizstate.h"
#include "platform/settingsstore.h"

void UpdateRecentFiles()
{
    const QString section = QStringLiteral("PreviousFiles");
    const QString &path = State().Location.QuizFilePath;
    QStringList old;
    for (int key = 1; key <= 4; ++key)
        old << GetOrvaSetting(section, QString::number(key));

    SaveOrvaSetting(section, QStringLiteral("1"), path);
    int key = 1;
    for (const QString &entry : std::as_const(old)) {
        // Paths compare exactly: two spellings of one file are two entries.
        if (entry.isEmpty() || entry == path)
            continue;
        ++key;
        if (key <= 4)
            SaveOrvaSetting(section, QString::number(key), entry);
    }
    // Keys after the last one written keep what they held.
}
