#include "platform/endsignals.h"

#include <QCoreApplication>
#include <QTest>

#include <csignal>
#include <unistd.h>

// The signals by which a session or a terminal ends the program reach it as a call from its event
// loop, once each, and the program lives on until that call ends it.
class TestEndSignals : public QObject
{
    Q_OBJECT

private:
    int m_ends = 0;

private Q_SLOTS:
    // A signal that comes while the program starts, before its event loop can take it, ends it
    // all the same once the loop runs.
    void initTestCase()
    {
        QVERIFY(CatchEndSignals());
        QCOMPARE(::kill(::getpid(), SIGTERM), 0);
        EndOnSignals(this, [this] { ++m_ends; });
        QTRY_COMPARE(m_ends, 1);
    }

    void endsThroughTheEventLoop_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM, a session's end") << SIGTERM;
        QTest::addRow("SIGINT, Ctrl+C") << SIGINT;
        QTest::addRow("SIGHUP, the terminal gone") << SIGHUP;
    }

    void endsThroughTheEventLoop()
    {
        QFETCH(int, signal);
        const int before = m_ends;
        QCOMPARE(::kill(::getpid(), signal), 0);
        // Not from the handler itself: only the event loop calls it.
        QCOMPARE(m_ends, before);
        QTRY_COMPARE(m_ends, before + 1);
    }
};

QTEST_GUILESS_MAIN(TestEndSignals)
#include "tst_endsignals.moc"
