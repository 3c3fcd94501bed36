#include "platform/userprompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace {

// The keyboard goes back to the window a prompt stood over: without a window manager nothing
// else gives it back.
void giveKeysBack(QWidget *parent)
{
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
}

int ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons)
{
    // A blank title: the message box shows no title and no icon of its own.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" "), text, buttons, parent);
    const int answer = box.exec();
    giveKeysBack(parent);
    return answer;
}

} // namespace

void QtUserPrompts::tell(QWidget *parent, const QString &text)
{
    ask(parent, text, QMessageBox::Ok);
}

bool QtUserPrompts::confirm(QWidget *parent, const QString &text)
{
    return ask(parent, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

QString QtUserPrompts::chooseFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter,
                                  const QString &defaultSuffix)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(defaultSuffix);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    giveKeysBack(parent);
    return chosen ? dialog.selectedFiles().value(0) : QString();
}
