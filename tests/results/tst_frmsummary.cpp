/*
 * Drives frmQuiz through fixture quizzes to their end, opens frmSummary with one more press of the
 * submit button, and checks the summary's statistics, score label, buttons, placement, keyboard
 * focus, hand-back to the quiz, retake confirmations, program exit and resizing. Before each slot,
 * init installs scripted prompts, recording sounds, picture windows that report themselves open,
 * and an exit handler that only counts. takeQuiz must come before viewSummary, because only the
 * press after the last answer opens the summary. cleanup deletes any summary left open, then the
 * main window, then resets Lifetime.
 */
#include "quiz/quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"
#include "results/frmsummary.h"
#include "modalscript.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

namespace {

// The first of the four choices is the starred one, which answer() treats as right by clicking
// chk[0].
FixtureQuestion choice(const QString &key, const QString &text)
{
    return {key, QString(), {"*right", "wrong", "other", "last"}, text};
}

// Answers the open question: choice A is right, B wrong; then on to the next or the summary.
void answer(frmQuiz *w, bool right)
{
    // Index 0 picks the starred choice and index 1 a wrong one; the submit press then grades it.
    QTest::mouseClick(w->chk[right ? 0 : 1], Qt::LeftButton);
    QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
}

// A bare submit press with no choice made: after a graded answer it moves on, and after the last
// one it opens the summary, as viewSummary relies on.
void next(frmQuiz *w)
{
    QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
}

// Picture windows that are open until closed.
class OpenPictures : public NoPictureWindows
{
public:
    // Both start true, so a test can tell that the summary closed each picture window
    // (summaryOfTheQuiz expects both false).
    bool question = true;
    bool help = true;
    bool questionPictureShown() const override { return question; }
    bool helpPictureShown() const override { return help; }
    void closeQuestionPicture() override { question = false; }
    void closeHelpPicture() override { help = false; }
};

// Reads a window-placement value saved under the "Settings" section, as text.
QString placementSetting(const char *key)
{
    return GetOrvaSetting(QStringLiteral("Settings"), QLatin1String(key));
}

// Returns the first visible summary among the top-level widgets, or null when none is open;
// callers check the result with QVERIFY.
frmSummary *openSummary()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *summary = qobject_cast<frmSummary *>(window); summary && summary->isVisible())
            return summary;
    }
    return nullptr;
}

} // namespace

class TestFrmSummary : public QObject
{
    Q_OBJECT

private:
    // A QPointer, so a test can see the window delete itself on exit and cleanup's delete does
    // nothing once it is null.
    QPointer<frmQuiz> m_window;
    // Set in init; tests read what it was told or asked to confirm, and can make it refuse a
    // confirmation.
    ScriptedPrompts *m_prompts = nullptr;
    // Taken from the unique_ptr before it is moved into the service, so tests can still read the
    // flags.
    OpenPictures *m_pictures = nullptr;
    // Counts calls of the exit handler installed in init; endingTheProgram expects exactly one,
    // handBack none.
    int m_exits = 0;

    // A quiz of three questions in two chapters, taken to its end: `rights` says which were
    // answered right.
    frmQuiz *takeQuiz(const QList<bool> &rights)
    {
        // Keys start with the chapter letter, so A0001 and A0002 fall in chapter 1 (Alpha) and
        // B0003 in chapter 2 (Beta): the expected rows show Alpha over 2 questions and Beta over
        // 1.
        LoadFixtureQuiz({choice("A0001", "Q one"), choice("A0002", "Q two"), choice("B0003", "Q three")});
        State().Chapters.ChapterCount = 2;
        State().Chapters.ChapterName[1] = QStringLiteral("Alpha");
        State().Chapters.ChapterName[2] = QStringLiteral("Beta");
        State().Location.QuizName = QStringLiteral("Birds");
        m_window = new frmQuiz;
        m_window->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        // Every answer but the last is followed by a move on, so the quiz stops on its last
        // question with the summary button showing.
        for (int i = 0; i < rights.size(); ++i) {
            answer(m_window, rights[i]);
            if (i + 1 < rights.size())
                next(m_window);
        }
        return m_window;
    }

