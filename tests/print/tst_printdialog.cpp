/*
 * Qt Test suite that drives the print header dialog through its widgets and checks what it shows,
 * what it saves and reloads, and what reaches the print device. Before each test, init installs
 * scripted or recording services: a print device, font chooser, prompts, sounds and pictures, plus
 * a one-question fixture quiz. Cleanup deletes any dialog or main window still open and resets the
 * lifetime state. Tests open the dialog either directly with a print mode or through the main
 * window's print menu. They compare whole states through shown() and defaultsShown(), and read
 * printed output through documents() or the raw device records.
 */
#include "app/lifetime.h"
#include "app/numeric.h"
#include "app/quizstate.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "platform/fontchooser.h"
#include "platform/settingsstore.h"
#include "print/frmprintheader.h"
#include "quiz/frmquiz.h"
#include "quiz/quizfixture.h"
#include "recordingprintdevice.h"
#include "settingsfile.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

namespace {

// Answers the font chooser from a script: a font, or nullopt for Cancel.
class ScriptedFontChooser : public FontChooserService
{
public:
    // Answers are taken from the front, one per opening; an empty list answers like Cancel.
    QList<std::optional<FontChoice>> answers;
    QStringList startNames;   // the font name each opening started from

    // Records the starting name, then takes the next answer. On nullopt or an empty script it
    // returns false and leaves current untouched; otherwise it overwrites current and returns
    // true. For example, answers {nullopt, F} give false on the first call and F on the second.
    bool choose(QWidget *, FontChoice &current) override
    {
        startNames << current.name;
        const std::optional<FontChoice> answer = answers.isEmpty() ? std::nullopt : answers.takeFirst();
        if (!answer)
            return false;
        current = *answer;
        return true;
    }
};

// Every choice the dialog shows, in one line per group, to compare whole states.
QStringList shown(const frmPrintHeader *d)
{
    // One character per checkbox in row order, so "10110" means rows 0, 2 and 3 are ticked.
    QString ticks;
    for (const QCheckBox *box : d->chkTitle)
        ticks += box->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    QStringList texts;
    for (const QLineEdit *box : d->txtTitle)
        texts << box->text();
    QStringList fonts;
    // Only the first four font rows are read, so the dialog must have at least four.
    for (int row = 0; row < 4; ++row)
        fonts << d->txtFontName[row]->text() + QLatin1Char('/') + d->txtFontSize[row]->text();
    // The margin entry reads the PrintHeader() state rather than a widget, so it shows what the
    // dialog last stored there. The picture entry depends on visibility, so the dialog must be
    // shown.
    return {QStringLiteral("ticks ") + ticks,
            QStringLiteral("texts ") + texts.join(QLatin1Char('|')),
            QStringLiteral("fonts ") + fonts.join(QLatin1Char(',')),
            QStringLiteral("side ") + (d->optSBA[0]->isChecked() ? QStringLiteral("left") : QStringLiteral("right")),
            QStringLiteral("margin %1 %2").arg(PrintHeader().MarginOption).arg(PrintHeader().MarginSize),
            QStringLiteral("options %1%2%3")
                .arg(d->optBLF[1]->isChecked() ? 1 : 0)
                .arg(d->optAK[1]->isChecked() ? 1 : 0)
                .arg(d->optWI[1]->isChecked() ? 1 : 0),
            QStringLiteral("picture ") + (d->WIPic[0]->isVisible() ? QStringLiteral("on") : QStringLiteral("off"))};
}

// Notes the override pointer at every output and at the end of the document.
class PointerWatchingDevice : public RecordingPrintDevice
{
public:
    // One entry per PrintText or EndDoc call: the override cursor's shape, or -1 when there is
    // none.
    QList<int> shapes;

    static int pointer()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        return cursor ? int(cursor->shape()) : -1;
    }
    void PrintText(const QString &text, bool lineEnd) override
    {
        shapes << pointer();
        RecordingPrintDevice::PrintText(text, lineEnd);
    }
    void EndDoc() override
    {
        shapes << pointer();
        RecordingPrintDevice::EndDoc();
    }
};

