/*
 * Shows the quiz's information while the file is read: a read-only block of details, an optional
 * note, the timer line and a banner picture over a black panel, with a go button that unloads it.
 * On closing, it records its own placement. It then moves the chapter dialog it was opened from
 * into the same spot, or centres that dialog when the record has no position.
 */
#include "setup/frmfileinfo.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "setup/quizinformation.h"
#include "setup/setuppictures.h"
#include "setup/setupwindows.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QColor green(0, 255, 0);
const QColor yellow(255, 255, 0);

// Makes a black-backed plain-text box with the given text colour and no scroll bars; callers set
// read-only, focus and frame themselves.
QPlainTextEdit *blackTextBox(QWidget *parent, const char *name, const QRect &geometry, const QColor &text)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetColours(box, text, Qt::black);
    return box;
}

} // namespace

frmFileInfo::frmFileInfo(QWidget *chapterDialog)
    : m_chapterDialog(chapterDialog)
{
    Lifetime::RegisterWindow(this);
    MakeFixedWindow(this, 11910, 8025);
    setWindowIcon(ProgramIcon());

    // A black panel behind the texts.
    txtBack = blackTextBox(this, "txtBack", TwipsRect(113, 240, 11655, 6735), Qt::white);
    txtBack->setReadOnly(true);
    // The panel never takes focus, so Tab skips it.
    txtBack->setFocusPolicy(Qt::NoFocus);

    txtFileInfo = blackTextBox(this, "txtFileInfo", TwipsRect(293, 540, 11295, 1395), green);
    txtFileInfo->setReadOnly(true);
    // Tab never reaches it; only a click does.
    txtFileInfo->setFocusPolicy(Qt::ClickFocus);
    txtFileInfo->setFrameShape(QFrame::NoFrame);
    txtFileInfo->setFont(DesignFont(QStringLiteral("Courier New"), 15.75, true));

    txtNote = blackTextBox(this, "txtNote", TwipsRect(270, 2040, 11340, 2895), yellow);
    txtNote->setReadOnly(true);
    txtNote->setFrameShape(QFrame::NoFrame);
    txtNote->setFont(DesignFont(QStringLiteral("Courier New"), 11.25, true));
    // Form_Load shows it only when there is a note.
    txtNote->hide();

    txtTimrInfo = new QLineEdit(this);
    txtTimrInfo->setObjectName(QStringLiteral("txtTimrInfo"));
    // Ends where the banner picture begins (4320), which would otherwise cover the end of a
    // long timer line such as French "Temporisateur = 15:00".
    txtTimrInfo->setGeometry(TwipsRect(240, 5280, 4320 - 240, 375));
    txtTimrInfo->setReadOnly(true);
    txtTimrInfo->setAlignment(Qt::AlignCenter);
    txtTimrInfo->setFocusPolicy(Qt::ClickFocus);
    txtTimrInfo->setFrame(false);
    txtTimrInfo->setFont(DesignFont(QStringLiteral("Courier New"), 15.75, true));
    SetColours(txtTimrInfo, green, Qt::black);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(TwipsRect(4320, 5040, 7355, 1805));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picture1->setPixmap(BannerPicture());

    cmdGoQuiz = new QPushButton(this);
    cmdGoQuiz->setObjectName(QStringLiteral("cmdGoQuiz"));
    cmdGoQuiz->setGeometry(TwipsRect(8760, 7200, 3015, 735));
    cmdGoQuiz->setFont(DesignFont(QStringLiteral("Cooper Black"), 20.25, false, true));
    cmdGoQuiz->setDefault(true);
    connect(cmdGoQuiz, &QPushButton::clicked, this, &frmFileInfo::cmdGoQuiz_Click);
    // The go button has the focus from the start, so Space or Enter presses it at once.
    cmdGoQuiz->setFocus();
}

void frmFileInfo::Form_Load()
{
    const WindowPlacement placement = ReadWindowPlacement();
    // With no recorded position, marked by -1, the window is centred by its outer size.
    if (placement.left == -1 || placement.top == -1)
        CentreByOuterSize(this);
    else
        PlaceAtTwips(this, placement.left, placement.top);

    setWindowTitle(ProgramTitleWithQuiz(State().Location.QuizName));
    cmdGoQuiz->setText(Language().LngLetsGo + QLatin1Char(' '));

    txtFileInfo->setPlainText(QuizInformationLines().join(QLatin1Char('\n')));
    const QString note = QuizNoteText();
    if (!note.isEmpty()) {
        txtNote->setPlainText(note);
        txtNote->show();
    }
    txtTimrInfo->setText(TimerLine(State().Header.TimeLimitSeconds));
    // A limit of 100 minutes or more in the longest wording still fits: the font gives way.
    QFont font = txtTimrInfo->font();
    // Four pixels are kept clear inside the box's contents.
    const int room = txtTimrInfo->contentsRect().width() - 4;
    // The font shrinks by 0.75 points at a time until the text fits or the size is no longer above
    // 8. From 15.75 points that is at most eleven steps, the last leaving 7.5 points.
    while (QFontMetrics(font).horizontalAdvance(txtTimrInfo->text()) > room && font.pointSizeF() > 8)
        font.setPointSizeF(font.pointSizeF() - 0.75);
    txtTimrInfo->setFont(font);
}

void frmFileInfo::cmdGoQuiz_Click()
{
    Lifetime::UnloadWindow(this);
}

void frmFileInfo::closeEvent(QCloseEvent *event)
{
    // Saved on every close, by the button or by the window's own close, so the chapter dialog can
    // read it straight back below.
    SaveWindowPlacement(this, WindowStateCode(this) == 0);

    // The chapter dialog takes the place this window leaves.
    if (m_chapterDialog) {
        const WindowPlacement placement = ReadWindowPlacement();
        QWidget *dialog = m_chapterDialog;
        if (placement.left < 0 || placement.top < 0) {
            // With no recorded position, the chapter dialog is centred by this window's outer
            // size, so it lands where this one would be centred.
            const QSize outer = frameGeometry().size();
            PlaceByOuterSize(dialog, [dialog, outer] { CentreOnScreen(dialog, outer); });
        } else {
            PlaceByOuterSize(dialog, [dialog, placement] { PlaceAtTwips(dialog, placement.left, placement.top); });
        }
    }
    // Always accepted: the window closes whether or not a chapter dialog is left.
    event->accept();
}

void frmFileInfo::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere in the window presses the go button, even with the focus in a text box.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdGoQuiz->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
