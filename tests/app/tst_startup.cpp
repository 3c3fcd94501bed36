/*
 * Tests the program's start and end: which first window opens, how a user's close differs from
 * unloading by code, where the quiz dialog starts, and how the command line is split between the
 * program and the toolkit. The CommandLine helper builds argc and argv as main() gets them. The
 * argument takers can then be checked both for what they return and for what they leave in argv.
 * init gives each test an in-memory settings store, a fresh Lifetime, and an exit handler that
 * only counts its calls in m_exits.
 */
#include "app/lifetime.h"
#include "app/startup.h"
#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "scriptedprompts.h"
#include "watchdog.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <sys/stat.h>

namespace {

// A window of the flow: closing it by the user ends the program, unloading it by code does not.
class FlowWindow : public QWidget
{
public:
    // Each window registers itself with Lifetime when constructed, so the tests can close and
    // unload it under Lifetime's rules.
    explicit FlowWindow(QString *log = nullptr)
        : m_log(log)
    {
        Lifetime::RegisterWindow(this);
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        // The log records in order whether each close came from code or from the user, so a test
        // can tell the intro screen's unload apart from the close box.
        if (m_log)
            *m_log += Lifetime::IsUnloadingByCode() ? QStringLiteral("code;") : QStringLiteral("user;");
        // Only a user's close calls EndProgram. A close that happens while code is unloading
        // windows must not start the end again, which would raise the exit count past 1.
        if (!Lifetime::IsUnloadingByCode())
            Lifetime::EndProgram();
        event->accept();
    }

private:
    QString *m_log;
};

// argc and argv as main() gets them, for the program's name and `arguments`.
class CommandLine
{
public:
    explicit CommandLine(const QStringList &arguments)
    {
        // argv[0] holds the program's name, so the takers look at arguments from index 1 on.
        m_texts << "orva";
        for (const QString &argument : arguments)
            m_texts << QFile::encodeName(argument);
        for (QByteArray &text : m_texts)
            m_argv.push_back(text.data());
        // argv ends with a null pointer, since main() gets argv[argc] as null.
        m_argv.push_back(nullptr);
        // argc counts the name and the arguments, but not the closing null.
        argc = static_cast<int>(m_texts.size());
    }

    int argc = 0;
    char **argv() { return m_argv.data(); }

    // What is left after the program's name; checks that argv still ends as it must.
    QStringList left() const
    {
        QStringList left;
        for (int at = 1; at < argc; ++at)
            left << QFile::decodeName(m_argv[at]);
        // Once a taker has removed arguments and lowered argc, argv[0] must still be the name and
        // argv[argc] must be null. Otherwise "<argv broken>" is added, so the comparison fails.
        if (m_argv[0] != m_texts.first().data() || m_argv[argc] != nullptr)
            left << "<argv broken>";
        return left;
    }

private:
    QList<QByteArray> m_texts;
    std::vector<char *> m_argv;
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
        // The handler only counts, so a test can check that the program ends exactly once without
        // quitting the test run.
        Lifetime::SetExitHandler([this] { ++m_exits; });
    }

    void splashDecision_data()
    {
        QTest::addColumn<QString>("splash");
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("opened");
        // Splash counts as true when never written or written as "True" or "-1", which opens the
        // intro. It counts as false for "False" or "0", which opens the chapter dialog.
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
        // The current language is set to something other than the stored "Fra", so the check after
        // Main shows the stored value was loaded.
        Language().CurrentLanguage = "Eng";

        QString log;
        // The window openers are replaced by loggers, so Main's choice shows without real windows.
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
        // A QPointer turns null once its window is deleted, which shows that the deferred deletion
        // has run.
        QPointer<FlowWindow> intro = new FlowWindow(&log);
        QPointer<FlowWindow> chapters = new FlowWindow(&log);
        chapters->show();   // the intro screen stays loaded and hidden after it has handed over

        chapters->close();   // the user's close box
        QCOMPARE(log, QString("user;code;"));   // the intro screen is unloaded by code
        QCOMPARE(m_exits, 1);
        QVERIFY(Lifetime::IsEnding());
        // Deletion is deferred. Delivering the DeferredDelete events here runs it without an event
        // loop, and deleting the windows must not raise the exit count past 1.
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
        // The main window still stands after the chapter window is deleted, so nothing ends.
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
        // Unloading the only window ends the program, but only once its deferred deletion has run:
        // m_exits is 0 before and 1 after.
        Lifetime::UnloadWindow(window);
        QCOMPARE(m_exits, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_exits, 1);
    }

