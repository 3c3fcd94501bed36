/*
 * Builds a fixed-size dialog with four font rows (question, help comment, choices, essay), each
 * with read-only name, style and size boxes, change and default buttons, and a sample that takes
 * the row's font; the question, help comment and essay rows also have Left/Right/Center options.
 * Form_Load fills the boxes from the stored settings and then refreshes every sample. The change
 * and default buttons rewrite a row's boxes and call UpdateSample. Saving reads the boxes and the
 * options, not the samples, and writes them to the "FontSet" section. ShowUserFontDialog builds,
 * loads and runs the dialog modally.
 */
#include "shell/frmuserfont.h"

#include "app/formstyle.h"
#include "app/programicon.h"
#include "app/twips.h"
#include "platform/settingsstore.h"
#include "shell/fontset.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

// Every value the dialog saves goes under this section.
const QString section = QStringLiteral("FontSet");
// Indexed by row number, so the order must stay question, help comment, choices, essay; used only
// to build accessible names.
const char *const rowNames[FontSet::RowCount] = {"question", "help comment", "choices", "essay"};

// The sample is read-only, so Tab must move the focus on rather than be swallowed; the scroll bars
// are off because each sample holds one short line.
QTextEdit *sampleBox(QWidget *parent, int row, const QString &text, const QRect &geometry)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QStringLiteral("txtSample%1").arg(row));
    box->setAccessibleName(QStringLiteral("Sample %1 text").arg(QLatin1String(rowNames[row])));
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setAcceptRichText(false);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->document()->setDocumentMargin(1);
    box->setPlainText(text);
    box->setGeometry(geometry);
    return box;
}

// Read-only, so a row's font text changes only through setText from Form_Load, the change button
// or the default button.
QLineEdit *fontBox(QWidget *parent, const QString &name, const QString &accessibleName, const QRect &geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAccessibleName(accessibleName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignCenter);
    box->setFont(DesignFont(QStringLiteral("Courier New"), 11.25));
    SetColours(box, Qt::black, QColor(213, 255, 213), ColourScope::TextArea);
    box->setGeometry(geometry);
    return box;
}

QPushButton *rowButton(QWidget *parent, const QString &name, const QString &caption, const QString &accessibleName,
                       const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    button->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 9.75));
    button->setGeometry(geometry);
    return button;
}

// An etched rule across the window: a grey line with a white one under it.
void etchedRule(QWidget *parent, int y)
{
    auto *rule = new QFrame(parent);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    // 2 pixels tall: one for the sunken frame's dark line and one for its light line.
    rule->setGeometry(TwipsToPixelsX(120), TwipsToPixelsY(y), TwipsToPixelsX(9000), 2);
}

} // namespace

