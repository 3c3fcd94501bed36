#include "shell/frmsplazsh.h"

#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/startup.h"
#include "app/windowplacement.h"
#include "platform/mediacommandsink.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"
#include "platform/windowstacking.h"
#include "shell/intromusic.h"
#include "shell/intropicture.h"
#include "shell/windowregion.h"

#include <QBitmap>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

constexpr int HandOverTicks = 25;

int primaryScreenWidth()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

} // namespace

QString ScreenResolutionMessage()
{
    return QStringLiteral("ORVA must be run with the screen resolution set at a minimum of 800 x 600.  "
                          "Go to Start | Settings | Control Panel | Display | Settings | Screen Area");
}

frmSplazsh::frmSplazsh()
    : screenWidthPixels(primaryScreenWidth)
{
    Lifetime::RegisterWindow(this);
    setObjectName(QStringLiteral("frmSplazsh"));
    // A plain window without a frame: the window manager offers Close for it, as it does not for
    // a splash window, and closing it ends the program. It takes no place in the task bar.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("ORVA"));
    // The mask shapes the window only where the window system cuts it out: a compositor may
    // draw the whole rectangle, and Wayland takes a mask for clicks alone. Left transparent where
    // the mask cuts, the picture shows its shape there too. Set before the window is made, which
    // takes a visual with an alpha channel then.
    setAttribute(Qt::WA_TranslucentBackground);
    KeepOutOfTaskList(this);

    PictureS = new QLabel(this);
    PictureS->setObjectName(QStringLiteral("PictureS"));
    PictureS->setAccessibleName(QStringLiteral("ORVA intro picture"));
    PictureS->setAccessibleDescription(QStringLiteral("Click or press a key to go on"));
    PictureS->setFocusPolicy(Qt::StrongFocus);
    PictureS->installEventFilter(this);
    setFocusProxy(PictureS);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmSplazsh::Timer1_Timer);
}

bool frmSplazsh::Form_Load()
{
    TickCount = 0;
    Timer1->start();
    ShapeIntroWindow();
    CentreOnScreen(this, size());

    if (GetOrvaFlag(QStringLiteral("Settings"), QStringLiteral("Music"), false))
        PlayIntroMusic(IntroMusicPath(ProgramFolder()));

    // Only this one width is refused; the music, once started, plays on through the message.
    if (screenWidthPixels() == 640) {
        Timer1->stop();
        Prompter().tell(nullptr, ScreenResolutionMessage());
        Lifetime::UnloadWindow(this);
        Lifetime::EndProgram();
        return false;
    }
    return true;
}

void frmSplazsh::ShapeIntroWindow()
{
    const QImage picture = IntroPicture();
    QPixmap shown = QPixmap::fromImage(picture);
    shown.setMask(QBitmap::fromImage(
        picture.convertToFormat(QImage::Format_RGB32).createMaskFromColor(TransparentColor, Qt::MaskInColor)));
    PictureS->setPixmap(shown);
    PictureS->setGeometry(0, 0, picture.width(), picture.height());
    setFixedSize(picture.size());
    const QRegion shape = MakeRegionFromPicture(picture);
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
}

void frmSplazsh::PictureS_Click()
{
    hide();
    Timer1->stop();
    if (Windows().loadChapterDialog)
        Windows().loadChapterDialog();
}

void frmSplazsh::Timer1_Timer()
{
    ++TickCount;
    if (TickCount >= HandOverTicks) {
        Timer1->stop();
        PictureS_Click();
    }
}

bool frmSplazsh::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PictureS && isVisible()) {
        if (event->type() == QEvent::MouseButtonRelease) {
            PictureS_Click();
            return true;
        }
        // Any key that types a character (Enter, Esc and Space included) goes on; arrows and
        // function keys type none.
        if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent *>(event)->text().isEmpty()) {
            PictureS_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplazsh::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (Lifetime::IsUnloadingByCode())
        return;
    SendMediaCommand(QStringLiteral("Stop MM"));
    SendMediaCommand(QStringLiteral("Close MM"));
    Lifetime::EndProgram();
}

void ShowIntro()
{
    auto *intro = new frmSplazsh;
    if (!intro->Form_Load())
        return;
    intro->show();
    // The picture takes the keys; under a window manager that does not activate new windows the
    // request is only a wish, and a click still goes on.
    intro->activateWindow();
    intro->PictureS->setFocus();
}
