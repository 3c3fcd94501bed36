#include "quiz/frmpicform.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/numeric.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "platform/settingsstore.h"
#include "platform/windowstacking.h"
#include "platform/windowsystem.h"
#include "quiz/frmquiz.h"
#include "quiz/questionpictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

namespace {

const QString settingsSection = QStringLiteral("Settings");

QPointer<PictureForm> &openQuestionWindow()
{
    static QPointer<PictureForm> window;
    return window;
}

QPointer<PictureForm> &openHelpWindow()
{
    static QPointer<PictureForm> window;
    return window;
}

QLabel *label(QWidget *parent, const QString &name, const QFont &font, double left, double top, double width,
              double height)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(font);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setGeometry(TwipsRect(left, top, width, height));
    l->hide();
    return l;
}

QSize designSize()
{
    return {TwipsToPixelsX(8910), TwipsToPixelsY(6030)};
}

// A path breaks after its separators, so a long one wraps instead of running out of the label.
QString wrappablePath(QString path)
{
    return path.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

int twipsX(int pixels)
{
    return int(RoundHalfEven(PixelsToTwipsX(pixels)));
}

int twipsY(int pixels)
{
    return int(RoundHalfEven(PixelsToTwipsY(pixels)));
}

// A whole number of twips from the settings, -1 when none was saved.
int savedPosition(const QString &key)
{
    const double value = GetOrvaNumber(settingsSection, key, -1);
    return value < -1e9 || value > 1e9 ? -1 : int(RoundHalfEven(value));
}

template <class Form>
void load(QPointer<PictureForm> &slot, frmQuiz *main, PictureOpening opening)
{
    if (slot && slot->isOpen())
        return;
    slot = new Form(main);
    slot->Form_Load(opening);
}

void unload(QPointer<PictureForm> &slot)
{
    if (slot)
        Lifetime::UnloadWindow(slot);
}

} // namespace

PictureForm::PictureForm(frmQuiz *mainWindow, const Kind &kind)
    : m_main(mainWindow)
    , m_mainObject(mainWindow)
    , m_kind(kind)
{
    Lifetime::RegisterWindow(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    // Qt names a window without a title after the program: a blank keeps the caption empty.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(designSize());

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(0, 0, 630, 615));
    Picture1->hide();
    Label1 = label(this, QStringLiteral("Label1"), DesignFont(QStringLiteral("Courier New"), 12, true), 435, 2158,
                   8055, 1080);
    Label2 = label(this, QStringLiteral("Label2"), DesignFont(QStringLiteral("MS Sans Serif"), 18, true), 428, 3512,
                   8055, 360);
}

void PictureForm::Form_Load(PictureOpening opening)
{
    SubmitWasEnabled = m_main && m_main->cmdSubmit->isEnabled();
    m_path = PictureState().*m_kind.path;
    const QString &path = m_path;
    // Decoded for the whole screen area, whatever frame the window gets: one decode serves both
    // windows.
    m_picture = OpenQuizPicture(State().Location.MediaFolder, path, screenArea().size());
    m_placedByMain = true;
    if (m_picture.size.isEmpty()) {
        showNotice(path);
    } else {
        Picture1->setAccessibleName(QFileInfo(path).fileName());
        Picture1->show();
        if (!m_picture.image.isFinished()) {
            // Decoded in the background: drawn once it is there.
            auto *decoding = new QFutureWatcher<QImage>(this);
            connect(decoding, &QFutureWatcherBase::finished, this, [this, decoding] {
                decoding->deleteLater();
                drawPicture();
            });
            decoding->setFuture(m_picture.image);
        }
        fitPicture();
        SavedLeft = savedPosition(m_kind.leftKey);
        SavedTop = savedPosition(m_kind.topKey);
        if (SavedLeft != -1) {
            m_placedByMain = false;
            move(PullOntoScreen(QPoint(TwipsToPixelsX(SavedLeft), TwipsToPixelsY(SavedTop)), size()));
        }
    }
    // Read only here: changing the option affects the next window that opens.
    setWindowFlag(Qt::WindowStaysOnTopHint, m_main && m_main->mnuOptionsPicOnTop->isChecked());
    m_openedByItself = opening == PictureOpening::ByItself;
    // One the user asks for takes the keys; one that opens by itself leaves them where they are.
    setAttribute(Qt::WA_ShowWithoutActivating, m_openedByItself);
    if (m_main) {
        // It belongs to the main window: out of sight with it, and closed when it goes (Re-Open).
        m_main->installEventFilter(this);
        connect(m_main, &QObject::destroyed, this, &QWidget::close);
        takeMainWindowShortcuts();
    }
    if (m_main && m_main->isHidden()) {
        // The first question's picture opens while the main window is still being loaded: it
        // shows once the main window has, placed by it then.
        m_showWithMain = true;
    } else {
        showOverMain();
    }
    PictureState().*m_kind.shown = true;
}

