/*
 * Checks the windows that the chapter dialog opens around reading a quiz: the information window
 * that shows the header, the timer dialog that takes a typed time, and the corrupt-file message.
 * Before each test the bench is reset and the quiz path is set to /quizzes/Birds.oqt, whose
 * derived name appears in titles. Windows are built directly and loaded with Form_Load before they
 * are shown, while those opened through frmChapters as modals are answered by a ModalScript.
 * settle() delivers pending deferred deletions, so a window that closed itself is gone before a
 * test looks at its QPointer and before the next test starts.
 */
#include "modalscript.h"
#include "setuptesthelpers.h"

#include "app/numeric.h"
#include "app/programicon.h"
#include "app/twips.h"
#include "setup/frmchapters.h"
#include "setup/frmfileinfo.h"
#include "setup/frmgettime.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

void settle()
{
    // Only deferred deletes are sent, so a window released with deleteLater is destroyed at once
    // without running any other posted events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestInfoWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bench.reset();
        State().Location.QuizFilePath = "/quizzes/Birds.oqt";
        // The name the windows show, Birds, comes from this path.
        State().Location.deriveFromPath();
    }

    void cleanup() { settle(); }

    void informationWindowShowsTheHeader()
    {
        QuizHeader &header = State().Header;
        header.QuizAuthor = "Ann Lee";
        header.QuizModified = "1 May 2024";
        header.QuizNote = "Bring a pencil.";
        // 90 seconds are shown on the timer line as 1:30.
        header.TimeLimitSeconds = 90;

        QPointer<frmFileInfo> window = new frmFileInfo;
        window->Form_Load();
        window->show();
        QCOMPARE(window->windowTitle(), QString(" ORVA - Quillendar v3.00 - Birds."));
        QCOMPARE(Control<QPushButton>(window, "cmdGoQuiz")->text(), QString("Let's Go! "));
        // Every label ends at the same column: each prefix, padding included, is twelve characters
        // up to its colon; the note is shown in txtNote, not in this text.
        QCOMPARE(Control<QPlainTextEdit>(window, "txtFileInfo")->toPlainText(),
                 QString(" QUIZ TITLE: Birds\n     AUTHOR: Ann Lee\n   MODIFIED: 1 May 2024\n  MIN. ORVA: 2.63"));
        // The header had no title, so the window filled it from the file name.
        QCOMPARE(header.QuizTitle, QString("Birds"));
        auto *note = Control<QPlainTextEdit>(window, "txtNote");
        QVERIFY(note->isVisible());
        QCOMPARE(note->toPlainText(), QString("NOTE: Bring a pencil."));
        QCOMPARE(Control<QLineEdit>(window, "txtTimrInfo")->text(), QString("Timer = 1:30"));
        QCOMPARE(Control<QLabel>(window, "Picture1")->pixmap().size(), QSize(488, 118));
        // The size is given in twips, 11910 by 8025, and converted separately on each axis.
        QCOMPARE(window->size(), QSize(TwipsToPixelsX(11910), TwipsToPixelsY(8025)));
        QCOMPARE(window->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());

        // Return triggers cmdGoQuiz; the window is destroyed once settle() delivers its deferred
        // deletion.
        QTest::keyClick(window, Qt::Key_Return);   // the default button
        settle();
        QVERIFY(window.isNull());
        QVERIFY(!Lifetime::IsEnding());   // closing it ends nothing
    }

    // The timer line is whole and clear of the banner picture in every language.
    void timerLineIsWhole_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("seconds");
        // Two rows for each language: 900 s shows as 15:00, and 7500 s as 125:00, a minute count
        // of three digits.
        for (const QString &code : LanguageCodes()) {
            QTest::addRow("%s, 15:00", qPrintable(code)) << code << 900;
            QTest::addRow("%s, 125:00", qPrintable(code)) << code << 7500;
        }
    }

    void timerLineIsWhole()
    {
        QFETCH(QString, language);
        QFETCH(int, seconds);
        // Switching the language before the window is built makes its texts appear in that
        // language.
        FillLanguageStrings(Language(), language);
        State().Header.TimeLimitSeconds = seconds;
        QPointer<frmFileInfo> window = new frmFileInfo;
        window->Form_Load();
        window->show();
        auto *line = Control<QLineEdit>(window, "txtTimrInfo");
        QVERIFY(line->text().endsWith(MinutesSecondsText(seconds)));
        QVERIFY(!line->geometry().intersects(Control<QLabel>(window, "Picture1")->geometry()));
        // QLineEdit keeps two pixels on either side of its text.
        QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->contentsRect().width() - 4);
        // The text must also fit the line's height.
        QVERIFY(line->fontMetrics().height() <= line->contentsRect().height());
        Lifetime::UnloadWindow(window);
    }

    void noNoteLeavesTheNoteHidden()
    {
        QPointer<frmFileInfo> window = new frmFileInfo;
        window->Form_Load();
        window->show();
        // With the header left as reset, the note box stays hidden and the timer line reads No
        // Timer.
        QVERIFY(!Control<QPlainTextEdit>(window, "txtNote")->isVisible());
        QCOMPARE(Control<QLineEdit>(window, "txtTimrInfo")->text(), QString("No Timer"));
        Lifetime::UnloadWindow(window);
    }

    void informationWindowPlacesTheChapterDialog_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addRow("no placement saved") << false;
        QTest::addRow("placement saved") << true;
    }

    void informationWindowPlacesTheChapterDialog()
    {
        QFETCH(bool, saved);
        if (saved) {
            // Positions are saved in twips; 40 and 30 pixels are converted to twips here and
            // expected back as the same pixels.
            SaveOrvaSetting("Settings", "OposL", QString::number(PixelsToTwipsX(40)));
            SaveOrvaSetting("Settings", "OposT", QString::number(PixelsToTwipsY(30)));
        }
        QWidget chapterDialog;
        // The chapter dialog is given as the parent, and it is the window whose position is
        // checked afterwards.
        QPointer<frmFileInfo> window = new frmFileInfo(&chapterDialog);
        window->Form_Load();
        window->show();
        if (saved)
            QCOMPARE(window->pos(), QPoint(40, 30));
        else
            QTRY_VERIFY(IsCentred(window));

        // Moved by the user, the window leaves the chapter dialog where it stood.
        window->move(70, 50);
        // Going on copies the window's position to the chapter dialog and saves it: OposWS as 0,
        // OposL in twips, and OposH from the frame height.
        Control<QPushButton>(window, "cmdGoQuiz")->click();
        QCOMPARE(chapterDialog.pos(), QPoint(70, 50));
        QCOMPARE(GetOrvaSetting("Settings", "OposWS"), QString("0"));
        QCOMPARE(GetOrvaNumber("Settings", "OposL", -1), PixelsToTwipsX(70));
        QCOMPARE(GetOrvaNumber("Settings", "OposH", -1), PixelsToTwipsY(window->frameGeometry().height()));
    }

    void timerDialogHandsBackTheTypedText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("pressOk");
        QTest::addColumn<QString>("workText");
        QTest::addRow("OK") << "2:05" << true << "2:05";
        // The dialog does no checking and hands back whatever was typed.
        QTest::addRow("OK with nonsense, unchecked") << " ab 1" << true << " ab 1";
        // The field takes at most six characters, so the seventh is dropped.
        QTest::addRow("six characters at most") << "1234567" << true << "123456";
        // Closing the dialog leaves WorkText as it was.
        QTest::addRow("closed") << "2:05" << false << "<USER>";
    }

    void timerDialogHandsBackTheTypedText()
    {
        QFETCH(QString, typed);
        QFETCH(bool, pressOk);
        QFETCH(QString, workText);
        // A marker value shows whether the dialog wrote WorkText at all.
        State().WorkText = "<USER>";
        FillLoadedQuiz({});
        frmChapters host;

        QPointer<QWidget> dialog;
        QString title;
        QStringList labels;
        ModalScript script({[&](QWidget *modal) {
            dialog = modal;
            // Centring is checked while the timer dialog is still open.
            QTRY_VERIFY(IsCentred(modal));
            title = modal->windowTitle();
            for (const char *name : {"Label1", "Label2", "Label3"})
                labels << Control<QLabel>(modal, name)->text();
            QTest::keyClicks(Control<QLineEdit>(modal, "txtEnterTime"), typed);
            if (pressOk)
                QTest::keyClick(modal, Qt::Key_Return);
            else
                modal->close();   // the close box
        }});
        // The script answers the modal before this call returns, so the checks below see its
        // outcome.
        host.showTimerDialog();

        QCOMPARE(State().WorkText, workText);
        QCOMPARE(title, QString("SET THE TIMER."));
        QCOMPARE(labels.value(0), QString("THIS QUIZ ALLOWS"));
        QCOMPARE(labels.value(1), QString("THE USER TO SET THE TIMER."));
        QCOMPARE(labels.value(2), Language().LngEnterMinSec);
        // Afterwards the dialog is gone and the program was not told to exit.
        QVERIFY(dialog.isNull());
        QCOMPARE(m_bench.exits, 0);
        Lifetime::UnloadWindow(&host);
    }

    void informationWindowIsModalDuringReading()
    {
        State().Header.QuizTitle = "Garden Birds";
        FillLoadedQuiz({});
        auto *host = new frmChapters;
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        // Hidden first, as it is while a quiz is being read; the information window must not show
        // it again.
        host->hideChapterDialog();
        QVERIFY(!host->isVisible());

        QString shownText;
        ModalScript script({[&](QWidget *modal) {
            shownText = Control<QPlainTextEdit>(modal, "txtFileInfo")->toPlainText();
            modal->move(60, 40);
            Control<QPushButton>(modal, "cmdGoQuiz")->click();
        }});
        host->showQuizInformation();

        QVERIFY(shownText.startsWith(" QUIZ TITLE: Garden Birds\n"));
        // The moved position carries over to the host even though the host stays hidden.
        QCOMPARE(host->pos(), QPoint(60, 40));
        QVERIFY(!host->isVisible());   // shown again by the chapter choice
        Lifetime::UnloadWindow(host);
    }

    void corruptFileMessage()
    {
        frmChapters host;
        // The message is recorded in the bench's prompts list.
        host.reportCorruptFile();
        QCOMPARE(m_bench.prompts->told, QStringList({"Encrypted File is Corrupt."}));
        Lifetime::UnloadWindow(&host);
    }

private:
    SetupTestBench m_bench;
};

QTEST_MAIN(TestInfoWindows)
#include "tst_infowindows.moc"
