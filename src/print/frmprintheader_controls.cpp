/*
 * Builds every control of the print dialog in code and places each one by twips through TwipsRect.
 * Small helpers set object names, fonts, colours and button groups. Loops create the indexed
 * arrays that the dialog reads by number, and each control's signal is wired to a handler that
 * receives its index. The file also starts the unload timer and sets the tab order. buildControls
 * runs once from the constructor, before Form_Load hides or moves controls for the print mode.
 */
#include "print/frmprintheader.h"

#include "app/formstyle.h"
#include "app/twips.h"
#include "print/printpictures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

// The print dialog's controls, at their places in twips.
namespace {

// The background of every text box; captionGreen colours the bold captions.
const QColor lightGreen(213, 255, 213);
const QColor captionGreen(0, 128, 0);

// Every position in this file is given in twips; TwipsRect turns them into pixels.
void placeTwips(QWidget *widget, double left, double top, double width, double height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

// Sets the object name and hands the widget back, so a widget can be created, named and assigned
// in one expression.
template <class Widget>
Widget *named(Widget *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Appends the index to the name: indexed("optM", 3) gives "optM3".
QString indexed(const char *name, int index)
{
    return QLatin1String(name) + QString::number(index);
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, double left, double top, double width)
{
    auto *label = named(new QLabel(text, parent), QLatin1String(name));
    // Every caption is 255 twips high; only its width varies.
    placeTwips(label, left, top, width, 255);
    return label;
}

QLabel *greenCaption(QWidget *parent, const char *name, const QString &text, double left, double top, double width)
{
    QLabel *label = caption(parent, name, text, left, top, width);
    label->setFont(DesignFont(QStringLiteral("Tahoma"), 9.75, true));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, captionGreen);
    label->setPalette(palette);
    return label;
}

QLineEdit *greenBox(QWidget *parent, const QString &name, const QFont &font, Qt::Alignment alignment)
{
    auto *box = named(new QLineEdit(parent), name);
    box->setFont(font);
    box->setAlignment(alignment);
    SetColours(box, Qt::black, lightGreen, ColourScope::TextArea);
    return box;
}

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    // With autoDefault off, focus never makes a button the default one; Return is handled in
    // keyPressEvent instead.
    b->setAutoDefault(false);
    return b;
}

QRadioButton *option(QWidget *parent, const QString &name, const QString &text, QButtonGroup *group, int id)
{
    auto *o = named(new QRadioButton(text, parent), name);
    // The id given to the group is the button's index in its array.
    group->addButton(o, id);
    return o;
}

QComboBox *oneItemList(QWidget *parent, const QString &name, const QStringList &items)
{
    auto *list = named(new QComboBox(parent), name);
    list->addItems(items);
    // The list shows at most eight entries before it scrolls; the copies list has 50.
    list->setMaxVisibleItems(8);
    return list;
}

QString marginCaption(int option)
{
    static const char *const captions[] = {
        "Printer Default",   "1/4\"   (0.6 cm)", "1/3\"   (0.8 cm)",  "3/8\"   (1.0 cm)", "1/2\"   (1.3 cm)",
        "5/8\"   (1.6 cm)",  "3/4\"   (2.0 cm)", "1\"   (2.5 cm)",    "1.25\"   (3.2 cm)", "1.5\"   (3.8 cm)",
    };
    // The option must lie in 0..9, the number of captions, because it is used unchecked as an
    // index.
    return QString::fromLatin1(captions[option]);
}

} // namespace

