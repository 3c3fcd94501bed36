#include "realflow.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

void quizMe(frmChapters *dialog)
{
    QTest::mouseClick(dialog->findChild<QPushButton *>("cmdQuizMe"), Qt::LeftButton);
}

} // namespace

// File > Re-Open in the real windows: the main window goes, the chapter dialog reads the same quiz
// again, and the program runs on into a new quiz.
class TestReopenFlow : public QObject
{
    Q_OBJECT

private:
    SetupTestBench m_bench;

private Q_SLOTS:
    void reopenStartsAnotherQuizOnTheSameFile()
    {
        m_bench.reset();
        const QString quiz = UseRealQuizWindows();

        LoadChapterDialog();
        QTRY_VERIFY(Shown<frmChapters>());
        quizMe(Shown<frmChapters>());
        QPointer<frmQuiz> first = Shown<frmQuiz>();
        QVERIFY(first);
        QCOMPARE(GetOrvaSetting("PreviousFiles", "1"), quiz);
        // Another quiz was opened meanwhile, elsewhere.
        SaveOrvaSetting("PreviousFiles", "1", "/elsewhere/other.oqt");

        first->mnuFileOpen->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QPointer<frmChapters> again = Shown<frmChapters>();
        QVERIFY(again);
        QVERIFY(again->windowTitle().endsWith(" - chapters."));
        QCOMPARE(m_bench.exits, 0);
        QVERIFY(!Lifetime::IsEnding());

        quizMe(again);
        QPointer<frmQuiz> second = Shown<frmQuiz>();
        QVERIFY(second);
        QCOMPARE(second->CurrentQuestion, 1);
        QCOMPARE(GetOrvaSetting("PreviousFiles", "1"), quiz);
        QCOMPARE(GetOrvaSetting("PreviousFiles", "2"), QString("/elsewhere/other.oqt"));
        QCOMPARE(m_bench.exits, 0);
        UnloadAll({second});
    }
};

QTEST_MAIN(TestReopenFlow)
#include "tst_reopenflow.moc"