// Records the pointer at each message told, so a test can check that the busy pointer is gone
// before the user is told anything.
class PointerWatchingPrompts : public ScriptedPrompts
{
public:
    QList<int> shapes;

    void tell(QWidget *over, const QString &text) override
    {
        shapes << PointerWatchingDevice::pointer();
        ScriptedPrompts::tell(over, text);
    }
};

// The default student lines are a label followed by underscores. Both defaultsShown and the
// saved-settings check compare against these exact strings.
const QString nameLine = QStringLiteral("Name: ") + QString(39, QLatin1Char('_'));
const QString dateLine = QStringLiteral("Date: ") + QString(22, QLatin1Char('_')) + QStringLiteral("    Period: ")
                         + QString(5, QLatin1Char('_'));

// Expected shown() output for a freshly opened dialog. The texts are the title, an empty subtitle,
// the name line, the date line and an empty fifth line; margin option 4 gives size 13.
QStringList defaultsShown(const QString &title)
{
    return {QStringLiteral("ticks 10110"),
            QStringLiteral("texts ") + title + QStringLiteral("||") + nameLine + QLatin1Char('|') + dateLine + QLatin1Char('|'),
            QStringLiteral("fonts Arial/20,Arial/14,Courier New/9,Courier New/9"),
            QStringLiteral("side right"),
            QStringLiteral("margin 4 13"),
            QStringLiteral("options 000"),
            QStringLiteral("picture on")};
}

} // namespace

class tst_PrintDialog : public QObject
{
    Q_OBJECT

private:
    // m_device, m_fonts and m_prompts point at services owned by the service registry after init;
    // they are not owned here. busyPointerDuringTheJob repoints m_device at its replacement
    // device.
    RecordingPrintDevice *m_device = nullptr;
    ScriptedFontChooser *m_fonts = nullptr;
    ScriptedPrompts *m_prompts = nullptr;
    // Guarded pointer, so cleanup's delete is a no-op when the window is already gone.
    QPointer<frmQuiz> m_main;

    // PrintMode must be set before loading, because the dialog lays itself out by mode: 1 test, 2
    // answer key, 3 both. A window that is never exposed only warns, and the visibility checks
    // that follow then fail.
    frmPrintHeader *openDialog(int mode)
    {
        State().PrintMode = mode;
        frmPrintHeader *dialog = LoadPrintDialog();
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("print dialog not exposed");
        return dialog;
    }

