#pragma once

#include "quizfile/quizreader.h"
#include "setup/chapterchoice.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The chapter and count dialog, where a quiz begins: it reads the chosen quiz file, offers its
// chapters and a question count, and "Quiz Me!" draws the quiz and hands over to the main window.
// Closing it by the user ends the program. It is the reader's host for the windows that open
// while the file is read.
class frmChapters : public QWidget, public ReadingHost
{
public:
    frmChapters();

    // The start: captions, placement, showing, then the reading of the quiz file. A missing or
    // corrupt file leads to the open-file dialog; cancelling it ends the program.
    void Form_Load();
    // Sets up the chapter choice once the file has been read.
    void ShowChapterChoice();

    void chkChap_Click(int index);
    void optSelectAll_Click();
    void optUnselect_Click();
    void ShowAvailableCount();
    void txtInput_KeyPress();
    void cmdQuizMe_Click();
    void StartQuiz();

    // ReadingHost: the windows that open in the middle of reading.
    void hideChapterDialog() override;
    void showQuizInformation() override;
    void showTimerDialog() override;
    void reportCorruptFile() override;

protected:
    void closeEvent(QCloseEvent *event) override;   // Form_QueryUnload
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCaptions();
    void placeFromRecord();
    // The two options: every box checked or cleared at once, then the count shown.
    void checkEveryChapter(bool checked);
    void readChosenQuiz();
    ChapterBoxes checkedBoxes() const;

    QGroupBox *fraFrame;
    QLabel *picOrva;
    std::array<QCheckBox *, ChapterBoxCount> chkChap;
    QRadioButton *optSelectAll;
    QRadioButton *optUnselect;
    QLabel *lblAvailable;
    QLabel *lblAskHowMany;
    QLineEdit *txtInput;
    QPushButton *cmdQuizMe;

    int AvailableCount = 0;              // questions the checked chapters hold
    bool SuppressChapterClick = false;   // the options are changing the boxes
    bool CountTyped = false;             // typed into txtInput since the program put a number there
    // The quiz has started and the dialog is on its way out: a second "Quiz Me!" (one that
    // reaches the button while the first is still at work) starts nothing.
    bool QuizStarted = false;
};

// Loads a fresh chapter dialog (what Windows().loadChapterDialog does in the program).
void LoadChapterDialog();

// What the user is told about a file too large to be a quiz, naming the file and its size.
QString TooLargeFileMessage(const QString &path, qint64 size);
