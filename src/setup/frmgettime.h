#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

// The timer dialog: asks for the quiz's time limit when the quiz lets the user set it. OK leaves
// the typed text in State().WorkText; closing it any other way leaves WorkText as it was.
class frmGetTime : public QWidget
{
public:
    frmGetTime();

    // Sets the title and the labels and centres the dialog.
    void Form_Load();
    void cmdOK_Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Picture1;
    QLineEdit *txtEnterTime;
    QPushButton *cmdOK;
};
