#pragma once

#include "platform/userprompts.h"

#include <QStringList>

#include <memory>

// Answers message boxes and the file chooser from a script and keeps what was asked.
class ScriptedPrompts : public UserPrompts
{
public:
    QStringList told;
    QList<QWidget *> toldOver;   // the window each message was shown over
    QStringList confirmations;
    bool confirmAnswer = true;
    QStringList chosenFiles;   // answers of the file chooser, in turn; "" once they run out
    int fileChoices = 0;
    // What the last file chooser was opened with.
    QString chooserTitle;
    QString chooserFolder;
    QString chooserFilter;
    QString chooserSuffix;

    void tell(QWidget *over, const QString &text) override
    {
        told << text;
        toldOver << over;
    }
    bool confirm(QWidget *, const QString &text) override
    {
        confirmations << text;
        return confirmAnswer;
    }
    QString chooseFile(QWidget *, const QString &title, const QString &folder, const QString &filter,
                       const QString &defaultSuffix) override
    {
        chooserSuffix = defaultSuffix;
        ++fileChoices;
        chooserTitle = title;
        chooserFolder = folder;
        chooserFilter = filter;
        return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
    }
};

// Installs a fresh ScriptedPrompts as the program's prompts and returns it.
inline ScriptedPrompts *InstallScriptedPrompts()
{
    auto prompts = std::make_unique<ScriptedPrompts>();
    ScriptedPrompts *installed = prompts.get();
    InstallService<UserPrompts>(std::move(prompts));
    return installed;
}
