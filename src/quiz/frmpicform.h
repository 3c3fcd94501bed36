#pragma once

#include "platform/picturewindows.h"
#include "quiz/questionpictures.h"

#include <QPointer>
#include <QWidget>

class frmQuiz;
class QKeyEvent;
class QLabel;
struct PictureWindowState;

// The two twin picture windows: frmPicForm shows the question's picture, frmHelpPicForm the help
// comment's. Loading one shows the picture at its own size, or a "FILE NOT FOUND." notice,
// places the window and shows it; Esc or the close box closes it. Each remembers where it stood.
class PictureForm : public QWidget
{
    Q_OBJECT

public:
    // What tells the twins apart.
    struct Kind
    {
        QString PictureWindowState::*path;
        bool PictureWindowState::*shown;
        QString leftKey;
        QString topKey;
    };

    PictureForm(frmQuiz *mainWindow, const Kind &kind);

    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;

    bool SubmitWasEnabled = false;
    int SavedLeft = -1;
    int SavedTop = -1;

    // The window's start: picture or notice, place, stacking, show. Opened by itself, it is
    // shown without asking for the keys.
    void Form_Load(PictureOpening opening = PictureOpening::ByUser);
    // Given a Windows key code; 27 (Esc) closes the window.
    void Form_KeyDown(int keyCode);
    // Opened by itself (with a question, or after an answer), not by the user.
    bool openedByItself() const { return m_openedByItself; }
    // Loaded and not closed: shown, or out of sight with its main window.
    bool isOpen() const { return isVisible() || m_showWithMain; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Unload();
    // Shown over the main window it belongs to, once that is shown itself.
    void showOverMain();
    void showNotice(const QString &path);
    // The places that follow the main window: the notice's, and a picture's with none saved.
    void placeByMainWindow();
    // Shows the picture at its own size, or scaled down to what the screen has room for.
    void fitPicture();
    // Puts the picture in at the size shown, once it is decoded; the notice when it could not be.
    void drawPicture();
    // The screen area the window has to keep within.
    QRect screenArea() const;
    // The frame this window gets, as far as it is known yet.
    QSize frameExtra() const;
    // The inside the picture may take: the screen area less the frame.
    QSize pictureRoom() const;
    // Moves the window in as far as its frame reaches past the screen area.
    void keepOnScreen();
    // The main window's menu shortcuts and menus' Alt letters, typed while this window has the keys.
    void takeMainWindowShortcuts();
    bool openMainWindowMenu(const QKeyEvent &key);

    QPointer<frmQuiz> m_main;
    // Compared with an event's object, or cast while m_main is not null: a QPointer's test casts
    // it to frmQuiz, which a main window in its destructor no longer is.
    QObject *const m_mainObject;
    Kind m_kind;
    QString m_path;
    bool m_openedByItself = false;
    bool m_placedByMain = false;   // no saved place: it stands by the main window
    bool m_showWithMain = false;   // out of sight until the main window shows
    int m_border = 0;              // the window manager's X border around the frame
    QuizPicture m_picture;         // decoded for the screen area; shown scaled to the room left by the frame
};

class frmPicForm : public PictureForm
{
    Q_OBJECT

public:
    explicit frmPicForm(frmQuiz *mainWindow);
};

class frmHelpPicForm : public PictureForm
{
    Q_OBJECT

public:
    explicit frmHelpPicForm(frmQuiz *mainWindow);
};

// The picture windows of one main window. A window stays open when its main window goes
// (Re-Open), so the open windows are kept program-wide and the next main window closes them.
class QuizPictureWindows : public PictureWindowService
{
public:
    explicit QuizPictureWindows(frmQuiz *mainWindow);
    bool questionPictureShown() const override;
    bool helpPictureShown() const override;
    void openQuestionPicture(PictureOpening opening) override;
    void closeQuestionPicture() override;
    void openHelpPicture() override;
    void closeHelpPicture() override;
    bool pictureOpenedByItselfShown() const override;
    void closePicturesOpenedByThemselves() override;

    // The windows now open, if any (tests look at them).
    static PictureForm *questionWindow();
    static PictureForm *helpWindow();

private:
    QPointer<frmQuiz> m_main;
};