frmUserFont::frmUserFont()
{
    setObjectName(QStringLiteral("frmUserFont"));
    setWindowTitle(QStringLiteral("Choose Your Own Fonts!"));
    setWindowIcon(ProgramIcon());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsX(9255), TwipsToPixelsY(7800));

    // Top to bottom: the question, help comment, essay and choices rows.
    const struct
    {
        QGroupBox **frame;
        std::array<QRadioButton *, 3> *options;
        const char *frameName;
        const char *optionName;
        int row;
        int top;
    } aligned[] = {
        {&fraAlignQ, &optAlignQ, "fraAlignQ", "optAlignQ", 0, 240},
        {&fraAlignH, &optAlignH, "fraAlignH", "optAlignH", 1, 1920},
        {&fraAlignE, &optAlignE, "fraAlignE", "optAlignE", 3, 3600},
    };
    const QString sampleTexts[] = {QStringLiteral("Sample question window text"),
                                   QStringLiteral("Sample help comment text"), QString(),
                                   QStringLiteral("Sample essay question text")};
    for (const auto &a : aligned) {
        auto *frame = new QGroupBox(QStringLiteral("Alignment"), this);
        frame->setObjectName(QLatin1String(a.frameName));
        frame->setAccessibleName(QStringLiteral("Alignment of the %1 text").arg(QLatin1String(rowNames[a.row])));
        frame->setGeometry(TwipsRect(240, a.top, 1455, 1215));
        *a.frame = frame;
        // Shown Left, Center, Right from the top; each option stands for its code. They sit a
        // little lower and wider than a classic frame's, below Qt's frame title and with room
        // for "Center".
        const QString captions[] = {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Center")};
        // Indexed by code, so Left is at 300, Center at 600 and Right at 900, with Center shown in
        // the middle.
        const int tops[] = {300, 900, 600};
        // Codes are created in the order 0, 2, 1, so the creation order, and with it the default
        // tab order, runs top to bottom. Buttons in the same group box are exclusive of each
        // other.
        for (int code : {0, 2, 1}) {
            auto *option = new QRadioButton(captions[code], frame);
            option->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(a.optionName)).arg(code));
            option->setGeometry(TwipsRect(120, tops[code], 1215, 255));
            const int row = a.row;
            // Toggled fires for the option turning off as well; only the one turning on sets the
            // sample's alignment.
            connect(option, &QRadioButton::toggled, this, [this, row, code](bool on) {
                if (on)
                    txtSample[row]->document()->setDefaultTextOption(QTextOption(FontSet::AlignmentFlag(code)));
            });
            (*a.options)[code] = option;
        }
        txtSample[a.row] = sampleBox(this, a.row, sampleTexts[a.row], TwipsRect(1920, a.top, 7095, 735));
        // Each row's font boxes sit 840 twips under its sample, and its buttons sit at 6840 twips
        // from the left.
        buildRow(a.row, 2040, a.top + 840, 6840);
    }
    // These fonts are only starting points: UpdateSample later replaces the family, the size and,
    // for a known style name, bold and italic. It keeps the colours.
    SetColours(txtSample[0], Qt::black, QColor(255, 255, 192), ColourScope::TextArea);
    txtSample[0]->setFont(DesignFont(QStringLiteral("Tahoma"), 14.25));
    SetColours(txtSample[1], Qt::black, QColor(192, 255, 255), ColourScope::TextArea);
    txtSample[1]->setFont(DesignFont(QStringLiteral("Courier New"), 12, true));
    SetColours(txtSample[3], QColor(0, 255, 0), Qt::black, ColourScope::TextArea);
    txtSample[3]->setFont(DesignFont(QStringLiteral("Courier New"), 12, true));

    chkSample = new QCheckBox(QStringLiteral("A) Sample multiple choice text"), this);
    chkSample->setObjectName(QStringLiteral("chkSample"));
    chkSample->setGeometry(TwipsRect(1080, 5280, 7095, 735));
    chkSample->setFont(DesignFont(QStringLiteral("Tahoma"), 8.25, true));
    SetColours(chkSample, Qt::black, QColor(224, 224, 224));
    // The choices row lies below chkSample, and its buttons are further left than the other rows'
    // buttons.
    buildRow(FontSet::ChoicesRow, 1200, 6120, 6000);

    for (int y : {1680, 3360, 5040, 6720})
        etchedRule(this, y);

    cmdCancelFontChange = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancelFontChange->setObjectName(QStringLiteral("cmdCancelFontChange"));
    cmdCancelFontChange->setGeometry(TwipsRect(1200, 6960, 2895, 735));
    // Cancel is the default button, so Enter leaves without saving.
    cmdCancelFontChange->setDefault(true);
    connect(cmdCancelFontChange, &QPushButton::clicked, this, &frmUserFont::cmdCancelFontChange_Click);

    cmdSaveFontChange = new QPushButton(QStringLiteral("Change 'em! "), this);
    cmdSaveFontChange->setObjectName(QStringLiteral("cmdSaveFontChange"));
    cmdSaveFontChange->setGeometry(TwipsRect(5280, 6960, 2895, 735));
    cmdSaveFontChange->setFont(DesignFont(QStringLiteral("Cooper Black"), 18, false, true));
    connect(cmdSaveFontChange, &QPushButton::clicked, this, &frmUserFont::cmdSaveFontChange_Click);
}

