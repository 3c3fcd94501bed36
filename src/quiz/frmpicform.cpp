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
#include "quiz/frmquiz.h"
#include "quiz/questionpictures.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    if (slot && slot->isVisible())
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    // Qt names a window without a title after the program: a blank keeps the caption empty.
    setWindowTitle(QStringLiteral(" "));
    setFixedSize(TwipsToPixelsX(8910), TwipsToPixelsY(6030));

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
    const QString path = PictureState().*m_kind.path;
    // Decoded for the whole screen area, whatever frame the window gets: one decode serves both
    // windows.
    m_picture = OpenQuizPicture(State().Location.MediaFolder, path, screenArea().size());
    bool placedByMain = true;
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
            placedByMain = false;
            move(PullOntoScreen(QPoint(TwipsToPixelsX(SavedLeft), TwipsToPixelsY(SavedTop)), size()));
        }
    }
    if (placedByMain)
        placeByMainWindow();
    // Whatever its size, the window keeps on the screen with its frame, which is known only once
    // the window is shown.
    PlaceByOuterSize(this, [this] {
        fitPicture();
        keepOnScreen();
    });
    // Read only here: changing the option affects the next window that opens.
    const bool onTop = m_main && m_main->mnuOptionsPicOnTop->isChecked();
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    const bool takesKeys = opening == PictureOpening::ByUser;
    m_openedByItself = !takesKeys;
    // Shown without asking to be active, a window manager leaves the keys where they are; one
    // that gives every new window the keys all the same (fluxbox) is told the window takes none
    // until it is on the screen.
    setAttribute(Qt::WA_ShowWithoutActivating, !takesKeys);
    setWindowFlag(Qt::WindowDoesNotAcceptFocus, !takesKeys);
    m_keysBackToMain = !takesKeys;
    // The first question's picture opens while the main window is still being loaded: once that
    // window has shown (taken its final place and the focus), place the picture again by it.
    m_followMain = placedByMain && m_main && !m_main->isVisible();
    show();
    if (windowHandle())
        windowHandle()->installEventFilter(this);
    if (takesKeys) {
        raise();
        activateWindow();
    } else {
        bringUpOverMain();
    }
    QTimer::singleShot(0, this, [this] {
        if (m_followMain)
            placeByMainWindow();
        raise();
    });
    PictureState().*m_kind.shown = true;
}

void PictureForm::bringUpOverMain()
{
    // The main window may not be active yet (it is still loading, or a window manager has yet to
    // map it): activated, it would come up over this window.
    if (m_main && !m_main->isActiveWindow())
        m_main->installEventFilter(this);
    else
        m_overMainWhenExposed = true;   // a window manager restacks a window it has put on the screen
}

void PictureForm::cameUpOverMain()
{
    // The frames are known by now: fit the picture to the room they leave.
    fitPicture();
    if (m_followMain)
        placeByMainWindow();
    RaiseWithoutActivating(this, m_main);
    // Held in front until the main window loses the keys (the user turns to another window, or
    // this one): a window manager may bring the active main window up again on its own.
    if (m_main && m_main->isActiveWindow() && !windowFlags().testFlag(Qt::WindowStaysOnTopHint) && windowHandle()) {
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, true);
        m_heldAbove = true;
        m_main->installEventFilter(this);
        // A press anywhere in the main window is the user turning to it.
        qApp->installEventFilter(this);
    }
    keysStayWithMain();
}

void PictureForm::letBackAmongOthers(bool overMain)
{
    if (!m_heldAbove)
        return;
    m_heldAbove = false;
    qApp->removeEventFilter(this);
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowStaysOnTopHint, false);
    if (m_main) {
        m_main->removeEventFilter(this);
        // Left where it is: over the main window.
        if (overMain)
            RaiseWithoutActivating(this, m_main);
    }
}

void PictureForm::keysStayWithMain()
{
    // On the screen, and the main window kept the keys: a window manager that activates a window
    // as it shows it, or when nothing else is active, has had its turn. From now on an activation
    // of this window is the user's (a click, the task bar, a window switcher), and it keeps the
    // keys.
    if (m_keysBackToMain && m_main && m_main->isActiveWindow() && !isActiveWindow() && windowHandle()
        && windowHandle()->isExposed())
        mayKeepTheKeys();
}

