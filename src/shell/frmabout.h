#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;

// The About box: the product, its version and a button for the system information tool. It is
// modeless and closes itself as soon as another window of the program becomes active.
class frmAbout : public QDialog
{
public:
    explicit frmAbout(QWidget *owner = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdSysInfo_Click();
    void UnloadTimer_Timer();

    QLabel *lblTitle;
    QPushButton *cmdSysInfo;
    QPushButton *cmdOK;
    QTimer *UnloadTimer;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void reject() override;

private:
    // The box has been the active window: from then on another active window closes it.
    bool m_wasActive = false;
};

// Help > About: shows the About box over `owner`, a fresh one unless one is open.
void LoadAbout(QWidget *owner);
