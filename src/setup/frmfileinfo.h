#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The quiz information window: the quiz header, the note and the time limit, shown modally while
// the quiz file is read. Its closing saves the shared placement and moves the chapter dialog to
// where it stood.
class frmFileInfo : public QWidget
{
public:
    // `chapterDialog`: the window that takes this one's place when it closes.
    explicit frmFileInfo(QWidget *chapterDialog = nullptr);

    // Places the window and fills it from the quiz header.
    void Form_Load();
    void cmdGoQuiz_Click();

protected:
    void closeEvent(QCloseEvent *event) override;   // Form_Unload
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPlainTextEdit *txtBack;
    QPlainTextEdit *txtFileInfo;
    QPlainTextEdit *txtNote;
    QLineEdit *txtTimrInfo;
    QLabel *Picture1;
    QPushButton *cmdGoQuiz;
    QPointer<QWidget> m_chapterDialog;
};
