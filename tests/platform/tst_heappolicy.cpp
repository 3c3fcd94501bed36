/*
 * Checks how the program sets glibc's mmap and trim thresholds. HeapThresholdsSetByUser reads a
 * QProcessEnvironment for a threshold set through GLIBC_TUNABLES or the older MALLOC_*_ variables,
 * and SetHeapPolicy leaves the heap alone when one is found. One test runs the program with a
 * preloaded mallopt trace and compares the requests it records. Another prints a document, then
 * checks that 1 MiB blocks still come from the heap.
 */
#include "platform/heappolicy.h"
#include "platform/printdevice.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer malloc is not glibc's, so the glibc-only tests below skip.
#define ORVA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORVA_OWN_ALLOCATOR 1
#endif
#endif

class tst_HeapPolicy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void userThresholds_data()
    {
        // Each entry is split at its first '=' into a name and a value, so a GLIBC_TUNABLES value
        // keeps its own '=' signs.
        QTest::addColumn<QStringList>("environment");   // NAME=value
        QTest::addColumn<bool>("setByUser");
        QTest::addRow("nothing set") << QStringList{} << false;
        QTest::addRow("other tunables") << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=1:glibc.malloc.top_pad=0"}
                                        << false;
        QTest::addRow("the mmap threshold as a tunable")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1048576"} << true;
        QTest::addRow("the trim threshold after another tunable")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.arena_max=2:glibc.malloc.trim_threshold=0"} << true;
        QTest::addRow("a tunable's name without a value")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.mmap_threshold"} << false;
        // The tunable's name must match exactly; a prefix match would wrongly count this row as
        // set.
        QTest::addRow("a longer name that begins the same")
            << QStringList{"GLIBC_TUNABLES=glibc.malloc.mmap_threshold_max=1"} << false;
        QTest::addRow("the older mmap variable") << QStringList{"MALLOC_MMAP_THRESHOLD_=65536"} << true;
        QTest::addRow("the older trim variable") << QStringList{"MALLOC_TRIM_THRESHOLD_=65536"} << true;
    }

    // A user's threshold is kept: the program sets neither.
    void userThresholds()
    {
        QFETCH(QStringList, environment);
        QFETCH(bool, setByUser);
        QProcessEnvironment variables;
        for (const QString &variable : std::as_const(environment))
            variables.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        QCOMPARE(HeapThresholdsSetByUser(variables), setByUser);
        // A false result means the program left the user's thresholds as they were.
        if (setByUser)
            QVERIFY(!SetHeapPolicy(variables));
    }

    // The program itself sets both thresholds as it starts, before Qt allocates anything.
    void programSetsItAtStart()
    {
#if !defined(__GLIBC__) || defined(ORVA_OWN_ALLOCATOR)
        QSKIP("glibc's allocator only");
#else
        QTemporaryDir dir;
        const QString trace = dir.filePath(QStringLiteral("mallopt.txt"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With any of these inherited, the program would keep the user's thresholds and write no
        // requests to the trace.
        for (const char *variable : {"GLIBC_TUNABLES", "MALLOC_MMAP_THRESHOLD_", "MALLOC_TRIM_THRESHOLD_"})
            environment.remove(QString::fromLatin1(variable));
        // The preloaded library writes each mallopt call, as "parameter value", to the file named
        // in ORVA_MALLOPT_TRACE.
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(ORVA_MALLOPT_TRACE));
        environment.insert(QStringLiteral("ORVA_MALLOPT_TRACE"), trace);
        // A fresh config folder and the offscreen platform let the program start without a display
        // or the user's settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(ORVA_PROGRAM), {qEnvironmentVariable("ORVA_EXAMPLES") + QStringLiteral("/sample.oqt")});
        QVERIFY(program.waitForStarted());
        // Empty until the trace file exists, so QTRY keeps polling for up to 30 s.
        const auto requests = [&] {
            QFile file(trace);
            return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
        };
        // M_MMAP_THRESHOLD is -3, M_TRIM_THRESHOLD -1.
        QTRY_COMPARE_WITH_TIMEOUT(requests(), QString("-3 33554432\n-1 67108864\n"), 30000);
        // Killed and waited for, so no child process outlives the test.
        program.kill();
        program.waitForFinished();
#endif
    }

    // After a document, blocks of 1 MiB still come from the heap: none is mapped on its own, as
    // each would be, faulted in and unmapped again, had the print put glibc's first thresholds back.
    void largeBlocksAfterADocument()
    {
#if !defined(__GLIBC__) || defined(ORVA_OWN_ALLOCATOR)
        QSKIP("glibc's allocator only");
#else
        QtPrintDevice probe;
        // Skipped so that no page is ever sent to a real printer.
        if (!probe.PrinterName().isEmpty())
            QSKIP("a default printer is set up; nothing is sent to it");
        // An empty environment holds no user threshold, so the policy is applied and returns true.
        QVERIFY(SetHeapPolicy(QProcessEnvironment()));
        QTemporaryDir dir;
        QtPrintDevice device;
        device.SetScale(0, 0, 200, 280);
        device.SetFileNamer([&](const QString &) { return dir.filePath(QStringLiteral("out.pdf")); });
        for (int page = 0; page < 3; ++page) {
            device.PrintText(QStringLiteral("A page of the document"), true);
            device.NewPage();
        }
        device.EndDoc();
        QCOMPARE(device.DocumentError(), QString());

        // hblks counts chunks served by their own mmap; each of the 64 blocks would add one if 1
        // MiB were above the threshold.
        const std::size_t mappedBefore = mallinfo2().hblks;
        QList<QByteArray> blocks;
        for (int n = 0; n < 64; ++n)
            blocks.append(QByteArray(1024 * 1024, 'x'));
        QCOMPARE(mallinfo2().hblks, mappedBefore);
#endif
    }
};

QTEST_MAIN(tst_HeapPolicy)
#include "tst_heappolicy.moc"
