#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>

namespace {

// Prompts that can let something happen while a message is open, as a timer tick would.
class PromptsWithEvents : public ScriptedPrompts
{
public:
    std::function<void()> whileOpen;
    void tell(QWidget *parent, const QString &text) override
    {
        ScriptedPrompts::tell(parent, text);
        if (whileOpen)
            whileOpen();
    }
};

FixtureQuestion choice(const QString &key)
{
    return {key, QString(), {"*right", "wrong", "other"}};
}

} // namespace

class TestCountdown : public QObject
{
    Q_OBJECT

private:
    QPointer<frmQuiz> m_window;
    PromptsWithEvents *m_prompts = nullptr;

    frmQuiz *openQuiz(int seconds, int questions)
    {
        return openQuiz(seconds, QStringList(questions, QString()));
    }

    // One question per tag, in chapter A: a choice question, a flash card or a typed answer.
    frmQuiz *openQuiz(int seconds, const QStringList &tags)
    {
        QList<FixtureQuestion> quiz;
        for (int n = 1; n <= tags.size(); ++n) {
            const QString key = QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0'));
            const QString &tag = tags[n - 1];
            quiz << (tag.isEmpty() ? choice(key) : FixtureQuestion{key, tag, {"Paris"}});
        }
        LoadFixtureQuiz(quiz);
        State().Header.TimeLimitSeconds = seconds;
        m_window = new frmQuiz;
        m_window->Form_Load();
        return m_window;
    }

    void submit(bool right)
    {
        QTest::mouseClick(m_window->chk[right ? 0 : 1], Qt::LeftButton);
        QTest::mouseClick(m_window->cmdSubmit, Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        ResetForWindowTest();
        Lifetime::SetExitHandler([] {});
        Windows() = ProgramWindows{};
        auto prompts = std::make_unique<PromptsWithEvents>();
        m_prompts = prompts.get();
        InstallService<UserPrompts>(std::move(prompts));
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
    }

    void cleanup()
    {
        delete m_window;
        Lifetime::Reset();
    }

    void ticks_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("shown");
        QTest::addRow("5 seconds") << 5 << QStringList{"0:04", "0:03", "0:02", "0:01", "0:00"};
        QTest::addRow("65 seconds") << 65 << QStringList{"1:04", "1:03"};
    }