    frmSummary *viewSummary()
    {
        // The press that, after the last answer, opens the summary.
        next(m_window);
        frmSummary *summary = openSummary();
        if (summary && !QTest::qWaitForWindowExposed(summary))
            qWarning("summary not exposed");
        return summary;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Keeps settings written during the tests away from the user's own locations.
        QStandardPaths::setTestModeEnabled(true);
        // The C locale fixes how numbers are formatted, so they match the expected strings.
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        // Each slot starts from fresh state, windows and services, so no test sees another's
        // scripted prompts or picture flags.
        ResetForWindowTest();
        m_exits = 0;
        Lifetime::SetExitHandler([this] { ++m_exits; });
        Windows() = ProgramWindows{};
        // The summary is opened through this hook; with a fresh ProgramWindows it would otherwise
        // be empty.
        Windows().loadSummary = [] { LoadSummary(); };
        m_prompts = InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        auto pictures = std::make_unique<OpenPictures>();
        m_pictures = pictures.get();
        InstallService<PictureWindowService>(std::move(pictures));
    }

    void cleanup()
    {
        // Summaries close themselves on hand-back, so only those still open are deleted here;
        // deleting a null m_window does nothing.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<frmSummary *>(window))
                delete window;
        }
        delete m_window;
        Lifetime::Reset();
    }

    // Worked example: rights true, false, true gives Alpha 1 / 2 (A0002 wrong) and Beta 1 / 1, so
    // 2 of 3 = 66.7%, shown as 67%. The expected labels put a space before a score under 100% but
    // none before 100%.
    void summaryOfTheQuiz_data()
    {
        QTest::addColumn<QList<bool>>("rights");
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("label");
        QTest::addRow("one wrong") << QList<bool>{true, false, true}
                                   << "Birds, chapter by chapter:\n\n   Alpha  -  1 / 2   (50%)\n\n   Beta  -  1 / 1   (100%)"
                                   << " 2 out of 3\n  YOUR SCORE: 67%";
        QTest::addRow("all right") << QList<bool>{true, true, true}
                                   << "Birds, chapter by chapter:\n\n   Alpha  -  2 / 2   (100%)\n\n   Beta  -  1 / 1   (100%)"
                                   << " 3 out of 3\n  YOUR SCORE:100%";
    }

    void summaryOfTheQuiz()
    {
        QFETCH(QList<bool>, rights);
        QFETCH(QString, statistics);
        QFETCH(QString, label);
        takeQuiz(rights);
        // At the end of the quiz the submit button offers the summary.
        QCOMPARE(m_window->cmdSubmit->text(), QString("View Summary"));
        // Taken before the summary opens, because the main window then hides and the summary
        // should take this same frame.
        const QRect mainFrame = m_window->frameGeometry();
        frmSummary *summary = viewSummary();
        QVERIFY(summary);
        // The summary stands in for the main window, which hides; the picture windows close.
        QVERIFY(m_window->isHidden());
        // Opening the summary alone leaves the form mode at "Quiz"; only a hand-back sets it to
        // "Summary".
        QCOMPARE(State().Progress.FormMode, QString("Quiz"));
        QVERIFY(!m_pictures->question && !m_pictures->help);
        // The main window's placement is saved in twips: state "0" for a normal window, its left
        // edge, and its height.
        QCOMPARE(placementSetting("OposWS"), QString("0"));
        QCOMPARE(placementSetting("OposL"), QString::number(PixelsToTwipsX(mainFrame.x())));
        QCOMPARE(placementSetting("OposH"), QString::number(PixelsToTwipsY(mainFrame.height())));

        QCOMPARE(summary->windowTitle(), QString(" ORVA - Quillendar v3.00"));
        QCOMPARE(summary->txtStats->toPlainText(), statistics);
        QCOMPARE(summary->lblScore->text(), label);
        QVERIFY(!summary->txtStats->isReadOnly());
        // The wrong-answer buttons serve only when there is a wrong answer to go to.
        const bool anyWrong = rights.contains(false);
        QCOMPARE(summary->cmdReviewIncorrect->isEnabled(), anyWrong);
        QCOMPARE(summary->cmdRetakeIncorrect->isEnabled(), anyWrong);
        QVERIFY(summary->cmdReviewEntire->isEnabled() && summary->cmdRetakeEntire->isEnabled());
        // It takes the main window's place and size, and the keyboard.
        QCOMPARE(summary->frameGeometry(), mainFrame);
        // QTRY, because activation arrives asynchronously from the window system.
        QTRY_VERIFY(summary->isActiveWindow());
        QCOMPARE(QApplication::focusWidget(), summary->cmdReviewEntire);
    }

    // Journeys through a quiz of every kind, in two chapters, with or without a time-out: the
    // label agrees with the chapter rows, but for the graded questions never submitted, which a
    // time-out counts as wrong. A flash card is never graded, so it never counts against the score.
    void journeys_data()
    {
        // Worked example for "the whole quiz": rcrwrcw grades Alpha's MC and BL as right (2 / 2,
        // one card) and Beta's ES, DD and MC as wrong, right, wrong (1 / 3, one card), so 3 of 5 =
        // 60%.
        QTest::addColumn<QStringList>("quiz");   // per question: chapter letter and kind
        QTest::addColumn<QString>("answers");    // per question answered: r right, w wrong, c card
        QTest::addColumn<int>("timeOutStepsBack");   // -1: no time-out; else steps back before it
        QTest::addColumn<QString>("statistics");
        QTest::addColumn<QString>("label");
        const QStringList mixed{"A MC", "A FC", "A BL", "B ES", "B DD", "B FC", "B MC"};
        const QString heading("Birds, chapter by chapter:\n\n   ");
        const QString card("      (1 flash card question)");
        QTest::addRow("the whole quiz")
            << mixed << "rcrwrcw" << -1
            << heading + "Alpha  -  2 / 2   (100%)" + card + "\n\n   Beta  -  1 / 3   (33%)" + card
            << " 3 out of 5\n  YOUR SCORE: 60%";
        QTest::addRow("the whole quiz, all wrong")
            << mixed << "wcwwwcw" << -1 << heading + "Alpha  -  0 / 2   (0%)" + card + "\n\n   Beta  -  0 / 3   (0%)" + card
            << " 0 out of 5\n  YOUR SCORE: 0%";
        // Answers cover questions 1–4; the open drag question 5 and the choice question 7 are
        // graded but never submitted, so the label counts 2 of 3 + 2 = 5, i.e. 40%; Beta's row
        // shows only the essay.
        QTest::addRow("time-out on the open drag question")
            << mixed << "rcrw" << 0 << heading + "Alpha  -  2 / 2   (100%)" + card + "\n\n   Beta  -  0 / 1   (0%)"
            << " 2 out of 5\n  YOUR SCORE: 40%";
        // Five answers reach the card at question 6; two steps back show the essay. Only question
        // 7 goes unsubmitted, so 3 of 4 + 1 = 5, i.e. 60%.
        QTest::addRow("time-out on a waiting card, the essay shown")
            << mixed << "rcrwr" << 2 << heading + "Alpha  -  2 / 2   (100%)" + card + "\n\n   Beta  -  1 / 2   (50%)"
            << " 3 out of 5\n  YOUR SCORE: 60%";
        QTest::addRow("time-out with the blank shown")
            << mixed << "rcr" << 1 << heading + "Alpha  -  2 / 2   (100%)" + card << " 2 out of 5\n  YOUR SCORE: 40%";
        // The tally's score was 100% before the time-out: the label shows the score of the summary.
        QTest::addRow("1 right, 3 not reached")
            << QStringList{"A MC", "A MC", "A MC", "A MC"} << "r" << 0 << heading + "Alpha  -  1 / 1   (100%)"
            << " 1 out of 4\n  YOUR SCORE: 25%";
    }

    void journeys()
    {
        QFETCH(QStringList, quiz);
        QFETCH(QString, answers);
        QFETCH(int, timeOutStepsBack);
        QFETCH(QString, statistics);
        QFETCH(QString, label);
        QList<FixtureQuestion> questions;
        for (int n = 1; n <= quiz.size(); ++n) {
            // Chapter letter plus the question number, four digits with leading zeros: "A MC" at
            // position 1 becomes A0001.
            const QString key = quiz[n - 1].left(1) + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
            // The kind follows the chapter letter and a space.
            const QString kind = quiz[n - 1].mid(2);
            if (kind == "MC")
                questions << choice(key, "Q");
            else if (kind == "FC")
                questions << FixtureQuestion{key, "[FC]", {"back"}};
            else if (kind == "BL")
                questions << FixtureQuestion{key, "[BL]", {"Paris"}};
            else if (kind == "ES")
                questions << FixtureQuestion{key, "[ES]", {"Model"}};
            else
                questions << FixtureQuestion{key, "[DD]", {"1b", "0a"}};
        }
        LoadFixtureQuiz(questions);
        State().Chapters.ChapterCount = 2;
        State().Chapters.ChapterName[1] = QStringLiteral("Alpha");
        State().Chapters.ChapterName[2] = QStringLiteral("Beta");
        State().Location.QuizName = QStringLiteral("Birds");
        // Only rows with a time-out get a limit, one long enough not to expire while answering; it
        // is lowered later to force the time-out.
        State().Header.TimeLimitSeconds = timeOutStepsBack < 0 ? 0 : 3600;
        m_window = new frmQuiz;
        m_window->Form_Load();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        frmQuiz *w = m_window;

        for (int n = 1; n <= answers.size(); ++n) {
            // Questions must come up in order, one per answer.
            QCOMPARE(w->CurrentQuestion, n);
            const bool right = answers[n - 1] == 'r';
            const QString kind = quiz[n - 1].mid(2);
            if (kind == "MC") {
                QTest::mouseClick(w->chk[right ? 0 : 1], Qt::LeftButton);
            } else if (kind == "BL") {
                // "paris" is expected to grade right against the stored "Paris", as the
                // AnswerWrong check below requires.
                QTest::keyClicks(w->txtBlank, right ? "paris" : "zzz");
            } else if (kind == "ES") {
                QTest::keyClicks(w->txtEssay[0], right ? "model" : "zzz");
            } else if (kind == "DD" && right) {
                dragItem(w, 2, {1});
                dragItem(w, 1, {2});
            }
            next(w);
            // Flash cards are never graded, so there is no grade to check.
            if (kind != "FC")
                QCOMPARE(w->AnswerWrong, !right);
            // A tag of "1" after the press needs one more press to reach the next question.
            if (w->SubmitTag() == "1")
                next(w);
        }
        if (timeOutStepsBack >= 0) {
            // Steps back so that the time-out happens with an earlier question on screen.
            for (int k = 0; k < timeOutStepsBack; ++k)
                QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
            // Lowering the limit to one second and calling the timer handler directly makes the
            // time expire without waiting.
            State().Header.TimeLimitSeconds = 1;
            w->Timer1_Timer();
            QCOMPARE(m_prompts->told, QStringList{"Time has expired for this quiz."});
        }
        // Tag "2" is the state that opens the summary, whether the quiz ended by answers or by the
        // time-out.
        QCOMPARE(w->SubmitTag(), QString("2"));
        frmSummary *summary = viewSummary();
        QVERIFY(summary);
        QCOMPARE(summary->txtStats->toPlainText(), statistics);
        QCOMPARE(summary->lblScore->text(), label);

        // The label's counts are those of the chapter rows, with every graded question not
        // submitted counted as answered wrongly.
        int rowsRight = 0;
        int rowsAnswered = 0;
        const QRegularExpression row(QStringLiteral("  -  (\\d+) / (\\d+)"));
        for (auto it = row.globalMatch(statistics); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            rowsRight += match.captured(1).toInt();
            rowsAnswered += match.captured(2).toInt();
        }
        int notSubmitted = 0;
        // Flash cards left unreached add nothing; every other unreached question adds one to the
        // total.
        for (int n = int(answers.size()) + 1; n <= quiz.size(); ++n)
            notSubmitted += quiz[n - 1].endsWith("FC") ? 0 : 1;
        QCOMPARE(label.section('\n', 0, 0),
                 QStringLiteral(" %1 out of %2").arg(rowsRight).arg(rowsAnswered + notSubmitted));
    }

    void handBack_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("questionCount");
        QTest::addColumn<int>("currentQuestion");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("tag");
        // After answers true, false, true, review incorrect opens on question 2, the wrong one;
        // retake incorrect keeps only that question; tag "0" marks the start of a retake, "2" a
        // review.
        QTest::addRow("review entire") << "cmdReviewEntire" << 3 << 1 << "Q one" << "2";
        QTest::addRow("review incorrect") << "cmdReviewIncorrect" << 3 << 2 << "Q two" << "2";
        QTest::addRow("retake entire") << "cmdRetakeEntire" << 3 << 1 << "Q one" << "0";
        QTest::addRow("retake incorrect") << "cmdRetakeIncorrect" << 1 << 1 << "Q two" << "0";
    }

    void handBack()
    {
        QFETCH(QString, button);
        QFETCH(int, questionCount);
        QFETCH(int, currentQuestion);
        QFETCH(QString, question);
        QFETCH(QString, tag);
        takeQuiz({true, false, true});
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        // The user moved and resized the summary: the main window comes back where it stands now.
        summary->setGeometry(summary->geometry().translated(30, 20).adjusted(0, 0, 40, 30));
        const QRect summaryFrame = summary->frameGeometry();

        QTest::mouseClick(summary->findChild<QPushButton *>(button), Qt::LeftButton);
        // A retake may ask for one confirmation, which the scripted prompts grant; a review asks
        // for none.
        QVERIFY(m_prompts->confirmations.size() <= 1);
        // Acted on at once, whether or not the window becomes active.
        const ProgramState &state = State();
        QCOMPARE(state.Progress.FormMode, QString("Summary"));
        // The summary deletes itself on hand-back, which empties the QPointer.
        QTRY_VERIFY(!summary);
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_window->frameGeometry(), summaryFrame);
        QCOMPARE(state.Questions.QuestionCount, questionCount);
        QCOMPARE(m_window->CurrentQuestion, currentQuestion);
        QCOMPARE(m_window->txtQuestion->toPlainText(), question);
        QCOMPARE(m_window->SubmitTag(), tag);
        QCOMPARE(state.Progress.ReviewIncorrectMode, button == "cmdReviewIncorrect");
        // Acted on once: a retake stands on its first question with nothing counted, and later
        // activations change nothing.
        const int shown = state.Progress.QuestionsShown;
        // A repeated activation must not apply the hand-back again, e.g. by counting the current
        // question a second time.
        m_window->Form_Activate();
        QCOMPARE(state.Progress.QuestionsShown, shown);
        if (tag == "0") {
            QCOMPARE(shown, 1);
            QCOMPARE(state.Progress.AnsweredCount, 0);
            QCOMPARE(state.Progress.ScorePercent, QString());
        }
        QCOMPARE(m_exits, 0);
    }

    void maximisedMainWindow()
    {
        takeQuiz({true, false, true});
        // A marker value: the summary of a maximised window must leave the saved left edge alone.
        SaveOrvaSetting("Settings", "OposL", "1234");
        m_window->showMaximized();
        QTRY_VERIFY(m_window->isMaximized());
        const QString mode = State().Progress.FormMode;
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        // In front of the main window, which stays; only the state is saved.
        QTRY_VERIFY(summary->isMaximized());
        const QRect mainFrame = m_window->frameGeometry();
        QVERIFY(m_window->isVisible());
        QCOMPARE(State().Progress.FormMode, mode);
        // State "2" is saved for a maximised main window.
        QCOMPARE(placementSetting("OposWS"), QString("2"));
        QCOMPARE(placementSetting("OposL"), QString("1234"));

        // Handed back, the main window keeps its own placement.
        summary->showNormal();
        QTest::mouseClick(summary->cmdReviewIncorrect, Qt::LeftButton);
        QTRY_VERIFY(!summary);
        QVERIFY(m_window->isMaximized());
        QCOMPARE(m_window->frameGeometry(), mainFrame);
        QCOMPARE(m_window->CurrentQuestion, 2);
    }

    void recycledQuestionWrongTwice()
    {
        // One question, recycled when wrong: the only place for its copy is right after it.
        State().Header.RecycleIncorrect = true;
        LoadFixtureQuiz({choice("A0001", "Q one")});
        m_window = new frmQuiz;
        m_window->Form_Load();
        answer(m_window, false);
        next(m_window);
        answer(m_window, false);
        next(m_window);
        answer(m_window, true);
        QCOMPARE(State().Questions.QuestionCount, 3);
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        QCOMPARE(summary->lblScore->text(), QString(" 1 out of 3\n  YOUR SCORE: 33%"));

        // Each wrong answer is a question of the retake: the same question twice.
        QTest::mouseClick(summary->cmdRetakeIncorrect, Qt::LeftButton);
        QTRY_VERIFY(!summary);
        QCOMPARE(State().Questions.QuestionCount, 2);
        // The retake order is the two wrong entries' five-character keys joined.
        QCOMPARE(State().Questions.QuestionOrder, QString("A0001A0001"));
        QCOMPARE(m_window->txtQuestion->toPlainText(), QString("Q one"));
        answer(m_window, true);
        next(m_window);
        QCOMPARE(m_window->CurrentQuestion, 2);
        QCOMPARE(m_window->txtQuestion->toPlainText(), QString("Q one"));
        answer(m_window, true);
        QCOMPARE(m_window->SubmitTag(), QString("2"));
    }

    void secondRetakeIncorrect()
    {
        // Questions one and two are wrong, so the first retake holds those two.
        takeQuiz({false, false, true});
        frmSummary *summary = viewSummary();
        QVERIFY(summary);
        QTest::mouseClick(summary->cmdRetakeIncorrect, Qt::LeftButton);
        QCOMPARE(State().Questions.QuestionCount, 2);
        // The retake: "Q one" right, "Q two" wrong; the next reduction leaves only "Q two".
        answer(m_window, true);
        next(m_window);
        answer(m_window, false);
        summary = viewSummary();
        QVERIFY(summary);
        // Both retake questions are in chapter A, so one row: 1 of 2.
        QCOMPARE(summary->txtStats->toPlainText(), QString("Birds, chapter by chapter:\n\n   Alpha  -  1 / 2   (50%)"));
        QVERIFY(summary->cmdRetakeIncorrect->isEnabled());
        QTest::mouseClick(summary->cmdRetakeIncorrect, Qt::LeftButton);
        QCOMPARE(State().Questions.QuestionCount, 1);
        QCOMPARE(State().Questions.QuestionOrder, QString("A0002"));
        QCOMPARE(m_window->txtQuestion->toPlainText(), QString("Q two"));
        QCOMPARE(m_window->SubmitTag(), QString("0"));
    }

    void keyboard()
    {
        takeQuiz({true, false, true});
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        // Tab walks the buttons; Enter presses the one that has the focus.
        QTRY_COMPARE(QApplication::focusWidget(), summary->cmdReviewEntire);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), summary->cmdReviewIncorrect);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!summary);
        QVERIFY(State().Progress.ReviewIncorrectMode);
        QCOMPARE(m_window->CurrentQuestion, 2);
    }

    void retakeConfirmation_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::addRow("retake entire") << "cmdRetakeEntire"
                                       << "The quiz you just took will now be reset and readministered.";
        QTest::addRow("retake incorrect")
            << "cmdRetakeIncorrect"
            << "The quiz you just took will now be reduced to\ncover only the questions which you answered incorrectly.";
    }

    void retakeConfirmation()
    {
        QFETCH(QString, button);
        QFETCH(QString, message);
        takeQuiz({false, false, true});
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        const QString order = State().Questions.QuestionOrder;
        const QString mode = State().Progress.FormMode;
        // Makes the scripted prompts refuse, as Cancel would.
        m_prompts->confirmAnswer = false;

        QTest::mouseClick(summary->findChild<QPushButton *>(button), Qt::LeftButton);
        // Each retake asks exactly once, with its own message.
        QCOMPARE(m_prompts->confirmations, QStringList{message});
        // Cancelled: the summary stays and nothing changed.
        QVERIFY(summary && summary->isVisible());
        QCOMPARE(State().Questions.QuestionCount, 3);
        QCOMPARE(State().Questions.QuestionOrder, order);
        QCOMPARE(State().Progress.FormMode, mode);
        QCOMPARE(m_window->SubmitTag(), QString("2"));
    }

    void keyboardAfterACancelledConfirmation()
    {
        takeQuiz({false, true, true});
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        QTRY_VERIFY(summary->isActiveWindow());
        // The real message box, cancelled with Esc as a user would.
        InstallService<UserPrompts>(std::make_unique<QtUserPrompts>());
        // The script presses Esc in the first modal box that appears.
        ModalScript script({[](QWidget *box) { QTest::keyClick(box, Qt::Key_Escape); }});
        summary->cmdRetakeIncorrect->setFocus();
        QTest::keyClick(summary->cmdRetakeIncorrect, Qt::Key_Return);
        QVERIFY(script.done());
        QVERIFY(summary && summary->isVisible());
        // Without a window manager nothing else hands the keyboard back to the summary.
        QTRY_VERIFY(summary->isActiveWindow());
        // Focus is expected back on the retake-incorrect button, so Tab moves on to cmdNewQuiz.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), summary->cmdNewQuiz);
    }

    void endingTheProgram_data()
    {
        QTest::addColumn<bool>("byExitButton");
        QTest::addRow("Exit") << true;
        QTest::addRow("close box") << false;
    }

    void endingTheProgram()
    {
        QFETCH(bool, byExitButton);
        takeQuiz({true, true, true});
        QPointer<frmSummary> summary = viewSummary();
        QVERIFY(summary);
        // Either path must call the exit handler once and delete both windows.
        if (byExitButton)
            QTest::mouseClick(summary->cmdNewQuiz, Qt::LeftButton);
        else
            summary->close();
        QCOMPARE(m_exits, 1);
        QTRY_VERIFY(!summary && !m_window);
    }

    void resizing()
    {
        takeQuiz({true, true, true});
        frmSummary *summary = viewSummary();
        QVERIFY(summary);
        // Never smaller than 12000 x 8490 twips outside, unless the main window it stands in for
        // may be smaller (a frame thinner than the design's); the controls follow every size.
        const QSize frame = summary->frameGeometry().size() - summary->size();
        // The smaller of the design minimum in pixels and the main window's minimum plus this
        // frame's border.
        const QSize least = QSize(TwipsToPixelsX(12000), TwipsToPixelsY(8490)).boundedTo(m_window->minimumSize() + frame);
        summary->resize(200, 150);
        QCOMPARE(summary->frameGeometry().size(), least);
        // Made smaller from outside, where no window manager holds it to its minimum: it sets
        // itself back, so its buttons never overlap.
        ResizeRecorder resizes(summary);
        // Resizing the native window skips the widget's minimum, as a window manager that ignores
        // it would.
        summary->windowHandle()->resize(200, 150);
        QTRY_VERIFY(resizes.sizes.contains(QSize(200, 150)));
        QTRY_COMPARE(summary->frameGeometry().size(), least);
        QVERIFY(summary->cmdRetakeIncorrect->geometry().right() < summary->cmdNewQuiz->x());
        QVERIFY(summary->lblScore->geometry().right() < summary->cmdReviewEntire->x());
        // Worked layout: cmdNewQuiz stands 1560 twips left of the right edge, cmdReviewEntire at
        // 0.272727 of the width (3240 of 11880), the score label 690 twips above the bottom.
        summary->resize(summary->width() + 300, summary->height() + 100);
        const int w = summary->width();
        const int h = summary->height();
        QCOMPARE(summary->cmdNewQuiz->x(), TwipsToPixelsX(PixelsToTwipsX(w) - 1560));
        QCOMPARE(summary->cmdReviewEntire->x(), TwipsToPixelsX(PixelsToTwipsX(w) * 0.272727));
        QCOMPARE(summary->lblScore->y(), TwipsToPixelsY(PixelsToTwipsY(h) - 690));
        QCOMPARE(summary->txtStats->width(), TwipsToPixelsX(PixelsToTwipsX(w) - 225));
        QCOMPARE(summary->cmdNewQuiz->size(), TwipsRect(0, 0, 1455, 615).size());
    }
};

QTEST_MAIN(TestFrmSummary)
#include "tst_frmsummary.moc"
