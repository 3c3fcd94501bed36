/*
 * Builds the timer dialog and stores what the user types as the quiz's time limit. The constructor
 * lays the controls out at fixed twip positions. Form_Load fills in the texts from the language
 * strings and centres the dialog. OK copies the entry box's text into State().WorkText and then
 * unloads the window through Lifetime. Return or Enter anywhere in the dialog presses OK, so
 * keyboard and mouse take the same path.
 */
#include "setup/frmgettime.h"

#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programicon.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "app/windowplacement.h"
#include "setup/setuppictures.h"
#include "setup/setupwindows.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Each of the three text labels is made here, so they share the same style: centred at the top,
// word-wrapped, bold Tahoma 8.25, and green with black.
QLabel *greenLabel(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(DesignFont(QStringLiteral("Tahoma"), 8.25, true));
    SetColours(label, QColor(0, 255, 0), Qt::black);
    return label;
}

} // namespace

frmGetTime::frmGetTime()
{
    Lifetime::RegisterWindow(this);
    // The inner area is fixed at 5670 x 2295 twips, and the frame offers only a close box, so the
    // layout below never has to reflow.
    MakeFixedWindow(this, 5670, 2295);
    setWindowIcon(ProgramIcon());
    SetColours(this, Qt::white, Qt::black);

    txtEnterTime = new QLineEdit(this);
    txtEnterTime->setObjectName(QStringLiteral("txtEnterTime"));
    txtEnterTime->setGeometry(TwipsRect(2333, 1800, 1005, 345));
    // At most six characters can be typed; the box does no further checking of what they are.
    txtEnterTime->setMaxLength(6);
    txtEnterTime->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 12, true));
    SetColours(txtEnterTime, Qt::black, Qt::white, ColourScope::TextArea);   // a plain box on the black dialog

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(TwipsRect(4320, 1800, 1140, 390));
    cmdOK->setFont(DesignFont(QStringLiteral("Cooper Black"), 14.25, false, true));
    cmdOK->setDefault(true);
    // Only the button text colour is changed; everything else about the button keeps the style's
    // palette.
    QPalette buttonPalette = cmdOK->palette();   // a plain button on the black dialog
    buttonPalette.setColor(QPalette::ButtonText, Qt::black);
    cmdOK->setPalette(buttonPalette);
    connect(cmdOK, &QPushButton::clicked, this, &frmGetTime::cmdOK_Click);

    Label1 = greenLabel(this, "Label1", TwipsRect(308, 120, 5055, 255));
    Label2 = greenLabel(this, "Label2", TwipsRect(308, 480, 5055, 255));
    Label3 = greenLabel(this, "Label3", TwipsRect(1448, 1200, 2775, 495));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(ClockPicture());
    Picture1->move(TwipsToPixelsX(120), TwipsToPixelsY(1080));
    // The label is sized to the drawn clock, 71 x 71 pixels, so it takes up no space beyond the
    // picture.
    Picture1->resize(Picture1->pixmap().size());

    setTabOrder(txtEnterTime, cmdOK);
    // Focus starts in the entry box so the user can type the time straight away.
    txtEnterTime->setFocus();
}

void frmGetTime::Form_Load()
{
    const LanguageStrings &lng = Language();
    setWindowTitle(lng.LngSetTheTimer);
    Label1->setText(lng.LngQuizAllows);
    Label2->setText(lng.LngUserSetsTimer);
    Label3->setText(lng.LngEnterMinSec);
    // Centring uses the outer frame size, which is fixed by MakeFixedWindow in the constructor.
    CentreByOuterSize(this);
}

void frmGetTime::cmdOK_Click()
{
    // Handed back as typed; the reader makes sense of it.
    State().WorkText = txtEnterTime->text();
    // WorkText is written before the unload, so whoever waits for the dialog to go already finds
    // the text set.
    Lifetime::UnloadWindow(this);
}

void frmGetTime::keyPressEvent(QKeyEvent *event)
{
    // Both the main Return key and the keypad Enter click OK; every other key goes to the default
    // handling.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        cmdOK->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
