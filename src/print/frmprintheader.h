#pragma once

#include "platform/fontchooser.h"
#include "print/printjob.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class frmQuiz;

// The print dialog: header lines, fonts, margins, blanks, copies and the saved print settings of
// a printout of the open quiz; its print button runs the whole job. Modeless; it closes itself
// as soon as another window of the program becomes active.
class frmPrintHeader : public QWidget
{
    Q_OBJECT

public:
    frmPrintHeader();
    ~frmPrintHeader() override;

    // --- Controls. ---
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QLabel *Label4 = nullptr;
    std::array<QCheckBox *, 5> chkTitle{};
    std::array<QLineEdit *, 5> txtTitle{};
    QGroupBox *fraSBA = nullptr;
    std::array<QRadioButton *, 2> optSBA{};
    QLabel *Label1 = nullptr;
    std::array<QLabel *, 4> fontLabel{};   // Label7, Label8, Label2, Label3
    std::array<QLineEdit *, 4> txtFontName{};
    std::array<QLineEdit *, 4> txtFontSize{};
    std::array<QPushButton *, 4> cmdChangeF{};
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QGroupBox *fraMargin = nullptr;
    std::array<QRadioButton *, 10> optM{};
    QGroupBox *fraBLF = nullptr;
    std::array<QRadioButton *, 2> optBLF{};
    QGroupBox *fraAK = nullptr;
    std::array<QRadioButton *, 2> optAK{};
    QGroupBox *fraWI = nullptr;
    std::array<QRadioButton *, 2> optWI{};
    std::array<QLabel *, 2> WIPic{};
    QGroupBox *Frame5 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    std::array<QComboBox *, 2> lstABL{};
    QGroupBox *fraC = nullptr;
    QLabel *lblNC = nullptr;
    QComboBox *lstC = nullptr;
    QCheckBox *chkCAK = nullptr;
    std::array<QPushButton *, 3> cmdSetting{};   // 0 load user, 1 save user, 2 load defaults
    QPushButton *cmdPrintItUp = nullptr;
    QTimer *UnloadTimer = nullptr;
    // The font chooser's font: empty at each opening, kept while the dialog is open.
    FontChoice cdbPath;

    // Lays the dialog out for State().PrintMode, shows it and starts from the defaults.
    void Form_Load();
    void cmdSetting_Click(int index);
    void optM_Click(int index);
    void optWI_Click(int index);
    void cmdChangeF_Click(int index);
    void txtTitle_Change(int index);
    void LoadUserPrintSettings();
    void SaveUserPrintSettings();
    void LoadDefaultPrintSettings();
    void UnloadTimer_Timer();
    void cmdPrintItUp_Click();

    // What a print job reads from the controls.
    PrintChoices CurrentChoices() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void showSettings(const PrintSettings &settings);
    // Gives the main window its controls and focus back.
    void Form_Unload();

    QPointer<frmQuiz> m_mainWindow;
    // A job, a message box or the font chooser is running: the unload timer waits.
    bool m_busy = false;
    // The dialog has been the active window: from then on another active window closes it.
    bool m_wasActive = false;
};

// The dialog's state that lasts from its first opening to the end of the run.
PrintHeaderState &PrintHeader();
// The open print dialog, or nullptr.
frmPrintHeader *OpenPrintDialog();
// Opens the print dialog for State().PrintMode; one that is open already stays as it is.
frmPrintHeader *LoadPrintDialog();
