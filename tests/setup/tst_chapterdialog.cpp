#include "setuptesthelpers.h"

#include "app/random.h"
#include "app/twips.h"
#include "setup/frmchapters.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The chapter dialog with its controls, as a test reads them.
struct ChapterDialog
{
    // A QPointer goes null once the dialog is deleted, so tests can see that the program's own
    // code unloaded it, and the destructor's UnloadAll then skips it.
    QPointer<frmChapters> window = new frmChapters;

    template <typename T>
    T *control(const QString &name) const
    {
        // A missing name ends the whole test run through qFatal, not just the current test.
        return Control<T>(window, name);
    }
    // Boxes count from 0, so box(i) belongs to chapter i+1; with chapters {2, 3, 4}, box(1) is the
    // three-question chapter.
    QCheckBox *box(int index) const { return control<QCheckBox>(QStringLiteral("chkChap%1").arg(index)); }
    QLineEdit *input() const { return control<QLineEdit>("txtInput"); }
    QLabel *available() const { return control<QLabel>("lblAvailable"); }
    QRadioButton *selectAll() const { return control<QRadioButton>("optSelectAll"); }
    QRadioButton *unselect() const { return control<QRadioButton>("optUnselect"); }
    QPushButton *quizMe() const { return control<QPushButton>("cmdQuizMe"); }
    QGroupBox *frame() const { return control<QGroupBox>("fraFrame"); }
    // Counts the visible boxes among the 25 named chkChap0 to chkChap24. isVisible is only true
    // while the dialog itself is shown, so call this after ShowChapterChoice.
    int shownBoxes() const
    {
        int shown = 0;
        for (int i = 0; i < 25; ++i)
            shown += box(i)->isVisible() ? 1 : 0;
        return shown;
    }

    // UnloadAll also processes deferred deletions, so the dialog is gone before the next test's
    // reset.
    ~ChapterDialog() { UnloadAll({window}); }
};

// Presses a button as an accessibility client does: a modal message box does not stop it.
void PressForAssistiveTechnology(QPushButton *button)
{
    // On failure, QVERIFY returns from this helper only, and the caller carries on.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

// Prompts whose message, while it is open, lets another press reach "Quiz Me!".
class PressingPrompts : public ScriptedPrompts
{
public:
    // While this is null, tell() only records the message. Once it is set, each message presses
    // the button once and waits up to ten seconds for its clicked signal.
    QPointer<QPushButton> button;
    void tell(QWidget *over, const QString &text) override
    {
        ScriptedPrompts::tell(over, text);
        if (!button)
            return;
        // A message box runs an event loop; the press comes through it.
        QSignalSpy pressed(button.data(), &QPushButton::clicked);
        PressForAssistiveTechnology(button);
        pressed.wait(10000);
    }
};

} // namespace

class TestChapterDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_bench.reset(); }
    void cleanup() { UnloadAll({m_bench.mainWindow}); }

    // The boxes column stops at 25 because the dialog has only 25 boxes. The available counts
    // leave out the question before the first chapter line: one chapter of two gives "2", not "3".
    // 26 chapters give 50, which is 25 × 2, so the 26th chapter adds nothing. The options show
    // from two chapters up, the picture up to 13 chapters, and the wide frame from 14.
    void chapterChoiceFollowsTheChapterCount_data()
    {
        QTest::addColumn<int>("chapters");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("options");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("wideFrame");
        QTest::addColumn<QString>("frameCaption");
        QTest::addColumn<QString>("available");
        const QString chapters = " Choose Which Chapters You Wish to Be Quizzed On.";
        const QString amount = " Choose the Amount of Questions for this Quiz.";
        const QString fromChapters = " questions available from the selected chapters.";
        const QString fromQuiz = " questions available from the selected quiz.";
        QTest::addRow("no chapters") << 0 << 0 << false << true << false << amount << "  3" + fromQuiz;
        QTest::addRow("one chapter") << 1 << 1 << false << true << false << amount << "  2" + fromQuiz;
        QTest::addRow("two chapters") << 2 << 2 << true << true << false << chapters << "  4" + fromChapters;
        QTest::addRow("13 chapters") << 13 << 13 << true << false << false << chapters << "  26" + fromChapters;
        QTest::addRow("14 chapters") << 14 << 14 << true << false << true << chapters << "  28" + fromChapters;
        QTest::addRow("26 chapters") << 26 << 25 << true << false << true << chapters << "  50" + fromChapters;
    }

    // The count box holds the first word of the available text, for example "26" from "  26
    // questions available from the selected chapters.".
    void chapterChoiceFollowsTheChapterCount()
    {
        QFETCH(int, chapters);
        QFETCH(int, boxes);
        QFETCH(bool, options);
        QFETCH(bool, picture);
        QFETCH(bool, wideFrame);
        QFETCH(QString, frameCaption);
        QFETCH(QString, available);
        // Two questions per chapter and one before the first chapter line; three for no chapters.
        if (chapters == 0)
            FillLoadedQuiz({}, 3);
        else
            FillLoadedQuiz(QList<int>(chapters, 2), 1);

        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();

        QVERIFY(dialog.window->isVisible());
        // "Birds" comes from the quiz path /quizzes/Birds.oqt that FillLoadedQuiz sets.
        QCOMPARE(dialog.window->windowTitle(), QString(" ORVA - Quillendar v3.00 - Birds."));
        QCOMPARE(dialog.shownBoxes(), boxes);
        if (boxes > 0) {
            QCOMPARE(dialog.box(boxes - 1)->text(), QString("Chapter %1").arg(boxes));
            QVERIFY(dialog.box(boxes - 1)->isChecked());
        }
        QCOMPARE(dialog.selectAll()->isVisible(), options);
        QCOMPARE(dialog.unselect()->isVisible(), options);
        QVERIFY(dialog.selectAll()->isChecked());
        QCOMPARE(dialog.control<QLabel>("picOrva")->isVisible(), picture);
        // The frame widths are given in twips and converted, so the check holds at any screen
        // resolution.
        QCOMPARE(dialog.frame()->width(), TwipsToPixelsX(wideFrame ? 11295 : 8295));
        QCOMPARE(dialog.frame()->title(), frameCaption);
        QCOMPARE(dialog.available()->text(), available);
        QCOMPARE(dialog.input()->text(), available.trimmed().section(' ', 0, 0));
        QVERIFY(dialog.quizMe()->isVisible());
        QCOMPARE(dialog.quizMe()->text(), QString("Quiz Me! "));
        QCOMPARE(dialog.control<QLabel>("lblAskHowMany")->text(), QString("How Many Shall We Do?"));
        QCOMPARE(dialog.window->focusWidget(), dialog.input());
        // The answer state is ready for every question of the file.
        QCOMPARE(State().Questions.UserAnswer.size(), State().LoadedQuestionCount + 1);
    }

    // In a Qt button text, a single & marks a shortcut letter. The box shows "&&" so the ampersand
    // appears as typed, while the stored chapter name keeps a single one.
    void chapterTitleWithAmpersandKeepsItsName()
    {
        FillLoadedQuiz({1, 1});
        State().Chapters.ChapterName[2] = "Salt & Pepper";
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        QCOMPARE(dialog.box(1)->text(), QString("Salt && Pepper"));
        QCOMPARE(State().Chapters.ChapterName[2], QString("Salt & Pepper"));
    }

    // With chapters {2, 3, 4}, unchecking box(1) leaves 2 + 4 = 6. Unchecking boxes 0 and 2 as
    // well leaves 0 and switches to "unselect". Checking box 2 gives 4 but keeps "unselect". Only
    // when all boxes are checked again (9) does "select all" come back.
    void optionsFollowTheBoxes()
    {
        FillLoadedQuiz({2, 3, 4});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();

        dialog.box(1)->click();
        QCOMPARE(dialog.input()->text(), QString("6"));
        QVERIFY(dialog.available()->text().startsWith("  6 "));
        QVERIFY(dialog.selectAll()->isChecked());   // kept while some boxes are checked

        dialog.box(0)->click();
        dialog.box(2)->click();
        QCOMPARE(dialog.input()->text(), QString("0"));
        QVERIFY(dialog.unselect()->isChecked());

        dialog.box(2)->click();
        QCOMPARE(dialog.input()->text(), QString("4"));
        QVERIFY(dialog.unselect()->isChecked());

        dialog.box(0)->click();
        dialog.box(1)->click();
        QCOMPARE(dialog.input()->text(), QString("9"));
        QVERIFY(dialog.selectAll()->isChecked());
        QCOMPARE(dialog.window->focusWidget(), dialog.input());
    }

    // Boxes 3 to 24 are hidden and get checked too, yet the count stays 9 because those chapters
    // hold no questions.
    void optionsSetEveryBox()
    {
        FillLoadedQuiz({2, 3, 4});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();

        dialog.unselect()->click();
        for (int i = 0; i < 25; ++i)
            QVERIFY(!dialog.box(i)->isChecked());
        QCOMPARE(dialog.input()->text(), QString("0"));
        QVERIFY(dialog.available()->text().startsWith("  0 questions available from the selected chapters."));

        dialog.box(1)->click();
        dialog.selectAll()->click();
        for (int i = 0; i < 25; ++i)
            QVERIFY(dialog.box(i)->isChecked());   // hidden boxes too
        QCOMPARE(dialog.input()->text(), QString("9"));

        // Clicking the option already chosen sets the boxes again.
        dialog.box(2)->click();
        // Box 2 was unchecked just before, so the 9 shows that the click counted every chapter
        // again.
        dialog.selectAll()->click();
        QVERIFY(dialog.box(2)->isChecked());
        QCOMPARE(dialog.input()->text(), QString("9"));
    }

    void screenReaderActionsSetEveryBox_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addRow("Toggle") << QAccessibleActionInterface::toggleAction();
        QTest::addRow("Press") << QAccessibleActionInterface::pressAction();
    }

    // A screen reader chooses the options through their accessible actions, not by a click.
    void screenReaderActionsSetEveryBox()
    {
        QFETCH(QString, action);
        FillLoadedQuiz({2, 3, 4});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        const auto act = [&](QRadioButton *option) {
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(option);
            QVERIFY(accessible && accessible->actionInterface());
            accessible->actionInterface()->doAction(action);
        };

        act(dialog.unselect());
        QTRY_COMPARE(dialog.input()->text(), QString("0"));
        for (int i = 0; i < 25; ++i)
            QVERIFY(!dialog.box(i)->isChecked());
        QVERIFY(dialog.available()->text().startsWith("  0 questions available"));

        dialog.box(1)->click();
        act(dialog.selectAll());
        QTRY_COMPARE(dialog.input()->text(), QString("9"));
        for (int i = 0; i < 25; ++i)
            QVERIFY(dialog.box(i)->isChecked());
        QVERIFY(dialog.selectAll()->isChecked());
    }

    // The suggested count 24 is 12 + 12. The first typed key replaces it, and later keys append to
    // it.
    void firstKeyReplacesTheSuggestedCount()
    {
        FillLoadedQuiz({12, 12});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        QCOMPARE(dialog.input()->text(), QString("24"));

        QTest::keyClicks(dialog.input(), "1");
        QCOMPARE(dialog.input()->text(), QString("1"));
        QTest::keyClicks(dialog.input(), "5");
        QCOMPARE(dialog.input()->text(), QString("15"));

        // A box click puts the count back, and the next key clears it again.
        dialog.box(0)->click();
        // Unchecking chapter 1 leaves chapter 2's 12 questions, which are shown as a fresh
        // suggestion.
        QCOMPARE(dialog.input()->text(), QString("12"));
        QTest::keyClick(dialog.input(), Qt::Key_Backspace);
        QCOMPARE(dialog.input()->text(), QString());
        QTest::keyClicks(dialog.input(), "34567");
        QCOMPARE(dialog.input()->text(), QString("3456"));   // four characters at most
    }

    // Only a key that types (or Backspace) is the first key that clears the suggested count.
    // Only a key that types (or Backspace) is the first key that clears the suggested count.
    void firstKeyMustType_data()
    {
        // Each row gives the key, the text sent with it and the expected box content; only keys
        // that change the text count as the first key.
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("keyText");   // the text the system gives the key
        QTest::addColumn<QString>("shown");     // the count box afterwards, suggested "24"
        QTest::addRow("digit") << int(Qt::Key_7) << "7" << "7";
        QTest::addRow("letter") << int(Qt::Key_X) << "x" << "x";
        QTest::addRow("blank") << int(Qt::Key_Space) << " " << " ";
        QTest::addRow("Backspace") << int(Qt::Key_Backspace) << "\b" << "";
        QTest::addRow("Delete") << int(Qt::Key_Delete) << "\x7f" << "24";
        QTest::addRow("Left") << int(Qt::Key_Left) << "" << "24";
        QTest::addRow("Right") << int(Qt::Key_Right) << "" << "24";
        QTest::addRow("Home") << int(Qt::Key_Home) << "" << "24";
        QTest::addRow("End") << int(Qt::Key_End) << "" << "24";
    }

    void firstKeyMustType()
    {
        QFETCH(int, key);
        QFETCH(QString, keyText);
        QFETCH(QString, shown);
        FillLoadedQuiz({12, 12});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        // The cursor stands after "24". If Backspace only edited, it would leave "2", and Delete
        // at the end changes nothing, so an empty box shows that the suggestion was cleared.
        dialog.input()->setCursorPosition(2);
        // The key text is passed exactly as given in the row; the cursor keys carry none.
        QTest::sendKeyEvent(QTest::Click, dialog.input(), Qt::Key(key), keyText, Qt::NoModifier);
        QCOMPARE(dialog.input()->text(), shown);
        // A key that typed nothing leaves the next typed key to clear the count.
        if (shown == "24") {
            QTest::keyClicks(dialog.input(), "5");
            QCOMPARE(dialog.input()->text(), QString("5"));
        }
    }

    // Every row is typed into an emptied box against 10 available questions; "11" is one more than
    // the quiz holds.
    void rejectedCountShowsTheAvailableCountAgain_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addRow("empty") << "";
        QTest::addRow("zero") << "0";
        QTest::addRow("letters") << "many";
        QTest::addRow("fraction") << "2.5";
        QTest::addRow("negative") << "-2";
        QTest::addRow("above the available count") << "11";
    }

    void rejectedCountShowsTheAvailableCountAgain()
    {
        QFETCH(QString, typed);
        FillLoadedQuiz({}, 10);
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        dialog.input()->clear();
        QTest::keyClicks(dialog.input(), typed);
        dialog.quizMe()->click();

        // A rejected count puts the available number back as a suggestion, and neither a quiz nor
        // the main window is started.
        QCOMPARE(dialog.input()->text(), QString("10"));
        QCOMPARE(m_bench.mainWindowLoads, 0);
        QVERIFY(dialog.window && dialog.window->isVisible());
        QCOMPARE(State().Questions.QuestionCount, 0);
        // The next key clears the box again.
        QTest::keyClicks(dialog.input(), "4");
        QCOMPARE(dialog.input()->text(), QString("4"));
    }

    // The quiz is {3, 3, 3} plus one question before the first chapter line. Unchecking box(1)
    // drops chapter B, so keys starting with B must not be drawn. Keys of questions before the
    // first chapter start with '@' (64 + 0) and must never be drawn either. With "5x" typed, the
    // quiz asks 5 questions.
    void quizMeDrawsAndHandsOver()
    {
        FillLoadedQuiz({3, 3, 3}, 1);
        ChapterDialog dialog;
        dialog.window->move(120, 90);
        dialog.window->ShowChapterChoice();
        dialog.box(1)->click();
        QTest::keyClicks(dialog.input(), "5x");
        // A fixed seed makes the draw the same on every run.
        SeedRandom(11);
        QTest::keyClick(dialog.input(), Qt::Key_Return);   // Enter presses "Quiz Me!"

        QCOMPARE(m_bench.mainWindowLoads, 1);
        QCOMPARE(m_bench.formModeAtMainWindow, QString("Chapters"));
        QCOMPARE(State().Questions.QuestionCount, 5);
        QVERIFY(!State().Questions.QuestionOrder.contains('B'));
        QVERIFY(!State().Questions.QuestionOrder.contains('@'));
        // The placement is saved for the main window before it opens; the music stops after.
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), QString("0"));
        // The dialog was moved to (120, 90) in pixels; the settings hold the placement in twips.
        QCOMPARE(GetOrvaNumber("Settings", "OposL", -1), PixelsToTwipsX(120));
        QCOMPARE(GetOrvaNumber("Settings", "OposT", -1), PixelsToTwipsY(90));
        QCOMPARE(GetOrvaNumber("Settings", "OposW", -1), PixelsToTwipsX(dialog.window->frameGeometry().width()));
        QVERIFY(m_bench.mediaCommandsAtMainWindow.isEmpty());
        QCOMPARE(m_bench.mediaCommands, QStringList({"Stop MM", "Close MM"}));

        // Processing deferred deletions lets the dialog's unload finish before the pointer is
        // checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.window.isNull());   // unloaded by code
        QCOMPARE(m_bench.exits, 0);
        QVERIFY(!Lifetime::IsEnding());
    }

    // The keys run from 3 to 7 because questions 1 and 2 come before the first chapter line and
    // are not offered. Asking for 5, the available count, draws each chapter question exactly
    // once.
    void countEqualToTheAvailableAsksEveryQuestionOnce()
    {
        FillLoadedQuiz({2, 3}, 2);
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        dialog.quizMe()->click();
        QCOMPARE(State().Questions.QuestionCount, 5);
        QStringList keys = KeysOf(State().Questions.QuestionOrder);
        keys.sort();
        QCOMPARE(keys, QStringList({"A0003", "A0004", "B0005", "B0006", "B0007"}));
    }

    // With settings that cannot be saved, "Quiz Me!" pressed a second time, inside the message
    // that says so or while the dialog is on its way out, starts nothing more; the message comes
    // once, after the start.
    void secondQuizMeWhileSettingsCannotBeSaved_data()
    {
        QTest::addColumn<bool>("insideTheMessage");
        QTest::addRow("inside the message") << true;
        QTest::addRow("as the dialog goes") << false;
    }

    void secondQuizMeWhileSettingsCannotBeSaved()
    {
        QFETCH(bool, insideTheMessage);
        QTemporaryDir folder;
        // A folder named ORVA.ini stands where the settings file would go, so saving fails with
        // the message checked below.
        QVERIFY(QDir(folder.path()).mkdir("ORVA.ini"));   // the settings file cannot be written
        InstallSettingsStore(std::make_unique<IniSettingsStore>(folder.path()));
        auto prompts = std::make_unique<PressingPrompts>();
        PressingPrompts *pressing = prompts.get();
        InstallService<UserPrompts>(std::move(prompts));
        // The bench is pointed at the prompts that are actually installed.
        m_bench.prompts = pressing;
        FillLoadedQuiz({3, 3});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        if (insideTheMessage)
            pressing->button = dialog.quizMe();

        dialog.quizMe()->click();
        QCOMPARE(m_bench.mainWindowLoads, 1);
        QVERIFY(pressing->told.isEmpty());   // no message in the middle of the start
        // Without the pressing prompts, the dialog still exists after the hand-over, so it gets
        // two more presses: a click and an accessible press.
        if (!insideTheMessage) {
            QVERIFY(dialog.window);
            dialog.quizMe()->click();
            PressForAssistiveTechnology(dialog.quizMe());
        }
        QTRY_COMPARE(pressing->told, QStringList{SettingsNotSavedMessage(folder.filePath("ORVA.ini"), "it is no regular file")});
        QTRY_VERIFY(dialog.window.isNull());
        QCOMPARE(m_bench.mainWindowLoads, 1);
        // Six is the 3 + 3 questions of the first start; the later presses changed nothing.
        QCOMPARE(State().Questions.QuestionCount, 6);
        QCOMPARE(m_bench.exits, 0);
    }

    // A close by the user, not by code, goes through the exit handler, which the bench counts
    // instead of ending the program.
    void closingByTheUserEndsTheProgram()
    {
        FillLoadedQuiz({2});
        ChapterDialog dialog;
        dialog.window->ShowChapterChoice();
        dialog.window->close();
        QCOMPARE(m_bench.exits, 1);
        QVERIFY(Lifetime::IsEnding());
    }

private:
    // The same bench serves every test; init() resets it each time.
    SetupTestBench m_bench;
};

QTEST_MAIN(TestChapterDialog)
#include "tst_chapterdialog.moc"