void PictureForm::showOverMain()
{
    m_showWithMain = false;
    // Whatever its size, the window keeps on the screen with its frame, which is known only once
    // the window is shown.
    PlaceByOuterSize(this, [this] {
        m_border = FrameBorderWidth(this);
        fitPicture();
        if (m_placedByMain)
            placeByMainWindow();
        else
            keepOnScreen();
    });
    // Transient for the main window: window managers keep it in front of that window, and of no
    // other program's, and minimise it with it. Qt tells them so only for a dialog's window type.
    if (m_main) {
        create();
        windowHandle()->setTransientParent(m_main->windowHandle());
    }
    show();
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        KeepAboveOthers(this);   // asked again at each show: an unmapped window loses the state
    if (m_openedByItself)
        AskNoAttention(this);   // nothing for a task bar to flag: the user asked for nothing
    if (!m_openedByItself) {
        raise();
        activateWindow();
    }
}

void PictureForm::fitPicture()
{
    if (m_picture.size.isEmpty())
        return;
    const QSize shown = FitPictureSize(m_picture.size, pictureRoom());
    if (Picture1->size() == shown && (!Picture1->pixmap().isNull() || !m_picture.image.isFinished()))
        return;
    Picture1->setGeometry(QRect(QPoint(0, 0), shown));
    setFixedSize(shown);
    drawPicture();
}

void PictureForm::drawPicture()
{
    if (!m_picture.image.isFinished() || m_picture.image.resultCount() == 0)
        return;
    const QImage image = m_picture.image.result();
    if (!image.isNull()) {
        Picture1->setPixmap(QPixmap::fromImage(ScaledPicture(image, Picture1->size())));
        return;
    }
    // Its header promised what its decoding could not give, within the bounds: the notice, at
    // the notice's size and place.
    m_picture = {};
    Picture1->hide();
    setFixedSize(designSize());
    showNotice(m_path);
    m_placedByMain = true;
    if (isVisible())
        placeByMainWindow();
}

QSize PictureForm::frameExtra() const
{
    // Its own frame once known, or until then the main window's.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && m_main)
        frame = m_main->frameGeometry().size() - m_main->size();
    return frame + 2 * QSize(m_border, m_border);
}

void PictureForm::keepOnScreen()
{
    m_border = FrameBorderWidth(this);
    const QRect area = screenArea();
    const QPoint border(m_border, m_border);
    const QRect outer(frameGeometry().topLeft() - border, size() + frameExtra());
    if (!area.isEmpty() && !area.contains(outer))
        move(KeepWithin(outer, area) + border);
}

QSize PictureForm::pictureRoom() const
{
    return screenArea().size() - frameExtra();
}

QRect PictureForm::screenArea() const
{
    const QScreen *screen = m_main && m_main->screen() ? m_main->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

void PictureForm::placeByMainWindow()
{
    // Outer widths on both sides, as far as the frames are known yet.
    const QRect main = m_main ? m_main->frameGeometry() : QRect();
    const int outerWidth = frameGeometry().width();
    if (Picture1->isHidden()) {
        // The notice: centred over the main window, near its top.
        move(main.x() + (main.width() - outerWidth) / 2, main.y() + TwipsToPixelsY(60));
    } else {
        // Its right edge 60 twips inside the main window's, never off the left of the screen.
        move(std::max(0, main.x() + main.width() - outerWidth - TwipsToPixelsX(60)), main.y() + TwipsToPixelsY(60));
    }
    // A tall picture would reach past the screen's bottom from there.
    keepOnScreen();
}

void PictureForm::showNotice(const QString &path)
{
    const QString text = QStringLiteral("Quiz points to \n\n") + path;
    Label1->setText(wrappablePath(text));
    Label1->setAccessibleName(text);
    Label2->setText(QStringLiteral("FILE NOT FOUND."));
    // A long path needs more lines than the label holds: it grows up into the empty top of the
    // window, keeping its bottom above the notice.
    const int needed = Label1->heightForWidth(Label1->width());
    if (needed > Label1->height()) {
        const int bottom = Label1->geometry().bottom() + 1;
        const int top = std::max(0, bottom - needed);
        Label1->setGeometry(Label1->x(), top, Label1->width(), bottom - top);
    }
    Label1->show();
    Label2->show();
}

void PictureForm::takeMainWindowShortcuts()
{
    // The main window's menu shortcuts work while this window has the keys: each action is this
    // window's too, so Qt's window context matches it here. A key passed on to the main window's
    // control would never reach them.
    const QList<QAction *> actions = m_main->menuBar()->findChildren<QAction *>();
    for (QAction *action : actions) {
        if (!action->shortcut().isEmpty())
            addAction(action);
    }
}

bool PictureForm::openMainWindowMenu(const QKeyEvent &key)
{
    if (key.modifiers() != Qt::AltModifier)
        return false;
    const QKeySequence pressed(key.keyCombination());
    QMenuBar *bar = m_main->menuBar();
    const QList<QAction *> menus = bar->actions();
    for (QAction *menu : menus) {
        if (menu->isVisible() && menu->isEnabled() && QKeySequence::mnemonic(menu->text()) == pressed) {
            // As Alt with the letter in the main window: the keys go there, with the menu open.
            m_main->activateWindow();
            bar->setActiveAction(menu);
            return true;
        }
    }
    return false;
}

void PictureForm::Form_KeyDown(int keyCode)
{
    if (keyCode == 27)
        close();
}

void PictureForm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Escape && m_main) {
        if (openMainWindowMenu(*event))
            return;
        // Wherever the window manager or the pointer put the keys, they answer as in the main
        // window: passed on to the control that has its focus. Esc is this window's own.
        QWidget *focus = m_main->focusWidget() ? m_main->focusWidget() : m_main.data();
        QKeyEvent passed(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                         ushort(event->count()));
        QCoreApplication::sendEvent(focus, &passed);
        return;
    }
    Form_KeyDown(event->key() == Qt::Key_Escape ? 27 : 0);
    QWidget::keyPressEvent(event);
}

