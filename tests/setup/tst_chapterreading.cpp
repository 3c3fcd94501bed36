/*
 * Drives the chapter dialog's loading step against fixture quiz files and checks what it shows and
 * what it hands on. Each test puts a quiz path into the shared State(), builds a fresh frmChapters
 * through load() and calls its Form_Load. It then inspects the dialog's controls, the question
 * store and what the SetupTestBench recorded: messages told, file choices, media commands,
 * main-window loads and exits. Modal windows that open during loading are answered by a
 * ModalScript, one step per window in the order they appear. init resets the bench before every
 * test and cleanup unloads the dialog and the bench's main window afterwards.
 */
#include "modalscript.h"
#include "setuptesthelpers.h"

#include "app/twips.h"
#include "setup/frmchapters.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Joins the folder named by ORVA_TEST_DATA, its setup subfolder and the given name; the name is
// used as given, spaces included, as in the missing-file rows.
QString fixture(const QString &name)
{
    return qEnvironmentVariable("ORVA_TEST_DATA") + QStringLiteral("/setup/") + name;
}

} // namespace

class TestChapterReading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests; the oversized file it makes is reused by every too-large row of
    // the failure table.
    void initTestCase()
    {
        // One byte more than a quiz file may have; sparse, so nothing is written.
        QFile huge(m_scratch.filePath("huge.oqt"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // One byte past the limit is the smallest size the reader must refuse; the failure rows
        // expect that size to be reported as 64.0 MB.
        QVERIFY(huge.resize(MaxQuizFileBytes + 1));
    }

    // Resetting here makes counters such as mainWindowLoads and exits count only the current
    // test's calls.
    void init() { m_bench.reset(); }
    // Qt Test runs this after every test function, so windows from one test do not stay open into
    // the next.
    void cleanup() { UnloadAll({m_dialog, m_bench.mainWindow}); }

    void readsTheFileAndOffersItsChapters()
    {
        State().Location.QuizFilePath = fixture("chapters.oqt");
        load();

        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->windowTitle(), QString(" ORVA - Quillendar v3.00 - chapters."));
        QCOMPARE(Control<QCheckBox>(m_dialog, "chkChap0")->text(), QString("Garden Birds"));
        // The doubled ampersand makes a QCheckBox show a literal &, so the chapter title in the
        // file holds a single &.
        QCOMPARE(Control<QCheckBox>(m_dialog, "chkChap1")->text(), QString("Salt && Pepper"));
        QCOMPARE(Control<QCheckBox>(m_dialog, "chkChap2")->text(), QString("Sea Birds"));
        // The fixture has three chapters; the fourth box exists but stays hidden.
        QVERIFY(!Control<QCheckBox>(m_dialog, "chkChap3")->isVisible());
        // The question before the first chapter line is not offered.
        QCOMPARE(Control<QLabel>(m_dialog, "lblAvailable")->text(),
                 QString("  6 questions available from the selected chapters."));
        // A readable file tells the user nothing.
        QVERIFY(m_bench.prompts->told.isEmpty());

        // Asking for all six questions and pressing Return starts the quiz, which the bench counts
        // as one main-window load in Chapters mode.
        QTest::keyClicks(Control<QLineEdit>(m_dialog, "txtInput"), "6");
        QTest::keyClick(Control<QLineEdit>(m_dialog, "txtInput"), Qt::Key_Return);
        QCOMPARE(m_bench.mainWindowLoads, 1);
        QCOMPARE(State().Progress.FormMode, QString("Chapters"));

        // Every offered question once, with its answers as the main window shows them.
        const QuestionStore &store = State().Questions;
        // Sorting makes the check independent of the order in which the quiz arranged the question
        // keys.
        QStringList keys = KeysOf(store.QuestionOrder);
        keys.sort();
        QCOMPARE(keys, QStringList({"A0002", "A0003", "B0004", "B0005", "C0006", "C0007"}));
        // The store is indexed from 1 to QuestionCount, so each question is looked up by its text
        // rather than by its position.
        QHash<QString, int> byText;
        for (int j = 1; j <= store.QuestionCount; ++j)
            byText.insert(store.QuestionText[j], j);

        const int drag = byText.value("Put these in order.");
        // Only the first three answers are compared, and they are sorted first because their
        // stored order is not what this test checks.
        QStringList items(store.Answers[drag].begin(), store.Answers[drag].begin() + 3);
        items.sort();
        QCOMPARE(items, QStringList({"0First", "1Second", "2Third"}));
        QCOMPARE(store.QuestionType[drag], QString("[DD]"));

        const int blank = byText.value("Fish & ...?");
        QCOMPARE(store.Answers[blank][0], QString("Chips & peas"));

        const int choice = byText.value("Which bird dives for fish?");
        // A choice answer keeps its leading * and has & doubled, as a check box label needs; the
        // blank and essay answers keep a single &.
        QVERIFY(QStringList(store.Answers[choice].begin(), store.Answers[choice].end()).contains("*Gannet && Co"));

        const int essay = byText.value("Describe a storm petrel.");
        // The essay answer is stored over two entries, split at the line break.
        QCOMPARE(store.Answers[essay][0], QString("A small & dark"));
        QCOMPARE(store.Answers[essay][1], QString("sea bird"));

        const int robin = byText.value("Which bird has a red breast?");
        // The help comment keeps its leading question mark in the store.
        QCOMPARE(store.HelpComment[robin], QString("?Think of Christmas cards."));
        // The media player was stopped and then closed once during loading.
        QCOMPARE(m_bench.mediaCommands, QStringList({"Stop MM", "Close MM"}));
    }

    // The header fixture lets the user set the timer, so two modals open in turn, the timer dialog
    // first and then the information window, and the script answers them in that order.
    void headerOpensTheTimerThenTheInformationWindow()
    {
        State().Location.QuizFilePath = fixture("header.oqt");
        bool hiddenMeanwhile = false;
        QString information;
        QString timerLine;
        ModalScript script({
            [](QWidget *timer) {
                // The typed time is minutes and seconds: 2 × 60 + 5 = 125, the TimeLimitSeconds
                // checked below.
                QTest::keyClicks(Control<QLineEdit>(timer, "txtEnterTime"), "2:05");
                QTest::keyClick(timer, Qt::Key_Return);
            },
            [&](QWidget *info) {
                // Read while the information window is open: the chapter dialog must be hidden at
                // that moment and shown again afterwards.
                hiddenMeanwhile = m_dialog && !m_dialog->isVisible();
                information = Control<QPlainTextEdit>(info, "txtFileInfo")->toPlainText();
                timerLine = Control<QLineEdit>(info, "txtTimrInfo")->text();
                // Moving the window here lets the test check that the chapter dialog takes over
                // its position.
                info->move(50, 60);
                Control<QPushButton>(info, "cmdGoQuiz")->click();
            },
        });
        load();

        // done() is true only when both scripted steps ran; a modal that never opened would leave
        // it false.
        QVERIFY(script.done());
        QVERIFY(hiddenMeanwhile);
        QVERIFY(information.startsWith(" QUIZ TITLE: Garden Birds\n     AUTHOR: Ann Lee\n"));
        QCOMPARE(timerLine, QString("Timer = 2:05"));
        QCOMPARE(State().Header.TimeLimitSeconds, 125);
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_dialog->pos(), QPoint(50, 60));   // where the information window stood

        // The quiz keeps its question order: the first questions of the checked chapters.
        QTest::keyClicks(Control<QLineEdit>(m_dialog, "txtInput"), "2");
        // Two questions taken in order from the checked chapters give the key string A0001A0002.
        Control<QPushButton>(m_dialog, "cmdQuizMe")->click();
        QCOMPARE(State().Questions.QuestionOrder, QString("A0001A0002"));
    }

    // Each row gives the file, the messages told, the media commands expected and whether the user
    // picks chapters.oqt in the file chooser; only the missing and empty-path rows expect the
    // media to be stopped.
    void missingOrCorruptFileAsksForAnother_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("music");
        QTest::addColumn<bool>("chooseAnother");
        const QString missing = fixture("no such quiz.oqt");
        const QStringList stopped{"Stop MM", "Close MM"};
        QTest::addRow("missing, another chosen")
            << missing << QStringList{"The quiz file could not be found:\n" + missing} << stopped << true;
        QTest::addRow("missing, cancelled")
            << missing << QStringList{"The quiz file could not be found:\n" + missing} << stopped << false;
        // An empty path tells the user nothing and goes straight to the chooser.
        QTest::addRow("no path, cancelled") << QString() << QStringList{} << stopped << false;
        QTest::addRow("corrupt, another chosen")
            << fixture("corrupt.oqt") << QStringList{"Encrypted File is Corrupt."} << QStringList{} << true;
        QTest::addRow("corrupt, cancelled")
            << fixture("corrupt.oqt") << QStringList{"Encrypted File is Corrupt."} << QStringList{} << false;
        const QString huge = m_scratch.filePath("huge.oqt");
        QTest::addRow("too large, another chosen")
            << huge << QStringList{"This file is 64.0 MB, too large to be a quiz file:\n" + huge} << QStringList{} << true;
        QTest::addRow("too large, cancelled")
            << huge << QStringList{"This file is 64.0 MB, too large to be a quiz file:\n" + huge} << QStringList{} << false;
    }

    void missingOrCorruptFileAsksForAnother()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, music);
        QFETCH(bool, chooseAnother);
        State().Location.QuizFilePath = file;
        // Only rows that pick another file queue one for the bench's chooser.
        if (chooseAnother)
            m_bench.prompts->chosenFiles << fixture("chapters.oqt");
        load();

        QCOMPARE(m_bench.prompts->told, messages);
        QCOMPARE(m_bench.mediaCommands, music);
        // Every row shows the chooser exactly once, opened in the quiz start folder and with the
        // quiz filter.
        QCOMPARE(m_bench.prompts->fileChoices, 1);
        QCOMPARE(m_bench.prompts->chooserFolder, QuizDialogStartFolder());
        QCOMPARE(m_bench.prompts->chooserFilter, QuizDialogFilter());
        if (chooseAnother) {
            QCOMPARE(State().Location.QuizFilePath, fixture("chapters.oqt"));
            QVERIFY(m_dialog->isVisible());
            QVERIFY(Control<QCheckBox>(m_dialog, "chkChap2")->isVisible());
            // The chosen file is read in its turn, which brings up the third chapter box, and the
            // program keeps running.
            QCOMPARE(m_bench.exits, 0);
        } else {
            // Cancelling ends the program rather than leaving it without a window.
            QVERIFY(Lifetime::IsEnding());
            QCOMPARE(m_bench.exits, 1);
        }
    }

    // The dialog opens where the last window of the flow stood; a negative saved edge means no
    // usable position, and the dialog is centred.
    void opensWhereThePlacementRecordSays_data()
    {
        QTest::addColumn<QString>("left");   // "" when never saved
        QTest::addColumn<QString>("top");
        QTest::addColumn<bool>("centred");
        QTest::addRow("never saved") << "" << "" << true;
        // -1, any other negative left and a negative top alone are all treated as no saved
        // position.
        QTest::addRow("saved as -1") << "-1" << "-1" << true;
        QTest::addRow("other negative left") << "-300" << "600" << true;
        QTest::addRow("negative top only") << "600" << "-15" << true;
        // Saved edges are twips, which is why the expected position goes through TwipsToPixelsX
        // and TwipsToPixelsY.
        QTest::addRow("saved position") << "600" << "450" << false;
    }

    void opensWhereThePlacementRecordSays()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(bool, centred);
        if (!left.isEmpty()) {
            SaveOrvaSetting("Settings", "OposL", left);
            SaveOrvaSetting("Settings", "OposT", top);
        }
        State().Location.QuizFilePath = fixture("chapters.oqt");
        load();

        // QTRY_VERIFY retries while events are processed, which allows centring to land after the
        // dialog is shown; a saved position is compared exactly.
        if (centred)
            QTRY_VERIFY(IsCentred(m_dialog));
        else
            QCOMPARE(m_dialog->pos(), QPoint(TwipsToPixelsX(600), TwipsToPixelsY(450)));
    }

    // A saved quiz (.oqs) skips the chapter choice: the main window loads in LoadSavedQuiz mode
    // and the Quiz Me button stays hidden.
    void savedQuizGoesToTheMainWindow()
    {
        State().Location.QuizFilePath = fixture("saved.oqs");
        load();
        QCOMPARE(m_bench.mainWindowLoads, 1);
        QCOMPARE(State().Progress.FormMode, QString("LoadSavedQuiz"));
        QVERIFY(State().LoadingSavedQuiz);
        QVERIFY(m_dialog->isVisible());   // stays as it stands, with no choice set up
        QVERIFY(!Control<QPushButton>(m_dialog, "cmdQuizMe")->isVisible());
    }

private:
    // A new dialog is built on every call; m_dialog is a QPointer and so reads null once that
    // dialog is deleted.
    void load()
    {
        m_dialog = new frmChapters;
        m_dialog->Form_Load();
    }

    SetupTestBench m_bench;
    QPointer<frmChapters> m_dialog;
    // Holds huge.oqt for the whole run; QTemporaryDir removes the folder and its files when the
    // test object is destroyed.
    QTemporaryDir m_scratch;
};

QTEST_MAIN(TestChapterReading)
#include "tst_chapterreading.moc"
