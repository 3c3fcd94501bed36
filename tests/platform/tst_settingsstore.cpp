#include "platform/settingsstore.h"
#include "scriptedprompts.h"
#include "settingsfile.h"
#include "watchdog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/types.h>

class TestSettingsStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_folder.isValid());
        InstallSettingsStore(std::make_unique<IniSettingsStore>(m_folder.path()));
    }

    void missingKeyYieldsDefault()
    {
        QCOMPARE(GetSetting("ORVA", "NoSuchSection", "Key", "fallback"), QString("fallback"));
        QCOMPARE(GetSetting("ORVA", "Settings", "NeverWritten"), QString());
        QCOMPARE(GetOrvaFlag("Settings", "NeverWritten", true), true);
        QCOMPARE(GetOrvaNumber("Settings", "NeverWritten", -1), -1.0);
    }

    void savedValueIsReadBackAtOnceAndKeptInTheFile()
    {
        SaveSetting("ORVA", "PreviousFiles", "1", "/home/ann/quizzes/Birds, part 1.oqt");
        QCOMPARE(GetSetting("ORVA", "PreviousFiles", "1", "x"), QString("/home/ann/quizzes/Birds, part 1.oqt"));
        SaveSetting("ORVA", "Settings", "Language", "Deu");
        QCOMPARE(GetOrvaSetting("Settings", "Language"), QString("Deu"));

        // A fresh store over the same folder sees what was written: the values live in the file.
        IniSettingsStore again(m_folder.path());
        QVERIFY(QFile::exists(again.filePath("ORVA")));
        QCOMPARE(again.value("ORVA", "Settings", "Language"), QString("Deu"));
        QCOMPARE(again.value("ORVA", "PreviousFiles", "1"), QString("/home/ann/quizzes/Birds, part 1.oqt"));
    }

    // A folder that cannot be made (its parent is a file, which stops even an administrator):
    // the user is told once, and the settings live on in memory for the rest of the run. The
    // message waits for the event loop: a save happens in the middle of other steps. What is
    // still unsaved at the end is told again, as lost.
    void unwritableFolderKeepsSettingsInMemory()
    {
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QFile blocker(m_folder.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString folder = blocker.fileName() + "/ORVA";
        IniSettingsStore store(folder);

        store.setValue("ORVA", "Settings", "Language", "Fra");
        store.setValue("ORVA", "PreviousFiles", "1", "/quizzes/Birds.oqt");
        store.setValue("ORVA", "Settings", "Language", "Deu");
        QVERIFY(store.hasUnsavedChanges());
        QVERIFY(prompts->told.isEmpty());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(folder + "/ORVA.ini", "its folder cannot be made")});
        QVERIFY(prompts->told.first().startsWith("ORVA cannot save its settings in " + folder
                                                 + "/ORVA.ini: its folder cannot be made.\n"));
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Deu"));
        QVERIFY(store.contains("ORVA", "PreviousFiles", "1"));
        QVERIFY(!store.contains("ORVA", "Settings", "Splash"));
        QVERIFY(!QFile::exists(store.filePath("ORVA")));
        store.setValue("ORVA", "Settings", "Splash", "False");
        QCoreApplication::processEvents();
        QCOMPARE(prompts->told.size(), 1);
        QCOMPARE(store.finish(), SettingsLostMessage(folder + "/ORVA.ini", "its folder cannot be made"));
    }

    // A settings file the user made read-only: its values are still read, changes are kept in
    // memory, and the file stays as it was, also for the administrator, who could write it.
    void readOnlyFileIsReadButNotChanged()
    {
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Settings]\nLanguage=Nor\nSplash=False\n");
        }
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Nor"));
        store.setValue("ORVA", "Settings", "Language", "Esp");
        QVERIFY(store.hasUnsavedChanges());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(path, "it is read-only")});
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Esp"));
        QCOMPARE(store.value("ORVA", "Settings", "Splash"), QString("False"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("[Settings]\nLanguage=Nor\nSplash=False\n"));
        QCOMPARE(entriesOf(folder.path()), QStringList{"ORVA.ini"});
    }

    // A settings file that is no regular file, or a link to one that is not: nothing is read
    // from it (a FIFO would block the read, a device never end it) and nothing replaces it.
    void settingsFileThatIsNoRegularFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("throughLink");
        QTest::addRow("a folder") << "folder" << false;
        QTest::addRow("a FIFO") << "fifo" << false;
        QTest::addRow("a device") << "device" << false;
        QTest::addRow("a link to a folder") << "folder" << true;
        QTest::addRow("a link to a FIFO") << "fifo" << true;
        QTest::addRow("a link to a device") << "device" << true;
    }

    void settingsFileThatIsNoRegularFile()
    {
        QFETCH(QString, kind);
        QFETCH(bool, throughLink);
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        const QString target = throughLink ? folder.filePath("elsewhere") : path;
        const QByteArray native = QFile::encodeName(target);
        if (kind == "folder")
            QVERIFY(QDir().mkdir(target));
        else if (kind == "fifo")
            QCOMPARE(mkfifo(native.constData(), 0644), 0);
        else if (mknod(native.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)   // the null device
            QSKIP("only the administrator makes device nodes");
        if (throughLink)
            QVERIFY(QFile::link(target, path));
        const auto kindOf = [](const QByteArray &name) {
            struct stat status = {};
            return lstat(name.constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
        };
        const mode_t before = kindOf(native);

        IniSettingsStore store(folder.path());
        QVERIFY(!store.contains("ORVA", "Settings", "Language"));
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString());
        store.setValue("ORVA", "Settings", "Language", "Esp");
        store.setValue("ORVA", "Settings", "Splash", "False");
        QVERIFY(store.hasUnsavedChanges());
        QVERIFY(prompts->told.isEmpty());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(path, "it is no regular file")});
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Esp"));
        QCOMPARE(store.value("ORVA", "Settings", "Splash"), QString("False"));

        QCOMPARE(kindOf(native), before);
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        QCOMPARE(entriesOf(folder.path()), throughLink ? QStringList({"ORVA.ini", "elsewhere"}) : QStringList{"ORVA.ini"});
    }

    // ORVA.ini.lock guards each save. One that never goes (no regular file) makes the settings
    // unsavable at once; one no program holds, whatever it says, is taken over. Qt's own wait is
    // endless for the first and 30 s for a lock left empty.
    void lockBesideTheSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::addRow("a folder") << "folder" << false;
        QTest::addRow("a FIFO") << "fifo" << false;
        QTest::addRow("a link to a folder") << "link to folder" << false;
        QTest::addRow("a link to a FIFO") << "link to fifo" << false;
        QTest::addRow("a link to a regular file") << "link to file" << false;
        QTest::addRow("an empty lock with a FIFO as Qt's lock on it") << "fifo rmlock" << false;
        QTest::addRow("empty") << "empty" << true;
        QTest::addRow("garbled") << "garbled" << true;
        QTest::addRow("naming a process that has ended") << "ended" << true;
    }

    void lockBesideTheSettings()
    {
        QFETCH(QString, kind);
        QFETCH(bool, saved);
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString lock = folder.filePath("ORVA.ini.lock");
        const QString elsewhere = folder.filePath("elsewhere");
        const auto write = [](const QString &path, const QByteArray &bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        if (kind == "folder")
            QVERIFY(QDir().mkdir(lock));
        else if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
        else if (kind == "link to folder")
            QVERIFY(QDir().mkdir(elsewhere) && QFile::link(elsewhere, lock));
        else if (kind == "link to fifo")
            QVERIFY(mkfifo(QFile::encodeName(elsewhere).constData(), 0644) == 0 && QFile::link(elsewhere, lock));
        else if (kind == "link to file")   // taking it over would remove the link, and a save go through
            QVERIFY(write(elsewhere, "") && QFile::link(elsewhere, lock));
        else if (kind == "fifo rmlock")
            QVERIFY(write(lock, "") && mkfifo(QFile::encodeName(lock + ".rmlock").constData(), 0644) == 0);
        else if (kind == "empty")
            QVERIFY(write(lock, ""));
        else if (kind == "garbled")
            QVERIFY(write(lock, "\x7f\x01 not a lock\n\n"));
        else   // no process has the largest number the system gives, or a larger one
            QVERIFY(write(lock, pidMax() + "\nORVA\n\n"));
        const QStringList before = entriesOf(folder.path());

        IniSettingsStore store(folder.path());
        QElapsedTimer clock;
        clock.start();
        {
            const Watchdog guard("a save beside " + kind.toStdString());
            store.setValue("ORVA", "Settings", "Language", "Esp");
        }
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        store.setValue("ORVA", "Settings", "Splash", "False");
        QCOMPARE(store.hasUnsavedChanges(), !saved);
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Esp"));
        if (saved) {
            QFile file(store.filePath("ORVA"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\n"));
            QCOMPARE(entriesOf(folder.path()), QStringList{"ORVA.ini"});
            QCoreApplication::processEvents();
            QCOMPARE(prompts->told, QStringList());
        } else {
            QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(
                                            folder.filePath("ORVA.ini"), "its lock file " + lock + " is no regular file")});
            QCOMPARE(entriesOf(folder.path()), before);
            QVERIFY(!before.contains("ORVA.ini"));
        }
    }

    // Files as Qt's settings wrote them (and as people edit them) read as Qt's settings read
    // them, and a file this store wrote reads the same in Qt.
    void existingFilesReadAsQtReadsThem_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::addRow("a plain value") << QByteArray("[Settings]\nLanguage=Deu\n") << "Settings" << "Language" << "Deu";
        QTest::addRow("a key among sections and [General]")
            << QByteArray("[General]\nLanguage=Fra\n\n[Settings]\nSplash=False\nLanguage=Nor\n\n[PrintSet]\nLanguage=Esp\n")
            << "Settings" << "Language" << "Nor";
        QTest::addRow("quoted, with a comma") << QByteArray("[PreviousFiles]\n1=\"/home/ann/Birds, part 1.oqt\"\n")
                                              << "PreviousFiles" << "1" << "/home/ann/Birds, part 1.oqt";
        QTest::addRow("commas unquoted: a list, read as nothing") << QByteArray("[PreviousFiles]\n1=a.oqt, b.oqt\n")
                                                                  << "PreviousFiles" << "1" << "";
        QTest::addRow("escapes") << QByteArray("[FontSet]\nName=\"Tab\\there \\\"q\\\" \\\\ \\x41\\101\"\n") << "FontSet"
                                 << "Name" << "Tab\there \"q\" \\ AA";
        QTest::addRow("escaped section and key") << QByteArray("[Print%20Set]\nMy%20Key%U00e4=1\n")
                                                        << "Print Set" << "My Key\u00e4" << "1";
        QTest::addRow("UTF-8") << QByteArray("[Settings]\nSkin=/home/\xc3\xa5se/Bl\xc3\xa5.skn\n") << "Settings" << "Skin"
                               << "/home/\u00e5se/Bl\u00e5.skn";
        QTest::addRow("@ByteArray") << QByteArray("[Settings]\nSkin=@ByteArray(Cafe)\n") << "Settings" << "Skin" << "Cafe";
        QTest::addRow("@Variant of a text") << QByteArray("[Settings]\nSkin=@Variant(\\0\\0\\0\\n\\0\\0\\0\\x4\\0h\\0i)\n")
                                            << "Settings" << "Skin" << "hi";
        QTest::addRow("@@ for a text beginning with @") << QByteArray("[Settings]\nSkin=@@home\n") << "Settings" << "Skin"
                                                        << "@home";
        QTest::addRow("@Invalid()") << QByteArray("[Settings]\nSkin=@Invalid()\n") << "Settings" << "Skin" << "";
        QTest::addRow("a section named General") << QByteArray("[%General]\nSkin=a\n") << "General" << "Skin" << "a";
        QTest::addRow("blanks, comment, CR LF")
            << QByteArray("; ORVA\r\n[Settings]\r\n  Language  =  Deu   ; by hand\r\n") << "Settings" << "Language" << "Deu";
        QTest::addRow("a key written twice: the last") << QByteArray("[Settings]\nLanguage=Deu\n[Settings]\nLanguage=Esp\n")
                                                       << "Settings" << "Language" << "Esp";
    }

    void existingFilesReadAsQtReadsThem()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, file));
        QCOMPARE(qtValue(file, section + "/" + key), expected);

        IniSettingsStore store(folder.path());
        QVERIFY(store.contains("ORVA", section, key));
        QCOMPARE(store.value("ORVA", section, key), expected);

        const QString added = "a, \"b\"; @c\\ \u00e4\n";
        store.setValue("ORVA", "Settings", "Added", added);
        QCOMPARE(qtValue(read(path), section + "/" + key), expected);
        QCOMPARE(qtValue(read(path), "Settings/Added"), added);
    }

    // A save changes only the lines of the keys it changes; every other byte stays, comments,
    // order and values of types ORVA never reads included. Where a line cannot be placed or
    // said that way, Qt's settings write the file in their own form.
    void keysASaveDoesNotChangeStayAsTheyWere_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("after");
        QByteArray fonts = OrvaLikeSettingsFile() + "\n[Fonts]\n";
        for (int n = 1; n <= 120; ++n)
            fonts += "Font" + QByteArray::number(n) + "=DejaVu Sans,12," + QByteArray::number(n) + "\n";
        QTest::addRow("120 font lists in a section ORVA does not know")
            << fonts << "Settings" << "Language" << "Deu" << QByteArray(fonts).replace("Setting31=False\n", "Setting31=False\nLanguage=Deu\n");
        const QByteArray typed = "; kept by hand\n"
                                 "[Settings]\n"
                                 "Window=@Rect(10 20 300 400)\n"
                                 "Size=@Size(300 400)\n"
                                 "Place=@Point(10 20)\n"
                                 "Nothing=@Invalid()\n"
                                 "Language=Nor\n"
                                 "Font=@Variant(\\0\\0\\0@\\0\\0\\0\\x16\\0\\x44\\0\\x65\\0j\\0\\x61\\0V\\0u\\0 \\0S\\0\\x61\\0n\\0s@("
                                 "\\0\\0\\0\\0\\0\\0\\xff\\xff\\xff\\xff\\x5\\x1\\0\\x32\\x10)\n"
                                 "Colour=@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\xff\\xff\\x80\\x80\\0\\0\\0\\0)\n"
                                 "When=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x8e\\xd0\\x2\\t\\xd9\\xc0\\x1)\n"
                                 "Bytes=@ByteArray(\\xff\\xfe\\x80)\n"
                                 "List=a.oqt, b.oqt\n"
                                 "Name=Smith, John ; by hand\n";
        QTest::addRow("typed values around the changed key")
            << typed << "Settings" << "Language" << "Deu" << QByteArray(typed).replace("Language=Nor", "Language=Deu");
        QTest::addRow("a new key after the section's last, before its comment")
            << QByteArray("[Settings]\nLanguage=Nor\n; the end\n\n[PrintSet]\nchkT0=1\n") << "Settings" << "Splash"
            << "False" << QByteArray("[Settings]\nLanguage=Nor\nSplash=False\n; the end\n\n[PrintSet]\nchkT0=1\n");
        QTest::addRow("CR LF, no line end at the end")
            << QByteArray("[Settings]\r\nLanguage=Nor") << "Settings" << "Splash" << "False"
            << QByteArray("[Settings]\r\nLanguage=Nor\r\nSplash=False\r\n");
        QTest::addRow("a key written twice: the last, which Qt reads")
            << QByteArray("[Settings]\nLanguage=Deu\n[Settings]\n  Language = Esp\n") << "Settings" << "Language"
            << "Nor" << QByteArray("[Settings]\nLanguage=Deu\n[Settings]\nLanguage=Nor\n");
        QTest::addRow("a text with a comma, quotes and a backslash")
            << QByteArray("[PrintSet]\nchkT0=1\n") << "PrintSet" << "txtH1" << "Smith, \"J\" \\ 1"
            << QByteArray("[PrintSet]\nchkT0=1\ntxtH1=\"Smith, \\\"J\\\" \\\\ 1\"\n");
        QTest::addRow("a text beginning with @") << QByteArray("[Settings]\nLanguage=Nor\n") << "Settings" << "Skin"
                                                 << "@Invalid()" << QByteArray("[Settings]\nLanguage=Nor\nSkin=@@Invalid()\n");
        QTest::addRow("a text with a tab: written by Qt")
            << QByteArray("; gone\n[Settings]\nSkin=x\nLanguage=Nor\n") << "Settings" << "Skin" << "a\tb"
            << QByteArray("[Settings]\nLanguage=Nor\nSkin=a\\tb\n");
        QTest::addRow("a value going on over a line end") << QByteArray("[Settings]\nSkin=\"a\nLanguage=b\"\nLanguage=Nor\n")
                                                          << "Settings" << "Language" << "Deu"
                                                          << QByteArray("[Settings]\nSkin=\"a\nLanguage=b\"\nLanguage=Deu\n");
        QTest::addRow("the key's last line inside such a value: written by Qt")
            << QByteArray("[Settings]\nLanguage=Nor\nSkin=\"a\nLanguage=b\"\n") << "Settings" << "Language" << "Deu"
            << QByteArray("[Settings]\nLanguage=Deu\nSkin=\"a\\nLanguage=b\"\n");
    }

    void keysASaveDoesNotChangeStayAsTheyWere()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QByteArray, after);
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, before));
        IniSettingsStore store(folder.path());
        store.setValue("ORVA", section, key, text);
        QVERIFY(!store.hasUnsavedChanges());
        QCOMPARE(read(path), after);
        QCOMPARE(qtValue(after, section + "/" + key), text);
    }

    // A save puts only this run's unsaved changes into the file: once saved, a change is not
    // saved again over what another ORVA saved since.
    void aSavedChangeIsNotSavedAgain()
    {
        QTemporaryDir folder;
        IniSettingsStore first(folder.path());
        IniSettingsStore second(folder.path());
        first.setValue("ORVA", "Settings", "Language", "Deu");
        second.setValue("ORVA", "Settings", "Language", "Esp");
        first.setValue("ORVA", "Settings", "Splash", "False");
        QCOMPARE(read(first.filePath("ORVA")), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\n"));
    }

    // The new file takes the old one's permissions: settings the user keeps private stay so.
    void theFilesModeIsKept_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addRow("0600") << 0600;
        QTest::addRow("0640") << 0640;
    }

    void theFilesModeIsKept()
    {
        QFETCH(int, mode);
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, "[Settings]\nLanguage=Nor\n"));
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(mode)), 0);
        IniSettingsStore store(folder.path());
        store.setValue("ORVA", "Settings", "Language", "Deu");
        QCOMPARE(read(path), QByteArray("[Settings]\nLanguage=Deu\n"));
        struct stat status = {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
        QCOMPARE(int(status.st_mode & 07777), mode);
    }

    // Two ORVAs, each reading the recent files as it starts and opening a quiz later: the list
    // in the file holds both, newest first, each once, four at most.
    void recentFilesOfTwoOrvas_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("firstQuiz");
        QTest::addColumn<QString>("secondQuiz");
        QTest::addColumn<QStringList>("after");
        QTest::addRow("an empty list") << QByteArray() << "/q/X.oqt" << "/q/Y.oqt" << QStringList{"/q/Y.oqt", "/q/X.oqt", "", ""};
        QTest::addRow("a full list")
            << QByteArray("[PreviousFiles]\n1=/q/A.oqt\n2=/q/B.oqt\n3=/q/C.oqt\n4=/q/D.oqt\n") << "/q/X.oqt" << "/q/Y.oqt"
            << QStringList{"/q/Y.oqt", "/q/X.oqt", "/q/A.oqt", "/q/B.oqt"};
        QTest::addRow("both open one quiz of the list")
            << QByteArray("[PreviousFiles]\n1=/q/A.oqt\n2=/q/B.oqt\n3=/q/C.oqt\n") << "/q/C.oqt" << "/q/C.oqt"
            << QStringList{"/q/C.oqt", "/q/A.oqt", "/q/B.oqt", ""};
        QTest::addRow("another spelling is another entry")
            << QByteArray("[PreviousFiles]\n1=/q/A.oqt\n") << "/q/a.oqt" << "/q/A.oqt"
            << QStringList{"/q/A.oqt", "/q/a.oqt", "", ""};
    }

    void recentFilesOfTwoOrvas()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, firstQuiz);
        QFETCH(QString, secondQuiz);
        QFETCH(QStringList, after);
        QTemporaryDir folder;
        QVERIFY(write(folder.filePath("ORVA.ini"), before));
        IniSettingsStore first(folder.path());
        IniSettingsStore second(folder.path());
        QVERIFY(!first.contains("ORVA", "PreviousFiles", "5"));   // both have read the file
        QVERIFY(!second.contains("ORVA", "PreviousFiles", "5"));
        first.putAtListHead("ORVA", "PreviousFiles", firstQuiz, 4);
        second.putAtListHead("ORVA", "PreviousFiles", secondQuiz, 4);
        const IniSettingsStore next(folder.path());
        QStringList list;
        for (const QString key : {"1", "2", "3", "4"})
            list << next.value("ORVA", "PreviousFiles", key);
        QCOMPARE(list, after);
        QVERIFY(!next.contains("ORVA", "PreviousFiles", "5"));
    }

    // Before a window shows settings to change, the store takes in what other ORVAs saved; what
    // this one has not saved yet still holds.
    void reloadTakesInOtherOrvasSaves()
    {
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, "[FontSet]\nQuestionFontName=Tahoma\n"));
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "FontSet", "QuestionFontName"), QString("Tahoma"));
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));   // this store's saves fail
        store.setValue("ORVA", "FontSet", "EssayFontName", "Arial");
        QVERIFY(store.hasUnsavedChanges());
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        IniSettingsStore(folder.path()).setValue("ORVA", "FontSet", "QuestionFontName", "Verdana");

        QCOMPARE(store.value("ORVA", "FontSet", "QuestionFontName"), QString("Tahoma"));
        store.reload("ORVA");
        QCOMPARE(store.value("ORVA", "FontSet", "QuestionFontName"), QString("Verdana"));
        QCOMPARE(store.value("ORVA", "FontSet", "EssayFontName"), QString("Arial"));
        QCOMPARE(store.finish(), QString());
        QCOMPARE(read(path), QByteArray("[FontSet]\nQuestionFontName=Verdana\nEssayFontName=Arial\n"));
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(path, "it is read-only")});
    }

    // A sync, a close or a rename that fails (a disk failing, a network file system that lost
    // its server): the file stays as it was, no new file is left, and the change is not taken
    // for saved: the user is told, naming the file and the reason.
    void failingSystemCallsLeaveTheFileAsItWas_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addRow("fsync") << "fsync";
        QTest::addRow("close") << "close";
        QTest::addRow("rename") << "rename";
        QTest::addRow("write") << "write";
    }

    void failingSystemCallsLeaveTheFileAsItWas()
    {
        QFETCH(QString, call);
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, "[Settings]\nLanguage=Nor\n"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", ORVA_FAILING_CALLS);
        environment.insert("ORVA_FAILING_CALL", call);
        environment.insert("ORVA_FAILING_FOLDER", folder.path());
        // A sanitized saver has the sanitizer's runtime in itself, before any preloaded library.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        QProcess saver;
        saver.setProcessEnvironment(environment);
        saver.start(ORVA_SETTINGS_SAVER, {folder.path(), "save", "Language", "2"});
        QVERIFY(saver.waitForFinished(60000));
        QCOMPARE(saver.exitStatus(), QProcess::NormalExit);
        const QString reason = call == "write" ? "the disk is full" : "input/output error";
        QCOMPARE(QString::fromLocal8Bit(saver.readAllStandardError()), SettingsLostMessage(path, reason));
        QCOMPARE(saver.exitCode(), 1);
        QCOMPARE(read(path), QByteArray("[Settings]\nLanguage=Nor\n"));
        QStringList entries = entriesOf(folder.path());
        entries.removeOne("ORVA.ini.lock");
        QCOMPARE(entries, QStringList{"ORVA.ini"});
    }

    // A value is read from the file as it was at the first read: no file is read per value.
    // What another program saves meanwhile is seen by the next start.
    void theFileIsReadOnce()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QVERIFY(write(path, "[Settings]\nLanguage=Nor\n"));
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Nor"));

        QVERIFY(write(path, "[Settings]\nLanguage=Esp\nSplash=False\n"));
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Nor"));
        QVERIFY(!store.contains("ORVA", "Settings", "Splash"));
        QCOMPARE(IniSettingsStore(folder.path()).value("ORVA", "Settings", "Splash"), QString("False"));
    }

    // A settings file that is a link to a file kept elsewhere stays a link; the file it leads to
    // takes the new settings. New files are made beside that file, and a save killed there leaves
    // its new file there, where the next run removes it.
    void aSettingsFileThatIsALinkStaysOne()
    {
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("kept"));
        const QString kept = folder.filePath("kept/ORVA.ini");
        QVERIFY(write(kept, "[Settings]\nLanguage=Nor\n"));
        QVERIFY(write(folder.filePath("kept/ORVA.ini.new-k1lled"), "[Settings]\nLanguage=E"));
        QVERIFY(QFile::link("kept/ORVA.ini", folder.filePath("ORVA.ini")));
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Nor"));
        store.setValue("ORVA", "Settings", "Splash", "False");
        QVERIFY(QFileInfo(folder.filePath("ORVA.ini")).isSymLink());
        QCOMPARE(read(kept), QByteArray("[Settings]\nLanguage=Nor\nSplash=False\n"));
        QCOMPARE(entriesOf(folder.filePath("kept")), QStringList{"ORVA.ini"});
    }

    // A write cut short (here by the limit on a file's size, as a full disk cuts it) leaves the
    // file as it was, and the user is told; the change lives on in memory and is saved by the
    // next change once there is room.
    void aSaveCutShortLeavesTheFileAsItWas()
    {
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        const QByteArray before = OrvaLikeSettingsFile();
        QVERIFY(before.size() > 4096);
        QVERIFY(write(path, before));
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "FontSet", "Row1Name"), QString("Times New Roman"));

        rlimit limit = {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlimit old = limit;
        limit.rlim_cur = 4096;
        const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
        store.setValue("ORVA", "Settings", "Language", "Deu");
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldSignal);

        QVERIFY(store.hasUnsavedChanges());
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Deu"));
        QCOMPARE(read(path), before);
        QCOMPARE(entriesOf(folder.path()), QStringList{"ORVA.ini"});
        // The limit stops the private copy Qt's settings read before the new file.
        const QString reason = "no private copy of it can be made in " + QDir::tempPath() + ": file too large";
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(path, reason)});

        store.setValue("ORVA", "Settings", "Splash", "False");
        QVERIFY(!store.hasUnsavedChanges());
        QCOMPARE(read(path), before + "Language=Deu\nSplash=False\n");
        QCOMPARE(store.finish(), QString());
        QCOMPARE(prompts->told.size(), 1);
    }

    // Two programs saving into one folder at once: each save puts its own change into what the
    // other saved, and none waits long.
    void twoProgramsSavingAtOnceLoseNothing()
    {
        QTemporaryDir folder;
        const int saves = 500;
        QProcess first;
        QProcess second;
        first.start(ORVA_SETTINGS_SAVER, {folder.path(), "save", "First", QString::number(saves)});
        second.start(ORVA_SETTINGS_SAVER, {folder.path(), "save", "Second", QString::number(saves)});
        for (QProcess *saver : {&first, &second}) {
            QVERIFY(saver->waitForFinished(120000));
            QCOMPARE(saver->exitStatus(), QProcess::NormalExit);
            QCOMPARE(saver->exitCode(), 0);   // neither gave up saving
            const int longest = saver->readAllStandardOutput().trimmed().toInt();
            QVERIFY2(longest < 2000, qPrintable(QString::number(longest) + " ms"));
        }
        IniSettingsStore store(folder.path());
        QCOMPARE(store.value("ORVA", "Settings", "First"), QString::number(saves));
        QCOMPARE(store.value("ORVA", "Settings", "Second"), QString::number(saves));
        QCOMPARE(entriesOf(folder.path()), QStringList{"ORVA.ini"});
    }

    // A program stopped (as under a debugger) while it holds the lock: a save waits 0.2 s at
    // most, the next ones not at all, and their changes are saved once the lock is free: at the
    // next save, or as ORVA ends. A lock still held then is told, naming the file.
    void lockHeldByAStoppedProgram_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addRow("saved by the next save") << "next save";
        QTest::addRow("saved as ORVA ends") << "finish";
        QTest::addRow("saved as the store goes") << "store goes";
        QTest::addRow("still held as ORVA ends") << "held";
    }

    void lockHeldByAStoppedProgram()
    {
        QFETCH(QString, end);
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        QProcess holder;
        holder.start(ORVA_SETTINGS_SAVER, {folder.path(), "hold"});
        QVERIFY(holder.waitForStarted());
        const struct Ending
        {
            QProcess &process;
            ~Ending()
            {
                if (process.state() != QProcess::NotRunning) {   // a stopped program ends only by SIGKILL
                    ::kill(pid_t(process.processId()), SIGKILL);
                    process.waitForFinished();
                }
            }
        } ending{holder};
        QTRY_VERIFY(holder.canReadLine() || holder.waitForReadyRead(100));
        QCOMPARE(holder.readLine(), QByteArray("held\n"));
        QCOMPARE(::kill(pid_t(holder.processId()), SIGSTOP), 0);

        auto store = std::make_unique<IniSettingsStore>(folder.path());
        QElapsedTimer clock;
        clock.start();
        store->setValue("ORVA", "Settings", "Language", "Esp");
        // The windows answer within half a second on a busy machine.
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed()) + " ms"));
        clock.restart();
        store->setValue("ORVA", "Settings", "Splash", "False");
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed()) + " ms"));
        const QString path = store->filePath("ORVA");
        QVERIFY(!QFile::exists(path));
        QVERIFY(store->hasUnsavedChanges());
        QCOMPARE(store->value("ORVA", "Settings", "Splash"), QString("False"));

        if (end == "held") {
            clock.restart();
            QCOMPARE(store->finish(), SettingsLostMessage(path, "another program holds it"));
            QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed()) + " ms"));
            QVERIFY(!QFile::exists(path));
            QCoreApplication::processEvents();
            QCOMPARE(prompts->told, QStringList());
            return;
        }
        QCOMPARE(::kill(pid_t(holder.processId()), SIGCONT), 0);
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
        if (end == "finish") {
            QCOMPARE(store->finish(), QString());
            QCOMPARE(read(path), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\n"));
        } else if (end == "store goes") {
            store.reset();
            QCOMPARE(read(path), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\n"));
        } else {
            store->setValue("ORVA", "Settings", "Music", "True");
            QCOMPARE(read(path), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\nMusic=True\n"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(prompts->told, QStringList());
    }

    // A settings file over the bound is no settings file ORVA wrote: it is not read (the
    // defaults hold), never written, and the user is told once. No save makes a file past the
    // bound: the change is told and the file stays as it was.
    void largeSettingsFile_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("read");
        QTest::addColumn<bool>("saved");
        const qint64 change = sizeof "Splash=False\n" - 1;
        QTest::addRow("room for the change") << IniSettingsStore::MaxFileBytes - change << true << true;
        QTest::addRow("a byte short of room") << IniSettingsStore::MaxFileBytes - change + 1 << true << false;
        QTest::addRow("the largest read") << IniSettingsStore::MaxFileBytes << true << false;
        QTest::addRow("a byte more") << IniSettingsStore::MaxFileBytes + 1 << false << false;
    }

    void largeSettingsFile()
    {
        QFETCH(qint64, size);
        QFETCH(bool, read);
        QFETCH(bool, saved);
        ScriptedPrompts *prompts = InstallScriptedPrompts();
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        QByteArray file = "[Settings]\nLanguage=Deu\nFiller=";
        file += QByteArray(size - file.size() - 1, 'x') + '\n';
        QVERIFY(write(path, file));

        IniSettingsStore store(folder.path());
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(store.value("ORVA", "Settings", "Language"), read ? QString("Deu") : QString());
        store.setValue("ORVA", "Settings", "Splash", "False");
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed()) + " ms"));
        QCOMPARE(store.value("ORVA", "Settings", "Splash"), QString("False"));
        QCOMPARE(store.hasUnsavedChanges(), !saved);
        if (saved) {
            QCOMPARE(QFileInfo(path).size(), IniSettingsStore::MaxFileBytes);
            QCOMPARE(this->read(path), file + "Splash=False\n");
        } else if (read) {
            QCOMPARE(this->read(path), file);
            QTRY_COMPARE(prompts->told,
                         QStringList{SettingsNotSavedMessage(path, "it would be larger than 1,048,576 bytes")});
        } else {
            QCOMPARE(this->read(path), file);
            QTRY_COMPARE(prompts->told, QStringList{SettingsTooLargeMessage(path, size)});
            QVERIFY(prompts->told.first().contains("1,048,577 bytes"));
            QCOMPARE(store.finish(), SettingsLostMessage(path, "it is larger than 1,048,576 bytes"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(prompts->told.size(), saved ? 0 : 1);
    }

    // A save killed at any moment leaves the old file or the new one, whole, and no other file
    // (but the lock, which the next save takes over). A new file left by a save killed as it
    // was being put in place goes at the next save; nothing else does.
    void killedSavesLeaveNothingBehind()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("ORVA.ini");
        const QStringList lockFiles = {"ORVA.ini.lock", "ORVA.ini.lock.rmlock"};
        for (int kill = 0; kill < 5; ++kill) {
            QProcess saver;
            saver.start(ORVA_SETTINGS_SAVER, {folder.path(), "churn"});
            QVERIFY(saver.waitForStarted());
            QTRY_VERIFY(saver.canReadLine() || saver.waitForReadyRead(100));
            saver.kill();
            QVERIFY(saver.waitForFinished());
            QStringList entries = entriesOf(folder.path());
            for (const QString &lock : lockFiles)
                entries.removeOne(lock);
            QCOMPARE(entries, QStringList{"ORVA.ini"});
            QVERIFY(qtValue(read(path), "Settings/Key0").startsWith(QString(200, u'x')));
        }

        QVERIFY(write(folder.filePath("ORVA.ini.new-k1lled"), "[Settings]\nLanguage=E"));
        const QStringList others = {"ORVA.ini.backup", "ORVA.ini.new-kept", "ORVA.ini.new-notours"};
        for (const QString &other : others)
            QVERIFY(write(folder.filePath(other), "[Settings]\n"));
        IniSettingsStore store(folder.path());
        store.setValue("ORVA", "Settings", "Language", "Esp");
        QStringList entries = entriesOf(folder.path());
        for (const QString &lock : lockFiles)
            entries.removeOne(lock);
        QCOMPARE(entries, QStringList({"ORVA.ini", "ORVA.ini.backup", "ORVA.ini.new-kept", "ORVA.ini.new-notours"}));
    }

    void truthValues_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::addRow("True") << "True" << true;
        QTest::addRow("-1") << "-1" << true;
        QTest::addRow("other non-zero number") << "2" << true;
        QTest::addRow("False") << "False" << false;
        QTest::addRow("0") << "0" << false;
        QTest::addRow("hand-edited word") << "yes please" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("not a number") << "nan" << false;
        QTest::addRow("infinite") << "inf" << true;
    }

    void truthValues()
    {
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        SaveOrvaSetting("Settings", "Splash", stored);
        QCOMPARE(GetOrvaFlag("Settings", "Splash", !expected), expected);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("expected");
        QTest::addRow("whole") << "1440" << 1440.0;
        QTest::addRow("negative") << "-1" << -1.0;
        QTest::addRow("single precision text") << "2535.5" << 2535.5;
        QTest::addRow("hand-edited word") << "left" << 0.0;
        QTest::addRow("number then word") << "12px" << 0.0;
        QTest::addRow("not a number") << "NaN" << 0.0;
        QTest::addRow("infinite") << "-inf" << 0.0;
    }

    void numbers()
    {
        QFETCH(QString, stored);
        QFETCH(double, expected);
        SaveOrvaSetting("Settings", "OposL", stored);
        QCOMPARE(GetOrvaNumber("Settings", "OposL", 99), expected);
    }

    void flagsAreWrittenAsTrueAndFalse()
    {
        SaveOrvaFlag("Settings", "Music", false);
        QCOMPARE(GetOrvaSetting("Settings", "Music"), QString("False"));
        SaveOrvaFlag("Settings", "Music", true);
        QCOMPARE(GetOrvaSetting("Settings", "Music"), QString("True"));
    }

    void defaultStoreLivesInTheUsersConfigurationFolder()
    {
        IniSettingsStore user;
        const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
        QVERIFY(user.filePath("ORVA").startsWith(config));
        QVERIFY(user.filePath("ORVA").endsWith("/ORVA/ORVA.ini"));
    }

private:
    static bool write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // What Qt's settings read from a file of these bytes. Each time a new file: Qt keeps what it
    // read of a file, and takes it again while the file's size and time look the same.
    static QString qtValue(const QByteArray &bytes, const QString &key)
    {
        QTemporaryDir folder;
        const QString path = folder.filePath("qt.ini");
        return write(path, bytes) ? QSettings(path, QSettings::IniFormat).value(key).toString() : QString("not written");
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static QByteArray pidMax()
    {
        QFile limit("/proc/sys/kernel/pid_max");
        const QByteArray text = limit.open(QIODevice::ReadOnly) ? limit.readAll().trimmed() : QByteArray();
        return text.isEmpty() ? QByteArray("4194304") : text;
    }

    // Everything a folder holds, lock and temporary files included.
    static QStringList entriesOf(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