bool PictureForm::eventFilter(QObject *watched, QEvent *event)
{
    // Only the main window's own hiding and showing (the tray, Re-Open, its first show), not the
    // window manager's: that minimises and restores the window with its main window itself.
    if (watched == m_mainObject && !event->spontaneous()) {
        if (event->type() == QEvent::Hide && isVisible()) {
            m_showWithMain = true;
            hide();
        } else if (event->type() == QEvent::Show && m_showWithMain) {
            // The main window is put on the screen right after this event, and a window manager
            // takes a window for the main window's own only once that is there.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_showWithMain && m_main && m_main->isVisible())
                        showOverMain();
                },
                Qt::QueuedConnection);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PictureForm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void PictureForm::Form_Unload()
{
    // After Re-Open the main window is gone, or going: in its destructor it is no frmQuiz any
    // more (and it closes this window then). There is nothing to give back.
    frmQuiz *main = m_main.isNull() ? nullptr : qobject_cast<frmQuiz *>(m_mainObject);
    if (main && !main->isHidden()) {
        if (SubmitWasEnabled)
            main->cmdSubmit->setEnabled(true);
        if (main->isVisible()) {
            QWidget *focus = nullptr;
            if (!main->txtBlank->isHidden())
                focus = main->txtBlank;
            else if (main->cmdSubmit->isEnabled())
                focus = main->cmdSubmit;
            if (focus) {
                main->activateWindow();
                focus->setFocus();
            }
        }
    }
    // Where the platform keeps its windows' places to itself, the place saved last stays.
    if (CurrentWindowSystem().reportsWindowPositions()) {
        const QRect frame = frameGeometry();
        SaveOrvaSetting(settingsSection, m_kind.leftKey, QString::number(twipsX(frame.x())));
        SaveOrvaSetting(settingsSection, m_kind.topKey, QString::number(twipsY(frame.y())));
    }
    PictureState().*m_kind.shown = false;
}

frmPicForm::frmPicForm(frmQuiz *mainWindow)
    : PictureForm(mainWindow, {&PictureWindowState::PicturePath, &PictureWindowState::PictureShown,
                               QStringLiteral("PicLeft"), QStringLiteral("PicTop")})
{
    setObjectName(QStringLiteral("frmPicForm"));
}

frmHelpPicForm::frmHelpPicForm(frmQuiz *mainWindow)
    : PictureForm(mainWindow, {&PictureWindowState::HelpPicturePath, &PictureWindowState::HelpPictureShown,
                               QStringLiteral("HelpPicLeft"), QStringLiteral("HelpPicTop")})
{
    setObjectName(QStringLiteral("frmHelpPicForm"));
}

QuizPictureWindows::QuizPictureWindows(frmQuiz *mainWindow)
    : m_main(mainWindow)
{
}

bool QuizPictureWindows::questionPictureShown() const
{
    return PictureState().PictureShown;
}

bool QuizPictureWindows::helpPictureShown() const
{
    return PictureState().HelpPictureShown;
}

void QuizPictureWindows::openQuestionPicture(PictureOpening opening)
{
    load<frmPicForm>(openQuestionWindow(), m_main, opening);
}

void QuizPictureWindows::closeQuestionPicture()
{
    unload(openQuestionWindow());
}

void QuizPictureWindows::openHelpPicture()
{
    load<frmHelpPicForm>(openHelpWindow(), m_main, PictureOpening::ByItself);
}

void QuizPictureWindows::closeHelpPicture()
{
    unload(openHelpWindow());
}

bool QuizPictureWindows::pictureOpenedByItselfShown() const
{
    const PictureForm *question = openQuestionWindow();
    const PictureForm *help = openHelpWindow();
    return (question && question->isOpen() && question->openedByItself())
           || (help && help->isOpen() && help->openedByItself());
}

void QuizPictureWindows::closePicturesOpenedByThemselves()
{
    for (QPointer<PictureForm> *slot : {&openQuestionWindow(), &openHelpWindow()}) {
        if (*slot && (*slot)->isOpen() && (*slot)->openedByItself())
            unload(*slot);
    }
}

PictureForm *QuizPictureWindows::questionWindow()
{
    return openQuestionWindow();
}

PictureForm *QuizPictureWindows::helpWindow()
{
    return openHelpWindow();
}
