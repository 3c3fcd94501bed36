// Going to the first question with the settings on an almost full file system: the settings file
// stays whole, old or new, or ORVA says it cannot save; it never gets shorter in silence. Once
// there is room, the next change saves what could not be saved.

#include "realflow.h"
#include "settingsfile.h"

#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {

qint64 freeBytes(const QString &folder)
{
    struct statvfs status = {};
    return statvfs(QFile::encodeName(folder).constData(), &status) == 0 ? qint64(status.f_bavail) * qint64(status.f_bsize)
                                                                         : -1;
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// The keys of a settings file and their texts, as Qt's settings read them.
QHash<QString, QString> keysOf(const QByteArray &bytes)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("read.ini");
    QHash<QString, QString> keys;
    if (!write(path, bytes))
        return keys;
    const QSettings settings(path, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        keys.insert(key, settings.value(key).toString());
    return keys;
}

} // namespace

class TestFullSettingsDisk : public QObject
{
    Q_OBJECT

private:
    SetupTestBench m_bench;
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;

private Q_SLOTS:
    void initTestCase()
    {
        // 64 KB of memory as a file system; only the administrator may mount one.
        m_mounted = m_mountPoint.isValid()
                    && mount("tmpfs", QFile::encodeName(m_mountPoint.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                             "size=64k,mode=0700")
                           == 0;
    }

    void cleanupTestCase()
    {
        if (m_mounted)
            umount2(QFile::encodeName(m_mountPoint.path()).constData(), MNT_DETACH);
    }

    void goingToTheFirstQuestion_data()
    {
        QTest::addColumn<int>("freeKilobytes");
        QTest::addColumn<bool>("saved");
        // The lock takes a page; the new file two, while the old one still stands.
        QTest::addRow("no room") << 0 << false;
        QTest::addRow("4 KB free") << 4 << false;
        QTest::addRow("8 KB free") << 8 << false;
        QTest::addRow("12 KB free") << 12 << true;
    }

    void goingToTheFirstQuestion()
    {
        QFETCH(int, freeKilobytes);
        QFETCH(bool, saved);
        if (!m_mounted)
            QSKIP("a small file system could not be mounted: that needs the administrator");
        const QString folder = m_mountPoint.path();
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QVERIFY(QFile::remove(folder + "/" + name));
        const QString path = folder + "/ORVA.ini";
        const QByteArray before = OrvaLikeSettingsFile();
        QVERIFY(write(path, before));
        QVERIFY(write(folder + "/filler", QByteArray(freeBytes(folder) - freeKilobytes * 1024, 'f')));
        QCOMPARE(freeBytes(folder), freeKilobytes * 1024);

        m_bench.reset();
        InstallSettingsStore(std::make_unique<IniSettingsStore>(folder));
        const QString quiz = UseRealQuizWindows();

        LoadChapterDialog();
        QTRY_VERIFY(Shown<frmChapters>());
        QTest::mouseClick(Shown<frmChapters>()->findChild<QPushButton *>("cmdQuizMe"), Qt::LeftButton);
        QPointer<frmQuiz> main = Shown<frmQuiz>();
        QVERIFY(main);
        QCOMPARE(main->CurrentQuestion, 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray after = file.readAll();
        if (saved) {
            // Whole and new: every key is still there, and the quiz heads the recent files.
            const QHash<QString, QString> old = keysOf(before);
            const QHash<QString, QString> now = keysOf(after);
            for (auto key = old.cbegin(); key != old.cend(); ++key)
                QVERIFY2(now.contains(key.key()), qPrintable(key.key()));
            QCOMPARE(now.value("PreviousFiles/1"), quiz);
            QCoreApplication::processEvents();
            QCOMPARE(m_bench.prompts->told, QStringList());
        } else {
            QCOMPARE(after, before);
            const QString reason = freeKilobytes == 0 ? "its lock file " + path + ".lock cannot be made: the disk is full"
                                                      : QString("the disk is full");
            QTRY_COMPARE(m_bench.prompts->told, QStringList{SettingsNotSavedMessage(path, reason)});
        }
        QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        entries.removeOne("ORVA.ini.lock");
        QCOMPARE(entries, QStringList({"ORVA.ini", "filler"}));

        QVERIFY(QFile::remove(folder + "/filler"));
        SaveOrvaSetting("Settings", "Splash", "False");
        QFile now(path);
        QVERIFY(now.open(QIODevice::ReadOnly));
        const QHash<QString, QString> keys = keysOf(now.readAll());
        QCOMPARE(keys.value("PreviousFiles/1"), quiz);
        QCOMPARE(keys.value("Settings/Splash"), QString("False"));
        QCOMPARE(CurrentSettingsStore().finish(), QString());
        UnloadAll({main});
    }
};

QTEST_MAIN(TestFullSettingsDisk)
#include "tst_fullsettingsdisk.moc"
