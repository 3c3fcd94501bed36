#include "quiz/frmquiz.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "lang/languagestrings.h"
#include "platform/feedbacksounds.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"
#include "quiz/choicebox.h"
#include "quiz/frmpicform.h"
#include "quiz/frmquiz_parts.h"
#include "quiz/questionflow.h"
#include "quiz/quizkeys.h"
#include "shell/skins.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

using namespace QuizWindowParts;

MainWindowHooks &QuizWindowHooks()
{
    static MainWindowHooks hooks;
    return hooks;
}

frmQuiz::frmQuiz(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmQuiz"));
    Lifetime::RegisterWindow(this);
    setWindowIcon(ProgramIcon());
    buildMenus();
    buildControls();
    connectMenuCommands();
    connectBlankKeys();
    connectDragItems();
    setUpEssayBox();
    resize(designSize());
    keepMinimumOuterSize();
}

frmQuiz::~frmQuiz() = default;

void frmQuiz::Form_Load()
{
    ProgramState &state = State();
    if (state.Progress.FormMode == QLatin1String("LoadSavedQuiz")) {
        OfferAnotherQuizFile();
        return;
    }
    m_started = true;
    ApplySavedSkin();
    ApplyLanguage();
    UpdateTally();
    RestoreWindowPlacement();
    const QString quizName = state.Location.QuizName;
    setWindowTitle(quizName.isEmpty() ? ProgramTitle() : ProgramTitleWithQuiz(quizName));

    ResetQuizProgress(state);

    tIcon = CreateTrayIcon();
    tIcon->setOwner(this);
    tIcon->setIcon(windowIcon());
    tIcon->setTooltip(QStringLiteral("Just hidin' out here."));
    tIcon->setVisible(false);
    tIcon->onMouseUp = [this](int button) { tIcon_MouseUp(button); };

    startAnswering();
    ApplyUserFonts();
    if (QuizWindowHooks().updateRecentFiles)
        QuizWindowHooks().updateRecentFiles();
    LoadMenuOptions();
    FeedbackSounds().countFeedbackSounds();

    if (state.Header.MonoFontSuggested && txtQuestion->font().family() != QLatin1String("Courier New")
        && Prompter().confirm(this, Language().LngMonoFontMsg)) {
        txtQuestion->setFont(DesignFont(QStringLiteral("Courier New"), 14, true));
    }

    const bool recycle = state.Header.RecycleIncorrect;
    mnuOptionsRecycle->setChecked(recycle);
    mnuOptionsRecycle->setVisible(recycle);
    lineRI->setVisible(recycle);

    ShowNextQuestion();
    if (!isVisible())
        showActive();
}

void frmQuiz::showActive()
{
    show();
    // Asked for, not left to the window manager (there may be none): the focus set on a
    // control only reaches it in the active window.
    activateWindow();
}

void frmQuiz::RestoreWindowPlacement()
{
    const WindowPlacement placement = ReadWindowPlacement();
    // Each placement runs again once the frame is known, with the minimum size that needs it.
    if (placement.windowState == 2) {
        setWindowState(Qt::WindowMaximized);
        PlaceByOuterSize(this, [this] { keepMinimumOuterSize(); });
        return;
    }
    const bool measured = placement.width > 0 && placement.height > 0;
    if (placement.windowState == -1 || (placement.windowState == 0 && !measured)) {
        // Never saved (or saved without its measures): centred on the screen.
        PlaceByOuterSize(this, [this] {
            keepMinimumOuterSize();
            CentreOnScreen(this);
        });
        return;
    }
    if (placement.windowState != 0) {
        // A minimised window keeps its design place and size.
        PlaceByOuterSize(this, [this] { keepMinimumOuterSize(); });
        return;
    }
    setWindowState(Qt::WindowNoState);
    const QSize outer(TwipsToPixelsX(placement.width), TwipsToPixelsY(placement.height));
    const QPoint topLeft(TwipsToPixelsX(placement.left), TwipsToPixelsY(placement.top));
    PlaceByOuterSize(this, [this, outer, topLeft] {
        keepMinimumOuterSize();
        // The record holds the outer size; Qt sizes the inside of the frame.
        resize(outer - (frameGeometry().size() - size()));
        // A position saved on a screen that has gone is pulled back onto one that is there.
        move(PullOntoScreen(topLeft, outer));
    });
}

void frmQuiz::LoadMenuOptions()
{
    struct Tick
    {
        const char *key;
        bool byDefault;
        QAction *item;
    };
    const Tick ticks[] = {
        {"Splash", true, mnuOptionsSplash},          {"Music", false, mnuOptionsMusic},
        {"Tips", true, mnuOptionsTips},              {"AutoHelp", true, mnuOptionsAutoHelp},
        {"AutoPic", true, mnuOptionsAutoPic},        {"PicOnTop", false, mnuOptionsPicOnTop},
        {"SoundResponses", true, mnuOptionsSoundResponses}, {"TurnOffExplain", false, mnuOptionsTurnOffExplain},
    };
    for (const Tick &tick : ticks)
        tick.item->setChecked(GetOrvaFlag(settingsSection, QLatin1String(tick.key), tick.byDefault));
}