// The offsets follow from boxLeft. For row 0, with boxLeft 2040, the style box is at 4440, the
// size box at 6120, change at 6840 and default at 7920.
void frmUserFont::buildRow(int row, int boxLeft, int boxTop, int changeLeft)
{
    const QString what = QLatin1String(rowNames[row]);
    txtFontName[row] = fontBox(this, QStringLiteral("txtFontName%1").arg(row), QStringLiteral("Font of the %1 text").arg(what),
                               TwipsRect(boxLeft, boxTop, 2415, 375));
    txtFontStyle[row] = fontBox(this, QStringLiteral("txtFontStyle%1").arg(row),
                                QStringLiteral("Style of the %1 text").arg(what), TwipsRect(boxLeft + 2400, boxTop, 1695, 375));
    // Wide enough for a fractional size such as 10.5.
    txtFontSize[row] = fontBox(this, QStringLiteral("txtFontSize%1").arg(row), QStringLiteral("Size of the %1 text").arg(what),
                               TwipsRect(boxLeft + 4080, boxTop, 690, 375));
    cmdChangeF[row] = rowButton(this, QStringLiteral("cmdChangeF%1").arg(row), QStringLiteral("change"),
                                QStringLiteral("Change the %1 font").arg(what), TwipsRect(changeLeft, boxTop, 975, 375));
    cmdDefaultF[row] = rowButton(this, QStringLiteral("cmdDefaultF%1").arg(row), QStringLiteral("default"),
                                 QStringLiteral("Default %1 font").arg(what), TwipsRect(changeLeft + 1080, boxTop, 975, 375));
    connect(cmdChangeF[row], &QPushButton::clicked, this, [this, row] { cmdChangeF_Click(row); });
    connect(cmdDefaultF[row], &QPushButton::clicked, this, [this, row] { cmdDefaultF_Click(row); });
}

void frmUserFont::Form_Load(const QWidget *mainWindow)
{
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        // Centred across the main window's frame and 60 twips below its top. Without a main
        // window, the dialog stays where Qt places it.
        move(main.left() + (main.width() - frameGeometry().width()) / 2, main.top() + TwipsToPixelsY(60));
    }
    // What other ORVAs saved since this one started, so that saving does not write over it.
    ReloadOrvaSettings();
    // The question, help comment and essay rows, then the choices.
    for (int row : {0, 1, 3, 2}) {
        // The choices row has no alignment options, and alignOptions would return null for it.
        if (row != FontSet::ChoicesRow)
            selectAlignment(row, FontSet::ReadAlignmentText(row));
        const FontSet::StoredFont stored = FontSet::ReadStoredFont(row);
        txtFontName[row]->setText(stored.name);
        txtFontSize[row]->setText(stored.sizeText);
        // The stored font is read a second time here, only to show its style.
        ShowStoredStyle(row);
    }
    // The samples are refreshed only after all the boxes are filled.
    for (int row = 0; row < FontSet::RowCount; ++row)
        UpdateSample(row);
}

void frmUserFont::ShowStoredStyle(int row)
{
    const FontSet::StoredFont stored = FontSet::ReadStoredFont(row);
    txtFontStyle[row]->setText(FontSet::StyleName(stored.bold, stored.italic));
}

void frmUserFont::UpdateSample(int row)
{
    // Row 2 has no text sample; its font goes on the check box.
    QWidget *target = row == FontSet::ChoicesRow ? static_cast<QWidget *>(chkSample) : txtSample[row];
    QFont font = target->font();
    font.setFamily(txtFontName[row]->text());
    // A style name kept from the current font would outrank bold and italic in the font matching.
    font.setStyleName(QString());
    // FontSet::PointsOf converts the size box's text for the row.
    font.setPointSizeF(FontSet::PointsOf(row, txtFontSize[row]->text()));
    const QString style = txtFontStyle[row]->text();
    // A style text other than these four names leaves bold and italic as the target's current font
    // has them.
    if (style == QLatin1String("Regular") || style == QLatin1String("Italic")) {
        font.setBold(false);
        font.setItalic(style == QLatin1String("Italic"));
    } else if (style == QLatin1String("Bold") || style == QLatin1String("Bold Italic")) {
        font.setBold(true);
        font.setItalic(style == QLatin1String("Bold Italic"));
    }
    target->setFont(font);
}