void frmPrintHeader::buildControls()
{
    // Header lines.
    Label5 = greenCaption(this, "Label5", QStringLiteral("Title:"), 600, 120, 2000);
    Label6 = greenCaption(this, "Label6", QStringLiteral("Subtitle:"), 600, 840, 2000);
    Label4 = greenCaption(this, "Label4", QStringLiteral("Student Blanks:"), 3120, 1680, 2500);
    const QFont arial9 = DesignFont(QStringLiteral("Arial"), 9);
    const QFont courier9 = DesignFont(QStringLiteral("Courier New"), 9);
    // Rows 0 and 1 are the title and subtitle; rows 2 to 4 are the student blanks, lower down and
    // in a narrower column. Each check box sits 120 twips below the top of its line.
    static const double titleTops[5] = {360, 1080, 1920, 2340, 2760};
    static const double checkTops[5] = {480, 1200, 2040, 2460, 2880};
    for (int i = 0; i < 5; ++i) {
        chkTitle[i] = named(new QCheckBox(this), indexed("chkTitle", i));
        // Header rows put their box at 240 and centre their text in Arial; blank rows put their
        // box at 2640 and right-align their text in Courier New.
        const bool header = i < 2;
        placeTwips(chkTitle[i], header ? 240 : 2640, checkTops[i], 255, 255);
        txtTitle[i] = greenBox(this, indexed("txtTitle", i), header ? arial9 : courier9,
                               header ? Qt::AlignHCenter : Qt::AlignRight);
        placeTwips(txtTitle[i], header ? 600 : 3000, titleTops[i], header ? 6975 : 4575, 375);
        // Each lambda captures its row index, so one handler serves all five lines.
        connect(txtTitle[i], &QLineEdit::textEdited, this, [this, i] { txtTitle_Change(i); });
    }
    chkTitle[0]->setAccessibleName(QStringLiteral("Print the title"));
    chkTitle[1]->setAccessibleName(QStringLiteral("Print the subtitle"));
    txtTitle[0]->setAccessibleName(QStringLiteral("Title"));
    txtTitle[1]->setAccessibleName(QStringLiteral("Subtitle"));
    for (int i = 2; i < 5; ++i) {
        // Student blanks are announced counting from 1: row 2 is "Student blank 1".
        chkTitle[i]->setAccessibleName(QStringLiteral("Print student blank %1").arg(i - 1));
        txtTitle[i]->setAccessibleName(QStringLiteral("Student blank %1").arg(i - 1));
    }

    fraSBA = named(new QGroupBox(QStringLiteral("Student Blanks Align"), this), QStringLiteral("fraSBA"));
    placeTwips(fraSBA, 240, 1920, 2175, 1215);
    auto *sbaGroup = new QButtonGroup(this);
    optSBA[0] = option(fraSBA, QStringLiteral("optSBA0"), QStringLiteral("Left Side of Page"), sbaGroup, 0);
    placeTwips(optSBA[0], 120, 360, 1935, 255);
    // The second option has no text of its own, because its caption is Label1, a separate label
    // placed to its left, so the accessible name is set by hand.
    optSBA[1] = option(fraSBA, QStringLiteral("optSBA1"), QString(), sbaGroup, 1);
    optSBA[1]->setAccessibleName(QStringLiteral("Right Side of Page"));
    placeTwips(optSBA[1], 1800, 720, 255, 255);
    // The caption stands left of its option button.
    Label1 = caption(fraSBA, "Label1", QStringLiteral("Right Side of Page"), 390, 740, 1400);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The buddy links the label to its option for focus.
    Label1->setBuddy(optSBA[1]);

    // Font rows.
    static const char *const fontLabelNames[4] = {"Label7", "Label8", "Label2", "Label3"};
    static const char *const fontLabelTexts[4] = {"Title Font:", "Subtitle Font:", "Student Blanks Font:", "Body Font:"};
    static const double labelTops[4] = {120, 840, 1680, 2520};
    static const double rowTops[4] = {360, 1080, 1920, 2760};
    const QFont courier11 = DesignFont(QStringLiteral("Courier New"), 11.25);
    for (int i = 0; i < 4; ++i) {
        // The label's text is reused in accessible names: "Title Font:" gives "Title Font: name",
        // and, with the colon chopped and the text lower-cased, "Change the title font".
        fontLabel[i] = greenCaption(this, fontLabelNames[i], QLatin1String(fontLabelTexts[i]), 7800, labelTops[i], 3600);
        txtFontName[i] = greenBox(this, indexed("txtFontName", i), courier11, Qt::AlignHCenter);
        // Read-only, so only the font chooser changes a font row.
        txtFontName[i]->setReadOnly(true);
        txtFontName[i]->setAccessibleName(fontLabel[i]->text() + QStringLiteral(" name"));
        placeTwips(txtFontName[i], 7680, rowTops[i], 2055, 375);
        txtFontSize[i] = greenBox(this, indexed("txtFontSize", i), courier11, Qt::AlignHCenter);
        txtFontSize[i]->setReadOnly(true);
        txtFontSize[i]->setAccessibleName(fontLabel[i]->text() + QStringLiteral(" size"));
        placeTwips(txtFontSize[i], 9720, rowTops[i], 495, 375);
        cmdChangeF[i] = button(this, indexed("cmdChangeF", i), QStringLiteral("change"));
        cmdChangeF[i]->setAccessibleName(QStringLiteral("Change the ") + fontLabel[i]->text().chopped(1).toLower());
        placeTwips(cmdChangeF[i], 10320, rowTops[i], 975, 375);
        connect(cmdChangeF[i], &QPushButton::clicked, this, [this, i] { cmdChangeF_Click(i); });
    }

    Line1 = named(new QFrame(this), QStringLiteral("Line1"));
    // Two one-pixel frames, grey above white, draw an etched line across the window at 3360 twips;
    // width() is already fixed, because the constructor sets the size before it builds the
    // controls.
    Line1->setGeometry(0, TwipsToPixelsY(3360), width(), 1);
    SetColours(Line1, Qt::black, QColor(128, 128, 128));
    Line2 = named(new QFrame(this), QStringLiteral("Line2"));
    Line2->setGeometry(0, TwipsToPixelsY(3360) + 1, width(), 1);
    SetColours(Line2, Qt::black, Qt::white);

    // Margins: the options lie over the frame as one group of the window itself.
    fraMargin = named(new QGroupBox(QStringLiteral("Margins"), this), QStringLiteral("fraMargin"));
    placeTwips(fraMargin, 240, 3600, 3375, 2295);
    auto *marginGroup = new QButtonGroup(this);
    // The margin follows the option's state, not its click: a screen reader's toggle selects an
    // option without a click, and the margin printed and saved must be the one shown.
    for (int i = 0; i < 10; ++i) {
        optM[i] = option(this, indexed("optM", i), marginCaption(i), marginGroup, i);
        // The options form two columns of five: options 0..4 at x 360 and 5..9 at x 2040, each 360
        // twips below the one before; optM[7] sits at 2040, 3960 + 720 = 4680.
        placeTwips(optM[i], i < 5 ? 360 : 2040, 3960 + 360 * (i % 5), 1560, 255);
        // toggled fires both for the option turned off and for the one turned on; only the one
        // turned on updates the margin.
        connect(optM[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optM_Click(i);
        });
    }

    fraBLF = named(new QGroupBox(QStringLiteral("Blank Line Format"), this), QStringLiteral("fraBLF"));
    placeTwips(fraBLF, 3840, 3600, 3615, 1095);
    auto *blfGroup = new QButtonGroup(this);
    // The doubled ampersand shows a single '&' instead of marking a mnemonic.
    optBLF[0] = option(fraBLF, QStringLiteral("optBLF0"), QStringLiteral("single blank line after entire Q && A"), blfGroup, 0);
    optBLF[1] = option(fraBLF, QStringLiteral("optBLF1"), QStringLiteral("blank line between Q && A, two after"), blfGroup, 1);
    placeTwips(optBLF[0], 120, 300, 3375, 300);
    placeTwips(optBLF[1], 120, 660, 3375, 300);

    fraAK = named(new QGroupBox(QStringLiteral("Answer Key"), this), QStringLiteral("fraAK"));
    placeTwips(fraAK, 7680, 3600, 3615, 1095);
    auto *akGroup = new QButtonGroup(this);
    optAK[0] = option(fraAK, QStringLiteral("optAK0"), QStringLiteral("Print just the answers."), akGroup, 0);
    optAK[1] = option(fraAK, QStringLiteral("optAK1"), QStringLiteral("Print both the questions and the answers."), akGroup, 1);
    placeTwips(optAK[0], 120, 300, 3375, 300);
    placeTwips(optAK[1], 120, 660, 3375, 300);
    // Hidden until Form_Load shows it for print modes 2 and 3.
    fraAK->hide();

    fraWI = named(new QGroupBox(QStringLiteral("Wrap Indent"), this), QStringLiteral("fraWI"));
    placeTwips(fraWI, 3840, 4800, 2085, 1875);
    auto *wiGroup = new QButtonGroup(this);
    optWI[0] = option(fraWI, QStringLiteral("optWI0"), QStringLiteral("On"), wiGroup, 0);
    optWI[1] = option(fraWI, QStringLiteral("optWI1"), QStringLiteral("Off"), wiGroup, 1);
    placeTwips(optWI[0], 240, 300, 735, 255);
    placeTwips(optWI[1], 1080, 300, 735, 255);
    // Both pictures are made at the same place, from 1 down to 0, so WIPic[0], made last, lies on
    // top, and hiding it reveals WIPic[1].
    for (int i = 1; i >= 0; --i) {
        WIPic[i] = named(new QLabel(fraWI), indexed("WIPic", i));
        // The coordinates are the window's twips less the frame's origin of 3840, 4800, which
        // gives 720, 600 inside fraWI.
        placeTwips(WIPic[i], 4560 - 3840, 5400 - 4800, 1245, 1035);
        // The pixmap is made at the label's size, so the label must be placed before this call.
        WIPic[i]->setPixmap(WrapIndentPicture(i == 0, WIPic[i]->size()));
        WIPic[i]->setAccessibleName(i == 0 ? QStringLiteral("Wrapped lines continue under their own text")
                                           : QStringLiteral("Wrapped lines start at the left edge"));
    }
    // As with the margins, each change calls optWI_Click once, for the option turned on.
    for (int i = 0; i < 2; ++i)
        connect(optWI[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optWI_Click(i);
        });

    Frame5 = named(new QGroupBox(QStringLiteral("Answer Blank Length"), this), QStringLiteral("Frame5"));
    placeTwips(Frame5, 6120, 4800, 2175, 1875);
    Label9 = caption(Frame5, "Label9", QStringLiteral("Fill in the Blank length:"), 120, 390, 1995);
    // Entries 0 to 3 run from a quarter line to a full line; CurrentChoices passes the index as
    // fillInLength.
    lstABL[0] = oneItemList(Frame5, QStringLiteral("lstABL0"),
                            {QStringLiteral("1/4 line"), QStringLiteral("1/2 line"), QStringLiteral("3/4 line"),
                             QStringLiteral("full line")});
    placeTwips(lstABL[0], 360, 660, 1455, 300);
    Label9->setBuddy(lstABL[0]);
    Label10 = caption(Frame5, "Label10", QStringLiteral("Flash Card / Essay length:"), 120, 1080, 1995);
    // Eight entries, from "1 line" to "8 lines"; index 0 means one line.
    QStringList essayLines{QStringLiteral("1 line")};
    for (int n = 2; n <= 8; ++n)
        essayLines << QStringLiteral("%1 lines").arg(n);
    lstABL[1] = oneItemList(Frame5, QStringLiteral("lstABL1"), essayLines);
    placeTwips(lstABL[1], 360, 1350, 1455, 300);
    Label10->setBuddy(lstABL[1]);

    fraC = named(new QGroupBox(QStringLiteral("Copies"), this), QStringLiteral("fraC"));
    placeTwips(fraC, 8520, 4800, 2775, 915);
    lblNC = caption(fraC, "lblNC", QStringLiteral("Number of Copies:"), 240, 300, 1400);
    QStringList copies;
    // One to 50 copies; index k stands for k + 1 copies.
    for (int n = 1; n <= 50; ++n)
        copies << QString::number(n);
    lstC = oneItemList(fraC, QStringLiteral("lstC"), copies);
    placeTwips(lstC, 1680, 240, 735, 300);
    lblNC->setBuddy(lstC);
    chkCAK = named(new QCheckBox(QStringLiteral("Print only one answer key"), fraC), QStringLiteral("chkCAK"));
    placeTwips(chkCAK, 240, 600, 2175, 255);
    // Checked by default but hidden; only mode 3 shows it, yet CurrentChoices reads it in every
    // mode.
    chkCAK->setChecked(true);
    chkCAK->hide();

    static const char *const settingTexts[3] = {"Load User\nSettings", "Save User\nSettings", "Load Default\nSettings"};
    static const char *const settingNames[3] = {"Load User Settings", "Save User Settings", "Load Default Settings"};
    // These arrays are ordered by command index: 0 loads user settings, 1 saves them, 2 loads the
    // defaults; the load-defaults button sits leftmost, at 240.
    static const double settingLefts[3] = {1440, 2520, 240};
    static const double settingWidths[3] = {975, 1095, 1095};
    // The buttons are made left to right as they stand on screen, the order the tab chain below
    // also follows.
    for (int i : {2, 0, 1}) {
        cmdSetting[i] = button(this, indexed("cmdSetting", i), QLatin1String(settingTexts[i]));
        cmdSetting[i]->setAccessibleName(QLatin1String(settingNames[i]));
        placeTwips(cmdSetting[i], settingLefts[i], 6120, settingWidths[i], 615);
        connect(cmdSetting[i], &QPushButton::clicked, this, [this, i] { cmdSetting_Click(i); });
    }

    cmdPrintItUp = button(this, QStringLiteral("cmdPrintItUp"), QStringLiteral("Print It Up!!! "));
    cmdPrintItUp->setFont(DesignFont(QStringLiteral("Cooper Black"), 18, false, true));
    // The print button is drawn as the default one; Return on other controls reaches it through
    // keyPressEvent.
    cmdPrintItUp->setDefault(true);
    placeTwips(cmdPrintItUp, 8520, 6000, 2895, 735);
    connect(cmdPrintItUp, &QPushButton::clicked, this, &frmPrintHeader::cmdPrintItUp_Click);

    UnloadTimer = new QTimer(this);
    // The timer polls the active window every 100 ms from construction, before the dialog shows;
    // UnloadTimer_Timer closes nothing until m_wasActive is set.
    UnloadTimer->setInterval(100);
    connect(UnloadTimer, &QTimer::timeout, this, &frmPrintHeader::UnloadTimer_Timer);
    UnloadTimer->start();

    // Tab order: header lines, fonts, then the options as they read.
    QWidget *order[] = {chkTitle[0], txtTitle[0], chkTitle[1], txtTitle[1], optSBA[0], optSBA[1],
                        chkTitle[2], txtTitle[2], chkTitle[3], txtTitle[3], chkTitle[4], txtTitle[4],
                        cmdChangeF[0], cmdChangeF[1], cmdChangeF[2], cmdChangeF[3], optM[0], optM[1], optM[2],
                        optM[3], optM[4], optM[5], optM[6], optM[7], optM[8], optM[9], optBLF[0], optBLF[1],
                        optAK[0], optAK[1], optWI[0], optWI[1], lstABL[0], lstABL[1], lstC, chkCAK,
                        cmdSetting[2], cmdSetting[0], cmdSetting[1], cmdPrintItUp};
    // Chains each widget to the next one: 40 widgets give 39 setTabOrder calls, and the read-only
    // font boxes are left out of the chain.
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
}