void frmQuiz::ApplySavedSkin()
{
    ::ApplySavedSkin(this);
}

void frmQuiz::startAnswering()
{
    // A negative limit would never reach 0: such a quiz runs without a countdown.
    if (State().Header.TimeLimitSeconds > 0) {
        Timer1->start();
        ShowTimerBox();
    }
    cmdSubmit->setEnabled(true);
    txtQuestion->setEnabled(true);
    for (QAction *print : mnuFilePrint)
        print->setEnabled(true);
}

void frmQuiz::PlayFeedbackSound(const QString &kind)
{
    if (!mnuOptionsSoundResponses->isChecked())
        return;
    FeedbackSounds().playFeedbackSound(kind);
}

void frmQuiz::OfferAnotherQuizFile()
{
    QList<QWidget *> earlier;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible() && window->testAttribute(Qt::WA_DeleteOnClose))
            earlier.append(window);
    }
    // This window is never shown: the questions go over the chapter dialog, where the user looks.
    QWidget *owner = earlier.isEmpty() ? static_cast<QWidget *>(this) : earlier.first();
    // Saved quizzes have no reader: say so plainly and let the user pick a quiz file instead.
    Prompter().tell(owner, QStringLiteral("This is a saved quiz (.oqs). ORVA cannot open saved quizzes.\n\n"
                                         "Please choose a quiz file (.oqt)."));
    const QString path = ChooseQuizFile(owner);
    if (path.isEmpty()) {
        Lifetime::EndProgram();
        return;
    }
    ProgramState &state = State();
    state.Location.QuizFilePath = QFileInfo(path).absoluteFilePath();
    state.Location.deriveFromPath();
    state.LoadingSavedQuiz = false;
    state.Progress.FormMode = QStringLiteral("Quiz");
    // The new chapter dialog opens before the old windows go, so the program never runs out of
    // windows; they are out of sight already, since its reading may stop for messages.
    for (QWidget *window : std::as_const(earlier))
        window->hide();
    if (Windows().loadChapterDialog)
        Windows().loadChapterDialog();
    for (QWidget *window : std::as_const(earlier))
        Lifetime::UnloadWindow(window);
    Lifetime::UnloadWindow(this);
}

void frmQuiz::closeEvent(QCloseEvent *event)
{
    if (tIcon) {
        tIcon->setVisible(false);
        tIcon.reset();
    }
    if (m_started) {
        const bool normal = WindowStateCode(this) == 0;
        SaveWindowPlacement(this, normal);
    }
    if (!Lifetime::IsUnloadingByCode())
        Lifetime::EndProgram();
    event->accept();
}

void frmQuiz::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmQuiz::keyPressEvent(QKeyEvent *event)
{
    // A key sent to the window itself, with no control of the answer area in between.
    Form_KeyDown(WindowsKeyCode(event->key(), event->modifiers().testFlag(Qt::KeypadModifier)));
    QMainWindow::keyPressEvent(event);
}

bool frmQuiz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client && event->type() == QEvent::ChildAdded) {
        // Controls made later (the answer kinds add some) come under the key preview too.
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            child->installEventFilter(this);
    }
    if (event->type() == QEvent::ShortcutOverride && client && watched->isWidgetType() && watched->parent() == client
        && isMenuShortcut(*static_cast<QKeyEvent *>(event))) {
        // A menu's shortcut outranks a typing box's own use of the key: Ctrl+Z sends the window
        // to the tray rather than undoing the typing.
        return true;
    }
    if (event->type() == QEvent::KeyPress && client) {
        if (watched->isWidgetType() && watched->parent() == client) {
            // A control of this window is about to take a key: the window acts on it first.
            const auto *key = static_cast<QKeyEvent *>(event);
            Form_KeyDown(WindowsKeyCode(key->key(), key->modifiers().testFlag(Qt::KeypadModifier)));
            return false;
        }
        if (watched == client) {
            // A key the control left unused comes up here; the window has already seen it.
            event->accept();
            return true;
        }
    }
    if (watched == client && event->type() == QEvent::Resize)
        Form_Resize();
    return QMainWindow::eventFilter(watched, event);
}

bool frmQuiz::isMenuShortcut(const QKeyEvent &key) const
{
    const QKeySequence pressed(key.keyCombination());
    const QList<QAction *> actions = menuBar()->findChildren<QAction *>();
    return std::any_of(actions.begin(), actions.end(), [&pressed](const QAction *action) {
        return action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed;
    });
}

frmQuiz *LoadMainWindow()
{
    auto *window = new frmQuiz;
    InstallService<PictureWindowService>(std::make_unique<QuizPictureWindows>(window));
    window->Form_Load();
    return window;
}
