#pragma once

#include "app/quizstate.h"
#include "quizfile/quizreader.h"

#include <QStringList>

#include <functional>
#include <optional>

// Stands in for the windows that reading opens: records each moment and answers the timer
// dialog with a scripted text (or closes it without OK).
class ScriptedReadingHost : public ReadingHost
{
public:
    std::optional<QString> typedTime;              // std::nullopt: the dialog is closed without OK
    std::function<void()> whileInformationShows;   // runs while the information window is open
    QStringList moments;                           // "hide", "timer", "information", "corrupt"

    void hideChapterDialog() override { moments.append(QStringLiteral("hide")); }
    void showQuizInformation() override
    {
        moments.append(QStringLiteral("information"));
        if (whileInformationShows)
            whileInformationShows();
    }
    void showTimerDialog() override
    {
        moments.append(QStringLiteral("timer"));
        if (typedTime)
            State().WorkText = *typedTime;
    }
    void reportCorruptFile() override { moments.append(QStringLiteral("corrupt")); }
};
