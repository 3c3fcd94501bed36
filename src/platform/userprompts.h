#pragma once

#include "platform/installedservice.h"

#include <QString>

class QWidget;

// Message boxes and the file chooser, so tests can answer them.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;
    // A message with an OK button, no title of its own and no icon.
    virtual void tell(QWidget *parent, const QString &text) = 0;
    // The same with OK and Cancel; true on OK.
    virtual bool confirm(QWidget *parent, const QString &text) = 0;
    // An open-file dialog for an existing file; the chosen path, or empty when cancelled. A name
    // typed without an extension gets `defaultSuffix`, when one is given.
    virtual QString chooseFile(QWidget *parent, const QString &title, const QString &folder,
                               const QString &filter, const QString &defaultSuffix = QString()) = 0;
};

class QtUserPrompts : public UserPrompts
{
public:
    void tell(QWidget *parent, const QString &text) override;
    bool confirm(QWidget *parent, const QString &text) override;
    QString chooseFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                       const QString &defaultSuffix) override;
};

inline UserPrompts &Prompter()
{
    return InstalledService<UserPrompts, QtUserPrompts>();
}
