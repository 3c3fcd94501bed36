/*
 * Exercises the quiz window frmQuiz through Qt Test, driving it with real mouse clicks and key
 * presses and checking its widgets, the shared quiz State(), stored settings and the recording
 * services. Each test loads a fixture quiz and then opens the window through open or openQuiz,
 * because Form_Load reads the quiz that is already loaded. init runs before every test and
 * replaces the exit handler, the summary loader and the chapter-dialog loader with counters; it
 * also installs scripted prompts and recording sound and picture services. cleanup deletes the
 * window and resets Lifetime. The _data functions feed table rows to their tests through QFETCH,
 * and the helpers read marks and tally colours and tick boxes from patterns.
 */
#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/numeric.h"
#include "app/programfolder.h"
#include "app/programicon.h"
#include "app/random.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "lang/menucaptions.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"
#include "quiz/quizlayout.h"
#include "quiz/scoring.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QStyleOptionButton>
#include <QStandardPaths>
#include <QAbstractTextDocumentLayout>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QWindow>
#include <QTextEdit>
#include <QTimer>

#include <random>

namespace {

// Builds a plain choice question: the second field, the question tag, is left empty, and other
// tests put "[FC]" or "[DD]" there. A slot starting with "*" is a right choice. For example,
// {"*a", "b"} is answered right when only A is ticked.
FixtureQuestion choiceQuestion(const QString &key, const QStringList &slots, const QString &text = "Question")
{
    return {key, QString(), slots, text};
}

// The marks on display, one character per choice: . none, c should be checked, u should be unchecked.
QString shownMarks(const frmQuiz *w)
{
    // The image of the should-be-checked picture is the reference. Each shown mark is compared
    // with it by image content, so any other shown picture counts as 'u'.
    const QImage checked = w->picShouldBeChecked->pixmap().toImage();
    QString marks;
    // picYes is walked in choice order, so the result has one character per entry. The tests
    // always expect eight characters, and any mark's position is its choice index.
    for (const QLabel *mark : w->picYes) {
        if (mark->isHidden())
            marks += '.';
        else
            marks += mark->pixmap().toImage() == checked ? 'c' : 'u';
    }
    return marks;
}

QColor tallyBackground(const frmQuiz *w)
{
    // The Base role is the colour behind the text of the tally box, which the window sets to light
    // yellow, green, red or light cyan.
    return w->txtTally->palette().color(QPalette::Base);
}

// Sends real mouse clicks, so the box's own click handling runs as it would for a user. Each 'x'
// at index k clicks chk[k], any other character skips it, and a pattern shorter than the box list
// leaves the rest alone. For example, ".x" clicks only the second box.
void tick(frmQuiz *w, const QString &ticks)
{
    for (int k = 0; k < ticks.size(); ++k) {
        if (ticks[k] == 'x')
            QTest::mouseClick(w->chk[k], Qt::LeftButton);
    }
}

// These are the tally backgrounds the tests expect: light yellow while a question is open, green
// after a right answer and red after a wrong one.
const QColor lightYellow(255, 255, 192);
const QColor green(0, 128, 0);
const QColor red(255, 0, 0);

} // namespace

// QTEST_MAIN runs every private slot as a test. initTestCase runs once, and init and cleanup run
// around each test, including each data row.
class TestFrmQuiz : public QObject
{
    Q_OBJECT

private:
    // QPointer becomes null when the window deletes itself, as it does in savedQuizPath, so the
    // delete in cleanup then acts on a null pointer.
    QPointer<frmQuiz> m_window;
    // These point into services whose ownership passed to InstallService in init, and they are
    // valid only for the current test.
    ScriptedPrompts *m_prompts = nullptr;
    RecordingSounds *m_sounds = nullptr;
    RecordingPictures *m_pictures = nullptr;
    // These count calls to the handlers that init installs, so a test can check that the window
    // asked to exit or to open another window without anything actually happening.
    int m_exits = 0;
    int m_summaries = 0;
    int m_chapterDialogs = 0;

    // Form_Load must run before anything is checked. A window that is never exposed only produces
    // a warning, so the test's own checks report the failure with more detail.
    frmQuiz *open(frmQuiz *window = nullptr)
    {
        m_window = window ? window : new frmQuiz;
        m_window->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        return m_window;
    }

    // The quiz must be loaded first, since Form_Load takes its questions from the state that
    // LoadFixtureQuiz fills.
    frmQuiz *openQuiz(const QList<FixtureQuestion> &questions)
    {
        LoadFixtureQuiz(questions);
        return open();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QStandardPaths then hands out test-only locations for as long as the test runs.
        QStandardPaths::setTestModeEnabled(true);
        // With the C locale, numbers and times are formatted the same on every machine, so a text
        // such as "2:05" can be compared exactly.
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        // The state is reset first and the handlers are installed after it, so the counters and
        // fakes belong to this test alone.
        ResetForWindowTest();
        m_exits = m_summaries = m_chapterDialogs = 0;
        // Exiting only increments the counter, so a test can check that an exit was asked for
        // while the test process keeps running.
        Lifetime::SetExitHandler([this] { ++m_exits; });
        Windows().loadSummary = [this] { ++m_summaries; };
        Windows().loadChapterDialog = [this] { ++m_chapterDialogs; };
        m_prompts = InstallScriptedPrompts();
        // The raw pointer is taken before the unique_ptr is moved away, because after the move
        // only the service holds the object.
        auto sounds = std::make_unique<RecordingSounds>();
        m_sounds = sounds.get();
        InstallService<FeedbackSoundService>(std::move(sounds));
        auto pictures = std::make_unique<RecordingPictures>();
        m_pictures = pictures.get();
        InstallService<PictureWindowService>(std::move(pictures));
    }

    void cleanup()
    {
        delete m_window;
        Lifetime::Reset();
    }

    // Worked example: 125 seconds is 2 minutes and 5 seconds, so the timer shows "2:05". An empty
    // quiz name leaves the title without the trailing name and full stop, and zero seconds means
    // no countdown at all.
    void startUp_data()
    {
        QTest::addColumn<QString>("quizName");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("timer");   // empty: no timer box
        QTest::addRow("named, timed") << "Biology" << 125 << " ORVA - Quillendar v3.00 - Biology." << "2:05";
        QTest::addRow("no name, no timer") << "" << 0 << " ORVA - Quillendar v3.00" << "";
    }

