#include "quizfixture.h"

#include "app/lifetime.h"
#include "app/startup.h"
#include "app/twips.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "quiz/choicebox.h"
#include "quiz/frmquiz.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>

namespace {

FixtureQuestion choiceQuestion(const QString &key, const QStringList &slots)
{
    return {key, QString(), slots};
}

// Types lines into a text box, Enter between them ("\n" in `text`).
void typeLines(QWidget *box, const QString &text)
{
    const QStringList lines = text.split('\n');
    for (int k = 0; k < lines.size(); ++k) {
        if (k > 0)
            QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[k]);
    }
}

// Where the items lie, one entry per item: "L2" row 2 of the left column, "R1" row 1 of the right.
QStringList itemPlaces(const frmQuiz *w, int n)
{
    QStringList places;
    for (int k = 1; k <= n; ++k) {
        QString place = QStringLiteral("?");
        for (int slot = 1; slot <= 16; ++slot) {
            if (w->txtDrop[slot]->isVisible() && w->txtDrop[slot]->pos() == w->txtDrag[k]->pos())
                place = (slot <= 8 ? QStringLiteral("L%1") : QStringLiteral("R%1")).arg(slot <= 8 ? slot : slot - 8);
        }
        places << place;
    }
    return places;
}

QString placementOf(int q, int n)
{
    QStringList records;
    for (int k = 1; k <= n; ++k)
        records << QString::number(State().Questions.DragPlacement[q][k]);
    return records.join(' ');
}

// The right column after a check, rows 1..n: the text, with "!" for a red row.
QStringList rightColumn(const frmQuiz *w, int n)
{
    QStringList rows;
    for (int row = 1; row <= n; ++row) {
        const QTextEdit *slot = w->txtDrop[row + 8];
        const bool red = slot->palette().color(QPalette::Base) == QColor(255, 0, 0);
        rows << slot->toPlainText() + (red ? "!" : "");
    }
    return rows;
}

QString visibleItems(const frmQuiz *w)
{
    QString shown;
    for (int k = 1; k <= 8; ++k)
        shown += w->txtDrag[k]->isVisible() ? 'x' : '.';
    return shown;
}

// The accepted answers listed under the blank, as shown.
QStringList listedAnswers(const frmQuiz *w)
{
    QStringList listed;
    for (const QLineEdit *line : w->txtBlankAns) {
        if (line->isVisible())
            listed << line->text();
    }
    return listed;
}

QString buttonStates(const frmQuiz *w)
{
    QString states;
    for (const QPushButton *b : {w->cmdBack, w->cmdOneBack, w->cmdOneUp, w->cmdUp, w->cmdSubmit})
        states += b->isEnabled() ? 'x' : '.';
    return states;
}

const QStringList planets{"2Earth", "0Mercury", "1Venus"};

} // namespace

class TestAnswerKinds : public QObject
{
    Q_OBJECT

private:
    QPointer<frmQuiz> m_window;
    RecordingSounds *m_sounds = nullptr;

    frmQuiz *openQuiz(const QList<FixtureQuestion> &questions)
    {
        LoadFixtureQuiz(questions);
        m_window = new frmQuiz;
        m_window->Form_Load();
        if (!QTest::qWaitForWindowExposed(m_window))
            qWarning("main window not exposed");
        return m_window;
    }

    void submit() { QTest::mouseClick(m_window->cmdSubmit, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale::c());
    }

    void init()
    {
        ResetForWindowTest();
        Lifetime::SetExitHandler([] {});
        Windows().loadSummary = [] {};
        InstallScriptedPrompts();
        auto sounds = std::make_unique<RecordingSounds>();
        m_sounds = sounds.get();
        InstallService<FeedbackSoundService>(std::move(sounds));
        InstallService<PictureWindowService>(std::make_unique<RecordingPictures>());
    }

    void cleanup()
    {
        delete m_window;
        Lifetime::Reset();
    }

    // ------------------------------------------------------------ fill in the blank