    void ticks()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, shown);
        frmQuiz *w = openQuiz(limit, 2);
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 1000);
        for (int i = 0; i < shown.size(); ++i) {
            QVERIFY(m_prompts->told.isEmpty());
            w->Timer1_Timer();
            QCOMPARE(w->txtTimr->text(), shown[i]);
            QCOMPARE(State().Header.TimeLimitSeconds, limit - 1 - i);
        }
        // The message comes with 0:00, and only then.
        QCOMPARE(m_prompts->told, limit == shown.size() ? QStringList{"Time has expired for this quiz."} : QStringList{});
    }

    // The box only shows the time: a screen reader is told it is read-only (Qt marks every line
    // box's text as of the editable kind, read-only or not) and reads the time, and keys sent to
    // it change nothing.
    void timerBoxIsReadOnly()
    {
        frmQuiz *w = openQuiz(90, 2);
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(w->txtTimr);
        QVERIFY(box);
        QVERIFY(box->state().readOnly);
        QCOMPARE(box->text(QAccessible::Value), QString("1:30"));
        QTest::keyClicks(w->txtTimr, QStringLiteral("12"));
        QTest::keyClick(w->txtTimr, Qt::Key_Backspace);
        QCOMPARE(w->txtTimr->text(), QString("1:30"));
    }

    void expiry_data()
    {
        QTest::addColumn<bool>("lookingBack");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("answered");   // every graded question of the quiz
        const QStringList choices(4, QString());
        const QStringList withCards{"", "[FC]", "", "", "[FC]", ""};
        QTest::addRow("on the open question") << false << choices << 4;
        QTest::addRow("looking back at an earlier question") << true << choices << 4;
        QTest::addRow("flash cards count for nothing") << false << withCards << 4;
        QTest::addRow("looking back, flash cards") << true << withCards << 4;
    }

    void expiry()
    {
        QFETCH(bool, lookingBack);
        QFETCH(QStringList, tags);
        QFETCH(int, answered);
        frmQuiz *w = openQuiz(1, tags);
        submit(true);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);   // on to question 2, open
        if (lookingBack) {
            QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
            QVERIFY(!w->cmdSubmit->isEnabled());
        }
        const QString tally = w->txtTally->toPlainText();
        // A tick that comes while the message is still open counts nothing more.
        m_prompts->whileOpen = [w] { w->Timer1_Timer(); };

        w->Timer1_Timer();
        QCOMPARE(m_prompts->told.size(), 1);
        QCOMPARE(State().Header.TimeLimitSeconds, 0);
        QCOMPARE(w->txtTimr->text(), QString("0:00"));
        QVERIFY(!w->Timer1->isActive());
        for (const ChoiceBox *box : w->chk)
            QVERIFY(!box->isEnabled());
        for (const QPushButton *navigation : {w->cmdBack, w->cmdOneBack, w->cmdOneUp, w->cmdUp})
            QVERIFY(!navigation->isEnabled());
        // Every graded question counts as answered, those never reached too; the chapter figures
        // and the tally stay as they were.
        QCOMPARE(State().Progress.AnsweredCount, answered);
        QCOMPARE(State().Progress.CorrectCount, 1);
        QCOMPARE(State().Chapters.ChapterAnswered[1], 1);
        QCOMPARE(w->txtTally->toPlainText(), tally);
        QCOMPARE(w->SubmitTag(), QString("2"));
        QCOMPARE(w->cmdSubmit->text(), QString("View Summary"));
        // The summary stays within reach of the mouse, wherever the user stood.
        QVERIFY(w->cmdSubmit->isEnabled());
    }

    // The step buttons are off after the time-out, but numpad plus and minus still step through
    // the questions reached, each step setting the buttons as on any showing of a question.
    void numpadStepsAfterATimeOut()
    {
        frmQuiz *w = openQuiz(60, 4);
        submit(true);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        submit(false);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 3);
        State().Header.TimeLimitSeconds = 1;
        w->Timer1_Timer();
        QCOMPARE(w->SubmitTag(), QString("2"));
        const auto buttons = [w] {
            QString states;
            for (const QPushButton *b : {w->cmdBack, w->cmdOneBack, w->cmdOneUp, w->cmdUp, w->cmdSubmit})
                states += b->isEnabled() ? 'x' : '.';
            return states;
        };
        QCOMPARE(buttons(), QString("....x"));

        struct Step
        {
            Qt::Key key;
            int question;
            QString buttons;   // first, one back, one forward, newest, submit
        };
        const Step steps[] = {
            {Qt::Key_Minus, 2, "xxxx."}, {Qt::Key_Minus, 1, "..xx."}, {Qt::Key_Minus, 1, "..xx."},
            {Qt::Key_Plus, 2, "xxxx."},  {Qt::Key_Plus, 3, "xx..x"},  {Qt::Key_Plus, 3, "xx..x"},
        };
        for (const Step &step : steps) {
            QTest::keyClick(w, step.key, Qt::KeypadModifier);
            QCOMPARE(w->CurrentQuestion, step.question);
            QCOMPARE(buttons(), step.buttons);
        }
        // Nothing is counted again; the button still leads to the summary.
        QCOMPARE(State().Progress.AnsweredCount, 4);
        QCOMPARE(State().Progress.CorrectCount, 1);
        QCOMPARE(w->SubmitTag(), QString("2"));
        QCOMPARE(w->cmdSubmit->text(), QString("View Summary"));
    }

    // The time runs out while an earlier typed answer is shown: the submit button, off there,
    // comes on, so the keys lead to the summary; the answer stays as it was counted.
    void timeOutOnAnEarlierTypedAnswer_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addRow("fill in the blank") << "[BL]";
        QTest::addRow("essay") << "[ES]";
    }

    void timeOutOnAnEarlierTypedAnswer()
    {
        QFETCH(QString, tag);
        int summaries = 0;
        Windows().loadSummary = [&summaries] { ++summaries; };
        frmQuiz *w = openQuiz(60, QStringList{tag, QString(), QString()});
        QVERIFY(QTest::qWaitForWindowActive(w));
        const bool blank = tag == "[BL]";
        QWidget *box = blank ? static_cast<QWidget *>(w->txtBlank) : static_cast<QWidget *>(w->txtEssay[0]);
        const auto shown = [w, blank] { return blank ? w->txtBlank->text() : w->txtEssay[0]->toPlainText(); };
        QTest::keyClicks(box, "Paris");
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 1);
        QVERIFY(!w->cmdSubmit->isEnabled());

        State().Header.TimeLimitSeconds = 1;
        w->Timer1_Timer();
        QCOMPARE(w->SubmitTag(), QString("2"));
        QVERIFY(w->cmdSubmit->isEnabled());
        QCOMPARE(State().Progress.AnsweredCount, 3);
        QCOMPARE(State().Progress.CorrectCount, 1);

        // The user reads the answer in its box, then goes on with the keys.
        box->setFocus();
        QTest::keyClicks(box, "x");
        QCOMPARE(shown(), QString("Paris"));
        if (blank) {
            // Enter in the blank box works the submit button.
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            // Enter makes no new line in an answered essay; Tab leads to the button.
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(shown(), QString("Paris"));
            QCOMPARE(summaries, 0);
            QTest::keyClick(box, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w->cmdSubmit);
            QTest::keyClick(w->cmdSubmit, Qt::Key_Return);
        }
        QCOMPARE(summaries, 1);
        QCOMPARE(State().Questions.UserAnswer[1], QString("Paris"));
        QCOMPARE(State().Progress.CorrectCount, 1);
    }

    void stopsAfterTheLastAnswer()
    {
        frmQuiz *w = openQuiz(90, 2);
        submit(false);
        QVERIFY(w->Timer1->isActive());
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton);
        submit(true);
        // The quiz is over: the seconds left wait for a retake, and the score cannot change.
        QCOMPARE(w->SubmitTag(), QString("2"));
        QVERIFY(!w->Timer1->isActive());
        QCOMPARE(State().Header.TimeLimitSeconds, 90);
        QCOMPARE(w->txtTimr->text(), QString("1:30"));
    }

    void negativeLimit()
    {
        frmQuiz *w = openQuiz(-30, 1);
        QVERIFY(!w->Timer1->isActive());
        QVERIFY(w->txtTimr->isHidden());
        w->Timer1_Timer();
        QCOMPARE(State().Header.TimeLimitSeconds, -30);
        QVERIFY(m_prompts->told.isEmpty());
        State().Progress.FormMode = "Retake";
        w->Form_Activate();
        QVERIFY(!w->Timer1->isActive());
    }
};

QTEST_MAIN(TestCountdown)
#include "tst_countdown.moc"