    void startUp()
    {
        QFETCH(QString, quizName);
        QFETCH(int, seconds);
        QFETCH(QString, title);
        QFETCH(QString, timer);
        State().Location.QuizName = quizName;
        State().Header.TimeLimitSeconds = seconds;
        // Nonzero counters are set before loading so the test can see that Form_Load clears them.
        State().Chapters.ChapterAnswered[3] = 9;
        State().Progress.CorrectCount = 4;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*Paris", "Rome", "Oslo", "Bern"}, "Capital[CR]of France?"),
                               choiceQuestion("A0002", {"*x", "y", "z", "w"})});

        QCOMPARE(w->windowTitle(), title);
        QCOMPARE(w->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
        QCOMPARE(w->txtTimr->isVisible(), !timer.isEmpty());
        QCOMPARE(w->Timer1->isActive(), !timer.isEmpty());
        if (!timer.isEmpty()) {
            // On a busy machine the countdown may have ticked once or twice by now.
            const int left = State().Header.TimeLimitSeconds;
            // This allows up to nine ticks of the countdown. If no tick has happened yet, the text
            // must match the data row; otherwise it must match MinutesSecondsText for the seconds
            // that are left.
            QVERIFY2(left <= seconds && left > seconds - 10, qPrintable(QString::number(left)));
            QCOMPARE(w->txtTimr->text(), left == seconds ? timer : MinutesSecondsText(left));
        }
        // Progress and chapter counters start afresh.
        QCOMPARE(State().Progress.CorrectCount, 0);
        QCOMPARE(State().Chapters.ChapterAnswered[3], 0);
        // Usable at once, on question 1, open.
        QVERIFY(w->cmdSubmit->isEnabled());
        QVERIFY(w->txtQuestion->isEnabled());
        for (QAction *print : w->mnuFilePrint)
            QVERIFY(print->isEnabled());
        QCOMPARE(w->CurrentQuestion, 1);
        // Tag "0" is the state in which the button submits; "1" moves to the next question and "2"
        // views the summary.
        QCOMPARE(w->SubmitTag(), QString("0"));
        QCOMPARE(w->cmdSubmit->text(), QString("Submit Answer"));
        // The "[CR]" in the question text is shown as a line break.
        QCOMPARE(w->txtQuestion->toPlainText(), QString("Capital\nof France?"));
        QCOMPARE(w->chk[0]->text(), QString("A) Paris"));
        QCOMPARE(w->chk[3]->text(), QString("D) Bern"));
        QVERIFY(w->chk[3]->isVisible() && !w->chk[4]->isVisible());
        QVERIFY(!w->cmdBack->isEnabled() && !w->cmdOneBack->isEnabled());
        QVERIFY(!w->cmdUp->isEnabled() && !w->cmdOneUp->isEnabled());
        // The tally has two lines, a question counter with a right-out-of-answered count and a
        // score line. The score stays blank until something is answered.
        QCOMPARE(w->txtTally->toPlainText(), QString(" Q#1.   0 out of 0\n       Your Score: "));
        QCOMPARE(tallyBackground(w), lightYellow);
        // The recording sound service must report a count of exactly one right after loading.
        QCOMPARE(m_sounds->counted, 1);
        QVERIFY(w->tIcon && !w->tIcon->isVisible());
        // The window icon must offer each of the three square sizes checked here, not just one
        // that gets scaled.
        const QList<QSize> sizes = w->windowIcon().availableSizes();
        for (int size : {16, 32, 48})
            QVERIFY(sizes.contains(QSize(size, size)));
    }

    void navigationCaptionsCanBeDrawn()
    {
        // The bundled fonts are registered first, so the check runs against the fonts the window
        // is meant to use.
        RegisterBundledFonts();
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        for (const QPushButton *button : {w->cmdBack, w->cmdOneBack, w->cmdOneUp, w->cmdUp}) {
            QVERIFY(!button->text().isEmpty());
            const QFontMetrics metrics(button->font());
            // Every character of a navigation caption must exist in the button's own font, so no
            // caption is drawn with missing-glyph boxes.
            for (QChar ch : button->text())
                QVERIFY2(metrics.inFont(ch), qPrintable(button->objectName() + ": " + button->text()));
        }
    }

    void optionTicks_data()
    {
        QTest::addColumn<QStringList>("settings");
        // Splash, Music, Tips, AutoHelp, AutoPic, PicOnTop, SoundResponses, TurnOffExplain
        QTest::addColumn<QString>("ticks");
        // With nothing stored, the menu shows its defaults. In the order of the column comment
        // these are Splash on, Music off, Tips, AutoHelp and AutoPic on, PicOnTop off,
        // SoundResponses on and TurnOffExplain off.
        QTest::addRow("no settings") << QStringList{} << "x.xxx.x.";
        // Both stored forms are covered: "True" and "-1" read as on, and "False" and "0" read as
        // off. Each row flips every default, so "x.xxx.x." becomes ".x...x.x".
        QTest::addRow("all flipped") << QStringList{"Splash=False", "Music=True", "Tips=0",    "AutoHelp=0",
                                                     "AutoPic=False", "PicOnTop=-1", "SoundResponses=0",
                                                     "TurnOffExplain=-1"}
                                     << ".x...x.x";
        QTest::addRow("Turn Off Explanation Pictures on") << QStringList{"TurnOffExplain=True"} << "x.xxx.xx";
    }

    void optionTicks()
    {
        QFETCH(QStringList, settings);
        QFETCH(QString, ticks);
        for (const QString &setting : settings)
            SaveOrvaSetting("Settings", setting.section('=', 0, 0), setting.section('=', 1));
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QString shown;
        for (QAction *item : {w->mnuOptionsSplash, w->mnuOptionsMusic, w->mnuOptionsTips, w->mnuOptionsAutoHelp,
                              w->mnuOptionsAutoPic, w->mnuOptionsPicOnTop, w->mnuOptionsSoundResponses,
                              w->mnuOptionsTurnOffExplain})
            shown += item->isChecked() ? 'x' : '.';
        QCOMPARE(shown, ticks);
    }

    void placement_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("measures");   // left, top, width, height in twips
        QTest::addColumn<QString>("expected");
        QTest::addRow("never saved: centred") << "" << QStringList{} << "centred";
        QTest::addRow("maximised") << "2" << QStringList{} << "maximised";
        QTest::addRow("normal with measures") << "0" << QStringList{"1500", "1200", "12750", "8700"} << "restored";
        QTest::addRow("minimised: design size") << "1" << QStringList{"1500", "1200", "12750", "8700"} << "design";
        QTest::addRow("normal without measures: centred") << "0" << QStringList{} << "centred";
    }

    void placement()
    {
        QFETCH(QString, state);
        QFETCH(QStringList, measures);
        QFETCH(QString, expected);
        if (!state.isEmpty())
            SaveOrvaSetting("Settings", "OposWS", state);
        // The keys follow the order of the measures column. A row with fewer measures leaves the
        // remaining keys unset.
        const char *keys[] = {"OposL", "OposT", "OposW", "OposH"};
        for (int i = 0; i < measures.size(); ++i)
            SaveOrvaSetting("Settings", keys[i], measures[i]);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        const QRect screen = w->screen()->geometry();
        // This is the client size at the design size, converted from twips to pixels on this
        // screen.
        const QSize designClient(TwipsToPixelsX(11880), TwipsToPixelsY(7680));
        if (expected == "centred") {
            // Centred by the outer size, frame included, once the frame is known; at the design size.
            QTRY_VERIFY(qAbs(w->frameGeometry().center().x() - screen.center().x()) <= 1);
            QTRY_VERIFY(qAbs(w->frameGeometry().center().y() - screen.center().y()) <= 1);
            // A frame that differs from the widget size shows that the centring really was done
            // with the frame included.
            QVERIFY(w->frameGeometry().size() != w->size());
            QCOMPARE(w->client->size(), designClient);
        } else if (expected == "maximised") {
            QVERIFY(w->isMaximized());
        } else if (expected == "restored") {
            // The stored measures give the outer size and position, frame included. The size is
            // awaited, since the window manager can apply it late.
            QTRY_COMPARE(w->frameGeometry().size(), QSize(TwipsToPixelsX(12750), TwipsToPixelsY(8700)));
            QCOMPARE(w->frameGeometry().topLeft(), QPoint(TwipsToPixelsX(1500), TwipsToPixelsY(1200)));
        } else {
            // A minimised state is not restored with its stored measures; the window opens at the
            // design client size instead.
            QCOMPARE(w->client->size(), designClient);
        }
    }

    void fixedPitchPrompt_data()
    {
        QTest::addColumn<bool>("suggested");
        QTest::addColumn<bool>("userHasCourier");
        QTest::addColumn<bool>("answerOk");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        // A confirmation is asked only when the quiz suggests a fixed-pitch font and the user's
        // question font is not that font already. Only an accepted prompt switches the font and
        // makes it bold.
        QTest::addRow("not suggested") << false << false << true << false << "Tahoma" << false;
        QTest::addRow("suggested, OK") << true << false << true << true << "Courier New" << true;
        QTest::addRow("suggested, Cancel") << true << false << false << true << "Tahoma" << false;
        QTest::addRow("user font already Courier New") << true << true << true << false << "Courier New" << false;
    }

    void fixedPitchPrompt()
    {
        QFETCH(bool, suggested);
        QFETCH(bool, userHasCourier);
        QFETCH(bool, answerOk);
        QFETCH(bool, asked);
        QFETCH(QString, family);
        QFETCH(bool, bold);
        State().Header.MonoFontSuggested = suggested;
        // The user's stored question font already names the fixed-pitch family, which makes asking
        // pointless.
        if (userHasCourier)
            SaveOrvaSetting("FontSet", "QuestionFontName", "Courier New");
        // This is the scripted answer the prompt returns: true for OK, false for Cancel.
        m_prompts->confirmAnswer = answerOk;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QCOMPARE(m_prompts->confirmations.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(m_prompts->confirmations.first(), Language().LngMonoFontMsg);
        QCOMPARE(w->txtQuestion->font().family(), family);
        QCOMPARE(w->txtQuestion->font().bold(), bold);
    }

    void recycleItem_data()
    {
        QTest::addColumn<bool>("recycles");
        QTest::addRow("quiz recycles") << true;
        QTest::addRow("quiz does not recycle") << false;
    }

    void recycleItem()
    {
        QFETCH(bool, recycles);
        State().Header.RecycleIncorrect = recycles;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        // The recycle menu item and the lineRI separator are shown only for a quiz that recycles
        // wrong answers. When shown, the item starts ticked.
        QCOMPARE(w->mnuOptionsRecycle->isVisible(), recycles);
        QCOMPARE(w->mnuOptionsRecycle->isChecked(), recycles);
        QCOMPARE(w->lineRI->isVisible(), recycles);
    }

    void submitButtonStates()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"}),
                               choiceQuestion("A0003", {"*a", "b"})});
        // With three questions, each click moves along the cycle: submit Q1 gives "1", next gives
        // Q2 at "0", submit gives "1", next gives Q3 at "0", and submitting the last question
        // gives "2".
        const QStringList expected = {"1 Next Question", "0 Submit Answer", "1 Next Question",
                                      "0 Submit Answer", "2 View Summary"};
        for (const QString &state : expected) {
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
            QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), state);
        }
        QCOMPARE(w->CurrentQuestion, 3);
        // Once on question 3, the buttons back to the first question and one question back become
        // usable.
        QVERIFY(w->cmdBack->isEnabled() && w->cmdOneBack->isEnabled());
        QCOMPARE(m_summaries, 0);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(m_summaries, 1);
        // Any tag other than "0" and "1" leads to the summary.
        w->SetSubmitTag("7");
        w->cmdSubmit_Click();
        QCOMPARE(m_summaries, 2);
    }

    // A keyboard user: the focus is on the submit button from the first question on; the
    // choice keys tick, Enter (either one) or Space presses the button.
    void keyboardOnly()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"a", "*b"})});
        // QTRY waits because the focus is only set once the window is active.
        QTRY_COMPARE(QApplication::focusWidget(), w->cmdSubmit);
        // Each key goes to whichever widget has the focus at that moment, exactly as a keyboard
        // user's would.
        const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
        press(Qt::Key_A);
        press(Qt::Key_Return);
        QCOMPARE(w->SubmitTag(), QString("1"));
        QCOMPARE(State().Progress.CorrectCount, 1);
        // Key_Enter is the keypad Enter. It must work just like Return.
        press(Qt::Key_Enter);
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(w->SubmitTag(), QString("0"));
        QCOMPARE(QApplication::focusWidget(), w->cmdSubmit);
        press(Qt::Key_B);
        press(Qt::Key_Space);
        // Question 2 is the last, so its submit goes straight to tag "2", the summary state.
        QCOMPARE(w->SubmitTag(), QString("2"));
        QCOMPARE(State().Progress.CorrectCount, 2);
    }

    // A first question with nothing to type into or tick still takes Enter: the button has the keys.
    void keyboardOnlyFromAQuestionWithoutInputs_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("slots");
        // A flash card takes a single slot for its back. In the drag-into-order question, each
        // slot starts with a digit.
        QTest::addRow("flash card") << "[FC]" << QStringList{"the back"};
        QTest::addRow("drag into order") << "[DD]" << QStringList{"0one", "1two"};
    }

    void keyboardOnlyFromAQuestionWithoutInputs()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, slots);
        frmQuiz *w = openQuiz({FixtureQuestion{"A0001", tag, slots}, choiceQuestion("A0002", {"*a", "b"})});
        // Even without choices to tick or boxes to type in, the submit button has the focus, so
        // Return reaches it.
        QTRY_COMPARE(QApplication::focusWidget(), w->cmdSubmit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w->SubmitTag(), QString("1"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w->CurrentQuestion, 2);
    }

    // Tab visits only what is shown and usable, never the countdown box, and comes round again.
    void tabStops()
    {
        // A time limit makes the countdown box visible, so the test can show that Tab skips it.
        State().Header.TimeLimitSeconds = 90;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"})});
        QTRY_COMPARE(QApplication::focusWidget(), w->cmdSubmit);
        QVERIFY(w->txtTimr->isVisible());
        QSet<QWidget *> visited;
        // Thirty steps is far more than the widgets of this two-choice question, so the focus must
        // wrap round. Seeing cmdSubmit again, where the focus started, confirms that it did.
        for (int step = 0; step < 30; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            QVERIFY2(focus->isVisible() && focus->isEnabled(), qPrintable(focus->objectName()));
            QVERIFY(focus != w->txtTimr);
            visited.insert(focus);
        }
        QVERIFY(visited.contains(w->cmdSubmit));
        QVERIFY(visited.contains(w->chk[0]) && visited.contains(w->chk[1]));
        QVERIFY(!visited.contains(w->chk[3]));   // "D) " has no text: disabled
    }

    void marks_data()
    {
        QTest::addColumn<QStringList>("slots");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("marks");
        // Marks appear only for mistakes. A starred choice left unticked gets 'c', and an
        // unstarred choice that was ticked gets 'u'. For example, {"*a","b","*c","d"} with A
        // ticked leaves C unticked, which gives "..c.....".
        QTest::addRow("right") << QStringList{"*a", "b", "*c", "d"} << "x.x" << false << "........";
        QTest::addRow("starred left unchecked") << QStringList{"*a", "b", "*c", "d"} << "x" << true << "..c.....";
        QTest::addRow("unstarred checked") << QStringList{"*a", "b", "c", "d"} << "xx" << true << ".u......";
        // With eight choices, A is ticked but unstarred, giving 'u' at index 0. B is starred but
        // unticked, giving 'c' at index 1. H is starred and ticked, so it gets no mark.
        QTest::addRow("both, in two columns")
            << QStringList{"a", "*b", "c", "d", "e", "f", "g", "*h"} << "x......x" << true << "uc......";
        // No stars and no ticks is a right answer, so the tally turns green and nothing is marked.
        QTest::addRow("nothing starred, nothing ticked") << QStringList{"a", "b", "c", "d"} << "" << false
                                                         << "........";
        // A "<?...?>" explanation after a right choice does not stop it being right when ticked.
        QTest::addRow("explanation of a ticked right choice") << QStringList{"*a<?because?>", "b"} << "x" << false
                                                              << "........";
    }

    void marks()
    {
        QFETCH(QStringList, slots);
        QFETCH(QString, ticks);
        QFETCH(bool, wrong);
        QFETCH(QString, marks);
        State().Questions.QuestionOrder.clear();
        // Key "C0001" puts the question in chapter 3, because the chapter index is the key's first
        // letter minus 64 ('C' is 67). That is why ChapterAnswered[3] is checked below.
        frmQuiz *w = openQuiz({choiceQuestion("C0001", slots), choiceQuestion("C0002", {"*a", "b"})});
        tick(w, ticks);
        QCOMPARE(shownMarks(w), QString("........"));   // an open question has no marks
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);

        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(shownMarks(w), marks);
        QCOMPARE(tallyBackground(w), wrong ? red : green);
        QCOMPARE(w->txtTally->palette().color(QPalette::Text), QColor(Qt::white));
        const QuizProgress &progress = State().Progress;
        QCOMPARE(progress.AnsweredCount, 1);
        QCOMPARE(progress.CorrectCount, wrong ? 0 : 1);
        // IncorrectList starts with an entry of 0, and the number of each wrongly answered
        // question is appended after it, so a wrong question 1 gives {0, 1}.
        QCOMPARE(progress.IncorrectList, (wrong ? QList<int>{0, 1} : QList<int>{0}));
        QCOMPARE(State().Chapters.ChapterAnswered[3], 1);
        QCOMPARE(State().Chapters.ChapterCorrect[3], wrong ? 0 : 1);
        QCOMPARE(m_sounds->played, QStringList{wrong ? "W" : "C"});
        QCOMPARE(progress.ScorePercent, QString(wrong ? "0%" : "100%"));
        // The answer is stored as ticked.
        for (int k = 0; k < 8; ++k)
            QCOMPARE(State().Questions.ChoiceChecked[1][k], k < ticks.size() && ticks[k] == 'x');
    }

    void choicesThatCannotBeTicked()
    {
        // The second slot holds only an explanation and the fourth and fifth are empty, while the
        // sixth is starred. Both the fifth and the sixth are hidden.
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "<?only an explanation?>", "c", "", "", "*f"})});
        // Slots 0 to 2 and 5 filled, slot 4 empty: four rows; D) and B) have nothing to show.
        QCOMPARE(w->chk[3]->text(), QString("D) "));
        QVERIFY(w->chk[3]->isVisible() && !w->chk[3]->isEnabled());
        QVERIFY(!w->chk[1]->isEnabled());
        QVERIFY(w->chk[2]->isEnabled());
        QVERIFY(w->chk[4]->isHidden() && w->chk[5]->isHidden());
        // The click, the D key and the F key are all tried. None of them may tick the disabled D)
        // or the hidden starred F).
        QTest::mouseClick(w->chk[3], Qt::LeftButton);
        QTest::keyClick(w, Qt::Key_D);
        QTest::keyClick(w, Qt::Key_F);   // the hidden starred choice stays out of reach
        QVERIFY(!w->chk[3]->isChecked() && !w->chk[5]->isChecked());
        // Only A is ticked, so the hidden starred F counts as missed. That makes the answer wrong
        // and puts a 'c' at index 5.
        tick(w, "x");
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        // The unreachable starred choice still counts, and its mark shows.
        QVERIFY(w->AnswerWrong);
        QCOMPARE(shownMarks(w), QString(".....c.."));
    }

    void wholeQuizSeeded_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addRow("seed 1") << 1u;
        QTest::addRow("seed 7") << 7u;
        QTest::addRow("seed 2024") << 2024u;
    }

    void wholeQuizSeeded()
    {
        QFETCH(uint, seed);
        // A fixed seed gives the same quiz, the same ticks and the same expectations on every run
        // of a row.
        std::mt19937 generator(seed);
        // roll(n) returns 0 to n-1 by taking the generator's output modulo n. Every call advances
        // the generator, so the order of calls decides every value that follows.
        const auto roll = [&generator](int below) { return int(generator() % unsigned(below)); };
        const int count = 12;
        QList<FixtureQuestion> questions;
        QList<QString> stars;
        for (int n = 1; n <= count; ++n) {
            // Each question fills 3 to 8 slots, and each slot is starred with a one-in-three
            // chance.
            const int filled = 3 + roll(6);
            QStringList slots;
            QString starred;
            for (int k = 0; k < filled; ++k) {
                const bool star = roll(3) == 0;
                slots << (star ? "*" : "") + QStringLiteral("choice %1").arg(k);
                starred += star ? 'x' : '.';
            }
            // The first letter is '@' plus 0 to 3, which gives '@', 'A', 'B' or 'C', so chapters 0
            // to 3 all occur. The number is padded to four digits, so question 7 might get the key
            // "B0007".
            const QString key = QChar('@' + roll(4)) + QStringLiteral("%1").arg(n, 4, 10, QChar('0'));
            questions << choiceQuestion(key, slots, QStringLiteral("Question %1").arg(n));
            // The star pattern is padded to eight so it can be compared directly with the
            // eight-character tick pattern.
            stars << starred.leftJustified(8, '.');
        }
        frmQuiz *w = openQuiz(questions);

        // The test keeps its own expected counters in parallel. IncorrectList starts with the same
        // leading 0 the window uses.
        int correct = 0;
        QList<int> incorrect{0};
        std::array<int, 26> answered{}, right{};
        for (int n = 1; n <= count; ++n) {
            QCOMPARE(w->CurrentQuestion, n);
            QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Question %1").arg(n));
            // Tick a random set among the filled choices (a third of the time exactly the right ones).
            QString ticks;
            for (int k = 0; k < 8; ++k) {
                const bool filled = !questions[n - 1].slots.value(k).isEmpty();
                // An empty slot is never ticked. For a filled slot, a one-in-three roll copies the
                // star, so sometimes exactly the right set gets ticked; otherwise a coin flip
                // decides.
                ticks += filled && (roll(3) == 0 ? stars[n - 1][k] == 'x' : roll(2) == 0) ? 'x' : '.';
            }
            tick(w, ticks);
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
            // An answer is right only if the tick pattern equals the star pattern in every one of
            // the eight places.
            const bool isRight = ticks == stars[n - 1];
            // Subtracting 64 from the key's first letter gives the chapter: '@' is 0, 'A' is 1 and
            // 'C' is 3.
            const int chapter = questions[n - 1].key.at(0).unicode() - 64;
            ++answered[chapter];
            if (isRight) {
                ++correct;
                ++right[chapter];
            } else {
                incorrect << n;
            }
            QCOMPARE(w->AnswerWrong, !isRight);
            QCOMPARE(tallyBackground(w), isRight ? green : red);
            // qRound rounds half away from zero. For example, 2 right out of 3 gives 66.67, which
            // rounds to "67%".
            const QString percent = QString::number(qRound(100.0 * correct / n)) + '%';
            QCOMPARE(w->txtTally->toPlainText(),
                     QStringLiteral(" Q#%1.%2%3 out of %4\n       Your Score: %5")
                         .arg(n)
                         .arg(QString(n < 10 ? 3 : 2, ' '))
                         .arg(correct)
                         .arg(n)
                         .arg(percent));
            // After the last question the tag is "2", and another click would open the summary, so
            // the loop stops there.
            if (n < count)
                QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        QCOMPARE(w->SubmitTag(), QString("2"));
        const QuizProgress &progress = State().Progress;
        QCOMPARE(progress.AnsweredCount, count);
        QCOMPARE(progress.CorrectCount, correct);
        // IncorrectCount does not count the leading 0 of IncorrectList.
        QCOMPARE(progress.IncorrectCount, int(incorrect.size()) - 1);
        QCOMPARE(progress.IncorrectList, incorrect);
        QCOMPARE(State().Chapters.ChapterAnswered, answered);
        QCOMPARE(State().Chapters.ChapterCorrect, right);
        QCOMPARE(m_sounds->played.count("C"), correct);
        QCOMPARE(m_sounds->played.count("W"), count - correct);
    }

    void flashCardsAreNotScored()
    {
        // The key letter 'B' makes chapter 2. The two flash cards have no slots.
        frmQuiz *w = openQuiz({{"B0001", "[FC]", {}}, {"B0002", "[FC]", {}}, choiceQuestion("B0003", {"*a", "b"})});
        QCOMPARE(tallyBackground(w), lightYellow);   // a card waiting for its submit
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        // Counted for its chapter only: no score, no sound, the tally light cyan.
        QCOMPARE(State().Chapters.ChapterCardsViewed[2], 1);
        QCOMPARE(State().Chapters.ChapterAnswered[2], 0);
        QCOMPARE(State().Progress.AnsweredCount, 0);
        QVERIFY(State().Progress.ScorePercent.isEmpty());
        QVERIFY(m_sounds->played.isEmpty());
        QCOMPARE(w->txtTally->toPlainText(), QString(" Q#1.   0 out of 0\n       Your Score: "));
        // Light cyan marks a viewed card, unlike the green or red of a scored answer.
        QCOMPARE(tallyBackground(w), QColor(192, 255, 255));
        QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), QString("1 Next Question"));
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        // The next question is open again, so the tally goes back to light yellow.
        QCOMPARE(tallyBackground(w), lightYellow);
    }

    void recycling()
    {
        State().Header.RecycleIncorrect = true;
        // A fixed seed makes the position of the recycled copy the same on every run.
        SeedRandom(5);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}, "first"),
                               choiceQuestion("B0002", {"*a", "b"}, "second"),
                               choiceQuestion("C0003", {"*a", "b"}, "third")});
        // A wrong first answer: a copy lands somewhere from question 2 to the new end.
        tick(w, ".x");
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QuestionStore &store = State().Questions;
        QCOMPARE(store.QuestionCount, 4);
        // QuestionText is indexed from 1, so mid(1) skips the unused entry at 0. Exactly two
        // entries hold "first", the original and its copy.
        QCOMPARE(store.QuestionText.mid(1).count("first"), 2);
        QCOMPARE(store.QuestionOrder.count("A0001"), 2);
        // The copy sits at index 2 or later, which means never before the next question.
        QVERIFY(store.QuestionText.lastIndexOf("first") >= 2);
        // At least five entries are needed for indices 0 to 4 once the quiz has four questions.
        QVERIFY(store.ChoiceChecked.size() >= 5);
        // Answer the rest right until the last one, which is answered wrongly.
        for (int n = 2; n <= 3; ++n) {
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
            tick(w, "x");
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        // Next leads to question 4, the last one.
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 4);
        const QString last = w->txtQuestion->toPlainText();
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);   // nothing ticked: wrong
        // The only place left is right after it: the same question comes next, not the summary.
        QCOMPARE(store.QuestionCount, 5);
        QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), QString("1 Next Question"));
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->txtQuestion->toPlainText(), last);
        QCOMPARE(w->chk[0]->isChecked(), false);   // the copy starts unanswered
        tick(w, "x");
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->SubmitTag(), QString("2"));
        // The wrong answers were question 1 and question 4. The copy of question 4 was answered
        // right at position 5.
        QCOMPARE(State().Progress.IncorrectList, (QList<int>{0, 1, 4}));
        QCOMPARE(State().Progress.AnsweredCount, 5);
    }

    void noFeedbackFlow()
    {
        // With NoFeedbackMode set to -1, as these tests use it, a submit moves straight on to the
        // next question without showing marks or colours.
        State().Header.NoFeedbackMode = -1;
        State().Header.RecycleIncorrect = true;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}, "first"),
                               choiceQuestion("A0002", {"*a", "b"}, "second")});
        // The tally then shows only the question counter, with no count or score.
        QCOMPARE(w->txtTally->toPlainText(), QString(" Q#1."));
        tick(w, ".x");
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        // No stop and no marks: the next question follows at once, caption unchanged.
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), QString("0 Submit Answer"));
        QCOMPARE(shownMarks(w), QString("........"));
        QCOMPARE(w->txtTally->toPlainText(), QString(" Q#2."));
        QCOMPARE(tallyBackground(w), lightYellow);
        // Counting, sounds and recycling work as usual.
        QCOMPARE(m_sounds->played, QStringList{"W"});
        QCOMPARE(State().Progress.IncorrectList, (QList<int>{0, 1}));
        // Recycling still adds a copy of the wrong question, which gives a third question to
        // answer.
        QCOMPARE(State().Questions.QuestionCount, 3);
        for (int n = 2; n <= 3; ++n) {
            tick(w, "x");
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        // The tally and the button are the only things that change, and the counts underneath keep
        // counting: two right answers, one of them the recycled copy.
        QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), QString("2 View Summary"));
        QCOMPARE(State().Progress.CorrectCount, 2);
    }

    void soundsFollowTheTick()
    {
        // SoundResponses stored as "0" turns sounds off, so even the wrong submit of an unticked
        // question plays nothing.
        SaveOrvaSetting("Settings", "SoundResponses", "0");
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QVERIFY(m_sounds->played.isEmpty());
    }

    // Which key does what is decided in plain code (tst_quizlogic); here the ticks a key makes
    // on the window's own check boxes.
    void keys_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("keypad");
        QTest::addColumn<QString>("ticks");
        const int A = Qt::Key_A, E = Qt::Key_E, H = Qt::Key_H;
        // A letter ticks the choice at its place in the alphabet, so A is index 0 and H is index
        // 7.
        QTest::addRow("A ticks the first choice") << "" << A << false << "x.......";
        QTest::addRow("H ticks the eighth") << "" << H << false << ".......x";
        // A digit counts only with the keypad modifier. The same Key_3 from the row above the
        // letters ticks nothing.
        QTest::addRow("numpad 3 ticks the third") << "" << int(Qt::Key_3) << true << "..x.....";
        QTest::addRow("3 above the letters does nothing") << "" << int(Qt::Key_3) << false << "........";
        // "[bl]" is the typed-answer tag, and letters in such a question tick no boxes.
        QTest::addRow("letter in a typed-answer question") << "[bl]" << A << false << "........";
        // "[four]" is not a tag the window sees. The test turns it into a plain question with only
        // four slots, so E, the fifth letter, has no shown choice to tick.
        QTest::addRow("E with four choices shown") << "[four]" << E << false << "........";
    }

    void keys()
    {
        QFETCH(QString, tag);
        QFETCH(int, key);
        QFETCH(bool, keypad);
        QFETCH(QString, ticks);
        const QStringList eight{"a", "b", "c", "d", "e", "f", "g", "h"};
        const QStringList slots = tag == "[four]" ? eight.mid(0, 4) : eight;
        const QString kind = tag == "[four]" ? QString() : tag;
        frmQuiz *w = openQuiz({{"A0001", kind, slots}});
        // Every box is unticked first, so the result shows only what the one key did.
        for (ChoiceBox *box : w->chk)
            box->setChecked(false);
        // Keys reach the window through the control that has the focus.
        QTest::keyClick(w->txtQuestion, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QString shown;
        for (const ChoiceBox *box : w->chk)
            shown += box->isChecked() ? 'x' : '.';
        QCOMPARE(shown, ticks);
    }

    void keysReachTheWindowFirst_data()
    {
        QTest::addColumn<QString>("focus");   // the control that has the focus
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("typed");   // what the control took in, when it takes text
        // The focus objects are found by name. "later" is a text box created only after the window
        // has loaded, which shows that the window still sees keys sent to it.
        QTest::addRow("letter in a box that types") << "txtEssay0" << int(Qt::Key_A) << "x......." << "a";
        QTest::addRow("letter on a check box") << "chk1" << int(Qt::Key_A) << "x......." << "";
        QTest::addRow("letter in a box added later") << "later" << int(Qt::Key_B) << ".x......" << "b";
    }

    void keysReachTheWindowFirst()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(QString, ticks);
        QFETCH(QString, typed);
        const QStringList slots{"a", "b", "c", "d"};
        frmQuiz *w = openQuiz({{"A0001", "", slots}, {"A0002", "", slots}});
        // A submit and a Next bring the window to question 2 before the key is sent.
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 2);
        if (focus == "later")
            (new QTextEdit(w->client))->setObjectName("later");
        auto *control = w->findChild<QWidget *>(focus);
        control->show();
        control->setFocus();
        // The window acts on the key before the control, which then takes it as usual.
        QTest::keyClick(control, Qt::Key(key));
        QString shown;
        for (const ChoiceBox *box : w->chk)
            shown += box->isChecked() ? 'x' : '.';
        QCOMPARE(shown, ticks);
        // Typed text is checked only for text boxes. For the check box row the typed column is not
        // used.
        if (auto *box = qobject_cast<QTextEdit *>(control))
            QCOMPARE(box->toPlainText(), typed);
    }

    void escapeOpensThePicture()
    {
        // "[BL]" makes this a typed-answer question with a single slot.
        LoadFixtureQuiz({{"A0001", "[BL]", {"answer"}}});
        frmQuiz *w = open();
        // Without a picture button on display, Esc opens no picture.
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(m_pictures->opened, 0);
        // With a picture button on display Esc loads the picture, also in a typed-answer question.
        w->cmdPic->show();
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(m_pictures->opened, 1);
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<int>("filled");
        // Each row is a client size in pixels and a number of filled choices. The largest row is
        // the client area left on a maximised 3840 x 2160 screen.
        QTest::addRow("four choices") << QSize(900, 600) << 4;
        QTest::addRow("larger, five choices") << QSize(1013, 741) << 5;
        QTest::addRow("larger, eight choices") << QSize(1100, 801) << 8;
        QTest::addRow("3840 x 2160 maximised, six choices") << QSize(3840, 2097) << 6;
    }

    void layout()
    {
        QFETCH(QSize, client);
        QFETCH(int, filled);
        QStringList slots;
        for (int k = 0; k < filled; ++k)
            slots << QStringLiteral("choice %1").arg(k);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", slots)});
        // The menu bar height is added so that the client area below it comes out at exactly the
        // size in the row.
        w->resize(client.width(), client.height() + w->menuBar()->height());
        QTRY_COMPARE(w->client->size(), client);

        // The expected geometry is recomputed from the client size in twips with the same layout
        // functions the window uses, then converted back to pixels.
        const double SW = PixelsToTwipsX(client.width());
        const LayoutMeasures m = ComputeLayoutMeasures(SW, PixelsToTwipsY(client.height()));
        // The question box sits 105 twips from the left, qW wide, and reaches down to m.top.
        QCOMPARE(w->txtQuestion->geometry(), TwipsRect(105, 0, m.qW, m.top));
        // The choices are arranged from question 1's answers in State(). lastChoice is an
        // inclusive index, so the loop covers every shown choice.
        const ChoiceArrangement choices = ArrangeChoices(State().Questions.Answers[1], SW, m.bottom, m.top, m.halfW);
        for (int k = 0; k <= choices.lastChoice; ++k) {
            const QRectF r = *choices.choice[k];
            QCOMPARE(w->chk[k]->geometry(), TwipsRect(r.x(), r.y(), r.width(), r.height()));
            QCOMPARE(w->picYes[k]->pos(), QPoint(TwipsToPixelsX(choices.mark[k]->x()), TwipsToPixelsY(choices.mark[k]->y())));
            QVERIFY(w->chk[k]->isVisible());
        }
        // The tally size comes from the window itself, because it depends on the text the tally
        // currently holds.
        const QSizeF tally = w->TallyBoxTwips();
        const ButtonRowArrangement row = ArrangeButtonRow(SW, PixelsToTwipsY(client.height()), m.bottom, m.halfW, tally);
        const auto at = [](QPointF p) { return QPoint(TwipsToPixelsX(p.x()), TwipsToPixelsY(p.y())); };
        QCOMPARE(w->cmdSubmit->pos(), at(row.submit));
        QCOMPARE(w->cmdBack->pos(), at(row.first));
        QCOMPARE(w->cmdUp->pos(), at(row.newest));
        QCOMPARE(w->txtTally->pos(), at(row.tally));
        QCOMPARE(w->txtTally->size(), QSize(TwipsToPixelsX(tally.width()), TwipsToPixelsY(tally.height())));
        QCOMPARE(w->txtTimr->pos(), at(row.timer));
        // The fixed sizes never change.
        QCOMPARE(w->cmdSubmit->size(), QSize(TwipsToPixelsX(2415), TwipsToPixelsY(615)));
    }

    // The tally, with its widest likely content, and the timer box lie inside the client area;
    // the tally's lines fit its box, and the timer box covers only the blanks at its lower left.
    void tallyAndTimerFit_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<int>("questions");
        // Every language is tried at the design size, maximised, and with a quiz of 1000
        // questions, whose four-digit numbers make the widest tally.
        for (const QString &code : LanguageCodes()) {
            QTest::addRow("%s, design size", qPrintable(code)) << code << false << 100;
            QTest::addRow("%s, maximised", qPrintable(code)) << code << true << 100;
            QTest::addRow("%s, a quiz of 1000 questions", qPrintable(code)) << code << false << 1000;
        }
    }

    void tallyAndTimerFit()
    {
        QFETCH(QString, language);
        QFETCH(bool, maximised);
        QFETCH(int, questions);
        SaveOrvaSetting("Settings", "Language", language);
        // A time limit makes the countdown box visible, so its overlap with the tally can be
        // checked.
        State().Header.TimeLimitSeconds = 900;
        QList<FixtureQuestion> quiz;
        for (int n = 1; n <= questions; ++n)
            quiz << choiceQuestion(QString("A%1").arg(n, 4, 10, QChar('0')), {"*a", "b"});
        frmQuiz *w = openQuiz(quiz);
        if (maximised) {
            w->showMaximized();
            QTRY_VERIFY(w->isMaximized());
            QTRY_COMPARE(w->frameGeometry().size(), w->screen()->availableGeometry().size());
        } else {
            QCOMPARE(w->client->size(), QSize(TwipsToPixelsX(11880), TwipsToPixelsY(7680)));
        }
        QuizProgress &progress = State().Progress;
        // The widest tally of the quiz: its last question, every answer right.
        progress.CorrectCount = questions;
        progress.AnsweredCount = questions;
        progress.ScorePercent = FormatScorePercent(questions, questions);
        w->CurrentQuestion = questions;
        // The tally is rewritten from the counts set by hand just above.
        w->UpdateTally();

        const QRect area = w->client->rect();
        QVERIFY(area.contains(w->txtTally->geometry()));
        QVERIFY(w->txtTimr->isVisible());
        QVERIFY(area.contains(w->txtTimr->geometry()));

        QTextDocument *text = w->txtTally->document();
        // Two blocks, each inside the viewport, mean that neither line wrapped or was clipped.
        QCOMPARE(text->blockCount(), 2);
        QVERIFY(text->size().width() <= w->txtTally->viewport()->width());
        QVERIFY(text->size().height() <= w->txtTally->viewport()->height());
        // Positions inside the tally's document are mapped to client coordinates so they can be
        // compared with the timer box.
        const auto inClient = [w](QPointF p) { return w->txtTally->viewport()->mapTo(w->client, p.toPoint()); };
        const QRectF firstLine = text->documentLayout()->blockBoundingRect(text->firstBlock());
        // The first line must end above the top of the timer box.
        QVERIFY(inClient(firstLine.bottomLeft()).y() <= w->txtTimr->geometry().top());
        const QTextBlock second = text->lastBlock();
        // The first non-blank character of the second line must lie right of the timer box, so the
        // timer covers only the leading spaces.
        const int firstWord = int(second.text().indexOf(QRegularExpression("\\S")));
        const QRectF secondLine = text->documentLayout()->blockBoundingRect(second);
        const double wordX = secondLine.left() + second.layout()->lineAt(0).cursorToX(firstWord);
        QVERIFY(inClient(QPointF(wordX, secondLine.top())).x() > w->txtTimr->geometry().right());
    }

    void resizeWithTheHelpOpen_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("helpFollows");
        // After a resize, a choice question leaves the help box where it was, while a flash card
        // lays it out below the question box.
        QTest::addRow("choice question: the help box stays") << "" << false;
        QTest::addRow("flash card: the help box is laid out") << "[FC]" << true;
    }

    void resizeWithTheHelpOpen()
    {
        QFETCH(QString, tag);
        QFETCH(bool, helpFollows);
        LoadFixtureQuiz({{"A0001", tag, {"*a", "b"}}});
        frmQuiz *w = open();
        // The help comment open under a shortened question box.
        w->txtHelpComment->setGeometry(7, 90, 300, 60);
        w->txtHelpComment->show();
        w->txtQuestion->resize(w->txtQuestion->width(), 90);
        const QRect helpBefore = w->txtHelpComment->geometry();

        const QSize client(1013, 741);
        w->resize(client.width(), client.height() + w->menuBar()->height());
        QTRY_COMPARE(w->client->size(), client);
        const LayoutMeasures m = ComputeLayoutMeasures(PixelsToTwipsX(client.width()), PixelsToTwipsY(client.height()));
        QCOMPARE(w->txtQuestion->geometry(), TwipsRect(105, 0, m.qW, m.top));
        // For a flash card, the help box starts at m.top, is as wide as the question box and is
        // m.top high.
        QCOMPARE(w->txtHelpComment->geometry(), helpFollows ? TwipsRect(105, m.top, m.qW, m.top) : helpBefore);
    }

    void minimumSize()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        // The outer size stops at 12000 x 8490 twips, frame included; where the frame is thinner
        // than that leaves room for, at the design size.
        const QSize frame = w->frameGeometry().size() - w->size();
        const QSize designOuter = QSize(TwipsToPixelsX(11880), TwipsToPixelsY(7680) + w->menuBar()->height()) + frame;
        // boundedTo takes the smaller value in each dimension, so a window whose outer design size
        // is narrower or shorter than 12000 by 8490 twips is held at that smaller size.
        const QSize least = QSize(TwipsToPixelsX(12000), TwipsToPixelsY(8490)).boundedTo(designOuter);
        // Asking the widget for a size far below the minimum must end at the least size, never
        // below it.
        w->resize(300, 200);
        QTRY_COMPARE(w->frameGeometry().size(), least);
        // Made smaller from outside, where no window manager holds it to its minimum: the
        // window sets itself back, and lays itself out for that size.
        ResizeRecorder resizes(w);
        const QSize smallerSizes[] = {QSize(300, 200), w->size() - QSize(0, 40), w->size() - QSize(40, 0)};
        for (const QSize smaller : smallerSizes) {
            // Resizing the native window directly skips the widget's own minimum, so the window
            // has to set itself back.
            w->windowHandle()->resize(smaller);
            // The recorder proves that the smaller size really arrived before the check that the
            // window restored itself.
            QTRY_VERIFY(resizes.sizes.contains(smaller));
            QTRY_COMPARE(w->frameGeometry().size(), least);
            // The submit button sits at the layout's bottom measure for the current size, which
            // shows that a layout ran after the size was restored.
            QCOMPARE(w->cmdSubmit->y(), TwipsToPixelsY(w->CurrentMeasures().bottom));
            // The recorder is cleared so the next size is checked only against its own resizes.
            resizes.sizes.clear();
        }
    }

    void languageSwitch()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"})});
        // The first language entry, the one checked by default, shows the Tips item.
        QVERIFY(w->mnuLanguages[0]->isChecked());
        QVERIFY(w->mnuOptionsTips->isVisible());

        // Triggering an entry stores its language code in the settings and relabels the window at
        // once.
        w->mnuLanguages[4]->trigger();   // "&Deutsch"
        QCOMPARE(GetOrvaSetting("Settings", "Language"), QString("Deu"));
        // Exactly one of the six language entries is checked at a time.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(w->mnuLanguages[i]->isChecked(), i == 4);
        QVERIFY(!w->mnuOptionsTips->isVisible());
        QCOMPARE(w->mnuFile->title(), QString("Datei"));
        QCOMPARE(w->mnuOptions->title(), QString("Wahlen"));
        QCOMPARE(w->mnuFilePrint[2]->text(), QString("Drucken Sie Beide"));
        // This item keeps the same text after switching, so the check shows it is left as it is.
        QCOMPARE(w->mnuOptionsTurnOffExplain->text(), QString("Turn Off &Explanation Pictures after Answer"));
        QCOMPARE(w->mnuLanguages[4]->text(), QString("&Deutsch"));
        QCOMPARE(w->mnuDownloadQuizzes->text(), "Quiz an " + QuizDownloadHost());
        // The tally's fixed words are translated too, while the numbers keep their places.
        QCOMPARE(w->txtTally->toPlainText(), QString(" F#1.   0 von 0\n       Ihre Kerbe: "));
        QCOMPARE(w->cmdSubmit->text(), Language().LngSubmitAnswer);

        // The caption follows the tag in the new language.
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        w->mnuLanguages[1]->trigger();
        QCOMPARE(w->cmdSubmit->text(), Language().LngNextQuestion);
        QCOMPARE(Language().CurrentLanguage, QString("Esp"));
        // ApplyLanguage picks the caption from the current tag, so tag "2" gives the summary
        // caption.
        w->SetSubmitTag("2");
        w->ApplyLanguage();
        QCOMPARE(w->cmdSubmit->text(), Language().LngViewSummary);

        // Switching back to the first entry shows the Tips item again and restores its menu
        // titles.
        w->mnuLanguages[0]->trigger();
        QVERIFY(w->mnuOptionsTips->isVisible());
        QCOMPARE(w->mnuFile->title(), QString("&File"));
    }

    void storedLanguageInLowerCase()
    {
        // A lower-case code does not match the Spanish entry, so the window stays on the first
        // language.
        SaveOrvaSetting("Settings", "Language", "esp");
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QVERIFY(w->mnuLanguages[0]->isChecked() && !w->mnuLanguages[1]->isChecked());
        QCOMPARE(w->mnuOptions->title(), QString("&Options"));
    }

    void submitCaptionsFit_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &code : LanguageCodes())
            QTest::addRow("%s", qPrintable(code)) << code;
    }

    // Each of the submit button's three captions is drawn whole on the button at its fixed size.
    void submitCaptionsFit()
    {
        QFETCH(QString, language);
        SaveOrvaSetting("Settings", "Language", language);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QPushButton *button = w->cmdSubmit;
        // Each of the three captions is set in turn, in the current language, on the same
        // fixed-size button.
        for (const QString &caption : {Language().LngSubmitAnswer, Language().LngNextQuestion, Language().LngViewSummary}) {
            button->setText(caption);
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = caption;
            // The style gives the room left for text inside the button's frame and margins, and
            // the caption's width must fit within it.
            const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY2(button->fontMetrics().horizontalAdvance(caption) <= room.width(), qPrintable(caption));
        }
    }

    void activation_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("noFeedback");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("formModeAfter");
        // Question 1 is answered right, question 2 wrong by ticking B, and question 3 wrong with
        // nothing ticked. ReviewIncorrect therefore starts at question 2, with marks "cu" for A
        // missed and B wrongly ticked.
        QTest::addRow("review entire") << "ReviewEntire" << 0 << 1 << "........" << "Summary";
        QTest::addRow("review incorrect") << "ReviewIncorrect" << 0 << 2 << "cu......" << "Summary";
        QTest::addRow("review after a no-feedback quiz") << "ReviewIncorrect" << -1 << 2 << "cu......" << "Summary";
        QTest::addRow("retake") << "Retake" << 0 << 1 << "........" << "Summary";
        // Summary and Quiz keep the window on question 3, with the 'c' of its missed A.
        QTest::addRow("summary asks for nothing") << "Summary" << 0 << 3 << "c......." << "Summary";
        QTest::addRow("quiz asks for nothing") << "Quiz" << 0 << 3 << "c......." << "Quiz";
        // Mode names are compared case-sensitively, so "retake" does nothing and is left as it
        // was.
        QTest::addRow("case matters") << "retake" << 0 << 3 << "c......." << "retake";
    }

    void activation()
    {
        QFETCH(QString, mode);
        QFETCH(int, noFeedback);
        QFETCH(int, current);
        QFETCH(QString, marks);
        QFETCH(QString, formModeAfter);
        State().Header.NoFeedbackMode = noFeedback;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"}),
                               choiceQuestion("A0003", {"*a", "b"})});
        // A submit followed by a stop with tag "1" needs a second click for Next. In no-feedback
        // mode the window moves on by itself, so only one click happens.
        const auto answer = [&](const QString &ticks) {
            tick(w, ticks);
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
            if (w->SubmitTag() == "1")
                QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        };
        answer("x");
        answer(".x");
        answer("");
        QCOMPARE(w->SubmitTag(), QString("2"));

        State().Progress.FormMode = mode;
        w->Form_Activate();
        QCOMPARE(w->CurrentQuestion, current);
        QCOMPARE(State().Progress.FormMode, formModeAfter);
        // In a no-feedback quiz the summary shows no marks, while the reviews do show them.
        QCOMPARE(shownMarks(w), noFeedback == -1 && mode == "Summary" ? QString("........") : marks);
        const QuizProgress &progress = State().Progress;
        if (mode == "Retake") {
            QCOMPARE(progress.QuestionsShown, 1);
            QCOMPARE(progress.AnsweredCount, 0);
            QCOMPARE(progress.IncorrectCount, 0);
            QVERIFY(progress.ScorePercent.isEmpty());
            QCOMPARE(w->SubmitTag() + ' ' + w->cmdSubmit->text(), QString("0 Submit Answer"));
            QVERIFY(!w->chk[0]->isChecked());
            // ChoiceChecked is indexed from 1 and has room beyond the last question.
            QVERIFY(State().Questions.ChoiceChecked.size() > State().Questions.QuestionCount);
        } else if (mode.startsWith("Review")) {
            // Reviews keep the summary state and show the marks of a no-feedback quiz.
            QCOMPARE(w->SubmitTag(), QString("2"));
            // A review turns the -1 of a no-feedback quiz into 1, and leaves 0 unchanged.
            QCOMPARE(State().Header.NoFeedbackMode, std::abs(noFeedback));
            QCOMPARE(progress.ReviewIncorrectMode, mode == "ReviewIncorrect");
            QCOMPARE(progress.AnsweredCount, 3);
        }
    }

    void retakeTimer_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<bool>("counting");
        QTest::addColumn<QString>("shown");
        // A retake carries on from the seconds that were left, and a countdown that had reached
        // 0:00 stays stopped.
        QTest::addRow("goes on from the seconds left") << 42 << true << "0:42";
        QTest::addRow("after the time ran out") << 0 << false << "0:00";
    }

    void retakeTimer()
    {
        QFETCH(int, secondsLeft);
        QFETCH(bool, counting);
        QFETCH(QString, shown);
        State().Header.TimeLimitSeconds = 90;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->SubmitTag(), QString("2"));
        // What the countdown left behind: seconds still to go, or the stopped timer showing 0:00.
        State().Header.TimeLimitSeconds = secondsLeft;
        if (secondsLeft == 0) {
            w->Timer1->stop();
            w->txtTimr->setText("0:00");
        }
        State().Progress.FormMode = "Retake";
        w->Form_Activate();
        QCOMPARE(w->Timer1->isActive(), counting);
        QVERIFY(w->txtTimr->isVisible());
        QCOMPARE(w->txtTimr->text(), shown);
        // The retake neither refills nor changes the stored seconds.
        QCOMPARE(State().Header.TimeLimitSeconds, secondsLeft);
    }

    void retakeAfterRecycling()
    {
        State().Header.RecycleIncorrect = true;
        // NoFeedbackMode 1 is the value a review leaves behind. The retake sets it back to -1.
        State().Header.NoFeedbackMode = 1;
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"})});
        // Nothing is ticked, so question 1 is wrong and a copy is added.
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);   // wrong, recycled
        // On tag "0" the loop ticks A and submits; on tag "1" it presses Next. It ends at the
        // summary.
        while (w->SubmitTag() != "2") {
            if (w->SubmitTag() == "0")
                tick(w, "x");
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        QCOMPARE(State().Questions.QuestionCount, 3);
        State().Progress.FormMode = "Retake";
        w->Form_Activate();
        QCOMPARE(State().Header.NoFeedbackMode, -1);
        // Every question of the longer quiz has its answer state.
        for (int n = 1; n <= 3; ++n) {
            QCOMPARE(w->CurrentQuestion, n);
            tick(w, "x");
            QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        }
        QCOMPARE(State().Progress.CorrectCount, 3);
        QCOMPARE(w->SubmitTag(), QString("2"));
    }

    void savedQuizPath_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addRow("another quiz chosen") << "/tmp/quizzes/other.oqt";
        QTest::addRow("cancelled") << "";
    }

    void savedQuizPath()
    {
        QFETCH(QString, chosen);
        // These pointers become null when their widgets are deleted, which lets the test see
        // whether the window disposed of both dialogs.
        QPointer<QWidget> newDialog;
        QPointer<QWidget> earlier;
        bool earlierShownWithTheNew = false;
        Windows().loadChapterDialog = [&] {
            ++m_chapterDialogs;
            // The new dialog may stop for messages of its own: the old one is out of sight by then.
            earlierShownWithTheNew = earlier && earlier->isVisible();
            newDialog = new QWidget;
            Lifetime::RegisterWindow(newDialog);
            newDialog->show();
        };
        auto *chapterDialog = new QWidget;
        Lifetime::RegisterWindow(chapterDialog);
        chapterDialog->show();
        earlier = chapterDialog;
        State().Location.QuizFilePath = "/tmp/quizzes/kept.oqs";
        State().Progress.FormMode = "LoadSavedQuiz";
        State().LoadingSavedQuiz = true;
        m_prompts->chosenFiles = {chosen};

        // The window is created without open(), because in this mode it must never be shown and
        // there is no exposure to wait for.
        m_window = new frmQuiz;
        m_window->Form_Load();
        QCOMPARE(m_prompts->told.size(), 1);
        QCOMPARE(m_prompts->told.first(), QString("This is a saved quiz (.oqs). ORVA cannot open saved quizzes.\n\n"
                                                  "Please choose a quiz file (.oqt)."));
        // The message is shown over the dialog that is on screen, not over the hidden quiz window.
        QCOMPARE(m_prompts->toldOver.first(), chapterDialog);   // over the window on screen
        QCOMPARE(m_prompts->fileChoices, 1);
        QVERIFY(!m_window->isVisible());
        if (chosen.isEmpty()) {
            // Cancelling the file choice exits once and loads no chapter dialog.
            QCOMPARE(m_exits, 1);
            QCOMPARE(m_chapterDialogs, 0);
        } else {
            QCOMPARE(m_chapterDialogs, 1);
            QVERIFY(!earlierShownWithTheNew);
            QCOMPARE(State().Location.QuizFilePath, chosen);
            // The quiz name is the chosen file's base name, so "other.oqt" gives "other".
            QCOMPARE(State().Location.QuizName, QString("other"));
            QCOMPARE(State().Progress.FormMode, QString("Quiz"));
            QVERIFY(!State().LoadingSavedQuiz);
            // The quiz window and the old dialog are deleted later, not at once, so QTRY waits for
            // both pointers to become null.
            QTRY_VERIFY(m_window.isNull() && earlier.isNull());
            QCOMPARE(m_exits, 0);
        }
        // Deleting through a QPointer that is already null does nothing, so this also covers the
        // cancelled row.
        delete earlier;
        delete newDialog;
    }

    void closingByTheUser()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"})});
        // A close by the user stores the window state "0" and its measures, and then asks for an
        // exit exactly once.
        w->close();
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), QString("0"));
        QVERIFY(!GetOrvaSetting("Settings", "OposW").isEmpty());
        QCOMPARE(m_exits, 1);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs all test slots. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestFrmQuiz)
#include "tst_frmquiz.moc"
