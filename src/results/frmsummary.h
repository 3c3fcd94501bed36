#pragma once

#include "app/windowplacement.h"

#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QLabel;
class QTextEdit;
class frmQuiz;

// A command button whose caption wraps onto more lines when the button is too narrow for it.
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The score summary: the score chapter by chapter, the overall score, and the way back into
// the quiz to review it or take it again. It stands where the main window stood; it is made
// afresh each time, so its figures are always those of the quiz just taken.
class frmSummary : public QWidget
{
    Q_OBJECT

public:
    // `quizWindow`: the main window this summary stands in for and hands back to.
    explicit frmSummary(frmQuiz *quizWindow);

    QTextEdit *txtStats = nullptr;
    QLabel *lblScore = nullptr;
    WrappingButton *cmdReviewEntire = nullptr;
    WrappingButton *cmdReviewIncorrect = nullptr;
    WrappingButton *cmdRetakeEntire = nullptr;
    WrappingButton *cmdRetakeIncorrect = nullptr;
    WrappingButton *cmdNewQuiz = nullptr;

    // Takes the main window's place (maximised in front of it when it is maximised), shows
    // itself and fills in the figures.
    void Form_Load();
    void ArrangeControls();

    void cmdReviewEntire_Click();
    void cmdReviewIncorrect_Click();
    void cmdRetakeEntire_Click();
    void cmdRetakeIncorrect_Click();
    void cmdNewQuiz_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;   // Form_Resize
    void closeEvent(QCloseEvent *event) override;     // Form_QueryUnload

private:
    // Hands the screen back to the main window, which then acts on FormMode.
    void ReturnToQuizWindow();
    void handBack(const QString &formMode);
    void keepMinimumOuterSize();

    QPointer<frmQuiz> m_quizWindow;
    MinimumSizeKeeper m_minimumSize;
};

// The loaded main window, if any.
frmQuiz *LoadedQuizWindow();

// Loads the summary over the loaded main window; the program's opener of the summary. An open
// summary is brought to the front instead of opening a second one.
frmSummary *LoadSummary();
