#include "scriptedprompts.h"

#include "lang/languagestrings.h"
#include "platform/settingsstore.h"
#include "platform/skinservice.h"
#include "shell/skins.h"

#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString redSkin = QStringLiteral("QMainWindow { background: red; }");
const QString blueSkin = QStringLiteral("QMainWindow { background: blue; }");

QString writeFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(text.toUtf8());
    return path;
}

QString storedSkin()
{
    return GetOrvaSetting(QStringLiteral("Settings"), QStringLiteral("Skin"), QStringLiteral("<missing>"));
}

} // namespace

class TestSkins : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    ScriptedPrompts *m_prompts = nullptr;

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        InstallService<SkinService>(nullptr);
        m_prompts = InstallScriptedPrompts();
        FillLanguageStrings(Language(), QStringLiteral("Eng"));
        QDir::setCurrent(m_dir.path());
    }

    void appliesTheStoredSkinAtLoad_data()
    {
        QTest::addColumn<QString>("stored");   // "<unset>": never written
        QTest::addColumn<bool>("skinned");
        QTest::addRow("first start") << "<unset>" << false;
        QTest::addRow("None") << "None" << false;
        QTest::addRow("empty") << "" << false;
        QTest::addRow("a skin file") << "red.skn" << true;
        QTest::addRow("a deleted file") << "gone.skn" << false;
        QTest::addRow("none in lower case is a file name") << "none" << true;
        QTest::addRow("a folder") << "." << false;
    }

    void appliesTheStoredSkinAtLoad()
    {
        QFETCH(QString, stored);
        QFETCH(bool, skinned);
        writeFile(m_dir.filePath("red.skn"), redSkin);
        writeFile(m_dir.filePath("none"), redSkin);   // looked up in the current folder
        if (stored != "<unset>")
            SaveOrvaSetting("Settings", "Skin", stored == "red.skn" ? m_dir.filePath(stored) : stored);
        QMainWindow window;
        ApplySavedSkin(&window);
        QCOMPARE(window.styleSheet(), skinned ? redSkin : QString());
    }

    void changeSkinStoresAndAppliesAChosenFile()
    {
        const QString path = writeFile(m_dir.filePath("blue.skn"), blueSkin);
        m_prompts->chosenFiles = {path};
        QMainWindow window;
        ChangeSkin(&window);
        QCOMPARE(storedSkin(), path);
        QCOMPARE(window.styleSheet(), blueSkin);

        // Cancelled, or a file that is not there: nothing changes.
        m_prompts->chosenFiles = {QString(), m_dir.filePath("gone.skn")};
        ChangeSkin(&window);
        ChangeSkin(&window);
        QCOMPARE(m_prompts->fileChoices, 3);
        QCOMPARE(storedSkin(), path);
        QCOMPARE(window.styleSheet(), blueSkin);
    }

    void turningSkinsOffKeepsTheStoredChoice()
    {
        const QString path = writeFile(m_dir.filePath("red.skn"), redSkin);
        m_prompts->chosenFiles = {path};
        QMainWindow window;
        ChangeSkin(&window);
        TurnSkinsOff();
        QCOMPARE(window.styleSheet(), QString());
        QCOMPARE(storedSkin(), path);

        // The next start puts it on again.
        QMainWindow next;
        ApplySavedSkin(&next);
        QCOMPARE(next.styleSheet(), redSkin);
    }

    void aSkinThatCannotBeReadChangesNothing()
    {
        StyleSheetSkins skins;
        QMainWindow window;
        skins.loadSkin(writeFile(m_dir.filePath("red.skn"), redSkin));
        skins.applySkin(&window);
        for (const QString &unreadable : {m_dir.filePath("gone.skn"), m_dir.path(), writeFile(m_dir.filePath("empty.skn"), "")}) {
            skins.loadSkin(unreadable);
            skins.applySkin(&window);
            QCOMPARE(window.styleSheet(), redSkin);
        }
    }

    // A skin file of binary bytes is no style sheet Qt can use; the window still shows and draws.
    void aSkinOfBinaryBytesLeavesTheWindowWorking()
    {
        QByteArray bytes(4096, Qt::Uninitialized);
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + 7) % 256);
        const QString path = m_dir.filePath("binary.skn");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        StyleSheetSkins skins;
        QMainWindow window;
        window.resize(200, 100);
        skins.loadSkin(path);
        skins.applySkin(&window);
        window.show();
        QVERIFY(!window.grab().isNull());
        skins.removeSkins();
        QVERIFY(window.styleSheet().isEmpty());
    }

    void dialogTextsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("filter");
        QTest::addRow("English") << "Eng" << "Open Skin" << "Skin Files (*.skn)";
        QTest::addRow("German") << "Deu" << "Öffnen Skin" << "Skin Datei (*.skn)";
    }

    void dialogTextsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, title);
        QFETCH(QString, filter);
        FillLanguageStrings(Language(), language);
        QCOMPARE(ChooseSkinFile(nullptr), QString());
        QCOMPARE(m_prompts->chooserTitle, title);
        QCOMPARE(m_prompts->chooserFilter, filter);
    }

    void dialogStartsInTheSkinFolderWhenItHoldsAFile()
    {
        const QString program = m_dir.filePath("program");
        QVERIFY(QDir().mkpath(program));
        QCOMPARE(SkinDialogFolder(program), QString());   // no folder
        QVERIFY(QDir(program).mkdir("~Skins"));
        QCOMPARE(SkinDialogFolder(program), QString());   // an empty one
        writeFile(program + "/~Skins/readme.txt", "any file will do");
        QCOMPARE(SkinDialogFolder(program), program + "/~Skins/");
    }
};

QTEST_MAIN(TestSkins)
#include "tst_skins.moc"
