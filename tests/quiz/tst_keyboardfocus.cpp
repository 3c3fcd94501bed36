#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

// Where the keys go in the main window when the control that has them is turned off: a keyboard
// user must be able to go on with Enter.
class TestKeyboardFocus : public QObject
{
    Q_OBJECT

private:
    QPointer<frmQuiz> m_window;
    int m_summaries = 0;

    // Two choice questions answered, the third (of the given tag) open; the focus on submit.
    frmQuiz *openAtTheThirdQuestion(const QString &thirdTag, int seconds = 0)
    {
        const QStringList choices{"*a", "b", "c"};
        LoadFixtureQuiz({{"A0001", QString(), choices},
                         {"A0002", QString(), choices},
                         {"A0003", thirdTag, thirdTag == "[FC]" ? QStringList{"answer"} : QStringList{"0a", "1b", "2c"}}});
        State().Header.TimeLimitSeconds = seconds;
        m_window = new frmQuiz;
        m_window->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        for (int n = 0; n < 4; ++n)
            press(Qt::Key_Return);
        return m_window;
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QString focusName() const
    {
        QWidget *focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        ResetForWindowTest();
        Lifetime::SetExitHandler([] {});
        m_summaries = 0;
        Windows() = ProgramWindows{};
        Windows().loadSummary = [this] { ++m_summaries; };
        InstallScriptedPrompts();
        InstallService<FeedbackSoundService>(std::make_unique<RecordingSounds>());
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
    }

    void cleanup()
    {
        delete m_window;
        Lifetime::Reset();
    }

    // Each step puts the focus on the named button and presses Enter; "-" is numpad minus on
    // whatever has the focus.
    void stepsKeepTheKeysOnAButton_data()
    {
        QTest::addColumn<QString>("thirdTag");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("afterEnter");   // the question Enter leads to; 0: it submits
        QTest::addRow("first, from the newest") << "" << QStringList{"cmdBack"} << 1 << "cmdOneUp" << 2;
        QTest::addRow("one back onto the first")
            << "" << QStringList{"cmdOneBack", "cmdOneBack"} << 1 << "cmdOneUp" << 2;
        QTest::addRow("numpad minus on submit") << "" << QStringList{"-"} << 2 << "cmdOneBack" << 1;
        QTest::addRow("newest, a flash card") << "[FC]" << QStringList{"cmdBack", "cmdUp"} << 3 << "cmdSubmit" << 0;
        QTest::addRow("one forward onto a drag question")
            << "[DD]" << QStringList{"cmdOneBack", "cmdOneUp"} << 3 << "cmdSubmit" << 0;
        QTest::addRow("newest, a choice question") << "" << QStringList{"cmdBack", "cmdUp"} << 3 << "cmdSubmit" << 0;
    }

    void stepsKeepTheKeysOnAButton()
    {
        QFETCH(QString, thirdTag);
        QFETCH(QStringList, steps);
        QFETCH(int, question);
        QFETCH(QString, focus);
        QFETCH(int, afterEnter);
        frmQuiz *w = openAtTheThirdQuestion(thirdTag);
        QCOMPARE(w->CurrentQuestion, 3);
        QTRY_COMPARE(focusName(), QString("cmdSubmit"));
        for (const QString &step : std::as_const(steps)) {
            if (step == "-") {
                press(Qt::Key_Minus, Qt::KeypadModifier);
            } else {
                w->findChild<QPushButton *>(step)->setFocus();
                press(Qt::Key_Return);
            }
        }
        QCOMPARE(w->CurrentQuestion, question);
        QCOMPARE(focusName(), focus);
        // Enter goes on from there.
        press(Qt::Key_Return);
        if (afterEnter == 0) {
            QCOMPARE(w->SubmitTag(), QString("2"));
        } else {
            QCOMPARE(w->CurrentQuestion, afterEnter);
        }
    }

    // The time runs out while the keys are on a control it turns off: Enter still reaches "View
    // Summary".
    void timeOutLeavesEnterOnTheSummary_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("question");
        QTest::addRow("a step button on the first question") << "cmdOneUp" << 1;
        QTest::addRow("a step button on a middle question") << "cmdOneBack" << 2;
        QTest::addRow("a choice box of the open question") << "chk1" << 3;
    }

    void timeOutLeavesEnterOnTheSummary()
    {
        QFETCH(QString, focus);
        QFETCH(int, question);
        frmQuiz *w = openAtTheThirdQuestion(QString(), 60);
        while (w->CurrentQuestion > question)
            w->cmdOneBack_Click();
        w->findChild<QWidget *>(focus)->setFocus();
        QCOMPARE(focusName(), focus);
        State().Header.TimeLimitSeconds = 1;
        w->Timer1_Timer();
        QCOMPARE(w->SubmitTag(), QString("2"));
        QCOMPARE(focusName(), QString("cmdSubmit"));
        press(Qt::Key_Return);
        QCOMPARE(m_summaries, 1);
    }

    // A drag question is answered with the mouse, then Enter submits, as on every other kind:
    // neither the items nor their slots take the keys, by a click or by Tab.
    void dragQuestionLeavesEnterOnSubmit_data()
    {
        QTest::addColumn<QString>("mouse");
        QTest::addRow("an item dragged onto a slot") << "drag";
        QTest::addRow("an item clicked") << "item";
        QTest::addRow("a slot clicked") << "slot";
    }

    void dragQuestionLeavesEnterOnSubmit()
    {
        QFETCH(QString, mouse);
        frmQuiz *w = openAtTheThirdQuestion("[DD]");
        QCOMPARE(w->CurrentQuestion, 3);
        QTRY_COMPARE(focusName(), QString("cmdSubmit"));
        if (mouse == "drag") {
            dragItem(w, 1, {1});
            QCOMPARE(State().Questions.DragPlacement[3][1], quint8(1));
        } else if (mouse == "item") {
            QTest::mouseClick(w->txtDrag[2]->viewport(), Qt::LeftButton);
        } else {
            QTest::mouseClick(w->txtDrop[2]->viewport(), Qt::LeftButton);
        }
        QCOMPARE(focusName(), QString("cmdSubmit"));
        press(Qt::Key_Return);
        QCOMPARE(w->SubmitTag(), QString("2"));
        QCOMPARE(State().Progress.AnsweredCount, 3);
        for (int step = 0; step < 20; ++step) {
            press(Qt::Key_Tab);
            const QString name = focusName();
            QVERIFY2(!name.startsWith("txtDrag") && !name.startsWith("txtDrop"), qPrintable(name));
        }
    }

    // The tally and the timer box only show: neither Tab nor a click puts the keys in them.
    void displayBoxesNeverTakeTheKeys()
    {
        frmQuiz *w = openAtTheThirdQuestion(QString(), 60);
        QVERIFY(w->txtTally->isVisible() && w->txtTimr->isVisible());
        QTRY_COMPARE(focusName(), QString("cmdSubmit"));
        for (QWidget *box : {static_cast<QWidget *>(w->txtTally), static_cast<QWidget *>(w->txtTimr)}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(focusName(), QString("cmdSubmit"));
        }
        for (int step = 0; step < 20; ++step) {
            press(Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != w->txtTally && QApplication::focusWidget() != w->txtTimr);
        }
    }
};

QTEST_MAIN(TestKeyboardFocus)
#include "tst_keyboardfocus.moc"
