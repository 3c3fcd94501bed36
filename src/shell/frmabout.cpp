#include "shell/frmabout.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "platform/windowstacking.h"
#include "shell/sysinfo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const QColor green(0, 255, 0);
const QColor grey(128, 128, 128);

QPointer<frmAbout> &openAboutBox()
{
    static QPointer<frmAbout> about;
    return about;
}

QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setWordWrap(true);
    // A skin's style sheet on the owner stops the window's font from reaching its controls: each
    // control takes it itself.
    l->setFont(parent->font());
    SetColours(l, Qt::white, Qt::black);
    return l;
}

QLabel *picture(QWidget *parent, const char *name, const QRect &geometry, int size)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(geometry);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(ProgramIconPixmap(size));
    l->setAccessibleName(QStringLiteral("ORVA"));
    return l;
}

void separator(QWidget *parent, int index, const QRect &geometry)
{
    auto *line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1_%1").arg(index));
    line->setGeometry(geometry);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, grey);
    line->setPalette(palette);
}

} // namespace

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner)
{
    Lifetime::RegisterWindow(this);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(8910), TwipsToPixelsY(5925));
    setWindowIcon(ProgramIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    // Black behind everything; the labels set their own text colours, the buttons keep theirs.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);

    lblTitle = label(this, "lblTitle", TwipsRect(240, 240, 7335, 840), {});
    lblTitle->setWordWrap(false);
    lblTitle->setFont(DesignFont(QStringLiteral("Cooper Black"), 18, false, true));
    SetColours(lblTitle, green, Qt::black);

    const int pictureSide = 95;
    picture(this, "picIcon", QRect(width() - TwipsToPixelsX(240) - pictureSide, TwipsToPixelsY(240), pictureSide,
                                   pictureSide),
            pictureSide);
    separator(this, 0, TwipsRect(240, 1680, 8430, 15));

    label(this, "lblDescription", TwipsRect(240, 1920, 8430, 1095),
          QStringLiteral("A quiz program: open a quiz file, choose its chapters, answer its questions and see "
                         "your score, chapter by chapter."));
    separator(this, 1, TwipsRect(240, 3240, 8430, 15));
    label(this, "lblCredits", TwipsRect(240, 3480, 6855, 855),
          QStringLiteral("Made with Qt. Intro music and pictures by the ORVA developers."));
    separator(this, 2, TwipsRect(240, 4440, 6855, 15));
    picture(this, "picSmall", QRect(TwipsToPixelsX(240), height() - TwipsToPixelsY(240) - 65, 65, 65), 65);
    label(this, "lblClosing", TwipsRect(1440, 4920, 5655, 735), QStringLiteral("Thank you for learning with ORVA."));

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(TwipsRect(7305, 4680, 1215, 465));
    cmdSysInfo->setFont(font());
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    cmdOK = new QPushButton(QStringLiteral("okay! "), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(7305, 5280, 1215, 465));
    cmdOK->setFont(DesignFont(QStringLiteral("Cooper Black"), 15.75, false, true));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

    UnloadTimer = new QTimer(this);
    UnloadTimer->setInterval(100);
    connect(UnloadTimer, &QTimer::timeout, this, &frmAbout::UnloadTimer_Timer);
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral(" About ORVA . . ."));
    lblTitle->setText(QStringLiteral("ORVA - Quillendar v") + ProgramVersion());
    UnloadTimer->start();
}

void frmAbout::cmdOK_Click()
{
    Lifetime::UnloadWindow(this);
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo(this);
    // Its message has closed: a window manager may now make another window of the program
    // active (xfwm4 does) before the box gets the keys back. Only one active after the box is
    // again counts, and the box asks for the keys as the user's step.
    m_wasActive = false;
    if (isVisible())
        ActivateForTheUser(this);
}

void frmAbout::UnloadTimer_Timer()
{
    // A message box of this window (System Info's) belongs to it and keeps it open.
    QWidget *active = QApplication::activeWindow();
    for (const QWidget *w = active; w; w = w->parentWidget()) {
        if (w == this) {
            m_wasActive = true;
            return;
        }
    }
    // A window manager may make the box active only a while after it shows, and until then the
    // window that opened it is still the active one: only a window active after the box was
    // counts.
    if (active && m_wasActive)
        Lifetime::UnloadWindow(this);
}

void frmAbout::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_wasActive = true;
}

void frmAbout::reject()
{
    cmdOK_Click();   // Esc, like the OK button
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    UnloadTimer->stop();
    event->accept();
}

void LoadAbout(QWidget *owner)
{
    QPointer<frmAbout> &about = openAboutBox();
    if (!about) {
        about = new frmAbout(owner);
        about->Form_Load();
    }
    if (about->parentWidget()) {
        const QRect ownerFrame = about->parentWidget()->frameGeometry();
        about->move(ownerFrame.center() - QPoint(about->width() / 2, about->height() / 2));
    } else {
        CentreOnScreen(about);
    }
    about->show();
    about->raise();
    about->activateWindow();
}
