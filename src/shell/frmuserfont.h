#pragma once

#include "platform/fontchooser.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

// The font dialog: the fonts of the main window's question, help comment, choices and essay
// boxes, and the alignment of three of them. Nothing is stored until "Change 'em! ".
// Rows: 0 question, 1 help comment, 2 choices, 3 essay.
class frmUserFont : public QDialog
{
    Q_OBJECT

public:
    frmUserFont();

    std::array<QTextEdit *, 4> txtSample{};   // no 2: the choices row shows chkSample
    QCheckBox *chkSample = nullptr;
    std::array<QLineEdit *, 4> txtFontName{};
    std::array<QLineEdit *, 4> txtFontStyle{};
    std::array<QLineEdit *, 4> txtFontSize{};
    std::array<QPushButton *, 4> cmdChangeF{};
    std::array<QPushButton *, 4> cmdDefaultF{};
    QGroupBox *fraAlignQ = nullptr;
    QGroupBox *fraAlignH = nullptr;
    QGroupBox *fraAlignE = nullptr;
    std::array<QRadioButton *, 3> optAlignQ{};   // by code: 0 Left, 1 Right, 2 Center
    std::array<QRadioButton *, 3> optAlignH{};
    std::array<QRadioButton *, 3> optAlignE{};
    QPushButton *cmdCancelFontChange = nullptr;
    QPushButton *cmdSaveFontChange = nullptr;

    // Reads the stored fonts into the rows; the dialog goes centred under the top of `mainWindow`.
    void Form_Load(const QWidget *mainWindow);
    void cmdChangeF_Click(int row);
    void cmdDefaultF_Click(int row);
    void cmdSaveFontChange_Click();
    void cmdCancelFontChange_Click();

private:
    void ShowStoredStyle(int row);
    void UpdateSample(int row);
    // The alignment options of a row; row 2 has none.
    std::array<QRadioButton *, 3> *alignOptions(int row);
    int selectedAlignment(int row);
    void selectAlignment(int row, int code);
    // A row's font boxes and its change and default buttons.
    void buildRow(int row, int boxLeft, int boxTop, int changeLeft);

    // The chooser's results: empty until a choice is confirmed in this opening of the dialog,
    // then the last confirmed choice, whichever row it was made for.
    FontChoice cdbPath;
};

// Shows the font dialog modally over the loaded main window and returns once it has closed.
void ShowUserFontDialog();
