#include "platform/settingsstore.h"
#include "scriptedprompts.h"
#include "watchdog.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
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

    // ORVA.ini.lock guards each save. One that never goes (no regular file, or one another
    // program keeps) makes the settings unsavable after a short wait at most; one no program
    // holds, whatever it says, is taken over at once. Qt's own wait is endless for the first
    // and 30 s for a lock left empty.
    void lockBesideTheSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saved");
        QTest::addRow("a folder") << "folder" << false;
        QTest::addRow("a FIFO") << "fifo" << false;
        QTest::addRow("a link to a folder") << "link to folder" << false;
        QTest::addRow("a link to a FIFO") << "link to fifo" << false;
        QTest::addRow("an empty lock with a FIFO as Qt's lock on it") << "fifo rmlock" << false;
        QTest::addRow("held by another program while it saves") << "held" << false;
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
        QLockFile holder(lock);
        if (kind == "folder")
            QVERIFY(QDir().mkdir(lock));
        else if (kind == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(lock).constData(), 0644), 0);
        else if (kind == "link to folder")
            QVERIFY(QDir().mkdir(elsewhere) && QFile::link(elsewhere, lock));
        else if (kind == "link to fifo")
            QVERIFY(mkfifo(QFile::encodeName(elsewhere).constData(), 0644) == 0 && QFile::link(elsewhere, lock));
        else if (kind == "fifo rmlock")
            QVERIFY(write(lock, "") && mkfifo(QFile::encodeName(lock + ".rmlock").constData(), 0644) == 0);
        else if (kind == "held")
            QVERIFY(holder.tryLock(0));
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
        QCOMPARE(store.keepsInMemory(), !saved);
        QCOMPARE(store.value("ORVA", "Settings", "Language"), QString("Esp"));
        if (saved) {
            QFile file(store.filePath("ORVA"));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("[Settings]\nLanguage=Esp\nSplash=False\n"));
            QCOMPARE(entriesOf(folder.path()), QStringList{"ORVA.ini"});
            QCoreApplication::processEvents();
            QCOMPARE(prompts->told, QStringList());
        } else {
            QTRY_COMPARE(prompts->told, QStringList{SettingsNotSavedMessage(folder.path())});
            QCOMPARE(entriesOf(folder.path()), before);
            QVERIFY(!before.contains("ORVA.ini"));
        }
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
