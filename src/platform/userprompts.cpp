#include "platform/userprompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

int ask(QWidget *parent, const QString &text, QMessageBox::StandardButtons buttons)
{
    // A blank title: the message box shows no title and no icon of its own.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral(" "), text, buttons, parent);
    return box.exec();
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