    void openDialogStartsInTheNewestQuizFolder()
    {
        // With no recent quiz, the dialog starts in the home folder. A recent quiz whose file is
        // gone still gives its folder while that folder exists. A missing folder falls back to
        // home.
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
        // The scripted prompts answer the file chooser with the queued path and record the title,
        // folder and filter asked for. Installing nullptr at the end takes them out again.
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
        // An argument that names an existing file is the quiz even when it looks like a toolkit
        // switch. It is taken out of argv, and the rest is left for the toolkit.
        QTest::addRow("a file named like a toolkit switch")
            << QStringList{"-reverse"} << QStringList{"-reverse"} << "-reverse" << QStringList{};
        QTest::addRow("a file named like a toolkit option with a value")
            << QStringList{"-stylesheet=x.oqt"} << QStringList{"-stylesheet=x.oqt"} << "-stylesheet=x.oqt"
            << QStringList{};
        QTest::addRow("a name with a space after a dash")
            << QStringList{"-reverse quiz.oqt"} << QStringList{"-reverse quiz.oqt"} << "-reverse quiz.oqt"
            << QStringList{};
        // A switch that takes no value, such as -reverse, stays for the toolkit wherever it
        // stands.
        QTest::addRow("a toolkit switch before the quiz")
            << QStringList{"quiz.oqt"} << QStringList{"-reverse", "quiz.oqt"} << "quiz.oqt" << QStringList{"-reverse"};
        QTest::addRow("a toolkit switch after the quiz")
            << QStringList{"quiz.oqt"} << QStringList{"quiz.oqt", "-reverse"} << "quiz.oqt" << QStringList{"-reverse"};
        // After "--", the next argument is the quiz whether it exists or not, and "--" itself is
        // taken out.
        QTest::addRow("after --, a quiz that does not exist")
            << QStringList{} << QStringList{"--", "-platform"} << "-platform" << QStringList{};
        QTest::addRow("after --, even beside an existing file")
            << QStringList{"quiz.oqt"} << QStringList{"-reverse", "--", "other.oqt"} << "other.oqt"
            << QStringList{"-reverse"};
        QTest::addRow("-- with nothing after it") << QStringList{} << QStringList{"--"} << "" << QStringList{};
        // Without "--", a name that is no existing file is not the quiz and stays in argv.
        QTest::addRow("a quiz that does not exist stays for the toolkit to pass on")
            << QStringList{} << QStringList{"missing.oqt"} << "" << QStringList{"missing.oqt"};
        // Only a regular file counts, so a folder of that name stays in argv with everything else.
        QTest::addRow("a folder is no quiz") << QStringList{"quizzes/"} << QStringList{"-reverse", "quizzes"} << ""
                                            << QStringList{"-reverse", "quizzes"};
        QTest::addRow("nothing named") << QStringList{} << QStringList{} << "" << QStringList{};

        // A file given as the value of an option that takes one belongs to that option, not to the
        // quiz, and stays beside it.
        QTest::addRow("the style sheet before the quiz is no quiz")
            << QStringList{"my.qss", "quiz.oqt"} << QStringList{"-stylesheet", "my.qss", "quiz.oqt"} << "quiz.oqt"
            << QStringList{"-stylesheet", "my.qss"};
        QTest::addRow("the style sheet after the quiz")
            << QStringList{"my.qss", "quiz.oqt"} << QStringList{"quiz.oqt", "-stylesheet", "my.qss"} << "quiz.oqt"
            << QStringList{"-stylesheet", "my.qss"};
        QTest::addRow("an option's value that names the only file")
            << QStringList{"my.qss"} << QStringList{"-stylesheet", "my.qss"} << ""
            << QStringList{"-stylesheet", "my.qss"};
        // Each option in this list takes the next argument as its value, here an existing file.
        // With one dash or two, each option and its value stay for the toolkit, and only the
        // trailing quiz.oqt is taken.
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
        // With "=" the option carries its own value, so the file after it is free to be the quiz.
        QTest::addRow("an option with its value after = takes nothing more")
            << QStringList{"quiz.oqt"} << QStringList{"-style=fusion", "quiz.oqt"} << "quiz.oqt"
            << QStringList{"-style=fusion"};
        // -style takes -reverse as its value even though a file has that name, so the next file,
        // -widgetcount, is the quiz.
        QTest::addRow("files named like switches, as an option's value and as the quiz")
            << QStringList{"-reverse", "-widgetcount"} << QStringList{"-style", "-reverse", "-widgetcount"}
            << "-widgetcount" << QStringList{"-style", "-reverse"};
        // An option at the end has no value after it to take, so a file of its name is the quiz.
        QTest::addRow("a file named like an option, with nothing after it")
            << QStringList{"-platform"} << QStringList{"-platform"} << "-platform" << QStringList{};
    }