    frmQuiz *openMainWindow(const QList<FixtureQuestion> &questions)
    {
        LoadFixtureQuiz(questions);
        m_main = new frmQuiz;
        m_main->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_main))
            qWarning("main window not exposed");
        return m_main;
    }

    // The documents the device received, one list of page kinds per EndDoc.
    QStringList documents() const
    {
        // Text records add no letter, but an "Answer Key" text marks the next non-text record as
        // 'k'. Every other non-text record, EndDoc included, adds 't'. The flag lasts for a single
        // letter, and EndDoc closes the string. Example: non-text, "Answer Key", non-text, EndDoc
        // gives "tkt".
        QStringList result;
        QString pages;
        bool key = false;
        for (const RecordingPrintDevice::Record &r : m_device->records) {
            if (r.text == QLatin1String("Answer Key"))
                key = true;
            if (r.kind == RecordingPrintDevice::Record::Text)
                continue;
            pages += key ? QLatin1Char('k') : QLatin1Char('t');
            key = false;
            if (r.kind == RecordingPrintDevice::Record::EndDoc) {
                result << pages;
                pages.clear();
            }
        }
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Test mode sends QStandardPaths locations to test folders, so settings never touch the
        // user's own. The C locale makes numbers format with a dot, such as "12.5".
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        ResetForWindowTest();
        // The exit handler is replaced with one that does nothing. The hook routes the menu's
        // print items to LoadPrintDialog.
        Lifetime::SetExitHandler([] {});
        Windows().loadPrintDialog = [] { LoadPrintDialog(); };
        m_prompts = InstallScriptedPrompts();
        // Ownership of each service moves to the registry; only the raw pointer is kept here.
        auto device = std::make_unique<RecordingPrintDevice>();
        m_device = device.get();
        InstallService<PrintDevice>(std::move(device));
        auto fonts = std::make_unique<ScriptedFontChooser>();
        m_fonts = fonts.get();
        InstallService<FontChooserService>(std::move(fonts));
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
        // Deriving from this path gives the file-name title "planets" and the output folder
        // checked in twoJobsInOneRun.
        State().Location.QuizFilePath = QStringLiteral("/quizzes/planets.oqt");
        State().Location.deriveFromPath();
        LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[MC]"), {QStringLiteral("*yes"), QStringLiteral("no")}}});
    }

    void cleanup()
    {
        // Deletes whatever dialog is still open; deleting a null pointer does nothing.
        delete OpenPrintDialog();
        delete m_main;
        Lifetime::Reset();
    }

    void opensWithTheDefaults_data()
    {
        QTest::addColumn<QString>("quizTitle");
        QTest::addColumn<QString>("shownTitle");
        QTest::addRow("quiz with a title") << QStringLiteral("The Planets") << QStringLiteral("The Planets");
        // With no quiz title, the dialog falls back to the quiz file's base name.
        QTest::addRow("quiz without a title: its file name") << QString() << QStringLiteral("planets");
    }

    // Saved settings wait for Load User Settings; with none saved it gives the defaults again.
    void opensWithTheDefaults()
    {
        QFETCH(QString, quizTitle);
        QFETCH(QString, shownTitle);
        State().Header.QuizTitle = quizTitle;
        // optM is saved before opening, to show that saved settings are not applied on open: the
        // margin still shows option 4, not 9.
        SaveOrvaSetting(QStringLiteral("PrintSet"), QStringLiteral("optM"), QStringLiteral("9"));

        frmPrintHeader *d = openDialog(1);
        QCOMPARE(d->windowTitle(), QStringLiteral("Print Header & Print Options"));
        QCOMPARE(shown(d), defaultsShown(shownTitle));
        QCOMPARE(d->lstABL[0]->currentText(), QStringLiteral("1/4 line"));
        QCOMPARE(d->lstABL[1]->currentText(), QStringLiteral("1 line"));
        QCOMPARE(d->lstC->currentText(), QStringLiteral("1"));
        // The device is set to scaled units: 200 wide by 280 high.
        QCOMPARE(m_device->scaleSettings, 1);
        QCOMPARE(m_device->ScaleWidth(), 200.0);
        QCOMPARE(m_device->ScaleHeight(), 280.0);

        // With an empty store, Load User Settings finds nothing and puts the defaults back.
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        QTest::mouseClick(d->cmdSetting[0], Qt::LeftButton);
        QCOMPARE(shown(d), defaultsShown(shownTitle));
    }

    // Saving asks first; what is saved comes back by Load User Settings after a reopening,
    // whatever rows the print kind hid.
    void savesAndLoadsUserSettings()
    {
        // Mode 2 hides the student rows, yet their values are still changed and saved.
        frmPrintHeader *d = openDialog(2);
        QTest::keyClicks(d->txtTitle[1], QStringLiteral("Unit 3"));
        d->chkTitle[0]->setChecked(false);
        d->chkTitle[4]->setChecked(true);
        d->txtTitle[4]->setText(QStringLiteral("Class: ___"));
        d->optSBA[0]->setChecked(true);
        QTest::mouseClick(d->optM[9], Qt::LeftButton);
        QTest::mouseClick(d->optBLF[1], Qt::LeftButton);
        QTest::mouseClick(d->optAK[1], Qt::LeftButton);
        QTest::mouseClick(d->optWI[1], Qt::LeftButton);
        const QStringList changed = shown(d);

        // Declining the confirmation must write nothing, which the absent chkT0 key proves.
        m_prompts->confirmAnswer = false;
        QTest::mouseClick(d->cmdSetting[1], Qt::LeftButton);
        QCOMPARE(m_prompts->confirmations, QStringList{QStringLiteral("Overwrite User Print Settings?")});
        QVERIFY(!CurrentSettingsStore().contains(QStringLiteral("ORVA"), QStringLiteral("PrintSet"), QStringLiteral("chkT0")));

        m_prompts->confirmAnswer = true;
        QTest::mouseClick(d->cmdSetting[1], Qt::LeftButton);
        // keys and values are parallel lists. There is no txtT4 key, which is why the fifth line's
        // text comes back empty after loading. Choosing the left side stores optSBA1 as "False",
        // and margin option 9 stores "9".
        const QStringList keys{"chkT0", "txtFN0", "txtFS0", "chkT1", "txtT1", "txtFN1", "txtFS1",
                               "optSBA1", "chkT2", "txtT2", "txtFN2", "txtFS2", "chkT3", "txtT3",
                               "txtFN3", "txtFS3", "chkT4", "optM", "optBLF0", "optAK0", "optWI0"};
        const QStringList values{"0", "Arial", "20", "1", "Unit 3", "Arial", "14",
                                 "False", "1", nameLine, "Courier New", "9", "1", dateLine,
                                 "Courier New", "9", "1", "9", "1", "1", "1"};
        for (int k = 0; k < keys.size(); ++k)
            QCOMPARE(GetOrvaSetting(QStringLiteral("PrintSet"), keys[k], QStringLiteral("(missing)")), values[k]);

        d->close();
        // Reopening shows the defaults again; only the Load User Settings click restores the saved
        // state.
        d = openDialog(1);
        QCOMPARE(shown(d), defaultsShown(QStringLiteral("planets")));
        QTest::mouseClick(d->cmdSetting[0], Qt::LeftButton);
        QStringList expected = changed;
        expected[1].replace(QStringLiteral("Class: ___"), QString());   // the third student line is never kept
        QCOMPARE(shown(d), expected);
        // Margin option 9 maps to a margin size of 38.
        QCOMPARE(PrintHeader().MarginSize, 38);
    }

    // Load User Settings shows what the settings file holds as the dialog opens, also what another
    // ORVA saved after this one read its settings.
    void loadsWhatTheFileHoldsAsItOpens()
    {
        QTemporaryDir folder;
        // The dialog has read "Unit 1" by this point, while the file on disk now holds "Unit 2".
        // The load must reread the file rather than reuse what was read earlier.
        QVERIFY(ChangedByAnotherOrva(folder.path(), "[PrintSet]\ntxtT1=Unit 1\n", "PrintSet", "txtT1", "Unit 2"));
        QCOMPARE(GetOrvaSetting("PrintSet", "txtT1"), QString("Unit 1"));

        frmPrintHeader *d = openDialog(1);
        QTest::mouseClick(d->cmdSetting[0], Qt::LeftButton);
        QCOMPARE(d->txtTitle[1]->text(), QString("Unit 2"));
        d->close();
        // Restores an in-memory store before the temporary folder and its file are removed at
        // scope exit.
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
    }

    // A change the user makes to a header line ticks it; loading and defaults never do.
    void typingTicksAHeaderLine()
    {
        frmPrintHeader *d = openDialog(1);
        QTest::keyClicks(d->txtTitle[1], QStringLiteral("Unit 3"));
        QVERIFY(d->chkTitle[1]->isChecked());
        // Deleting a character is also a change, so the tick stays.
        QTest::keyClick(d->txtTitle[1], Qt::Key_Backspace);
        QVERIFY(d->chkTitle[1]->isChecked());

        // The third settings button restores the defaults, which unticks row 1 and clears its
        // text.
        QTest::mouseClick(d->cmdSetting[2], Qt::LeftButton);
        QVERIFY(!d->chkTitle[1]->isChecked());
        QCOMPARE(d->txtTitle[1]->text(), QString());

        // A saved unticked row with text must load its text without ticking it.
        SaveOrvaSetting(QStringLiteral("PrintSet"), QStringLiteral("chkT1"), QStringLiteral("0"));
        SaveOrvaSetting(QStringLiteral("PrintSet"), QStringLiteral("txtT1"), QStringLiteral("Saved subtitle"));
        QTest::mouseClick(d->cmdSetting[0], Qt::LeftButton);
        QCOMPARE(d->txtTitle[1]->text(), QStringLiteral("Saved subtitle"));
        QVERIFY(!d->chkTitle[1]->isChecked());
    }

    void layoutByPrintKind_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("answerKeyFrame");
        QTest::addColumn<bool>("studentRows");
        QTest::addColumn<bool>("oneKeyBox");
        QTest::addColumn<int>("copiesHeight");

        // In twips, the copies frame is 915 high, or 1035 in mode 3. Mode 3 also shows the extra
        // chkCAK box and moves lstC down from 240 to 300.
        QTest::addRow("test") << 1 << false << true << false << 915;
        QTest::addRow("answer key") << 2 << true << false << false << 915;
        QTest::addRow("both") << 3 << true << true << true << 1035;
    }

    void layoutByPrintKind()
    {
        QFETCH(int, mode);
        QFETCH(bool, answerKeyFrame);
        QFETCH(bool, studentRows);
        QFETCH(bool, oneKeyBox);
        QFETCH(int, copiesHeight);

        frmPrintHeader *d = openDialog(mode);
        QCOMPARE(d->fraAK->isVisible(), answerKeyFrame);
        for (QWidget *w : std::initializer_list<QWidget *>{d->fraSBA, d->Label4, d->fontLabel[2], d->txtFontName[2],
                                                           d->txtFontSize[2], d->cmdChangeF[2], d->chkTitle[2],
                                                           d->txtTitle[2], d->chkTitle[4], d->txtTitle[4]})
            QCOMPARE(w->isVisible(), studentRows);
        QVERIFY(d->fontLabel[3]->isVisible());
        QCOMPARE(d->chkCAK->isVisible(), oneKeyBox);
        // chkCAK starts checked in every mode, even when hidden.
        QVERIFY(d->chkCAK->isChecked());
        // Twips are converted to pixels, so the check holds at any screen density.
        QCOMPARE(d->fraC->height(), TwipsToPixelsY(copiesHeight));
        QCOMPARE(d->lstC->y(), TwipsToPixelsY(mode == 3 ? 300 : 240));
    }

    void marginsAndWrapIndent()
    {
        frmPrintHeader *d = openDialog(1);
        // Option 9 gives 38, and option 0, labelled "Printer Default", gives 0.
        QTest::mouseClick(d->optM[9], Qt::LeftButton);
        QCOMPARE(PrintHeader().MarginSize, 38);
        QCOMPARE(PrintHeader().MarginOption, 9);
        QTest::mouseClick(d->optM[0], Qt::LeftButton);
        QCOMPARE(PrintHeader().MarginSize, 0);
        QCOMPARE(d->optM[0]->text(), QStringLiteral("Printer Default"));

        // Each wrap-indent choice shows only its own picture, and the two pictures differ.
        QTest::mouseClick(d->optWI[1], Qt::LeftButton);
        QVERIFY(!d->WIPic[0]->isVisible());
        QVERIFY(d->WIPic[1]->isVisible());
        QTest::mouseClick(d->optWI[0], Qt::LeftButton);
        QVERIFY(d->WIPic[0]->isVisible());
        QVERIFY(d->WIPic[0]->pixmap().toImage() != d->WIPic[1]->pixmap().toImage());
    }

    // The chooser keeps its font while the dialog is open: a cancel gives the row the font
    // chosen earlier, and each opening starts with none.
    void fontChooser()
    {
        frmPrintHeader *d = openDialog(1);
        // Script, in click order: cancel on row 3 keeps that row's font because the chooser holds
        // none yet. Row 0 takes a 12.5 font. Cancel on row 1 then copies that same font into row
        // 1. A one-letter name is rejected. The last answer is a long name.
        m_fonts->answers = {std::nullopt, FontChoice{QStringLiteral("DejaVu Serif"), 12.5}, std::nullopt,
                            FontChoice{QStringLiteral("X"), 30}, FontChoice{QStringLiteral("Liberation Sans Narrow"), 9}};
        QTest::mouseClick(d->cmdChangeF[3], Qt::LeftButton);
        QCOMPARE(d->txtFontName[3]->text(), QStringLiteral("Courier New"));
        QTest::mouseClick(d->cmdChangeF[0], Qt::LeftButton);
        QCOMPARE(d->txtFontName[0]->text(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(d->txtFontSize[0]->text(), QStringLiteral("12.5"));
        QTest::mouseClick(d->cmdChangeF[1], Qt::LeftButton);
        QCOMPARE(d->txtFontName[1]->text(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(d->txtFontSize[1]->text(), QStringLiteral("12.5"));
        QTest::mouseClick(d->cmdChangeF[2], Qt::LeftButton);   // a one-letter name is ignored
        QCOMPARE(d->txtFontName[2]->text(), QStringLiteral("Courier New"));
        QVERIFY(d->isVisible());
        // A name wider than its box shows its beginning.
        QTest::mouseClick(d->cmdChangeF[3], Qt::LeftButton);
        QCOMPARE(d->txtFontName[3]->text(), QStringLiteral("Liberation Sans Narrow"));
        // Cursor position 0 keeps the start of a long name in view.
        QCOMPARE(d->txtFontName[3]->cursorPosition(), 0);

        d->close();
        d = openDialog(1);
        QTest::mouseClick(d->cmdChangeF[0], Qt::LeftButton);
        // After reopening, the chooser starts from an empty name, and a cancel leaves the row's
        // default font.
        QCOMPARE(m_fonts->startNames.last(), QString());
        QCOMPARE(d->txtFontName[0]->text(), QStringLiteral("Arial"));
    }

    void printItemsOpenTheDialog_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("tag");
        QTest::addRow("print test") << 0 << QStringLiteral("[MC]");
        QTest::addRow("print answer key") << 1 << QStringLiteral("[MC]");
        QTest::addRow("print both, blank box open") << 2 << QStringLiteral("[BL]");
    }

    // The dialog opens centred across the main window with the submit button off; activating the
    // main window closes it and gives the controls back.
    void printItemsOpenTheDialog()
    {
        QFETCH(int, item);
        QFETCH(QString, tag);

        frmQuiz *main = openMainWindow({{QStringLiteral("A0001"), tag, {QStringLiteral("*yes"), QStringLiteral("no")}}});
        main->move(100, 50);
        main->mnuFilePrint[item]->trigger();
        // Menu item n selects print mode n + 1.
        QCOMPARE(State().PrintMode, item + 1);
        // Held by a guarded pointer: a dialog that closed itself must fail the test, not crash it.
        QPointer<frmPrintHeader> d = OpenPrintDialog();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        QVERIFY(!main->cmdSubmit->isEnabled());
        // The dialog is centred horizontally over the main window and sits 600 twips below its
        // top.
        QCOMPARE(d->pos(), QPoint(main->x() + (main->width() - d->width()) / 2, main->y() + TwipsToPixelsY(600)));
        QTRY_VERIFY_WITH_TIMEOUT(d && QApplication::activeWindow() == d, 10000);
        // The dialog's own activity keeps it open, tick after tick.
        QSignalSpy ticks(d->UnloadTimer, &QTimer::timeout);
        // Three ticks while the dialog is active show that the unload check does not close it by
        // itself.
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);
        QVERIFY(d && OpenPrintDialog() == d);

        // Activating the main window lets the unload timer close the dialog. Submit is re-enabled,
        // and focus goes to the blank box for a [BL] question, otherwise to the submit button.
        main->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!OpenPrintDialog(), 10000);
        QVERIFY(main->cmdSubmit->isEnabled());
        QWidget *expectedFocus = tag == QLatin1String("[BL]") ? static_cast<QWidget *>(main->txtBlank) : main->cmdSubmit;
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), expectedFocus, 10000);
    }

    // A window manager may make the dialog active only a while after it shows; until then the
    // main window is still the active one, and that must not close the dialog. Once the dialog
    // has been active, the main window's activation closes it.
    void aLateActivationNeverClosesIt()
    {
        frmQuiz *main = openMainWindow({{QStringLiteral("A0001"), QStringLiteral("[MC]"), {QStringLiteral("*yes")}}});
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == main, 10000);
        main->mnuFilePrint[2]->trigger();
        QPointer<frmPrintHeader> d = OpenPrintDialog();
        QVERIFY(d);
        // Its activation is still on its way: the check sees the main window active.
        QVERIFY(QApplication::activeWindow() == main);
        // Runs the unload check directly while the main window is still active; the dialog has not
        // yet been active, so it must stay open.
        d->UnloadTimer_Timer();
        QVERIFY(d && OpenPrintDialog() == d);

        QTRY_VERIFY_WITH_TIMEOUT(d && QApplication::activeWindow() == d, 10000);
        main->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(!OpenPrintDialog(), 10000);
        QVERIFY(main->cmdSubmit->isEnabled());
    }

    // Each job is one document; the answer-key flag of one job does not reach the next.
    void twoJobsInOneRun()
    {
        frmPrintHeader *d = openDialog(3);
        // Index 1 of the copies list asks for two copies. Return prints like the print button, and
        // the output file is named from the quiz path and the print kind.
        d->lstC->setCurrentIndex(1);
        QTest::keyClick(d, Qt::Key_Return);
        QVERIFY(!OpenPrintDialog());
        QCOMPARE(m_device->documentFile, QStringLiteral("/quizzes/planets - test and answer key.pdf"));

        d = openDialog(3);
        d->lstC->setCurrentIndex(1);
        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);
        // Both jobs must show the same page kinds, with no message told.
        QCOMPARE(documents(), (QStringList{QStringLiteral("tkt"), QStringLiteral("tkt")}));
        QVERIFY(m_prompts->told.isEmpty());
    }

    // A document that did not get through is reported; the dialog stays for another try, which
    // prints every copy again.
    void failedDocumentIsReported()
    {
        frmQuiz *main = openMainWindow({{QStringLiteral("A0001"), QStringLiteral("[MC]"), {QStringLiteral("*yes")}}});
        main->mnuFilePrint[0]->trigger();
        frmPrintHeader *d = OpenPrintDialog();
        d->lstC->setCurrentIndex(1);
        // A non-empty failWith makes the device fail the job with that message. The failure is
        // told, the dialog stays open, Submit stays off and its tag stays "0".
        m_device->failWith = QStringLiteral("Nothing was printed: no file was chosen for the printout.");
        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);
        QCOMPARE(m_prompts->told, QStringList{m_device->failWith});
        QVERIFY(OpenPrintDialog());
        QVERIFY(!main->cmdSubmit->isEnabled());
        QCOMPARE(main->SubmitTag(), QStringLiteral("0"));

        m_device->failWith.clear();
        // The retry starts every copy again; on success the dialog closes and Submit comes back.
        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);
        QCOMPARE(documents(), (QStringList{QStringLiteral("tt"), QStringLiteral("tt")}));
        QVERIFY(!OpenPrintDialog());
        QVERIFY(main->cmdSubmit->isEnabled());
    }

    void marginByAccessibleToggle_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("margin");
        QTest::addRow("1.5 inch") << 9 << 38;
        QTest::addRow("printer default") << 0 << 0;
        // Option 1 maps to a margin of 6.
        QTest::addRow("1/4 inch") << 1 << 6;
    }

    // A screen reader's toggle selects a margin without a click: the job prints with the margin
    // shown, and the settings keep it.
    void marginByAccessibleToggle()
    {
        QFETCH(int, option);
        QFETCH(int, margin);

        frmPrintHeader *d = openDialog(1);
        QAccessibleInterface *button = QAccessible::queryAccessibleInterface(d->optM[option]);
        QVERIFY(button);
        QAccessibleActionInterface *actions = button->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // The toggle goes through the accessibility action interface, not a mouse click, so the
        // margin must follow the checked state itself.
        actions->doAction(QAccessibleActionInterface::toggleAction());
        QVERIFY(d->optM[option]->isChecked());
        QCOMPARE(PrintHeader().MarginSize, margin);

        QTest::mouseClick(d->cmdSetting[1], Qt::LeftButton);
        // The saved optM value is the option index, not the margin size.
        QCOMPARE(GetOrvaSetting(QStringLiteral("PrintSet"), QStringLiteral("optM"), QString()), QString::number(option));

        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);
        // The fixture has one question, so exactly one "1." record appears, and its x must equal
        // the chosen margin.
        int numbers = 0;
        for (const RecordingPrintDevice::Record &r : m_device->records) {
            if (r.text == QLatin1String("1.")) {
                QCOMPARE(r.x, double(margin));
                ++numbers;
            }
        }
        QCOMPARE(numbers, 1);
    }

    // The fill-in length list sets the fill-in blank, the essay list the number of writing lines.
    void blankLengthLists()
    {
        LoadFixtureQuiz({{QStringLiteral("A0001"), QStringLiteral("[BL]"), {QStringLiteral("answer")}},
                         {QStringLiteral("A0002"), QStringLiteral("[ES]"), {QStringLiteral("model")}}});
        frmPrintHeader *d = openDialog(1);
        // Index 1 of the first list is "1/2 line"; index 2 of the second is "3 lines".
        d->lstABL[0]->setCurrentIndex(1);
        d->lstABL[1]->setCurrentIndex(2);
        QCOMPARE(d->lstABL[0]->currentText(), QStringLiteral("1/2 line"));
        QCOMPARE(d->lstABL[1]->currentText(), QStringLiteral("3 lines"));
        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);

        QList<qsizetype> blanks;
        // Only texts made wholly of underscores count, so the labelled name and date lines are
        // excluded. Expected: the fill-in blank first, then three essay writing lines. The fill-in
        // is half a writing line rounded half to even: a 101-character line gives 50.5, which
        // rounds to 50.
        for (const RecordingPrintDevice::Record &r : m_device->records) {
            if (!r.text.isEmpty() && r.text.count(QLatin1Char('_')) == r.text.size())
                blanks << r.text.size();
        }
        QCOMPARE(blanks.size(), 4);
        const qsizetype writing = blanks[1];
        QVERIFY(writing > 100);
        QCOMPARE(blanks[2], writing);
        QCOMPARE(blanks[3], writing);
        QCOMPARE(blanks[0], RoundHalfEven(0.5 * double(writing)));
    }

    void busyPointerDuringTheJob_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addRow("printed") << QString();
        QTest::addRow("nothing printed") << QStringLiteral("Nothing was printed: no file was chosen for the printout.");
    }

    // The busy pointer shows from the first output to the end of the document and is gone
    // afterwards, before any message.
    void busyPointerDuringTheJob()
    {
        QFETCH(QString, failure);

        // The watching device and prompts replace those from init for this test; m_device is
        // repointed so device-based checks read the new device.
        auto device = std::make_unique<PointerWatchingDevice>();
        PointerWatchingDevice *watching = device.get();
        watching->failWith = failure;
        m_device = watching;
        InstallService<PrintDevice>(std::move(device));
        auto prompts = std::make_unique<PointerWatchingPrompts>();
        PointerWatchingPrompts *told = prompts.get();
        InstallService<UserPrompts>(std::move(prompts));

        frmPrintHeader *d = openDialog(3);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QTest::mouseClick(d->cmdPrintItUp, Qt::LeftButton);
        // More than ten outputs must all see the wait cursor. No cursor must remain afterwards,
        // and a failure message must be told with no cursor set (-1).
        QVERIFY(watching->shapes.size() > 10);
        QCOMPARE(watching->shapes, QList<int>(watching->shapes.size(), int(Qt::WaitCursor)));
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        QCOMPARE(told->shapes, failure.isEmpty() ? QList<int>{} : QList<int>{-1});
    }

    void escapeCloses()
    {
        frmPrintHeader *d = openDialog(1);
        // Escape closes the dialog without printing anything.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!OpenPrintDialog());
        QVERIFY(m_device->records.isEmpty());
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each one.
QTEST_MAIN(tst_PrintDialog)
#include "tst_printdialog.moc"
