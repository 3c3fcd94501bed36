#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QTimer;

// The intro screen: a frameless window in the shape of the intro picture, out of the task bar,
// that may play the intro music and after 25 ticks of 100 ms, or at once on a click or a
// character key, hides itself and opens the chapter dialog. It stays loaded, hidden, afterwards.
class frmSplazsh : public QWidget
{
public:
    frmSplazsh();

    // Shapes the window, starts the music when "Music" is on and checks the screen. False when
    // the screen was too small: the program has then been ended.
    bool Form_Load();
    void PictureS_Click();   // the hand-over
    void Timer1_Timer();

    // The screen's width in pixels; tests replace it.
    std::function<int()> screenWidthPixels;

    QLabel *PictureS;
    QTimer *Timer1;
    int TickCount = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;   // Form_QueryUnload

private:
    void ShapeIntroWindow();
};

// The message shown on a 640-pixel-wide screen, after which the program ends.
QString ScreenResolutionMessage();

// Loads and shows the intro screen (the start-up's `showIntro`).
void ShowIntro();
