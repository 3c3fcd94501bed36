/*
 * Runs the modeless print dialog. It is laid out for State().PrintMode, fills its controls from
 * default or saved settings, and hands CurrentChoices to a PrintJob when the print button is
 * pressed. The one open dialog is tracked through a static guarded pointer, which is cleared on
 * close. A timer, set up with the controls, closes the dialog once another window of the program
 * becomes active after the dialog has been active; m_busy holds it off during message boxes, the
 * font chooser and a job. Closing gives the main window its submit button, picture button and
 * focus back.
 */
#include "print/frmprintheader.h"

#include "app/formstyle.h"
#include "app/quizstate.h"
#include "app/twips.h"
#include "platform/printdevice.h"
#include "platform/settingsstore.h"
#include "platform/userprompts.h"
#include "print/printpictures.h"
#include "quiz/frmquiz.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>

namespace {

QPointer<frmPrintHeader> &openDialog()
{
    // A QPointer reads as null once the dialog is deleted.
    static QPointer<frmPrintHeader> dialog;
    return dialog;
}

frmQuiz *mainWindow()
{
    // Returns the first top-level frmQuiz found, or nullptr when there is none, in which case the
    // dialog leaves the main window alone.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (auto *quiz = qobject_cast<frmQuiz *>(window))
            return quiz;
    }
    return nullptr;
}

// Whether `window` is the dialog or a window opened from it (a message box, the font chooser,
// the save dialog).
bool belongsTo(const QWidget *window, const QWidget *dialog)
{
    // Walks up the parent chain, so a message box parented on the dialog counts as the dialog.
    for (const QWidget *w = window; w; w = w->parentWidget()) {
        if (w == dialog)
            return true;
    }
    return false;
}

} // namespace

PrintHeaderState &PrintHeader()
{
    // A function-local static, made on the first call and shared by every dialog opened during the
    // run.
    static PrintHeaderState state;
    return state;
}

frmPrintHeader::frmPrintHeader()
{
    setObjectName(QStringLiteral("frmPrintHeader"));
    // Deleted on close, so a LoadPrintDialog call after a close builds a new dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    // The size is fixed from twips and cannot be changed, because every control is placed at a
    // fixed twip position inside it.
    setFixedSize(TwipsToPixelsX(11640), TwipsToPixelsY(6840));
    setWindowTitle(QStringLiteral("Print Header & Print Options"));
    setWindowIcon(PrintDialogIcon());
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    buildControls();
    // Registered before Form_Load runs, so OpenPrintDialog finds the dialog at once.
    openDialog() = this;
}

frmPrintHeader::~frmPrintHeader() = default;

void frmPrintHeader::Form_Load()
{
    // What other ORVAs saved since this one started, so that Load User Settings shows it.
    ReloadOrvaSettings();
    PrintHeaderState &state = PrintHeader();
    // Both flags start false at each opening, as they do again after a failed print.
    state.CopiesCounted = false;
    state.AnswerKeyDone = false;

    m_mainWindow = mainWindow();
    if (m_mainWindow)
        m_mainWindow->cmdSubmit->setEnabled(false);

    switch (State().PrintMode) {
    // Mode 2 shows the answer key frame and hides the student blank rows, their font row, the
    // alignment frame and its caption.
    case 2:
        fraAK->show();
        for (QWidget *w : {static_cast<QWidget *>(txtFontName[2]), static_cast<QWidget *>(txtFontSize[2]),
                           static_cast<QWidget *>(cmdChangeF[2]), static_cast<QWidget *>(fontLabel[2])})
            w->hide();
        for (int i = 2; i < 5; ++i) {
            chkTitle[i]->hide();
            txtTitle[i]->hide();
        }
        fraSBA->hide();
        Label4->hide();
        break;
    // Mode 3 shows the answer key frame and makes the copies frame taller for the one-answer-key
    // box, moving its label and list 60 twips lower.
    case 3:
        fraAK->show();
        fraC->resize(fraC->width(), TwipsToPixelsY(1035));
        chkCAK->show();
        lblNC->move(lblNC->x(), TwipsToPixelsY(360));
        lstC->move(lstC->x(), TwipsToPixelsY(300));
        break;
    default:
        break;
    }

    show();
    // The dialog takes the focus itself rather than wait for a window manager, which there may be
    // none.
    activateWindow();
    cmdPrintItUp->setFocus();
    // The defaults are shown at every opening; saved settings are loaded only by their button.
    LoadDefaultPrintSettings();
    Printer().SetScale(0, 0, 200, 280);
}

