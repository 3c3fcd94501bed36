/*
 * Qt Test suite that drives the quiz window through its fonts, text alignments, skins and
 * notification-area icon, with a one-question fixture quiz loaded by open(). Before each test,
 * init installs recording fakes: scripted prompts, sounds, pictures, no font dialog, and a
 * FakeTrayFactory whose icons record every add, modify and delete. Tests write FontSet or Settings
 * values before open() so the window finds them while loading, then check what the widgets show.
 * FakeTray writes each call both to its own list and to a log owned by the factory, so a test can
 * still see the order of calls after the icon is destroyed. cleanup deletes the window and resets
 * Lifetime, so no state carries over between tests.
 */
#include "desktopfontstyle.h"
#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "platform/trayicon.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

namespace {

// The notification area as a test sees it: what was asked of it, and clicks on the icon.
class FakeTray : public TrayIcon
{
public:
    // Reported by isAvailable; the factory copies its own flag in, so a test can make the
    // notification area absent before the window asks for its icon.
    bool available = true;
    // Tests clear this after open() so later checks see only what the menu or the clicks caused.
    QStringList calls;
    QStringList *log = nullptr;   // outlives the icon
    // Logs "released" after any "delete", so closingInTheTrayRemovesTheIcon can check that the
    // icon was removed before it was destroyed.
    ~FakeTray() override { *log << "released"; }
    bool isAvailable() const override { return available; }
    // Emits pressed then released for the same button, as a real click does; sendToTrayAndBack
    // expects button 1 or 2 to bring the window back.
    void click(int button)
    {
        pressed(button);
        released(button);
    }
    // Emits only doubleClicked, with no press or release, so the test can show that a double click
    // alone restores nothing.
    void doubleClick() { doubleClicked(); }

protected:
    // Includes the tooltip shown at that moment, e.g. "add Just hidin' out here.", so the test
    // checks the tip as well as the call.
    void addIcon() override { record("add " + shownTip()); }
    void modifyIcon() override { record("modify"); }
    void deleteIcon() override { record("delete"); }

private:
    void record(const QString &call)
    {
        calls << call;
        *log << call;
    }
};

// Installed anew for each test; keeps a non-owning pointer to the newest icon, since the icon
// itself goes to the caller, and owns the log that every icon writes to.
class FakeTrayFactory : public TrayIconFactory
{
public:
    bool available = true;
    FakeTray *last = nullptr;
    QStringList log;
    std::unique_ptr<TrayIcon> create() override
    {
        // The flag and log pointer are set before the icon is handed over, so they are in place
        // for the first call the window makes.
        auto tray = std::make_unique<FakeTray>();
        tray->available = available;
        tray->log = &log;
        last = tray.get();
        return tray;
    }
};

QString fontOf(const QWidget *w)
{
    const QFont f = w->font();
    return QString("%1 %2%3%4").arg(f.family()).arg(f.pointSizeF()).arg(f.bold() ? " bold" : "").arg(f.italic() ? " italic" : "");
}

Qt::Alignment alignmentOf(const QTextEdit *box)
{
    // Reads the document's default text option rather than a widget property, since that is where
    // a QTextEdit keeps its paragraph alignment.
    return box->document()->defaultTextOption().alignment();
}

void putFont(const QString &key, const QString &value)
{
    // Every font and alignment key lives under the FontSet section.
    SaveOrvaSetting("FontSet", key, value);
}

// The menu bar's colour past its last item.
QColor menuBarColour(QMainWindow *window)
{
    // Samples 3 pixels in from the right edge at half height, where no menu title is drawn, so the
    // pixel shows the bar's own background.
    const QImage bar = window->menuBar()->grab().toImage();
    return bar.pixelColor(bar.width() - 3, bar.height() / 2);
}

QString shippedSkin(const QString &name)
{
    // Paths are built from the ORVA_RESOURCES environment variable, so the skin tests depend on it
    // at run time.
    return qEnvironmentVariable("ORVA_RESOURCES") + "/~Skins/" + name;
}

} // namespace

// Each private slot is one test; init and cleanup run around each of them, and data functions feed
// one row at a time.
class TestQuizShell : public QObject
{
    Q_OBJECT

    QPointer<frmQuiz> m_window;
    // Set in init; tests put answers and chosen file names into it before triggering a menu.
    ScriptedPrompts *m_prompts = nullptr;
    // Raw pointer kept after ownership moves to InstallService; it stays valid while that service
    // remains installed.
    FakeTrayFactory *m_trays = nullptr;

