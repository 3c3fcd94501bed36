#pragma once

#include "app/windowplacement.h"
#include "platform/trayicon.h"
#include "quiz/quizlayout.h"

#include <QMainWindow>

#include <array>
#include <functional>
#include <memory>

class ChoiceBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRubberBand;
class QTextEdit;
class QTimer;

// Steps of the main window's start that belong to other parts of the program; main.cpp fills
// them in.
struct MainWindowHooks
{
    std::function<void()> updateRecentFiles;   // puts the open quiz first in the recent-files list
};
MainWindowHooks &QuizWindowHooks();

// The main window, in which a drawn quiz is taken. Its controls and menu items keep the names
// the rest of the program uses for them; other windows reach them directly.
class frmQuiz : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmQuiz(QWidget *parent = nullptr);
    ~frmQuiz() override;

    // --- Controls (the client area holds them at fixed places in twips). ---
    QWidget *client = nullptr;
    QTextEdit *txtQuestion = nullptr;
    QTextEdit *txtHelpComment = nullptr;
    QTextEdit *txtFlash = nullptr;
    std::array<ChoiceBox *, 8> chk{};
    std::array<QLabel *, 8> picYes{};
    QLabel *picShouldBeChecked = nullptr;
    QLabel *picShouldBeUnchecked = nullptr;
    QLineEdit *txtBlank = nullptr;
    QLineEdit *txtBlankBack = nullptr;
    std::array<QLineEdit *, 5> txtBlankAns{};
    std::array<QTextEdit *, 9> txtDrag{};    // 1..8
    std::array<QTextEdit *, 17> txtDrop{};   // 1..16: 1..8 the left column, 9..16 the right
    std::array<QTextEdit *, 2> txtEssay{};   // 0 the user's answer, 1 the model answer
    QPushButton *cmdSubmit = nullptr;
    QPushButton *cmdPic = nullptr;
    QPushButton *cmdHelp = nullptr;
    QPushButton *cmdBack = nullptr;
    QPushButton *cmdOneBack = nullptr;
    QPushButton *cmdOneUp = nullptr;
    QPushButton *cmdUp = nullptr;
    QTextEdit *txtTally = nullptr;
    QLineEdit *txtTimr = nullptr;
    QTimer *Timer1 = nullptr;

    // --- Menus. ---
    QMenu *mnuFile = nullptr;
    QAction *mnuFileOpen = nullptr;
    std::array<QAction *, 3> mnuFilePrint{};
    QAction *mnuSendSystemTray = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuOptions = nullptr;
    QAction *mnuOptionsSplash = nullptr;
    QAction *mnuOptionsMusic = nullptr;
    QAction *mnuOptionsTips = nullptr;
    QAction *mnuChangeSkin = nullptr;
    QAction *mnuTurnSkinsOff = nullptr;
    QAction *mnuOptionsSetFonts = nullptr;
    QAction *mnuOptionsAutoPic = nullptr;
    QAction *mnuOptionsAutoHelp = nullptr;
    QAction *mnuOptionsTurnOffExplain = nullptr;
    QAction *mnuOptionsRecycle = nullptr;
    QAction *lineRI = nullptr;
    QAction *mnuOptionsPicOnTop = nullptr;
    QAction *mnuOptionsSoundResponses = nullptr;
    QMenu *mnuLang = nullptr;
    std::array<QAction *, 6> mnuLanguages{};
    QMenu *mnuDownload = nullptr;
    QAction *mnuDownloadQuizzes = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuHelpAbout = nullptr;

    // --- The window's own state. ---
    int CurrentQuestion = 0;
    bool AnswerWrong = false;
    bool TypedAnswerQuestion = false;
    int PictureMarkerPos = 0;
    int HelpPictureMarkerPos = 0;
    std::unique_ptr<TrayIcon> tIcon;

    // The submit button's state: "0" submit, "1" next question, anything else view summary.
    QString SubmitTag() const;
    void SetSubmitTag(const QString &tag);

    // The start, run once after creation.
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    // The key handling, given a Windows key code (27 Esc, 65.. letters, 97.. numpad digits).
    void Form_KeyDown(int keyCode);

    // Question flow.
    void cmdSubmit_Click();
    void ShowNextQuestion();
    void ShowQuestion();
    bool IsCurrentQuestionOpen() const;
    int CountDragItems() const;

    // Scoring.
    void SubmitAnswer();
    void RecycleQuestion();
    void UpdateTally();

    // Multiple choice.
    void ShowMultipleChoice();
    void CheckMultipleChoice();

    // Language.
    void mnuLanguages_Click(int index);
    void ApplyLanguage();

    // The answer area's arrangers, for the question on display at the client area's size.
    int ArrangeChoices(qint32 bottom, qint32 top, qint32 halfW);
    void ArrangeHelpAndFlash(qint32 top, qint32 qW, qint32 bottom, qint32 halfW);
    void ArrangeBlank(qint32 top, qint32 halfW);
    void ArrangeDragDrop(qint32 bottom, qint32 top, qint32 halfW);
    void ArrangeEssay(qint32 bottom, qint32 top);
    // The tally box's size in twips for the current language (see TallyBoxSize).
    QSizeF TallyBoxTwips() const;
    // The layout measures of the client area as it is now.
    LayoutMeasures CurrentMeasures() const;

    // --- Handlers the other question kinds, navigation, countdown, pictures, help and summary
    // fill in; each lives in the file of its concern. ---
    void ShowFlashCard();
    void ShowBlank();
    void CheckBlank();
    void ShowDragDrop();
    void CheckDragDrop();
    void ShowEssay();
    void CheckEssay();
    void cmdBack_Click();
    void cmdOneBack_Click();
    void cmdOneUp_Click();
    void cmdUp_Click();
    void Timer1_Timer();
    void TimeExpired();
    void ClearAnswerArea();
    void FindQuestionPicture();
    void ShowHelpButton();
    void FindHelpPicture();
    // The check states of chk(0..7), indeterminate counted as ticked.
    std::array<bool, 8> TickedChoices() const;
    void cmdHelp_Click();
    void cmdPic_Click();
    void ShowSummary();

    // --- Typed and dragged answers, and the back steps (kind_*.cpp, navigation.cpp). ---
    // Enter (key code 13) works the submit button.
    void txtBlank_KeyDown(int keyCode);
    // A press on item box 1..8 with any button begins a drag while the question is open; the
    // release ends it. In between the item snaps onto every visible slot the pointer passes.
    void txtDrag_MouseDown(int index, const QPoint &pointerInClient);
    void txtDrag_MouseMove(int index, const QPoint &pointerInClient);
    void txtDrag_MouseUp(int index);
    void txtDrop_DragOver(int index);
    void RecordDragPlacement();
    // Copies the inputs on display into the answer state of the newest question.
    void SaveAnswerInputs();

    // --- Menu commands, one handler per item (menucommands.cpp). ---
    void mnuFileOpen_Click();
    void mnuFilePrint_Click(int index);
    void mnuSendSystemTray_Click();
    void mnuFileExit_Click();
    void mnuOptionsSplash_Click();
    void mnuOptionsMusic_Click();
    void mnuOptionsTips_Click();
    void mnuChangeSkin_Click();
    void mnuTurnSkinsOff_Click();
    void mnuOptionsSetFonts_Click();
    void mnuOptionsAutoPic_Click();
    void mnuOptionsAutoHelp_Click();
    void mnuOptionsTurnOffExplain_Click();
    void mnuOptionsRecycle_Click();
    void mnuOptionsPicOnTop_Click();
    void mnuOptionsSoundResponses_Click();
    void mnuDownloadQuizzes_Click();
    void mnuContents_Click();
    void mnuHelpAbout_Click();
    void tIcon_MouseUp(int button);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void connectMenuCommands();
    // Whether `key` is the shortcut of an enabled menu item.
    bool isMenuShortcut(const QKeyEvent &key) const;
    void connectBlankKeys();
    void connectDragItems();
    void setUpEssayBox();
    void RestoreWindowPlacement();
    // The design client area, 11880 x 7680 twips, below the menu bar.
    QSize designSize() const;
    // The outer size (frame included) stays at least 12000 x 8490 twips, as far as the frame is
    // known, but never asks for more than the design size.
    void keepMinimumOuterSize();
    // A quiz starts or starts again: the countdown runs when it has a limit; answering and
    // printing are open.
    void startAnswering();
    // Shows the window and asks for it to become the active one.
    void showActive();
    void LoadMenuOptions();
    void ApplySavedSkin();
    void ApplyUserFonts();
    void PlayFeedbackSound(const QString &kind);
    void ShowTimerBox();
    // When the control that had the focus (`hadFocus`) has just been turned off, the keys go to
    // the submit button, or while that is off to a step button still usable.
    void keepKeysOnAButton(const QWidget *hadFocus);
    void PresentQuestionText();
    void OfferAnotherQuizFile();

    bool m_started = false;   // the normal start ran, so closing saves the placement
    int m_draggedItem = 0;    // the item box being dragged, 0 when none
    QPoint m_dragGrip;        // where in the item the pointer took hold of it
    QRubberBand *m_dragOutline = nullptr;
    MinimumSizeKeeper m_minimumSize;
};

// Creates the main window and runs its start; the program's opener of the main window.
frmQuiz *LoadMainWindow();