    void blank_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("accepted");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("ignoring case") << "[BL]" << QStringList{"Paris"} << "pARIS" << false << QStringList{};
        QTest::addRow("exact, case differs") << "[bL]" << QStringList{"Paris"} << "paris" << true
                                             << QStringList{">Paris"};
        QTest::addRow("trailing blank") << "[BL]" << QStringList{"Paris"} << "Paris " << true << QStringList{">Paris"};
        QTest::addRow("listed up to the first empty slot")
            << "[BL]" << QStringList{"one", "two", "", "four"} << "three" << true << QStringList{">one", ">two"};
        QTest::addRow("accepted after the empty slot") << "[BL]" << QStringList{"one", "two", "", "four"} << "Four"
                                                       << false << QStringList{};
        QTest::addRow("nothing typed") << "[BL]" << QStringList{"one", ""} << "" << true << QStringList{">one"};
    }

    void blank()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, accepted);
        QFETCH(QString, typed);
        QFETCH(bool, wrong);
        QFETCH(QStringList, listed);
        frmQuiz *w = openQuiz({{"A0001", tag, accepted}, choiceQuestion("A0002", {"*a", "b"})});
        QVERIFY(w->txtBlank->isVisible() && w->txtBlankBack->isVisible());
        QCOMPARE(w->focusWidget(), w->txtBlank);
        QVERIFY(listedAnswers(w).isEmpty());

        QTest::keyClicks(w->txtBlank, typed);
        QTest::keyClick(w->txtBlank, Qt::Key_Return);   // Enter submits
        QCOMPARE(State().Progress.AnsweredCount, 1);
        QCOMPARE(State().Questions.UserAnswer[1], typed);
        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(w->txtBlank->text(), typed);
        QCOMPARE(listedAnswers(w), listed);
        // The list stands under the frame, one line every 630 twips.
        if (!listed.isEmpty()) {
            QCOMPARE(w->txtBlankAns[0]->x(), w->txtBlankBack->x());
            QCOMPARE(w->txtBlankAns[0]->y(), w->txtBlankBack->y() + TwipsToPixelsY(630));
        }
        QCOMPARE(w->focusWidget(), w->cmdSubmit);
        QCOMPARE(w->SubmitTag(), QString("1"));

        // Enter on the focused button goes on to the next question; back on the answered blank
        // the same answer and list are shown again.
        QTest::keyClick(w->cmdSubmit, Qt::Key_Return);
        QCOMPARE(w->CurrentQuestion, 2);
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(w->txtBlank->text(), typed);
        QCOMPARE(listedAnswers(w), listed);
        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(State().Progress.AnsweredCount, 1);
        // The submit button is off on an earlier question: Enter in the box does nothing.
        QVERIFY(!w->cmdSubmit->isEnabled());
        QTest::keyClick(w->txtBlank, Qt::Key_Return);
        QCOMPARE(w->CurrentQuestion, 1);
        QCOMPARE(State().Progress.AnsweredCount, 1);
    }

    void blankKeys()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), {"A0002", "[BL]", {"x"}}});
        submit();
        submit();
        QCOMPARE(w->CurrentQuestion, 2);
        // Letters and numpad keys only type; at most 56 characters go in.
        QTest::keyClick(w->txtBlank, Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClicks(w->txtBlank, QString(60, 'a'));
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(w->txtBlank->text(), "-" + QString(55, 'a'));
        QTest::keyClick(w->txtBlank, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w->SubmitTag(), QString("2"));
    }

    // ------------------------------------------------------------ drag into order

    void dragging()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), {"A0002", "[DD]", planets}});
        submit();
        submit();
        // The items start in the right column, each on its own row, the slots light grey and empty.
        QCOMPARE(itemPlaces(w, 3), (QStringList{"R1", "R2", "R3"}));
        QCOMPARE(placementOf(2, 3), QString("9 10 11"));
        QCOMPARE(w->txtDrag[1]->toPlainText(), QString("Earth"));
        QCOMPARE(w->txtDrop[9]->palette().color(QPalette::Base), QColor(224, 224, 224));
        QVERIFY(w->txtDrop[3]->isVisible() && !w->txtDrop[4]->isVisible() && !w->txtDrag[4]->isVisible());
        QVERIFY(w->txtDrop[9]->toPlainText().isEmpty());

        // While dragged, the item snaps onto each slot it passes and the record follows at once.
        QWidget *box = w->txtDrag[2]->viewport();
        QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
        QTest::mouseMove(box, box->mapFrom(w->client, w->txtDrop[3]->geometry().center()));
        QCOMPARE(itemPlaces(w, 3)[1], QString("L3"));
        QCOMPARE(placementOf(2, 3), QString("9 3 11"));
        QTest::mouseMove(box, box->mapFrom(w->client, w->txtDrop[1]->geometry().center()));
        QCOMPARE(placementOf(2, 3), QString("9 1 11"));
        // Released away from every slot, it stays on the last one.
        QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFrom(w->client, QPoint(2, 2)));
        QCOMPARE(itemPlaces(w, 3), (QStringList{"R1", "L1", "R3"}));

        // Any button drags; two items may lie on one slot.
        dragItem(w, 3, {1}, Qt::RightButton);
        QCOMPARE(placementOf(2, 3), QString("9 1 1"));
        dragItem(w, 3, {2});

        // Stepping away and back shows the items where they were left, still to be dragged.
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QCOMPARE(itemPlaces(w, 3), (QStringList{"R1", "L1", "L2"}));
        QCOMPARE(visibleItems(w), QString("xxx....."));
        dragItem(w, 1, {3});
        QCOMPARE(placementOf(2, 3), QString("3 1 2"));
        submit();
        QVERIFY(!w->AnswerWrong);
    }

    // The time runs out during a drag: its message takes the mouse, and the release never comes
    // back to the item. The retake's drag question still takes drags.
    void dragAfterLostRelease()
    {
        frmQuiz *w = openQuiz({{"A0001", "[DD]", planets}, choiceQuestion("A0002", {"*a", "b"})});
        QWidget *box = w->txtDrag[2]->viewport();
        QTest::mousePress(box, Qt::LeftButton, {}, box->rect().center());
        QTest::mouseMove(box, box->mapFrom(w->client, w->txtDrop[3]->geometry().center()));
        w->TimeExpired();
        State().Progress.FormMode = QStringLiteral("Retake");
        w->Form_Activate();
        QCOMPARE(w->CurrentQuestion, 1);
        QCOMPARE(placementOf(1, 3), QString("9 10 11"));
        dragItem(w, 1, {3});
        QCOMPARE(placementOf(1, 3), QString("3 10 11"));
        dragItem(w, 2, {1});
        QCOMPARE(placementOf(1, 3), QString("3 1 11"));
    }

    void dragCheck_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QList<int>>("drags");   // pairs: item, slot
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QStringList>("right");   // right column afterwards
        QTest::addColumn<QString>("shown");
        QTest::addRow("in order") << planets << QList<int>{2, 1, 3, 2, 1, 3} << false
                                  << QStringList{"Mercury", "Venus", "Earth"} << "xxx.....";
        QTest::addRow("one left untouched") << planets << QList<int>{2, 1, 3, 2} << true
                                            << QStringList{"Mercury", "Venus", "Earth!"} << ".xx.....";
        QTest::addRow("two on one row") << planets << QList<int>{1, 3, 2, 1, 3, 1} << true
                                        << QStringList{"Mercury", "Venus!", "Earth"} << "xxx.....";
        QTest::addRow("nothing dragged") << planets << QList<int>{} << true
                                         << QStringList{"Mercury!", "Venus!", "Earth!"} << "........";
        QTest::addRow("a place beyond the items") << QStringList{"0a", "5b"} << QList<int>{1, 1, 2, 2} << true
                                                  << QStringList{"a", ""} << "xx......";
        QTest::addRow("place digit 9") << QStringList{"9a", "0b"} << QList<int>{1, 2, 2, 1} << true
                                       << QStringList{"b", ""} << "xx......";
    }

    void dragCheck()
    {
        QFETCH(QStringList, items);
        QFETCH(QList<int>, drags);
        QFETCH(bool, wrong);
        QFETCH(QStringList, right);
        QFETCH(QString, shown);
        frmQuiz *w = openQuiz({{"A0001", "[DD]", items}, choiceQuestion("A0002", {"*a", "b"})});
        const int n = int(right.size());
        for (int k = 0; k + 1 < drags.size(); k += 2)
            dragItem(w, drags[k], {drags[k + 1]});
        const QStringList before = itemPlaces(w, n);
        const QString records = placementOf(1, n);
        submit();
        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(rightColumn(w, n), right);
        QCOMPARE(visibleItems(w), shown);

        // Answered: the items cannot be moved any more.
        dragItem(w, 1, {n + 8});
        QCOMPARE(itemPlaces(w, n), before);
        QCOMPARE(placementOf(1, n), records);

        // Shown again later, the same check: the same rows and colours.
        submit();
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(rightColumn(w, n), right);
        QCOMPARE(visibleItems(w), shown);
        QCOMPARE(State().Progress.AnsweredCount, 1);
    }

    // ------------------------------------------------------------ essay and flash card

    void essay_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("model");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("wrong");
        QTest::addColumn<QString>("shownAfter");   // the answer box after the check
        const QStringList lines{"Line one", "Line two"};
        QTest::addRow("right, other case") << "[ES]" << lines << "line ONE\nLine two" << false << "line ONE\nLine two";
        QTest::addRow("one Enter after the last line")
            << "[ES]" << lines << "Line one\nLine two\n" << false << "Line one\nLine two";
        QTest::addRow("two Enters after the last line")
            << "[ES]" << lines << "Line one\nLine two\n\n" << true << "Line one\nLine two\n";
        QTest::addRow("exact, a letter's case") << "[eS]" << lines << "Line one\nline two" << true
                                                << "Line one\nline two";
        QTest::addRow("empty model, nothing typed") << "[ES]" << QStringList{} << "" << false << "";
        QTest::addRow("empty model, a word") << "[ES]" << QStringList{} << "x" << true << "x";
    }

    void essay()
    {
        QFETCH(QString, tag);
        QFETCH(QStringList, model);
        QFETCH(QString, typed);
        QFETCH(bool, wrong);
        QFETCH(QString, shownAfter);
        frmQuiz *w = openQuiz({{"A0001", tag, model}, choiceQuestion("A0002", {"*a", "b"})});
        QTextEdit *answer = w->txtEssay[0];
        QVERIFY(answer->isVisible() && !w->txtEssay[1]->isVisible());
        QCOMPARE(w->focusWidget(), answer);
        // Enter makes a new line and letter keys type: nothing submits.
        typeLines(answer, typed);
        QCOMPARE(answer->toPlainText(), typed);
        QCOMPARE(w->SubmitTag(), QString("0"));
        // Tab leaves the box for the submit button, which takes Enter.
        QTest::keyClick(answer, Qt::Key_Tab);
        QCOMPARE(w->focusWidget(), w->cmdSubmit);
        QTest::keyClick(w->cmdSubmit, Qt::Key_Return);
        QCOMPARE(State().Progress.AnsweredCount, 1);
        QCOMPARE(State().Questions.UserAnswer[1], typed);
        QCOMPARE(w->AnswerWrong, wrong);
        QCOMPARE(answer->toPlainText(), shownAfter);
        QCOMPARE(w->txtEssay[1]->isVisible(), wrong);
        if (wrong)
            QCOMPARE(w->txtEssay[1]->toPlainText(), model.join('\n'));

        submit();
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(answer->toPlainText(), shownAfter);
        QCOMPARE(w->txtEssay[1]->isVisible(), wrong);
        QCOMPARE(w->AnswerWrong, wrong);
    }

    // Stepping back from a submitted essay that is the newest question keeps its verdict: the box
    // shows one trailing line break less than was typed.
    void answeredEssayStepBack()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), {"A0002", "[ES]", {"Line one", "Line two"}},
                               choiceQuestion("A0003", {"*a", "b"})});
        submit();
        submit();
        const QString typed("Line one\nLine two\n\n");
        typeLines(w->txtEssay[0], typed);
        submit();
        QVERIFY(w->AnswerWrong);
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(State().Questions.UserAnswer[2], typed);
        QVERIFY(w->AnswerWrong);
        QVERIFY(w->txtEssay[1]->isVisible());

        // Whatever the box comes to show, a back step keeps the answer that was counted.
        w->txtEssay[0]->setPlainText("Line one\nLine two");
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(State().Questions.UserAnswer[2], typed);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QVERIFY(w->AnswerWrong);
        QCOMPARE(State().Progress.CorrectCount, 0);
    }

    // A checked typed answer cannot be typed over: changed to the right answer after a wrong
    // one, a step back and forward would show it right while it counted as wrong.
    void answeredTypingBoxKeepsItsAnswer_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addRow("fill in the blank") << "[BL]";
        QTest::addRow("essay") << "[ES]";
    }

    void answeredTypingBoxKeepsItsAnswer()
    {
        QFETCH(QString, tag);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), {"A0002", tag, {"Paris"}},
                               {"A0003", tag, {"Paris"}}});
        const bool blank = tag == "[BL]";
        QWidget *box = blank ? static_cast<QWidget *>(w->txtBlank) : static_cast<QWidget *>(w->txtEssay[0]);
        const auto shown = [w, blank] { return blank ? w->txtBlank->text() : w->txtEssay[0]->toPlainText(); };
        const auto marked = [w, blank] { return blank ? !listedAnswers(w).isEmpty() : w->txtEssay[1]->isVisible(); };
        QTest::mouseClick(w->chk[0], Qt::LeftButton);
        submit();
        submit();
        QTest::keyClicks(box, "zzz");
        submit();
        QVERIFY(w->AnswerWrong && marked());

        // The user selects the answer and types the right one over it.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, "Paris");
        QCOMPARE(shown(), QString("zzz"));
        // Still there to be read and selected.
        if (blank) {
            QVERIFY(w->txtBlank->isReadOnly());
            QCOMPARE(w->txtBlank->selectedText(), QString("zzz"));
        } else {
            QVERIFY(w->txtEssay[0]->isReadOnly());
            QCOMPARE(w->txtEssay[0]->textCursor().selectedText(), QString("zzz"));
        }

        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(State().Questions.UserAnswer[2], QString("zzz"));
        QCOMPARE(shown(), QString("zzz"));
        QVERIFY(w->AnswerWrong && marked());
        QCOMPARE(w->txtTally->palette().color(QPalette::Base), QColor(255, 0, 0));
        QVERIFY(w->txtTally->toPlainText().startsWith(" Q#2.   1 out of 2"));

        // The lines that show the right answers, and the flash card notice, are only for reading.
        for (const QLineEdit *line : w->txtBlankAns)
            QVERIFY(line->isReadOnly());
        QVERIFY(w->txtEssay[1]->isReadOnly());
        QVERIFY(w->txtFlash->isReadOnly());

        // The next question of the kind is open to typing again.
        submit();
        QCOMPARE(w->CurrentQuestion, 3);
        QTest::keyClicks(box, "Paris");
        QCOMPARE(shown(), QString("Paris"));
        submit();
        QVERIFY(!w->AnswerWrong);
    }

    void flashCard_data()
    {
        QTest::addColumn<bool>("autoHelp");
        QTest::addColumn<QString>("notice");
        QTest::addRow("help on request")
            << false << "\nFlash Card Mode\n\n(answer to yourself, hit submit answer, check the help [?] button)";
        QTest::addRow("help opens by itself") << true << "\nFlash Card Mode\n\n(answer to yourself, hit submit answer)";
    }

    void flashCard()
    {
        QFETCH(bool, autoHelp);
        QFETCH(QString, notice);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"a", "*b"}), {"B0002", "[FC]", {"back"}}});
        submit();   // wrong
        submit();
        w->mnuOptionsAutoHelp->setChecked(!autoHelp);
        QVERIFY(w->txtFlash->isVisible());
        // Centred in the answer area.
        const QRect area(0, TwipsToPixelsY(w->CurrentMeasures().top), w->client->width(),
                         TwipsToPixelsY(w->CurrentMeasures().bottom - w->CurrentMeasures().top));
        QVERIFY(qAbs(w->txtFlash->geometry().center().x() - area.center().x()) <= 2);
        QVERIFY(qAbs(w->txtFlash->geometry().center().y() - area.center().y()) <= 2);

        // The option changed while the card waits: the notice follows it at the submit.
        w->mnuOptionsAutoHelp->setChecked(autoHelp);
        submit();
        QCOMPARE(w->txtFlash->toPlainText(), notice);
        QVERIFY(w->txtFlash->isVisible());
        QCOMPARE(State().Chapters.ChapterCardsViewed[2], 1);
        QCOMPARE(State().Progress.AnsweredCount, 1);
        QVERIFY(w->AnswerWrong);   // left as the last graded answer set it
    }

    // A no-feedback quiz draws no marks; the review after it shows them.
    void noFeedbackThenReview()
    {
        State().Header.NoFeedbackMode = -1;
        frmQuiz *w = openQuiz({{"A0001", "[BL]", {"x"}}, {"A0002", "[DD]", planets}, {"A0003", "[ES]", {"model"}},
                               choiceQuestion("A0004", {"*a", "b"})});
        QTest::keyClicks(w->txtBlank, "wrong");
        QTest::keyClick(w->txtBlank, Qt::Key_Return);
        QCOMPARE(w->CurrentQuestion, 2);   // the next question follows at once
        dragItem(w, 2, {1});
        submit();
        QCOMPARE(w->CurrentQuestion, 3);
        QTest::keyClicks(w->txtEssay[0], "wrong");
        submit();
        QCOMPARE(w->CurrentQuestion, 4);
        QCOMPARE(State().Progress.IncorrectList, (QList<int>{0, 1, 2, 3}));

        // Shown again while the quiz runs on: still no marks.
        QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        QVERIFY(listedAnswers(w).isEmpty());
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QCOMPARE(rightColumn(w, 3), (QStringList{"", "", ""}));
        QCOMPARE(visibleItems(w), QString(".x......"));
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QVERIFY(!w->txtEssay[1]->isVisible());

        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        submit();
        State().Progress.FormMode = QStringLiteral("ReviewEntire");
        w->Form_Activate();
        QCOMPARE(listedAnswers(w), QStringList{">x"});
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QCOMPARE(rightColumn(w, 3), (QStringList{"Mercury", "Venus!", "Earth!"}));
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QVERIFY(w->txtEssay[1]->isVisible());
        QCOMPARE(w->txtEssay[1]->toPlainText(), QString("model"));
    }

    // ------------------------------------------------------------ navigation

    void keepsUnsubmittedInputs_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<int>("back");   // 0 first, 1 one back, 2 numpad minus
        QTest::addRow("blank, first") << "[BL]" << 0;
        QTest::addRow("essay, one back") << "[eS]" << 1;
        QTest::addRow("choices, one back") << "" << 1;
        QTest::addRow("choices, numpad minus") << "[MC]" << 2;
    }

    void keepsUnsubmittedInputs()
    {
        QFETCH(QString, tag);
        QFETCH(int, back);
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"}),
                               {"A0003", tag, {"a", "b", "c", "d"}}});
        for (int k = 0; k < 2; ++k) {
            submit();
            submit();
        }
        QCOMPARE(w->CurrentQuestion, 3);
        const auto inputs = [w, tag] {
            if (tag == "[BL]")
                return w->txtBlank->text();
            if (tag == "[eS]")
                return w->txtEssay[0]->toPlainText();
            QString ticks;
            for (const ChoiceBox *box : w->chk)
                ticks += box->isChecked() ? 'x' : '.';
            return ticks;
        };
        if (tag == "[BL]")
            QTest::keyClicks(w->txtBlank, "typed");
        else if (tag == "[eS]")
            typeLines(w->txtEssay[0], "two\nlines");
        else
            QTest::mouseClick(w->chk[2], Qt::LeftButton);
        const QString typed = inputs();

        if (back == 0)
            QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        else if (back == 1)
            QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        else
            QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(w->CurrentQuestion, back == 0 ? 1 : 2);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 3);
        QCOMPARE(inputs(), typed);
        // Still open: live inputs, no marks, the submit button usable.
        QCOMPARE(w->SubmitTag(), QString("0"));
        QVERIFY(w->cmdSubmit->isEnabled());
        QVERIFY(listedAnswers(w).isEmpty() && !w->txtEssay[1]->isVisible());
        QCOMPARE(State().Progress.AnsweredCount, 2);
    }

    void buttonStatesWhileAnswering()
    {
        frmQuiz *w = openQuiz({choiceQuestion("A0001", {"*a", "b"}), choiceQuestion("A0002", {"*a", "b"}),
                               choiceQuestion("A0003", {"*a", "b"})});
        // first, one back, one forward, newest, submit
        QCOMPARE(buttonStates(w), QString("....x"));
        // Their captions are symbols: each has a name of its own for a screen reader.
        QSet<QString> names;
        for (const QPushButton *b : {w->cmdBack, w->cmdOneBack, w->cmdOneUp, w->cmdUp})
            names << b->accessibleName();
        QCOMPARE(names.size(), 4);
        QVERIFY(!names.contains(QString()));
        submit();
        submit();
        QCOMPARE(buttonStates(w), QString("xx..x"));
        submit();
        submit();
        QCOMPARE(buttonStates(w), QString("xx..x"));
        QTest::mouseClick(w->cmdOneBack, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 2);
        QCOMPARE(buttonStates(w), QString("xxxx."));
        QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 1);
        QCOMPARE(buttonStates(w), QString("..xx."));
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 2);
        QTest::keyClick(w, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(w->CurrentQuestion, 3);
        QCOMPARE(buttonStates(w), QString("xx..x"));
        QCOMPARE(w->SubmitTag(), QString("0"));
    }

    void reviewOfWrongAnswers()
    {
        QList<FixtureQuestion> questions;
        for (int n = 1; n <= 9; ++n)
            questions << choiceQuestion(QStringLiteral("A%1").arg(n, 4, 10, QLatin1Char('0')), {"*a", "b"});
        frmQuiz *w = openQuiz(questions);
        for (int n = 1; n <= 9; ++n) {
            if (n != 3 && n != 7 && n != 9)
                QTest::mouseClick(w->chk[0], Qt::LeftButton);
            submit();
            if (n < 9)
                submit();
        }
        QCOMPARE(State().Progress.IncorrectList, (QList<int>{0, 3, 7, 9}));
        State().Progress.FormMode = QStringLiteral("ReviewIncorrect");
        w->Form_Activate();
        QCOMPARE(w->CurrentQuestion, 3);
        QCOMPARE(buttonStates(w), QString("..xx."));
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 9);
        QCOMPARE(buttonStates(w), QString("xx..x"));   // "View Summary" only at the end of the walk
        QCOMPARE(w->cmdSubmit->text(), QString("View Summary"));
        // A choice ticked on the newest question during the review is kept by the back step and
        // shown (and marked) that way again; the counts stay.
        QTest::mouseClick(w->chk[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 3);
        QVERIFY(State().Questions.ChoiceChecked[9][0]);
        QTest::mouseClick(w->cmdUp, Qt::LeftButton);
        QVERIFY(w->chk[0]->isChecked());
        QVERIFY(!w->AnswerWrong);
        QCOMPARE(State().Progress.CorrectCount, 6);
        QTest::mouseClick(w->cmdBack, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 3);
        QTest::mouseClick(w->cmdOneUp, Qt::LeftButton);
        QCOMPARE(w->CurrentQuestion, 7);
        QCOMPARE(buttonStates(w), QString("xxxx."));
        QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(w->CurrentQuestion, 3);
        QTest::keyClick(w, Qt::Key_Minus, Qt::KeypadModifier);   // the first entry: nothing
        QCOMPARE(w->CurrentQuestion, 3);
        QCOMPARE(State().Progress.ReviewIncorrectPos, 1);
        QCOMPARE(State().Progress.AnsweredCount, 9);
    }
};

QTEST_MAIN(TestAnswerKinds)
#include "tst_answerkinds.moc"