// Copies a PrintSettings into the controls. The first title's text comes from PrintTitleText, not
// from the settings. The margin and wrap handlers are called directly because setChecked on an
// option that is already checked emits no toggled signal.
void frmPrintHeader::showSettings(const PrintSettings &s)
{
    chkTitle[0]->setChecked(s.titleTicked[0]);
    txtTitle[0]->setText(PrintTitleText());
    for (int row = 0; row < 4; ++row) {
        txtFontName[row]->setText(s.fontName[row]);
        txtFontSize[row]->setText(s.fontSize[row]);
    }
    for (int i = 1; i < 4; ++i) {
        chkTitle[i]->setChecked(s.titleTicked[i]);
        txtTitle[i]->setText(s.titleText[i]);
    }
    // A line or font name longer than its box shows its beginning.
    for (QLineEdit *box : txtTitle)
        box->setCursorPosition(0);
    for (QLineEdit *box : txtFontName)
        box->setCursorPosition(0);
    chkTitle[4]->setChecked(s.titleTicked[4]);
    // A studentLinesRight value of true selects optSBA[1], and false selects optSBA[0].
    optSBA[s.studentLinesRight ? 1 : 0]->setChecked(true);
    // marginOption, blankLineFormat, answerKey and wrapIndent are used unchecked as indexes, so
    // they must lie in 0..9, 0..1, 0..1 and 0..1.
    optM[s.marginOption]->setChecked(true);
    optM_Click(s.marginOption);
    optBLF[s.blankLineFormat]->setChecked(true);
    optAK[s.answerKey]->setChecked(true);
    optWI[s.wrapIndent]->setChecked(true);
    optWI_Click(s.wrapIndent);
}

void frmPrintHeader::LoadDefaultPrintSettings()
{
    showSettings(DefaultPrintSettings());
}

void frmPrintHeader::LoadUserPrintSettings()
{
    showSettings(LoadPrintSettings());
}

void frmPrintHeader::SaveUserPrintSettings()
{
    // m_busy keeps the unload timer from closing the dialog while the message box is the active
    // window.
    m_busy = true;
    const bool overwrite = Prompter().confirm(this, QStringLiteral("Overwrite User Print Settings?"));
    m_busy = false;
    // Takes the activation back from the closed message box instead of waiting for a window
    // manager.
    activateWindow();
    // Only on OK is anything written, and what is saved is read fresh from the controls, not from
    // the last settings loaded.
    if (overwrite)
        SavePrintSettings(CurrentChoices().settings);
}

void frmPrintHeader::cmdSetting_Click(int index)
{
    switch (index) {
    case 0:
        LoadUserPrintSettings();
        break;
    case 1:
        SaveUserPrintSettings();
        break;
    case 2:
        LoadDefaultPrintSettings();
        break;
    default:
        break;
    }
}

void frmPrintHeader::optM_Click(int index)
{
    // The margin size follows the option index through MarginSizeOf; CurrentChoices reads
    // MarginOption from here, not from the buttons.
    PrintHeader().MarginSize = MarginSizeOf(index);
    PrintHeader().MarginOption = index;
}

void frmPrintHeader::optWI_Click(int)
{
    // Only picture 0 is shown or hidden; picture 1 always stays visible beneath it.
    WIPic[0]->setVisible(optWI[0]->isChecked());
}

void frmPrintHeader::cmdChangeF_Click(int index)
{
    m_busy = true;
    FontChooser().choose(this, cdbPath);
    m_busy = false;
    activateWindow();
    // A cancel keeps the font chosen earlier in this opening, which the row then takes.
    if (cdbPath.name.size() < 2)
        return;
    txtFontName[index]->setText(cdbPath.name);
    txtFontName[index]->setCursorPosition(0);
    txtFontSize[index]->setText(QString::number(cdbPath.size));
}

void frmPrintHeader::txtTitle_Change(int index)
{
    // Typing in a line ticks its box; the handler is connected to textEdited, so the setText calls
    // in showSettings do not tick anything.
    chkTitle[index]->setChecked(true);
}

void frmPrintHeader::UnloadTimer_Timer()
{
    // Runs on each timer tick, and does nothing while a job, message box or font chooser is open.
    if (m_busy)
        return;
    QWidget *active = QApplication::activeWindow();
    if (!active)
        return;
    if (belongsTo(active, this)) {
        m_wasActive = true;
        return;
    }
    // A window manager may make the dialog active only a while after it shows, and until then the
    // main window is still the active one: only a window active after the dialog was counts.
    if (m_wasActive)
        close();
}