// Returns null for row 2 and for any number outside 0 to 3. Both callers dereference the result,
// so they must only be given rows 0, 1 or 3.
std::array<QRadioButton *, 3> *frmUserFont::alignOptions(int row)
{
    switch (row) {
    case 0:
        return &optAlignQ;
    case 1:
        return &optAlignH;
    case 3:
        return &optAlignE;
    default:
        return nullptr;
    }
}

int frmUserFont::selectedAlignment(int row)
{
    // Codes 0 and 1 are tested in turn; anything else, including no option checked, reads as 2
    // (Center).
    const std::array<QRadioButton *, 3> &options = *alignOptions(row);
    if (options[0]->isChecked())
        return 0;
    return options[1]->isChecked() ? 1 : 2;
}

void frmUserFont::selectAlignment(int row, int code)
{
    // The code indexes the array directly, so it must be 0, 1 or 2.
    QRadioButton *option = (*alignOptions(row))[code];
    // Selected again, the option still sets its sample, as a click would.
    if (option->isChecked())
        txtSample[row]->document()->setDefaultTextOption(QTextOption(FontSet::AlignmentFlag(code)));
    // Checking this option unchecks the row's other two options, because buttons in the same group
    // box are exclusive.
    option->setChecked(true);
}

void frmUserFont::cmdChangeF_Click(int row)
{
    // A cancel leaves the chooser's last confirmed font, from this row or another, in place.
    FontChooser().choose(this, cdbPath);
    if (cdbPath.name.size() < 2)
        return;
    txtFontName[row]->setText(cdbPath.name);
    // The chosen numeric size goes back into the box as text, through FontSet::SizeText.
    txtFontSize[row]->setText(FontSet::SizeText(cdbPath.size));
    txtFontStyle[row]->setText(FontSet::StyleName(cdbPath.bold, cdbPath.italic));
    UpdateSample(row);
}

void frmUserFont::cmdDefaultF_Click(int row)
{
    // The factory values come from FontSet's table for the row. Like a chosen font, they reach
    // only the boxes and the sample until the dialog is saved.
    const FontSet::Row &factory = FontSet::RowOf(row);
    txtFontName[row]->setText(QLatin1String(factory.name));
    txtFontStyle[row]->setText(FontSet::StyleName(factory.bold, factory.italic));
    txtFontSize[row]->setText(QLatin1String(factory.size));
    UpdateSample(row);
    if (row != FontSet::ChoicesRow)
        selectAlignment(row, factory.align);
}

void frmUserFont::cmdSaveFontChange_Click()
{
    // Saving reads only the boxes and the checked options, not the samples. Bold and italic are
    // worked out again from the style text, so "Bold Italic" stores both flags.
    for (int row : {0, 1, 3, 2}) {
        if (row != FontSet::ChoicesRow)
            SaveOrvaSetting(section, QLatin1String(FontSet::RowOf(row).alignKey), QString::number(selectedAlignment(row)));
        const QString style = txtFontStyle[row]->text();
        SaveOrvaSetting(section, FontSet::NameKey(row), txtFontName[row]->text());
        SaveOrvaSetting(section, FontSet::SizeKey(row), txtFontSize[row]->text());
        SaveOrvaSetting(section, FontSet::BoldKey(row), FontSet::FlagText(FontSet::StyleIsBold(style)));
        SaveOrvaSetting(section, FontSet::ItalicKey(row), FontSet::FlagText(FontSet::StyleIsItalic(style)));
    }
    // Accept is reached only after every row has been written.
    accept();
}

void frmUserFont::cmdCancelFontChange_Click()
{
    reject();
}

void ShowUserFontDialog()
{
    const QWidget *mainWindow = nullptr;
    // If more than one visible window is named "frmQuiz", the last one in Qt's list wins. If none
    // is visible, mainWindow stays null and the dialog is not moved.
    for (const QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("frmQuiz") && window->isVisible())
            mainWindow = window;
    }
    // The dialog is created on the stack with no parent and is destroyed when exec returns.
    frmUserFont dialog;
    dialog.Form_Load(mainWindow);
    dialog.exec();
}
