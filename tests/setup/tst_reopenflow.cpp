#include "setuptesthelpers.h"

#include "platform/feedbacksounds.h"
#include "platform/picturewindows.h"
#include "quiz/frmquiz.h"
#include "setup/frmchapters.h"
#include "setup/recentfiles.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

template <class Window>
Window *shown()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *found = dynamic_cast<Window *>(window); found && found->isVisible())
            return found;
    }
    return nullptr;
}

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
        InstallService<FeedbackSoundService>(nullptr);
        InstallService<PictureWindowService>(nullptr);
        Windows().loadChapterDialog = LoadChapterDialog;
        Windows().loadMainWindow = [] { LoadMainWindow(); };
        QuizWindowHooks().updateRecentFiles = UpdateRecentFiles;
        const QString quiz = qEnvironmentVariable("ORVA_TEST_DATA") + "/setup/chapters.oqt";
        State().Location.QuizFilePath = quiz;
        State().Location.deriveFromPath();

        LoadChapterDialog();
        QTRY_VERIFY(shown<frmChapters>());
        quizMe(shown<frmChapters>());
        QPointer<frmQuiz> first = shown<frmQuiz>();
        QVERIFY(first);
        QCOMPARE(GetOrvaSetting("PreviousFiles", "1"), quiz);
        // Another quiz was opened meanwhile, elsewhere.
        SaveOrvaSetting("PreviousFiles", "1", "/elsewhere/other.oqt");

        first->mnuFileOpen->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QPointer<frmChapters> again = shown<frmChapters>();
        QVERIFY(again);
        QVERIFY(again->windowTitle().endsWith(" - chapters."));
        QCOMPARE(m_bench.exits, 0);
        QVERIFY(!Lifetime::IsEnding());

        quizMe(again);
        QPointer<frmQuiz> second = shown<frmQuiz>();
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