    void quizPathFromTheCommandLine()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, arguments);
        QFETCH(QString, quiz);
        QFETCH(QStringList, leftForToolkit);
        // Each row runs in its own temporary working folder, so the names in `files` are the only
        // files there. The scope guard goes back to the previous folder even when a check fails.
        QTemporaryDir folder;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        for (const QString &name : std::as_const(files)) {
            // A trailing '/' marks a folder to make instead of a file.
            if (name.endsWith('/')) {
                QVERIFY(QDir().mkdir(name));
            } else {
                QFile file(name);
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
        CommandLine line(arguments);
        // TakeQuizPath changes argc and argv in place, and left() then reads what is left.
        QCOMPARE(TakeQuizPath(line.argc, line.argv()), quiz);
        QCOMPARE(line.left(), leftForToolkit);
    }

    // In a Wayland session with XWayland the program asks for X11, unless the user asked for a
    // platform in a way Qt reads.
    void platformForSession_data()
    {
        QTest::addColumn<QStringList>("environment");   // NAME=value
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("platform");
        const QStringList waylandWithX{"WAYLAND_DISPLAY=wayland-1", "DISPLAY=:1", "XDG_SESSION_TYPE=wayland"};
        // Either WAYLAND_DISPLAY or XDG_SESSION_TYPE=wayland marks a Wayland session, and a
        // non-empty DISPLAY marks XWayland. Both are needed for "xcb".
        QTest::addRow("Wayland with XWayland") << waylandWithX << QStringList{} << QByteArray("xcb");
        QTest::addRow("only the Wayland display known")
            << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << QStringList{"quiz.oqt"} << QByteArray("xcb");
        QTest::addRow("only the session type known")
            << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:0"} << QStringList{} << QByteArray("xcb");
        QTest::addRow("no XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-1", "XDG_SESSION_TYPE=wayland"}
                                     << QStringList{} << QByteArray();
        QTest::addRow("an empty DISPLAY is no XWayland")
            << QStringList{"WAYLAND_DISPLAY=wayland-1", "DISPLAY="} << QStringList{} << QByteArray();
        QTest::addRow("an X11 session") << QStringList{"DISPLAY=:0", "XDG_SESSION_TYPE=x11"} << QStringList{}
                                        << QByteArray();
        // A non-empty QT_QPA_PLATFORM is the user's choice and gives an empty result. An empty one
        // counts as unset.
        QTest::addRow("the user's QT_QPA_PLATFORM") << waylandWithX + QStringList{"QT_QPA_PLATFORM=wayland"}
                                                    << QStringList{} << QByteArray();
        QTest::addRow("an empty QT_QPA_PLATFORM is no choice")
            << waylandWithX + QStringList{"QT_QPA_PLATFORM="} << QStringList{} << QByteArray("xcb");
        // -platform or --platform followed by a value is a choice Qt reads, wherever it stands, so
        // no platform is asked for.
        QTest::addRow("-platform") << waylandWithX << QStringList{"-platform", "wayland", "quiz.oqt"} << QByteArray();
        QTest::addRow("--platform") << waylandWithX << QStringList{"quiz.oqt", "--platform", "wayland"}
                                    << QByteArray();
        // Forms Qt does not read leave the choice to this code: a missing value, the "=" spelling,
        // three dashes, or "-platform" standing as another platform option's value.
        QTest::addRow("-platform without a value is passed over")
            << waylandWithX << QStringList{"-reverse", "-platform"} << QByteArray("xcb");
        QTest::addRow("-platform=wayland is not Qt's spelling")
            << waylandWithX << QStringList{"-platform=wayland"} << QByteArray("xcb");
        QTest::addRow("three dashes are no option") << waylandWithX << QStringList{"---platform", "wayland"}
                                                    << QByteArray("xcb");
        QTest::addRow("the value of another platform option")
            << waylandWithX << QStringList{"-platformtheme", "-platform", "wayland"} << QByteArray("xcb");
        // After -style, which is no platform option, "-platform wayland" still counts as the
        // user's choice.
        QTest::addRow("after an option Qt reads later") << waylandWithX
                                                        << QStringList{"-style", "-platform", "wayland"} << QByteArray();
    }

    void platformForSession()
    {
        QFETCH(QStringList, environment);
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, platform);
        QProcessEnvironment variables;
        for (const QString &variable : std::as_const(environment))
            variables.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QCOMPARE(PlatformForSession(arguments, variables), platform);
    }

    // Qt's own -stylesheet is taken out before Qt reads it, in every form Qt reads.
    void styleSheetFromTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("sheet");   // "<none>" when none is taken
        QTest::addColumn<QStringList>("leftForToolkit");
        // TakeStyleSheetOption gives the sheet, or nothing when none is named, and takes the
        // option and its value out of argv.
        QTest::addRow("none") << QStringList{"-reverse"} << "<none>" << QStringList{"-reverse"};
        QTest::addRow("its value after it") << QStringList{"-stylesheet", "a.qss", "-reverse"} << "a.qss"
                                            << QStringList{"-reverse"};
        QTest::addRow("two dashes") << QStringList{"-reverse", "--stylesheet", "a.qss"} << "a.qss" << QStringList{"-reverse"};
        QTest::addRow("its value after =") << QStringList{"-stylesheet=a.qss"} << "a.qss" << QStringList{};
        QTest::addRow("two dashes and =") << QStringList{"--stylesheet=a b.qss"} << "a b.qss" << QStringList{};
        QTest::addRow("an empty value") << QStringList{"-stylesheet="} << "" << QStringList{};
        // When the option is given several times, the last one wins and every occurrence is taken
        // out.
        QTest::addRow("the last of several") << QStringList{"-stylesheet", "a.qss", "-stylesheet=b.qss", "quiz.oqt"}
                                             << "b.qss" << QStringList{"quiz.oqt"};
        // Qt passes over the option with no value after it.
        QTest::addRow("no value at the end") << QStringList{"-stylesheet"} << "<none>" << QStringList{"-stylesheet"};
        QTest::addRow("three dashes are no option") << QStringList{"---stylesheet", "a.qss"} << "<none>"
                                                    << QStringList{"---stylesheet", "a.qss"};
    }

    void styleSheetFromTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, sheet);
        QFETCH(QStringList, leftForToolkit);
        CommandLine line(arguments);
        QCOMPARE(TakeStyleSheetOption(line.argc, line.argv()).value_or("<none>"), sheet);
        QCOMPARE(line.left(), leftForToolkit);
    }

    // The style sheet named with -stylesheet is read as a skin is; nothing waits on a FIFO, be it
    // the sheet or a picture the sheet names, and what is not used is said.
    void styleSheetOptionReadAsASkin_data()
    {
        QTest::addColumn<QByteArray>("content");   // "<FIFO>": the sheet is a FIFO; "%1": the folder
        QTest::addColumn<QString>("told");          // "%1": the sheet's path
        // Each row sets the message the user is told. An empty message means the sheet is used and
        // nothing is said.
        QTest::addRow("a style sheet") << QByteArray("QPushButton { color: #ff00ff; }") << "";
        QTest::addRow("naming a FIFO as a picture") << QByteArray("QWidget { background-image: url(%1/pipe.png); }") << "";
        QTest::addRow("a FIFO") << QByteArray("<FIFO>") << "ORVA does not use the style sheet %1: it is no regular file.";
        QTest::addRow("a missing file") << QByteArray() << "ORVA does not use the style sheet %1: it is no regular file.";
        // A sheet with an escaped letter in url( is refused as a whole. The plain url( row above
        // shows that a FIFO named as a picture is not waited on.
        QTest::addRow("a url with an escaped letter")
            << QByteArray("QWidget { background-image: u\\rl(%1/pipe.png); }")
            << "ORVA does not use the style sheet %1: it holds a backslash, a url( without its ) or a property (qproperty-).";
        // MaxSkinFileBytes + 1 spaces is one byte over the 1,048,576-byte limit the message names.
        QTest::addRow("over 1 MiB") << QByteArray(MaxSkinFileBytes + 1, ' ')
                                    << "ORVA does not use the style sheet %1: it has more than 1,048,576 bytes.";
        // A sheet holding only a newline counts as empty.
        QTest::addRow("empty") << QByteArray("\n") << "ORVA does not use the style sheet %1: it is empty or no UTF-8 text.";
        // A missing closing brace passes the checks above and is refused when Qt's own parsing
        // fails.
        QTest::addRow("no style sheet") << QByteArray("QPushButton { color: #ff00ff;")
                                        << "ORVA does not use the style sheet %1: Qt cannot read it as a style sheet.";
    }

    void styleSheetOptionReadAsASkin()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const QByteArray path = QFile::encodeName(folder.filePath("sheet.qss"));
        // pipe.png is a FIFO in every row, and opening it for reading would wait for a writer that
        // never comes.
        QCOMPARE(mkfifo(QFile::encodeName(folder.filePath("pipe.png")).constData(), 0644), 0);
        if (content == "<FIFO>") {
            QCOMPARE(mkfifo(path.constData(), 0644), 0);
        } else if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // %1 becomes the folder, so the url names the FIFO by its full path.
            file.write(content.replace("%1", QFile::encodeName(folder.path())));
        }
        // The guard clears the application's style sheet after each row, so a sheet that was used
        // does not carry over into the next row.
        const auto plain = qScopeGuard([] { qApp->setStyleSheet(QString()); });
        const Watchdog guard("using the style sheet");
        QCOMPARE(UseStyleSheetOption(path), told.isEmpty() ? QString() : told.arg(path));
        // A refused sheet leaves the application's sheet empty, and a used one sets it.
        QCOMPARE(qApp->styleSheet().isEmpty(), !told.isEmpty());
        QWidget window;
        window.resize(100, 100);
        QVERIFY(!window.grab().isNull());   // the pictures are opened as the sheet is put on
    }

private:
    int m_exits = 0;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