void frmPrintHeader::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Sets the same flag as the timer does, but at the moment of activation, so a switch to
    // another window between two ticks still closes the dialog.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_wasActive = true;
}

// Reads every control afresh. The list indexes are passed as they are, except copies, which is the
// index plus one, so the first entry "1" means one copy.
PrintChoices frmPrintHeader::CurrentChoices() const
{
    PrintChoices c;
    PrintSettings &s = c.settings;
    for (int i = 0; i < 5; ++i) {
        s.titleTicked[i] = chkTitle[i]->isChecked();
        s.titleText[i] = txtTitle[i]->text();
    }
    for (int row = 0; row < 4; ++row) {
        s.fontName[row] = txtFontName[row]->text();
        s.fontSize[row] = txtFontSize[row]->text();
    }
    // Blanks are right-aligned unless the left option is checked.
    s.studentLinesRight = !optSBA[0]->isChecked();
    s.marginOption = PrintHeader().MarginOption;
    s.blankLineFormat = optBLF[1]->isChecked() ? 1 : 0;
    s.answerKey = optAK[0]->isChecked() ? 0 : 1;
    s.wrapIndent = optWI[0]->isChecked() ? 0 : 1;
    c.fillInLength = lstABL[0]->currentIndex();
    c.essayLines = lstABL[1]->currentIndex();
    c.copies = lstC->currentIndex() + 1;
    c.oneAnswerKey = chkCAK->isChecked();
    return c;
}

void frmPrintHeader::cmdPrintItUp_Click()
{
    // Ignored while busy, so a Return pressed during a job or a message box does not start a
    // second job.
    if (m_busy)
        return;
    const int mode = State().PrintMode;
    const PrintChoices choices = CurrentChoices();
    PrintDevice &device = Printer();
    // Names the document for the print mode before the job starts.
    device.DocumentName(PrintoutTitle(mode), PrintoutFileName(mode));

    m_busy = true;
    {
        // A long job holds the window: the busy pointer over every window of the program says it
        // is at work, until the document has ended, whichever way.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // The scope guard restores the pointer however the block is left, including when the job
        // throws.
        const auto restorePointer = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        PrintJob job(device, PrintHeader(), choices, mode);
        job.cmdPrintItUp_Click();
    }
    const QString error = device.DocumentError();
    // An empty error means the job went through, and the dialog closes.
    if (error.isEmpty()) {
        m_busy = false;
        close();
        return;
    }
    // Nothing reached the printer: say so and stay open for another try.
    Prompter().tell(this, error);
    // Reset as at opening, so a retry runs the job from the start.
    PrintHeader().CopiesCounted = false;
    PrintHeader().AnswerKeyDone = false;
    m_busy = false;
    activateWindow();
}

void frmPrintHeader::Form_Unload()
{
    // With no main window there is nothing to give back.
    if (!m_mainWindow)
        return;
    frmQuiz *quiz = m_mainWindow;
    quiz->cmdSubmit->setEnabled(true);
    // The picture button is enabled again only when it is showing.
    if (!quiz->cmdPic->isHidden())
        quiz->cmdPic->setEnabled(true);
    quiz->activateWindow();
    // Focus goes to the blank answer field when it shows, and to submit otherwise.
    if (!quiz->txtBlank->isHidden())
        quiz->txtBlank->setFocus();
    else
        quiz->cmdSubmit->setFocus();
}

void frmPrintHeader::closeEvent(QCloseEvent *event)
{
    // Stops the timer first, so no later tick acts on a dialog that is closing.
    UnloadTimer->stop();
    // The pointer is cleared only when it points to this dialog, so closing an older dialog never
    // drops a newer one.
    if (openDialog() == this)
        openDialog() = nullptr;   // the next print command opens a new dialog
    Form_Unload();
    event->accept();
}

void frmPrintHeader::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return clicks the focused push button, so a setting or change button can be pressed from
        // the keyboard; on any other control, Return prints.
        if (auto *focused = qobject_cast<QPushButton *>(focusWidget()))
            focused->click();
        else
            cmdPrintItUp->click();
        return;
    case Qt::Key_Escape:
        close();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

frmPrintHeader *OpenPrintDialog()
{
    return openDialog();
}

frmPrintHeader *LoadPrintDialog()
{
    // An open dialog is returned unchanged; otherwise a new one is built, laid out and shown, and
    // it deletes itself on close.
    if (frmPrintHeader *open = OpenPrintDialog())
        return open;
    auto *dialog = new frmPrintHeader;
    dialog->Form_Load();
    return dialog;
}
