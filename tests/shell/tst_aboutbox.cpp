#include "app/formstyle.h"
#include "app/lifetime.h"
#include "app/programfolder.h"
#include "app/twips.h"
#include "platform/settingsstore.h"
#include "scriptedprompts.h"
#include "shelldoubles.h"
#include "shell/frmabout.h"
#include "shell/sysinfo.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString toolKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
const QString folderKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");

QByteArray number(quint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((value >> (8 * i)) & 0xFF);
    return bytes;
}

frmAbout *openAboutBox()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == "frmAbout" && w->isVisible())
            return static_cast<frmAbout *>(w);
    }
    return nullptr;
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    ScriptedPrompts *m_prompts = nullptr;
    FakeRegistry *m_registry = nullptr;
    RecordingDesktopShell *m_shell = nullptr;
    int m_exits = 0;
    QPointer<QWidget> m_owner;

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        RegisterBundledFonts();   // the fonts the program's windows are designed with
    }

    void init()
    {
        InstallSettingsStore(std::make_unique<MemorySettingsStore>());
        Lifetime::Reset();
        m_exits = 0;
        Lifetime::SetExitHandler([this] { ++m_exits; });
        m_prompts = InstallScriptedPrompts();
        auto registry = std::make_unique<FakeRegistry>();
        m_registry = registry.get();
        InstallService<RegistryService>(std::move(registry));
        auto shell = std::make_unique<RecordingDesktopShell>();
        m_shell = shell.get();
        InstallService<DesktopShell>(std::move(shell));
        m_owner = new QWidget;   // the main window, one of the program's loaded windows
        Lifetime::RegisterWindow(m_owner);
        m_owner->setGeometry(100, 100, 900, 700);
        m_owner->show();
        m_owner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_owner));
    }

    void cleanup()
    {
        delete openAboutBox();
        delete m_owner;
        Lifetime::Reset();
        InstallService<RegistryService>(nullptr);
        InstallService<DesktopShell>(nullptr);
    }

    void texts_data()
    {
        QTest::addColumn<bool>("skinned");
        QTest::addRow("plain main window") << false;
        // A skin is a style sheet on the main window; it reaches the windows the main window owns.
        QTest::addRow("skinned main window") << true;
    }

    void texts()
    {
        QFETCH(bool, skinned);
        if (skinned)
            m_owner->setStyleSheet("QMenuBar { background: #2e7d32; }");
        LoadAbout(m_owner);
        frmAbout *about = openAboutBox();
        QVERIFY(about);
        QCOMPARE(about->windowTitle(), QString(" About ORVA . . ."));
        // Name and version run together, no blank between "v" and "3.00".
        QCOMPARE(about->lblTitle->text(), QString("ORVA - Quillendar v3.00"));
        QCOMPARE(about->cmdSysInfo->text(), QString("&System Info..."));
        QCOMPARE(about->cmdOK->text(), QString("okay! "));
        QVERIFY(about->cmdOK->isDefault());
        QCOMPARE(about->size(), QSize(TwipsToPixelsX(8910), TwipsToPixelsY(5925)));
        QCOMPARE(about->cmdOK->geometry(), TwipsRect(7305, 5280, 1215, 465));
        QCOMPARE(about->lblTitle->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        QCOMPARE(about->palette().color(QPalette::Window), QColor(Qt::black));
        // Nothing is cut off: the title fits its label, each caption its button, in dark on light.
        QVERIFY(about->lblTitle->fontMetrics().horizontalAdvance(about->lblTitle->text()) <= about->lblTitle->width());
        for (QPushButton *button : {about->cmdSysInfo, about->cmdOK}) {
            const QString caption = button->text().remove('&');
            QVERIFY2(button->fontMetrics().horizontalAdvance(caption) + 8 <= button->width(), qPrintable(caption));
            QVERIFY(button->palette().color(QPalette::ButtonText).lightness() < 100);
        }
        // The texts keep the window's design font.
        const QFont design = DesignFont("MS Sans Serif", 8.25);
        QCOMPARE(about->cmdSysInfo->font().family(), design.family());
        for (const QLabel *text : about->findChildren<QLabel *>()) {
            if (text != about->lblTitle && !text->text().isEmpty())
                QCOMPARE(text->font().pointSizeF(), design.pointSizeF());
        }
        // Owned by the window it opened over, centred on it; no task-bar entry of its own.
        QCOMPARE(about->parentWidget(), m_owner.data());
        QVERIFY(qAbs(about->frameGeometry().center().x() - m_owner->frameGeometry().center().x()) <= 2);
        QVERIFY(about->UnloadTimer->isActive());
        QCOMPARE(about->UnloadTimer->interval(), 100);
    }

    void closing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addRow("OK") << "OK";
        QTest::addRow("Enter") << "Enter";
        QTest::addRow("Esc") << "Esc";
        QTest::addRow("close box") << "close box";
    }

    void closing()
    {
        QFETCH(QString, how);
        LoadAbout(m_owner);
        QPointer<frmAbout> about = openAboutBox();
        QVERIFY(about);
        if (how == "OK")
            QTest::mouseClick(about->cmdOK, Qt::LeftButton);
        else if (how == "Enter")
            QTest::keyClick(about, Qt::Key_Return);
        else if (how == "Esc")
            QTest::keyClick(about, Qt::Key_Escape);
        else
            about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
        QCOMPARE(m_exits, 0);
        QVERIFY(m_owner);
        // Closed from the keyboard or by OK, the keyboard goes back to the window below: there may
        // be no window manager to hand it back.
        if (how != "close box")
            QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), m_owner.data(), 1000);
        // The next Help > About starts afresh.
        LoadAbout(m_owner);
        QVERIFY(openAboutBox());
    }

    void aSecondAboutWhileOpenShowsTheSameWindow()
    {
        LoadAbout(m_owner);
        frmAbout *first = openAboutBox();
        LoadAbout(m_owner);
        QCOMPARE(openAboutBox(), first);
    }

    void closesWhenAnotherWindowBecomesActive()
    {
        LoadAbout(m_owner);
        QPointer<frmAbout> about = openAboutBox();
        QVERIFY(QTest::qWaitForWindowActive(about));
        // Its own message box keeps it open.
        auto *message = new QMessageBox(QMessageBox::NoIcon, QString(), "Message", QMessageBox::Ok, about);
        message->show();
        message->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(message));
        QSignalSpy ticks(about->UnloadTimer, &QTimer::timeout);
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 10000);
        QVERIFY(about);
        delete message;

        m_owner->activateWindow();   // a click on the main window
        QTRY_VERIFY_WITH_TIMEOUT(about.isNull(), 10000);
        QCOMPARE(m_exits, 0);
    }

    // A window manager may make the box active only a while after it shows, and meanwhile hand
    // the keys to another window of the program (the one below a picture that closed): that
    // must not close the box. Once it has been active, another window's activation does.
    void aLateActivationNeverClosesIt()
    {
        auto *other = new QWidget;   // say, a picture window that has the keys
        Lifetime::RegisterWindow(other);
        other->show();
        QApplication::setActiveWindow(other);
        LoadAbout(m_owner);
        QPointer<frmAbout> about = openAboutBox();
        QVERIFY(about);
        QApplication::setActiveWindow(m_owner);   // the box's own activation is still on its way
        about->UnloadTimer_Timer();
        QVERIFY(about);

        QTRY_VERIFY_WITH_TIMEOUT(about && QApplication::activeWindow() == about, 10000);
        m_owner->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(about.isNull(), 10000);
        delete other;
    }

    // Once System Info's message closes, a window manager may make the main window active before
    // the box gets the keys back (xfwm4 does): that keeps it open too, until it has been active
    // again.
    void aWindowActivatedAfterItsMessageNeverClosesIt()
    {
        LoadAbout(m_owner);
        QPointer<frmAbout> about = openAboutBox();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == about, 10000);
        about->UnloadTimer_Timer();
        QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
        QCOMPARE(m_prompts->told, QStringList{"System Information Is Unavailable At This Time"});
        QApplication::setActiveWindow(m_owner);   // the window manager's pick, before the box's
        about->UnloadTimer_Timer();
        QVERIFY(about && about->isVisible());

        m_owner->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == m_owner, 10000);
        QVERIFY(about && about->isVisible());
        about->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(about && QApplication::activeWindow() == about, 10000);
        m_owner->activateWindow();
        QTRY_VERIFY_WITH_TIMEOUT(about.isNull(), 10000);
    }

    void keyValue_data()
    {
        QTest::addColumn<quint32>("type");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("value");
        QTest::addRow("text with its closing NUL") << quint32(1) << QByteArray("C:\\Tools\\msinfo32.exe", 22)
                                                   << "C:\\Tools\\msinfo32.exe";
        QTest::addRow("text without it") << quint32(1) << QByteArray("C:\\Tools\\msinfo32.exe")
                                         << "C:\\Tools\\msinfo32.exe";
        QTest::addRow("empty text") << quint32(1) << QByteArray(1, '\0') << "";
        QTest::addRow("number") << quint32(4) << number(0x12345678) << "&h12345678";
        QTest::addRow("number with small bytes") << quint32(4) << number(0x01020A05) << "&h01020A05";
        QTest::addRow("number with a zero top byte") << quint32(4) << number(0x1005) << "&h001005";
        QTest::addRow("other type leaves the text") << quint32(3) << QByteArray("\x01\x02", 2) << "as passed";
    }

    void keyValue()
    {
        QFETCH(quint32, type);
        QFETCH(QByteArray, stored);
        m_registry->set(RegistryLocalMachine, toolKey, "PATH", type, stored);
        QString value = "as passed";
        QVERIFY(GetKeyValue(RegistryLocalMachine, toolKey, "PATH", value));
        QTEST(value, "value");
        QVERIFY(m_registry->openKeys.isEmpty());
    }

    void keyValueFailures()
    {
        m_registry->set(RegistryLocalMachine, toolKey, "PATH", 1, "x");
        QString value = "before";
        QVERIFY(!GetKeyValue(RegistryLocalMachine, folderKey, "MSINFO", value));   // no such key
        QCOMPARE(value, QString());
        value = "before";
        QVERIFY(!GetKeyValue(RegistryLocalMachine, toolKey, "Path2", value));   // no such value
        QCOMPARE(value, QString());
        QVERIFY(m_registry->openKeys.isEmpty());
    }

    void systemInformation_data()
    {
        QTest::addColumn<QString>("toolPath");      // first location; empty: none
        QTest::addColumn<bool>("folderGiven");      // second location, the test's folder
        QTest::addColumn<bool>("fileInFolder");
        QTest::addColumn<bool>("startSucceeds");
        QTest::addColumn<QString>("started");       // "<folder>" stands for the test's folder
        QTest::addRow("first location, started unchecked") << "/nowhere/msinfo32" << true << true << true
                                                            << "/nowhere/msinfo32";
        QTest::addRow("second location with the tool") << "" << true << true << true << "<folder>/MSINFO32.EXE";
        QTest::addRow("second location without it") << "" << true << false << true << "";
        QTest::addRow("no location") << "" << false << false << true << "";
        QTest::addRow("tool fails to start") << "/nowhere/msinfo32" << false << false << false << "/nowhere/msinfo32";
    }

    void systemInformation()
    {
        QFETCH(QString, toolPath);
        QFETCH(bool, folderGiven);
        QFETCH(bool, fileInFolder);
        QFETCH(bool, startSucceeds);
        QFETCH(QString, started);
        QTemporaryDir folder;
        if (fileInFolder) {
            QFile tool(folder.filePath("MSINFO32.EXE"));
            QVERIFY(tool.open(QIODevice::WriteOnly));
        }
        if (!toolPath.isEmpty())
            m_registry->set(RegistryLocalMachine, toolKey, "PATH", 1, toolPath.toLocal8Bit() + '\0');
        if (folderGiven)
            m_registry->set(RegistryLocalMachine, folderKey, "MSINFO", 1, folder.path().toLocal8Bit() + '\0');
        m_shell->startSucceeds = startSucceeds;

        LoadAbout(m_owner);
        QPointer<frmAbout> about = openAboutBox();
        QTest::mouseClick(about->cmdSysInfo, Qt::LeftButton);
        started.replace("<folder>", folder.path());
        QCOMPARE(m_shell->started, started.isEmpty() ? QStringList() : QStringList{started});
        const bool failed = started.isEmpty() || !startSucceeds;
        QCOMPARE(m_prompts->told,
                 failed ? QStringList{"System Information Is Unavailable At This Time"} : QStringList());
        QVERIFY(about);   // it stays open afterwards
    }

    void withoutARegistryTheToolIsUnavailable()
    {
        InstallService<RegistryService>(nullptr);   // the platform's own: none
        StartSysInfo(m_owner);
        QVERIFY(m_shell->started.isEmpty());
        QCOMPARE(m_prompts->told, QStringList{"System Information Is Unavailable At This Time"});
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
