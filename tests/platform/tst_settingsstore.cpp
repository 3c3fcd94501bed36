#include "platform/settingsstore.h"
#include "scriptedprompts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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
    // message waits for the event loop: a save happens in the middle of other steps.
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
        QVERIFY(store.keepsInMemory());
        QVERIFY(prompts->told.isEmpty());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(folder)});
        QVERIFY(prompts->told.first().contains(folder));
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Deu"));
        QVERIFY(store.contains("ORVA", "PreviousFiles", "1"));
        QVERIFY(!store.contains("ORVA", "Settings", "Splash"));
        QVERIFY(!QFile::exists(store.filePath("ORVA")));
        store.setValue("ORVA", "Settings", "Splash", "False");
        QCoreApplication::processEvents();
        QCOMPARE(prompts->told.size(), 1);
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
        QVERIFY(store.keepsInMemory());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(folder.path())});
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
        QVERIFY(store.keepsInMemory());
        QVERIFY(prompts->told.isEmpty());
        QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(folder.path())});
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Esp"));
        QCOMPARE(store.value("ORVA", "Settings", "Splash"), QString("False"));

        QCOMPARE(kindOf(native), before);
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        QCOMPARE(entriesOf(folder.path()), throughLink ? QStringList({"ORVA.ini", "elsewhere"}) : QStringList{"ORVA.ini"});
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
    // Everything a folder holds, lock and temporary files included.
    static QStringList entriesOf(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