    // The quiz has one question, "A0001", with no tag and the choices "*a" and "b"; m_window is a
    // QPointer so cleanup can tell whether the window still exists.
    frmQuiz *open()
    {
        LoadFixtureQuiz({{"A0001", QString(), {"*a", "b"}}});
        m_window = new frmQuiz;
        m_window->Form_Load();
        return m_window;
    }

private Q_SLOTS:
    // Qt then uses its test directories for standard locations, keeping anything stored there away
    // from real user data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        ResetForWindowTest();
        // An empty handler means an exit asked for by the window runs no code during the tests.
        Lifetime::SetExitHandler([] {});
        m_prompts = InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
        InstallService<SkinService>(nullptr);
        auto trays = std::make_unique<FakeTrayFactory>();
        m_trays = trays.get();
        InstallService<TrayIconFactory>(std::move(trays));
        // Cleared so a dialog hook set by one test never fires in the next.
        Windows().loadFontDialog = nullptr;
    }

    void cleanup()
    {
        // The QPointer turns null if the window was already destroyed, e.g. by UnloadWindow, and
        // deleting null does nothing.
        delete m_window;
        Lifetime::Reset();
    }

    // With no FontSet keys stored, each kind of box shows its default font and alignment.
    void userFontsWithoutKeys()
    {
        frmQuiz *w = open();
        QCOMPARE(fontOf(w->txtQuestion), QString("Tahoma 14"));
        QCOMPARE(alignmentOf(w->txtQuestion), Qt::AlignLeft);
        QCOMPARE(fontOf(w->txtHelpComment), QString("Courier New 12 bold"));
        QCOMPARE(alignmentOf(w->txtHelpComment), Qt::AlignHCenter);
        for (QTextEdit *essay : w->txtEssay) {
            QCOMPARE(fontOf(essay), QString("Courier New 12 bold"));
            QCOMPARE(alignmentOf(essay), Qt::AlignLeft);
        }
        for (ChoiceBox *choice : w->chk)
            QCOMPARE(fontOf(choice), QString("Tahoma 8 bold"));
    }

    void storedFontsReachEveryBoxOfTheirKind()
    {
        // Bold and italic take "-1" for on and "0" or "False" for off, giving essays "DejaVu Sans
        // 10.5 italic" and choices "DejaVu Serif 11"; an unreadable question size leaves the
        // question at Tahoma 14.
        putFont("EssayFontName", "DejaVu Sans");
        putFont("EssayFontSize", "10.5");
        putFont("EssayFontBold", "0");
        putFont("EssayFontItalic", "-1");
        putFont("chkFontName", "DejaVu Serif");
        putFont("chkFontSize", "11");
        putFont("chkFontBold", "False");
        putFont("QuestionFontSize", "not a size");
        frmQuiz *w = open();
        for (QTextEdit *essay : w->txtEssay)
            QCOMPARE(fontOf(essay), QString("DejaVu Sans 10.5 italic"));
        for (ChoiceBox *choice : w->chk)
            QCOMPARE(fontOf(choice), QString("DejaVu Serif 11"));
        QCOMPARE(fontOf(w->txtQuestion), QString("Tahoma 14"));
    }

    void missingFamilyKeepsSizeBoldAndItalic_data()
    {
        QTest::addColumn<QString>("prefix");   // of the row's keys; nothing stored for the factory font
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        // The empty prefix stores nothing and checks the choices' default font; the other rows
        // store all four keys.
        QTest::addRow("choices' factory Tahoma 8 bold") << "" << "Tahoma" << 8.0 << true << false;
        QTest::addRow("question bold italic") << "QuestionFont" << "Orva Missing Sans" << 11.0 << true << true;
        QTest::addRow("help comment italic") << "HelpCommentFont" << "Orva Missing Sans" << 10.5 << false << true;
        QTest::addRow("essays bold") << "EssayFont" << "Orva Missing Serif" << 16.0 << true << false;
        QTest::addRow("choices bold italic") << "chkFont" << "Orva Missing Sans" << 9.0 << true << true;
    }

    void missingFamilyKeepsSizeBoldAndItalic()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // QFontInfo gives the family actually used; the test needs a family that does not resolve,
        // so it stops when the name is found.
        if (QFontInfo(QFont(family)).family() == family)
            QSKIP("the family is installed here");
        const DesktopFontStyle desktop(family);
        if (!prefix.isEmpty()) {
            putFont(prefix + "Name", family);
            putFont(prefix + "Size", QString::number(points));
            putFont(prefix + "Bold", bold ? "-1" : "0");
            putFont(prefix + "Italic", italic ? "-1" : "0");
        }
        frmQuiz *w = open();
        QList<QWidget *> boxes;
        // An empty prefix falls through to the last branch, the choice boxes.
        if (prefix == "QuestionFont")
            boxes = {w->txtQuestion};
        else if (prefix == "HelpCommentFont")
            boxes = {w->txtHelpComment};
        else if (prefix == "EssayFont")
            boxes = {w->txtEssay[0], w->txtEssay[1]};
        else
            boxes = {w->chk.begin(), w->chk.end()};
        // The expected face for the substituted font; the shown style name and real point size
        // must match it, while the requested size stays as stored.
        const QFontInfo plain = DesktopFontStyle::plainFace(family, points, bold, italic);
        for (QWidget *box : boxes) {
            const QFontInfo shown = box->fontInfo();
            QCOMPARE(shown.styleName(), plain.styleName());
            QCOMPARE(shown.bold(), bold);
            QCOMPARE(shown.italic(), italic);
            QCOMPARE(box->font().pointSizeF(), points);
            QCOMPARE(shown.pointSizeF(), plain.pointSizeF());
        }
    }

    // From the rows, 0 stores left, 1 right and 2 centre: "1.6" rounds to 2 and "2.5" rounds to
    // even 2, both centred; " 1" is read as 1; "5" keeps each box's default, while "abc" gives
    // left even for the centred help comment.
    void storedAlignments_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("box");   // 0 question, 1 help comment, 3 the essays
        QTest::addColumn<int>("alignment");
        QTest::addRow("help left") << "HelpAlign" << "0" << 1 << int(Qt::AlignLeft);
        QTest::addRow("help out of range") << "HelpAlign" << "5" << 1 << int(Qt::AlignHCenter);
        QTest::addRow("help not a number") << "HelpAlign" << "abc" << 1 << int(Qt::AlignLeft);
        QTest::addRow("question out of range") << "QuestionAlign" << "5" << 0 << int(Qt::AlignLeft);
        QTest::addRow("question 1.6 rounds to centre") << "QuestionAlign" << "1.6" << 0 << int(Qt::AlignHCenter);
        QTest::addRow("question 2.5 rounds to even") << "QuestionAlign" << "2.5" << 0 << int(Qt::AlignHCenter);
        QTest::addRow("question with a blank") << "QuestionAlign" << " 1" << 0 << int(Qt::AlignRight);
        QTest::addRow("question negative") << "QuestionAlign" << "-1" << 0 << int(Qt::AlignLeft);
        QTest::addRow("essays right") << "EssayAlign" << "1" << 3 << int(Qt::AlignRight);
    }

    void storedAlignments()
    {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(int, box);
        QFETCH(int, alignment);
        // Only one key is stored per row, so every other box keeps its default.
        putFont(key, stored);
        frmQuiz *w = open();
        const QList<QTextEdit *> boxes = box == 0 ? QList<QTextEdit *>{w->txtQuestion}
                                       : box == 1 ? QList<QTextEdit *>{w->txtHelpComment}
                                                  : QList<QTextEdit *>{w->txtEssay[0], w->txtEssay[1]};
        for (QTextEdit *b : boxes)
            QCOMPARE(int(alignmentOf(b)), alignment);
    }

    void setFontsAppliesTheStoredFontsAfterTheDialog_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addRow("saved") << true;
        QTest::addRow("cancelled") << false;
    }

    void setFontsAppliesTheStoredFontsAfterTheDialog()
    {
        QFETCH(bool, saved);
        // With a fixed-pitch font suggested and the prompt answered yes, the question opens in
        // Courier New 14 bold.
        State().Header.MonoFontSuggested = true;
        m_prompts->confirmAnswer = true;
        frmQuiz *w = open();
        QCOMPARE(fontOf(w->txtQuestion), QString("Courier New 14 bold"));   // the quiz's fixed-pitch font

        int opened = 0;
        // Counts the calls and, when saving, writes keys as a saving dialog would; when cancelled
        // it writes nothing.
        Windows().loadFontDialog = [&] {
            ++opened;
            if (saved) {
                putFont("QuestionFontName", "DejaVu Serif");
                putFont("HelpAlign", "1");
            }
        };
        w->mnuOptionsSetFonts->trigger();
        QCOMPARE(opened, 1);
        // Either way the window reapplies the stored fonts afterwards, so a cancel also drops the
        // fixed-pitch font: a saved family gives "DejaVu Serif 14", otherwise "Tahoma 14", and
        // help alignment "1" gives right.
        QCOMPARE(fontOf(w->txtQuestion), saved ? QString("DejaVu Serif 14") : QString("Tahoma 14"));
        QCOMPARE(alignmentOf(w->txtHelpComment), saved ? Qt::AlignRight : Qt::AlignHCenter);
    }

    void skinIsAppliedAtLoadAndTurnedOff()
    {
        const QString path = shippedSkin("Meadow.skn");
        SaveOrvaSetting("Settings", "Skin", path);
        frmQuiz *w = open();
        // The skin named in Settings is applied during load; turning skins off restores the bar's
        // colour but keeps the stored path.
        QCOMPARE(menuBarColour(w), QColor("#2e7d32"));
        w->mnuTurnSkinsOff->trigger();
        QVERIFY(menuBarColour(w) != QColor("#2e7d32"));
        QCOMPARE(GetOrvaSetting("Settings", "Skin"), path);
    }

    void changeSkinFromTheMenu()
    {
        frmQuiz *w = open();
        QVERIFY(menuBarColour(w) != QColor("#5d4037"));
        m_prompts->chosenFiles = {shippedSkin("Sandstone.skn")};
        w->mnuChangeSkin->trigger();
        // The chooser's title is checked, then the chosen path must be stored and applied at once.
        QCOMPARE(m_prompts->chooserTitle, QString("Open Skin"));
        QCOMPARE(GetOrvaSetting("Settings", "Skin"), shippedSkin("Sandstone.skn"));
        QCOMPARE(menuBarColour(w), QColor("#5d4037"));
    }

    void shippedSkinsChangeTheLook_data()
    {
        QTest::addColumn<QString>("skin");
        // One row for each .skn file in the shipped skins folder, so adding a skin adds a test
        // row.
        for (const QString &name : QDir(qEnvironmentVariable("ORVA_RESOURCES") + "/~Skins").entryList({"*.skn"}))
            QTest::addRow("%s", qPrintable(name)) << name;
    }

    void shippedSkinsChangeTheLook()
    {
        QFETCH(QString, skin);
        frmQuiz *w = open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage plain = w->grab().toImage();
        const QColor plainButton = w->cmdSubmit->grab().toImage().pixelColor(w->cmdSubmit->width() / 2, 4);
        Skins().loadSkin(shippedSkin(skin));
        Skins().applySkin(w);
        const QImage skinned = w->grab().toImage();
        QVERIFY(skinned != plain);
        // The window's own surface and the submit button take the skin's colours.
        const QPoint bare(w->client->width() / 2, w->txtQuestion->geometry().bottom() + 20);
        QVERIFY(w->client->grab().toImage().pixelColor(bare) != plain.pixelColor(w->client->mapTo(w, bare)));
        // Sampled 4 pixels down at mid width of the submit button, before and after.
        QVERIFY(w->cmdSubmit->grab().toImage().pixelColor(w->cmdSubmit->width() / 2, 4) != plainButton);
        Skins().removeSkins();
        // Removing skins must give a picture identical, pixel for pixel, to the unskinned one.
        QCOMPARE(w->grab().toImage(), plain);
    }

    void tallyShowsItsColoursUnderEverySkin_data()
    {
        QTest::addColumn<QString>("skin");
        // The empty row stores no skin, so the default look is checked too.
        QTest::addRow("no skin") << QString();
        for (const QString &name : QDir(qEnvironmentVariable("ORVA_RESOURCES") + "/~Skins").entryList({"*.skn"}))
            QTest::addRow("%s", qPrintable(name)) << name;
    }

    void tallyShowsItsColoursUnderEverySkin()
    {
        QFETCH(QString, skin);
        if (!skin.isEmpty())
            SaveOrvaSetting("Settings", "Skin", shippedSkin(skin));
        frmQuiz *w = open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Open, right, then wrong: each state paints the box in its own colours, text and background.
        for (int step = 0; step < 3; ++step) {
            // Step 0 is the fresh question, step 1 checks the first choice and submits, step 2
            // sets AnswerWrong and redraws the tally.
            if (step == 1) {
                w->chk[0]->setChecked(true);
                w->cmdSubmit->click();
            } else if (step == 2) {
                w->AnswerWrong = true;
                w->UpdateTally();
            }
            const QImage shown = w->txtTally->viewport()->grab().toImage();
            const QColor wanted = w->txtTally->palette().color(QPalette::Base);
            // The pixel 3 in from the bottom-right corner of the viewport must equal the palette's
            // Base, so the painted background agrees with the palette in each state.
            QCOMPARE(shown.pixelColor(shown.width() - 3, shown.height() - 3), wanted);
        }
    }

    void sendToTrayAndBack_data()
    {
        QTest::addColumn<int>("button");
        QTest::addRow("left click") << 1;
        QTest::addRow("right click") << 2;
        // 0 marks the double-click row, not a button number.
        QTest::addRow("double click") << 0;
    }

    void sendToTrayAndBack()
    {
        QFETCH(int, button);
        frmQuiz *w = open();
        FakeTray *tray = m_trays->last;
        QVERIFY(tray);
        // The icon exists from load, hidden, owned by the window, with its tooltip and the
        // window's icon at 32 pixels; calls from creation are cleared next.
        QCOMPARE(tray->owner(), w);
        QCOMPARE(tray->tooltip(), QString("Just hidin' out here."));
        QCOMPARE(tray->icon().pixmap(32).toImage(), w->windowIcon().pixmap(32).toImage());
        QVERIFY(!tray->isVisible());
        tray->calls.clear();

        QCOMPARE(w->mnuSendSystemTray->shortcut(), QKeySequence("Ctrl+Z"));
        w->mnuSendSystemTray->trigger();
        QVERIFY(w->isHidden());
        QVERIFY(tray->isVisible());
        QCOMPARE(tray->calls, QStringList({"add Just hidin' out here."}));

        if (button == 0) {
            // A double click alone leaves the window hidden; the following single click is what
            // restores it.
            tray->doubleClick();   // a double click comes after the release of its first click
            QVERIFY(w->isHidden());
            tray->click(1);
        } else {
            tray->click(button);
        }
        QVERIFY(w->isVisible());
        QVERIFY(!tray->isVisible());
        // Either button restores the window and removes the icon, so exactly one add and one
        // delete are recorded.
        QCOMPARE(tray->calls, QStringList({"add Just hidin' out here.", "delete"}));
    }

    // Ctrl+Z is the menu's, also while a typing box that would take it for undo has the keyboard.
    void sendToTrayFromATypingBox_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addRow("essay") << "[ES]";
        QTest::addRow("blank") << "[BL]";
    }

    void sendToTrayFromATypingBox()
    {
        QFETCH(QString, tag);
        // The tag gives the question an essay or a blank box to type in, with one answer.
        LoadFixtureQuiz({{"A0001", tag, {"answer"}}});
        m_window = new frmQuiz;
        m_window->Form_Load();
        m_window->activateWindow();
        // Key clicks reach the box only while the window is active.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QWidget *box = m_window->txtBlank;
        if (tag == "[ES]")
            box = m_window->txtEssay[0];
        QVERIFY(box->isVisible());
        box->setFocus();
        QTest::keyClicks(box, "typed");
        // Text is typed first so the box would have something to undo; the window must still go to
        // the tray.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(m_window->isHidden());
        QVERIFY(m_trays->last->isVisible());
    }

    void withoutANotificationAreaTheWindowStays()
    {
        m_trays->available = false;
        frmQuiz *w = open();
        QVERIFY(w->isVisible());
        // An icon is still created when no area exists; its calls are cleared so the check covers
        // only the menu action, which must add nothing and leave the window shown.
        m_trays->last->calls.clear();
        w->mnuSendSystemTray->trigger();
        QVERIFY(w->isVisible());
        QVERIFY(m_trays->last->calls.isEmpty());
    }

    void closingInTheTrayRemovesTheIcon()
    {
        frmQuiz *w = open();
        w->mnuSendSystemTray->trigger();
        // Clearing the log after sending drops the "add", so only what unloading does is left.
        m_trays->log.clear();
        Lifetime::UnloadWindow(w);
        // Unloading the window deletes the icon and then destroys it, in that order.
        QCOMPARE(m_trays->log, QStringList({"delete", "released"}));
    }
};

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because this Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestQuizShell)
#include "tst_quizshell.moc"
