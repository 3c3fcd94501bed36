/*
 * Tests how the main quiz window shows question pictures, help comments and help pictures. Most
 * tests install PictureLog as the picture window service, which logs each request as text so a
 * test compares whole call sequences. The last two install the real QuizPictureWindows on the same
 * window to check that real windows follow the question and that a picture still decoding holds
 * nothing. init resets shared state, windows, prompts and services before each test and points the
 * quiz file into a temporary folder; cleanup deletes any picture windows and the main window.
 */
#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmpicform.h"
#include "quiz/frmquiz.h"
#include "quiz/questionpictures.h"

#include "lyinggif.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

namespace {

// Keeps what the main window asks of the picture windows, and which are open.
class PictureLog : public PictureWindowService
{
public:
    QStringList calls;
    // True while the question picture is open.
    bool question = false;
    // Set only when a closed question picture opens, so reopening an open picture keeps how it
    // first opened.
    bool questionByItself = false;
    bool help = false;
    bool questionPictureShown() const override { return question; }
    bool helpPictureShown() const override { return help; }
    void openQuestionPicture(PictureOpening opening) override
    {
        calls << (opening == PictureOpening::ByUser ? "open question for the user" : "open question by itself");
        if (!question)
            questionByItself = opening == PictureOpening::ByItself;
        question = true;
    }
    void closeQuestionPicture() override { calls << "close question", question = false; }
    void openHelpPicture() override { calls << "open help", help = true; }
    void closeHelpPicture() override { calls << "close help", help = false; }
    // The help picture always counts as opened by itself, since openHelpPicture takes no opening
    // kind.
    bool pictureOpenedByItselfShown() const override { return (question && questionByItself) || help; }
    void closePicturesOpenedByThemselves() override
    {
        calls << "close those opened by themselves";
        // Only a question picture that opened by itself closes; one the user opened stays.
        question = question && !questionByItself;
        help = false;
    }
};

// The help button's colours: lightCyan while the help box is hidden, lightYellow while it is
// shown.
const QColor lightCyan(192, 255, 255);
const QColor lightYellow(255, 255, 192);

QColor buttonColour(const QPushButton *button)
{
    return button->palette().color(QPalette::Button);
}

} // namespace

class TestHelpPictures : public QObject
{
    Q_OBJECT

private:
    // A QPointer becomes null if the window is deleted elsewhere, so the delete in cleanup then
    // does nothing.
    QPointer<frmQuiz> m_window;
    PictureLog *m_pictures = nullptr;
    // Holds the quiz path and its media; removed with the test object.
    QTemporaryDir m_root;

    // Opens the main window on `questions`, each with its help comment.
    frmQuiz *openQuiz(const QList<FixtureQuestion> &questions, const QStringList &helpComments = {},
                      frmQuiz *window = nullptr)
    {
        LoadFixtureQuiz(questions);
        // Help comments are numbered from 1, so helpComments[0] belongs to question 1.
        for (int n = 0; n < helpComments.size(); ++n)
            State().Questions.HelpComment[n + 1] = helpComments[n];
        // A window passed in lets a service built on it be installed before Form_Load runs.
        m_window = window ? window : new frmQuiz;
        m_window->Form_Load();
        // Only warns, so the checks that follow report the failure themselves.
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        return m_window;
    }

    void submit() { QTest::mouseClick(m_window->cmdSubmit, Qt::LeftButton); }