void PictureForm::mayKeepTheKeys()
{
    m_keysBackToMain = false;
    if (windowHandle())
        windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
}

bool PictureForm::eventFilter(QObject *watched, QEvent *event)
{
    // A main window being destroyed is no frmQuiz any more (its last events come from QWidget's
    // destructor): there is nothing left to follow, and it must not be touched as one.
    const bool fromMain = watched == m_mainObject && qobject_cast<frmQuiz *>(watched);
    if (fromMain && event->type() == QEvent::WindowActivate && !m_heldAbove) {
        m_main->removeEventFilter(this);
        cameUpOverMain();
    } else if (fromMain && event->type() == QEvent::WindowDeactivate && QApplication::activeWindow()) {
        // Another window of the program has the keys now. While none has, the window stays held:
        // a window manager takes the keys away for a moment as it shows a window (fluxbox).
        letBackAmongOthers();
    } else if (m_heldAbove && event->type() == QEvent::MouseButtonPress && watched->isWidgetType()
               && static_cast<QWidget *>(watched)->window() == m_mainObject) {
        // The window manager brings the main window up as the user clicks it, the picture is not
        // put back over it: unless it is on top, it may go behind.
        letBackAmongOthers(false);
    } else if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        if (m_overMainWhenExposed) {
            m_overMainWhenExposed = false;
            cameUpOverMain();
        }
        keysStayWithMain();
    }
    return QWidget::eventFilter(watched, event);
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
    if (m_picture.image.isFinished() && m_picture.image.resultCount() > 0)
        Picture1->setPixmap(QPixmap::fromImage(ScaledPicture(m_picture.image.result(), Picture1->size())));
}

QSize PictureForm::frameExtra() const
{
    // Its own frame once known, or until then the main window's.
    QSize frame = frameGeometry().size() - size();
    if (frame.isEmpty() && m_main)
        frame = m_main->frameGeometry().size() - m_main->size();
    return frame;
}

void PictureForm::keepOnScreen()
{
    const QRect area = screenArea();
    const QRect outer(frameGeometry().topLeft(), size() + frameExtra());
    if (!area.isEmpty() && !area.contains(outer))
        move(KeepWithin(outer, area));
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

void PictureForm::Form_KeyDown(int keyCode)
{
    if (keyCode == 27)
        close();
}

void PictureForm::keyPressEvent(QKeyEvent *event)
{
    Form_KeyDown(event->key() == Qt::Key_Escape ? 27 : 0);
    QWidget::keyPressEvent(event);
}

void PictureForm::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !m_keysBackToMain)
        return;
    mayKeepTheKeys();
    if (m_main && m_main->isVisible())
        m_main->activateWindow();
}

void PictureForm::mousePressEvent(QMouseEvent *event)
{
    // The user reaches for the window: from now on it may keep the keys.
    mayKeepTheKeys();
    letBackAmongOthers();
    QWidget::mousePressEvent(event);
}

void PictureForm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void PictureForm::Form_Unload()
{
    // After Re-Open the main window is gone, and there is nothing to give back.
    if (m_main && !m_main->isHidden()) {
        if (SubmitWasEnabled)
            m_main->cmdSubmit->setEnabled(true);
        if (m_main->isVisible()) {
            QWidget *focus = nullptr;
            if (!m_main->txtBlank->isHidden())
                focus = m_main->txtBlank;
            else if (m_main->cmdSubmit->isEnabled())
                focus = m_main->cmdSubmit;
            if (focus) {
                m_main->activateWindow();
                focus->setFocus();
            }
        }
    }
    const QRect frame = frameGeometry();
    SaveOrvaSetting(settingsSection, m_kind.leftKey, QString::number(twipsX(frame.x())));
    SaveOrvaSetting(settingsSection, m_kind.topKey, QString::number(twipsY(frame.y())));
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
    return (question && question->isVisible() && question->openedByItself())
           || (help && help->isVisible() && help->openedByItself());
}

void QuizPictureWindows::closePicturesOpenedByThemselves()
{
    for (QPointer<PictureForm> *slot : {&openQuestionWindow(), &openHelpWindow()}) {
        if (*slot && (*slot)->isVisible() && (*slot)->openedByItself())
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
