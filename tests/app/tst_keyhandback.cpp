#include "app/lifetime.h"
#include "platform/fontchooser.h"
#include "platform/userprompts.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

class TestKeyHandBack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a window manager nobody hands the keyboard back when a message or chooser closes:
    // the window it was opened over must take it again, or Enter and Esc reach nothing.
    void theWindowBelowTakesTheKeyboardBack_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addRow("message") << 0;
        QTest::addRow("question") << 1;
        QTest::addRow("file chooser") << 2;
        QTest::addRow("font chooser") << 3;
    }

    void theWindowBelowTakesTheKeyboardBack()
    {
        QFETCH(int, kind);
        Lifetime::Reset();
        Lifetime::SetExitHandler([] {});
        auto *window = new QDialog;   // one of the program's windows
        const auto dropWindow = qScopeGuard([window] { delete window; });
        Lifetime::RegisterWindow(window);
        window->setWindowTitle("below");
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window, 10000));

        bool closed = false;
        // Esc closes what opened over the window, once it has the keys, as a key can reach it only
        // then: a prompt closed before its own activation arrived would be made active after it
        // had gone. A prompt that never takes the keys, or ignores Esc, is closed outright after a
        // minute, failing the test instead of hanging it.
        QTimer closer;
        closer.setInterval(50);
        QElapsedTimer waiting;
        waiting.start();
        connect(&closer, &QTimer::timeout, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == window)
                return;
            if (waiting.elapsed() > 60000) {
                modal->close();
                return;
            }
            if (QApplication::activeWindow() != modal)
                return;
            QTest::keyClick(modal, Qt::Key_Escape);
            closed = true;
        });
        closer.start();
        const std::function<void()> prompts[] = {
            [&] { Prompter().tell(window, "Message"); },
            [&] { Prompter().confirm(window, "Question?"); },
            [&] { Prompter().chooseFile(window, "Open", QString(), "Files (*.txt)"); },
            [&] {
                FontChoice font;
                FontChooser().choose(window, font);
            },
        };
        prompts[kind]();
        closer.stop();
        QVERIFY(closed);
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, 10000);
    }
};

QTEST_MAIN(TestKeyHandBack)
#include "tst_keyhandback.moc"