    // The client height in twips is the base for the question box height: 0.375 of it whole,
    // 0.1875 when halved for help.
    int innerHeightTwips() const { return int(PixelsToTwipsY(m_window->client->height())); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_root.isValid());
        // sun.png goes in space/, beside space.oqt, where the real picture window tests load it
        // from.
        QVERIFY(QDir(m_root.path()).mkpath("space"));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        QVERIFY(picture.save(m_root.filePath("space/sun.png")));
    }

    void init()
    {
        ResetForWindowTest();
        // Clears picture flags such as PictureShown so one test's pictures do not carry into the
        // next.
        PictureState() = PictureWindowState{};
        Lifetime::SetExitHandler([] {});
        // Clears window hooks such as loadAbout set by earlier tests.
        Windows() = ProgramWindows{};
        InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        auto pictures = std::make_unique<PictureLog>();
        m_pictures = pictures.get();
        InstallService<PictureWindowService>(std::move(pictures));
        State().Location.QuizFilePath = m_root.filePath("space.oqt");
        State().Location.deriveFromPath();
    }

    void cleanup()
    {
        // Picture windows are deleted before the main window.
        delete QuizPictureWindows::questionWindow();
        delete QuizPictureWindows::helpWindow();
        delete m_window;
        Lifetime::Reset();
    }

    void questionPicture_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("autoPic");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("picture");   // empty: no picture button
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("picture opens at once") << "Where is Spain?<map.gif>" << true << "Where is Spain?" << "map.gif"
                                               << QStringList{"open question by itself"};
        QTest::addRow("picture on request") << "Where is Spain?<map.gif>" << false << "Where is Spain?" << "map.gif"
                                            << QStringList{};
        // A four-letter extension is not taken as a picture marker: the text stays whole and no
        // button shows.
        QTest::addRow("four-letter extension") << "A photo<photo.jpeg>" << true << "A photo<photo.jpeg>" << ""
                                               << QStringList{};
        // Without a '<' the text is not a marker.
        QTest::addRow("no < before the extension") << "Ends in map.gif>" << true << "Ends in map.gif>" << ""
                                                   << QStringList{};
    }

    void questionPicture()
    {
        QFETCH(QString, text);
        QFETCH(bool, autoPic);
        QFETCH(QString, shown);
        QFETCH(QString, picture);
        QFETCH(QStringList, calls);
        // The settings store keeps booleans as "-1" for on and "0" for off.
        SaveOrvaSetting("Settings", "AutoPic", autoPic ? "-1" : "0");
        frmQuiz *w = openQuiz({{"A0001", QString(), {"*a", "b"}, text}});
        QCOMPARE(w->txtQuestion->toPlainText(), shown);
        QCOMPARE(w->cmdPic->isVisible(), !picture.isEmpty());
        QCOMPARE(m_pictures->calls, calls);
        if (!picture.isEmpty()) {
            // The marker position is 1-based just past the shown text: "Where is Spain?" has 15
            // characters, so 16.
            QCOMPARE(w->PictureMarkerPos, int(shown.size()) + 1);
            QCOMPARE(PictureState().PicturePath, State().Location.MediaFolder + picture);
        }
    }

    void pictureButtonAndEscape()
    {
        SaveOrvaSetting("Settings", "AutoPic", "0");
        frmQuiz *w = openQuiz({{"A0001", QString(), {"*a", "b"}, "Q<map.gif>"}, {"A0002", QString(), {"*a", "b"}}});
        QTest::mouseClick(w->cmdPic, Qt::LeftButton);
        QTest::mouseClick(w->cmdPic, Qt::LeftButton);
        // The picture button toggles: the first click opens, the second closes.
        QCOMPARE(m_pictures->calls, (QStringList{"open question for the user", "close question"}));
        // Esc in the main window opens it; an open window is left open.
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(m_pictures->question);
        QCOMPARE(m_pictures->calls.last(), QString("open question for the user"));
        // Moving on closes it, and the next question has no picture button.
        submit();
        // The first submit answers, the second moves on to the next question.
        submit();
        QCOMPARE(m_pictures->calls.last(), QString("close question"));
        QVERIFY(w->cmdPic->isHidden());
    }

    // A picture that opened by itself left the keys with the main window: Esc there puts it away,
    // and the next Esc brings it back as the user's.
    void escapePutsAwayAPictureThatOpenedByItself_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("question picture")
            << "question" << QStringList{"open question by itself", "close those opened by themselves",
                                         "open question for the user"};
        QTest::addRow("help picture, no question picture")
            << "help" << QStringList{"open help", "close those opened by themselves"};
    }

    void escapePutsAwayAPictureThatOpenedByItself()
    {
        QFETCH(QString, opened);
        QFETCH(QStringList, calls);
        // For the help case the question has no picture and the help comment carries one, so an
        // answer is needed before the help picture opens.
        const bool question = opened == "question";
        frmQuiz *w = openQuiz({{"A0001", QString(), {"*a", "b"}, question ? "Q<map.gif>" : "Q"}},
                              {question ? "" : "?See<map.gif>"});
        if (!question)
            submit();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(!m_pictures->pictureOpenedByItselfShown());
        QTest::keyClick(w, Qt::Key_Escape);
        // For the question, the second Esc reopens it for the user; for help, nothing reopens,
        // since the question has no picture.
        QCOMPARE(m_pictures->calls, calls);
        QCOMPARE(m_pictures->question, question);
    }

    void helpAfterAnAnswer_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("helpComment");
        QTest::addColumn<QString>("ticks");
        QTest::addColumn<QString>("help");   // empty: no help button
        // '*' marks a correct choice and <?...?> holds that choice's explanation.
        const QStringList explained = {"*Mercury<?Closest to the Sun.?>", "Venus", "Earth", "*Mars<?The red one.?>",
                                       "Jupiter<?The largest.?>"};
        QTest::addRow("ticked explanations, not the comment")
            << explained << "?A comment" << "x..x" << "ANSWER A: Closest to the Sun. | ANSWER D: The red one.";
        QTest::addRow("the comment when no ticked choice explains")
            << explained << "?Line one[CR]Line two" << ".x" << "Line one\nLine two";
        QTest::addRow("an unticked explanation alone gives no help") << explained << "" << ".xx" << "";
        QTest::addRow("a ticked explanation alone") << explained << "" << "....x" << "ANSWER E: The largest.";
    }

    void helpAfterAnAnswer()
    {
        QFETCH(QStringList, answers);
        QFETCH(QString, helpComment);
        QFETCH(QString, ticks);
        QFETCH(QString, help);
        // AutoHelp is off, so the help box stays closed until the button is clicked.
        SaveOrvaSetting("Settings", "AutoHelp", "0");
        frmQuiz *w = openQuiz({{"A0001", "[SO]", answers}, {"A0002", "[SO]", {"*a", "b"}}}, {helpComment});
        QVERIFY(w->cmdHelp->isHidden());
        for (int k = 0; k < ticks.size(); ++k) {
            if (ticks[k] == 'x')
                QTest::mouseClick(w->chk[k], Qt::LeftButton);
        }
        submit();
        QCOMPARE(w->cmdHelp->isVisible(), !help.isEmpty());
        if (help.isEmpty())
            return;
        QCOMPARE(w->cmdHelp->text(), QString("? "));
        QVERIFY(w->txtHelpComment->isHidden());

        // Shown: the question box halves and the help box takes the lower half of its area.
        const int inner = innerHeightTwips();
        const QRect question = w->txtQuestion->geometry();
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        QCOMPARE(w->txtHelpComment->toPlainText(), help);
        QVERIFY(w->txtHelpComment->isVisible());
        // Halved: 0.1875 of the inner height; the help box starts at half the old question height,
        // with the same x and width and half that height.
        QCOMPARE(w->txtQuestion->height(), TwipsToPixelsY(inner * 0.1875));
        QCOMPARE(w->txtHelpComment->geometry(),
                 QRect(question.x(), TwipsToPixelsY(PixelsToTwipsY(question.height()) / 2), question.width(),
                       TwipsToPixelsY(PixelsToTwipsY(question.height()) / 2)));
        // While help shows, the button has no text and turns yellow.
        QCOMPARE(w->cmdHelp->text(), QString());
        QCOMPARE(buttonColour(w->cmdHelp), lightYellow);

        // Hidden again: the question box is whole again.
        QTest::mouseClick(w->cmdHelp, Qt::LeftButton);
        QVERIFY(w->txtHelpComment->isHidden());
        QCOMPARE(w->txtQuestion->height(), TwipsToPixelsY(inner * 0.375));
        QCOMPARE(w->cmdHelp->text(), QString("? "));
        QCOMPARE(buttonColour(w->cmdHelp), lightCyan);

        // The next question clears the help away.
        submit();
        QVERIFY(w->cmdHelp->isHidden() && w->txtHelpComment->isHidden());
    }

    void autoHelpOpensItAtOnce()
    {
        // No AutoHelp setting is saved here, yet the menu item is checked, so help opens at once
        // after the answer.
        frmQuiz *w = openQuiz({{"A0001", QString(), {"*a", "b"}}}, {"?Because."});
        QVERIFY(w->mnuOptionsAutoHelp->isChecked());
        submit();
        QVERIFY(w->txtHelpComment->isVisible());
        QCOMPARE(w->txtHelpComment->toPlainText(), QString("Because."));
        QCOMPARE(w->cmdHelp->text(), QString());
        // With no visible text the button still keeps an accessible name.
        QVERIFY(!w->cmdHelp->accessibleName().isEmpty());
    }

    void flashCardHelpLiesBelowTheQuestion()
    {
        // A flash card keeps the question box whole; the help box sits below it at the same
        // height.
        frmQuiz *w = openQuiz({{"A0001", "[FC]", {"back"}}}, {"?The back of the card"});
        const QRect question = w->txtQuestion->geometry();
        submit();
        QVERIFY(w->txtHelpComment->isVisible());
        QCOMPARE(w->txtHelpComment->toPlainText(), QString("The back of the card"));
        QCOMPARE(w->txtQuestion->geometry(), question);
        QCOMPARE(w->txtHelpComment->geometry(),
                 QRect(question.x(), TwipsToPixelsY(PixelsToTwipsY(question.height())), question.width(),
                       TwipsToPixelsY(PixelsToTwipsY(question.height()))));
    }

    void helpPicture_data()
    {
        QTest::addColumn<bool>("turnOffExplain");
        QTest::addColumn<QStringList>("calls");
        QTest::addRow("opens with the help") << false << QStringList{"open help"};
        QTest::addRow("explanation pictures turned off") << true << QStringList{};
    }

    void helpPicture()
    {
        QFETCH(bool, turnOffExplain);
        QFETCH(QStringList, calls);
        SaveOrvaSetting("Settings", "TurnOffExplain", turnOffExplain ? "-1" : "0");
        frmQuiz *w = openQuiz({{"A0001", QString(), {"*a", "b"}}, {"A0002", QString(), {"*a", "b"}}},
                              {"?88 days.[CR]See the orbit.<orbit.gif>"});
        QCOMPARE(w->mnuOptionsTurnOffExplain->isChecked(), turnOffExplain);
        submit();
        QCOMPARE(m_pictures->calls, calls);
        // The help picture path is set even when explanation pictures are turned off; only the
        // opening is skipped.
        QCOMPARE(PictureState().HelpPicturePath, State().Location.MediaFolder + "orbit.gif");
        QCOMPARE(w->HelpPictureMarkerPos, 28);
        QCOMPARE(w->txtHelpComment->toPlainText(), QString("88 days.\nSee the orbit."));
        submit();
        // Moving to the next question closes the help picture.
        QCOMPARE(m_pictures->help, false);
    }

    // The real picture windows: the question's opens with its picture and goes with the question.
    void pictureWindowFollowsTheQuestion()
    {
        auto *w = new frmQuiz;
        // The real picture windows are built on the main window, so openQuiz is given that same
        // window.
        InstallService<PictureWindowService>(std::make_unique<QuizPictureWindows>(w));
        openQuiz({{"A0001", QString(), {"*a", "b"}, "The Sun?<sun.png>"}, {"A0002", QString(), {"*a", "b"}}}, {}, w);
        PictureForm *picture = QuizPictureWindows::questionWindow();
        QVERIFY(picture && picture->isVisible());
        // QTRY waits, since the picture loads after the window shows.
        QTRY_COMPARE(picture->Picture1->pixmap().size(), QSize(120, 80));
        QVERIFY(PictureState().PictureShown);
        // Esc in the picture window closes it, and the picture button reopens it.
        QTest::keyClick(picture, Qt::Key_Escape);
        QVERIFY(!PictureState().PictureShown);
        QTest::mouseClick(w->cmdPic, Qt::LeftButton);
        QVERIFY(PictureState().PictureShown);
        submit();
        submit();
        // After the next question the window is gone or hidden.
        QVERIFY(!PictureState().PictureShown);
        QVERIFY(!QuizPictureWindows::questionWindow() || !QuizPictureWindows::questionWindow()->isVisible());
    }

    // A picture whose header lies about how much it holds opens its window at once and holds
    // nothing while it decodes: the question is answered and the next one comes; its window goes,
    // its decoding stops, and what it leaves behind touches nothing.
    void pictureStillDecodingHoldsNothing()
    {
        QFile lying(m_root.filePath("space/lying.gif"));
        QVERIFY(lying.open(QIODevice::WriteOnly));
        QVERIFY(lying.write(LyingGif(2 * 1024 * 1024)) > 0);
        lying.close();
        auto *w = new frmQuiz;
        InstallService<PictureWindowService>(std::make_unique<QuizPictureWindows>(w));
        openQuiz({{"A0001", QString(), {"*a", "b"}, "Which?<lying.gif>"},
                  {"A0002", QString(), {"*a", "b"}, "The Sun?<sun.png>"}},
                 {}, w);
        const QPointer<PictureForm> decoding = QuizPictureWindows::questionWindow();
        QVERIFY(decoding && decoding->isVisible());
        // The window shows at once with an empty picture while decoding goes on.
        QVERIFY(decoding->Picture1->pixmap().isNull());
        // The main window still answers keys while decoding runs: Space on submit answers and
        // turns the button to "Next Question".
        QTest::keyClick(w->cmdSubmit, Qt::Key_Space);
        QCOMPARE(w->cmdSubmit->text(), QString("Next Question"));
        submit();
        // Waits until the decoding window is deleted, which nulls the QPointer.
        QTRY_VERIFY(decoding.isNull());
        PictureForm *sun = QuizPictureWindows::questionWindow();
        QVERIFY(sun && sun->isVisible());
        QTRY_COMPARE(sun->Picture1->pixmap().size(), QSize(120, 80));
        // Waits for every decode to end, then delivers posted events so any late result from the
        // abandoned decode arrives; the sun picture must be left as it was.
        QTRY_COMPARE(QuizPicturesDecoding(), 0);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(sun->Picture1->pixmap().size(), QSize(120, 80));
    }
};

QTEST_MAIN(TestHelpPictures)
#include "tst_helppictures.moc"
