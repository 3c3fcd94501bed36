#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "scriptedprompts.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

namespace {

// A window of the flow: closing it by the user ends the program, unloading it by code does not.
class FlowWindow : public QWidget
{
public:
    explicit FlowWindow(QString *log = nullptr)
        : m_log(log)
    {
        Lifetime::RegisterWindow(this);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (m_log)
            *m_log += Lifetime::IsUnloadingByCode() ? QStringLiteral("code;") : QStringLiteral("user;");
        if (!Lifetime::IsUnloadingByCode())
            Lifetime::EndProgram();
        event->accept();
    }

private:
    QString *m_log;
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        Lifetime::Reset();
        m_exits = 0;
        Lifetime::SetExitHandler([this] { ++m_exits; });
    }

    void splashDecision_data()
    {
        QTest::addColumn<QString>("splash");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("opened");
        QTest::addRow("never written") << "" << false << "intro";
        QTest::addRow("True") << "True" << true << "intro";
        QTest::addRow("-1") << "-1" << true << "intro";
        QTest::addRow("False") << "False" << true << "chapters";
        QTest::addRow("0") << "0" << true << "chapters";
    }

    void splashDecision()
    {
        QFETCH(QString, splash);
        QFETCH(bool, written);
        QFETCH(QString, opened);
        if (written)
            SaveOrvaSetting("Settings", "Splash", splash);
        SaveOrvaSetting("Settings", "Language", "Fra");
        Language().CurrentLanguage = "Eng";

        QString log;
        Windows().showIntro = [&] { log += "intro"; };
        Windows().loadChapterDialog = [&] { log += "chapters"; };
        Main();
        QCOMPARE(log, opened);
        // The language table is filled before any window opens.
        QCOMPARE(Language().CurrentLanguage, QString("Fra"));
    }

    void closingByTheUserEndsEverything()
    {
        QString log;
        QPointer<FlowWindow> intro = new FlowWindow(&log);
        QPointer<FlowWindow> chapters = new FlowWindow(&log);
        chapters->show();   // the intro screen stays loaded and hidden after it has handed over

        chapters->close();   // the user's close box
        QCOMPARE(log, QString("user;code;"));   // the intro screen is unloaded by code
        QCOMPARE(m_exits, 1);
        QVERIFY(Lifetime::IsEnding());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(intro.isNull());
        QVERIFY(chapters.isNull());
        QCOMPARE(m_exits, 1);
    }

    void unloadingByCodeEndsNothing()
    {
        QString log;
        QPointer<FlowWindow> chapters = new FlowWindow(&log);
        chapters->show();
        QPointer<FlowWindow> main = new FlowWindow(&log);
        main->show();

        Lifetime::UnloadWindow(chapters);   // the hand-over to the main window
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(chapters.isNull());
        QCOMPARE(m_exits, 0);
        QVERIFY(!Lifetime::IsEnding());

        main->close();   // closing the main window afterwards ends the program
        QCOMPARE(log, QString("code;user;"));
        QCOMPARE(m_exits, 1);
    }

    void unloadingTheLastWindowEndsTheProgram()
    {
        QPointer<FlowWindow> window = new FlowWindow;
        window->show();
        Lifetime::UnloadWindow(window);
        QCOMPARE(m_exits, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_exits, 1);
    }

    void openDialogStartsInTheNewestQuizFolder()
    {
        QCOMPARE(QuizDialogStartFolder(), QDir::homePath());
        const QString folder = QCoreApplication::applicationDirPath();
        SaveOrvaSetting("PreviousFiles", "1", folder + "/gone.oqt");
        QCOMPARE(QuizDialogStartFolder(), folder);
        SaveOrvaSetting("PreviousFiles", "1", "/no/such/folder/quiz.oqt");
        QCOMPARE(QuizDialogStartFolder(), QDir::homePath());
        QVERIFY(QuizDialogFilter().contains("*.oqt *.oqs"));
    }

    void quizChooserOpensInTheQuizFolder()
    {
        const QString answer = "/quizzes/birds.oqt";
        const QString folder = QCoreApplication::applicationDirPath();
        SaveOrvaSetting("PreviousFiles", "1", folder + "/recent.oqt");
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        prompts->chosenFiles << answer;

        QCOMPARE(ChooseQuizFile(nullptr), answer);
        QCOMPARE(prompts->fileChoices, 1);
        QCOMPARE(prompts->chooserTitle, QString("Open a quiz"));
        QCOMPARE(prompts->chooserFolder, folder);
        QCOMPARE(prompts->chooserFilter, QuizDialogFilter());
        InstallService<UserPrompts>(nullptr);
    }

private:
    int m_exits = 0;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
