#include "platform/userprompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QWidget>

namespace {

int ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons)
{
    // A blank title: the message box shows no title and no icon of its own.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" "), text, buttons, parent);
    const int answer = box.exec();
    // The keyboard goes back to the window the message stood over: without a window manager
    // nothing else gives it back.
    if (parent && parent->window()->isVisible())
        parent->window()->activateWindow();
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

QString QtUserPrompts::chooseFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}
