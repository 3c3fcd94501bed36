#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "scriptedprompts.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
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

    // The quiz is taken from the command line before the toolkit reads its options, so a file
    // named like one of them opens as a quiz; "--" marks the quiz even when it does not exist.
    void quizPathFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("files");       // made in the working folder first
        QTest::addColumn<QStringList>("arguments");   // after the program's name
        QTest::addColumn<QString>("quiz");
        QTest::addColumn<QStringList>("leftForToolkit");
        QTest::addRow("a file named like a toolkit switch")
            << QStringList{"-reverse"} << QStringList{"-reverse"} << "-reverse" << QStringList{};
        QTest::addRow("a file named like a toolkit option with a value")
            << QStringList{"-stylesheet=x.oqt"} << QStringList{"-stylesheet=x.oqt"} << "-stylesheet=x.oqt"
            << QStringList{};
        QTest::addRow("a name with a space after a dash")
            << QStringList{"-reverse quiz.oqt"} << QStringList{"-reverse quiz.oqt"} << "-reverse quiz.oqt"
            << QStringList{};
        QTest::addRow("a toolkit switch before the quiz")
            << QStringList{"quiz.oqt"} << QStringList{"-reverse", "quiz.oqt"} << "quiz.oqt" << QStringList{"-reverse"};
        QTest::addRow("a toolkit switch after the quiz")
            << QStringList{"quiz.oqt"} << QStringList{"quiz.oqt", "-reverse"} << "quiz.oqt" << QStringList{"-reverse"};
        QTest::addRow("after --, a quiz that does not exist")
            << QStringList{} << QStringList{"--", "-platform"} << "-platform" << QStringList{};
        QTest::addRow("after --, even beside an existing file")
            << QStringList{"quiz.oqt"} << QStringList{"-reverse", "--", "other.oqt"} << "other.oqt"
            << QStringList{"-reverse"};
        QTest::addRow("-- with nothing after it") << QStringList{} << QStringList{"--"} << "" << QStringList{};
        QTest::addRow("a quiz that does not exist stays for the toolkit to pass on")
            << QStringList{} << QStringList{"missing.oqt"} << "" << QStringList{"missing.oqt"};
        QTest::addRow("a folder is no quiz") << QStringList{"quizzes/"} << QStringList{"-reverse", "quizzes"} << ""
                                            << QStringList{"-reverse", "quizzes"};
        QTest::addRow("nothing named") << QStringList{} << QStringList{} << "" << QStringList{};

        QTest::addRow("the style sheet before the quiz is no quiz")
            << QStringList{"my.qss", "quiz.oqt"} << QStringList{"-stylesheet", "my.qss", "quiz.oqt"} << "quiz.oqt"
            << QStringList{"-stylesheet", "my.qss"};
        QTest::addRow("the style sheet after the quiz")
            << QStringList{"my.qss", "quiz.oqt"} << QStringList{"quiz.oqt", "-stylesheet", "my.qss"} << "quiz.oqt"
            << QStringList{"-stylesheet", "my.qss"};
        QTest::addRow("an option's value that names the only file")
            << QStringList{"my.qss"} << QStringList{"-stylesheet", "my.qss"} << ""
            << QStringList{"-stylesheet", "my.qss"};
        const QStringList options{"-style", "-stylesheet", "-platform", "-platformtheme", "-platformpluginpath",
                                  "-plugin", "-session", "-qwindowgeometry", "-qwindowtitle", "-qwindowicon",
                                  "-display", "-geometry", "-title", "-icon", "-name", "-visual"};
        QStringList withValues;
        QStringList withValuesTwoDashes;
        for (const QString &option : options) {
            withValues << option << "value.oqt";
            withValuesTwoDashes << "-" + option << "value.oqt";
        }
        QTest::addRow("every option that takes a value, each given a file")
            << QStringList{"value.oqt", "quiz.oqt"} << withValues + QStringList{"quiz.oqt"} << "quiz.oqt" << withValues;
        QTest::addRow("every option that takes a value, with two dashes")
            << QStringList{"value.oqt", "quiz.oqt"} << withValuesTwoDashes + QStringList{"quiz.oqt"} << "quiz.oqt"
            << withValuesTwoDashes;
        QTest::addRow("an option with its value after = takes nothing more")
            << QStringList{"quiz.oqt"} << QStringList{"-style=fusion", "quiz.oqt"} << "quiz.oqt"
            << QStringList{"-style=fusion"};
        QTest::addRow("files named like switches, as an option's value and as the quiz")
            << QStringList{"-reverse", "-widgetcount"} << QStringList{"-style", "-reverse", "-widgetcount"}
            << "-widgetcount" << QStringList{"-style", "-reverse"};
        QTest::addRow("a file named like an option, with nothing after it")
            << QStringList{"-platform"} << QStringList{"-platform"} << "-platform" << QStringList{};
    }

    void quizPathFromTheCommandLine()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, arguments);
        QFETCH(QString, quiz);
        QFETCH(QStringList, leftForToolkit);
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        for (const QString &name : std::as_const(files)) {
            if (name.endsWith('/')) {
                QVERIFY(QDir().mkdir(name));
            } else {
                QFile file(name);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        QList<QByteArray> texts{"orva"};
        for (const QString &argument : std::as_const(arguments))
            texts << QFile::encodeName(argument);
        std::vector<char *> argv;
        for (QByteArray &text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        int argc = static_cast<int>(texts.size());

        QCOMPARE(TakeQuizPath(argc, argv.data()), quiz);
        QStringList left;
        for (int at = 1; at < argc; ++at)
            left << QFile::decodeName(argv[at]);
        QCOMPARE(left, leftForToolkit);
        QVERIFY(argv[0] == texts.first().data());
        QVERIFY(argv[argc] == nullptr);
    }

private:
    int m_exits = 0;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
