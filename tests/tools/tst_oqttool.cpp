/*
 * Tests oqt-tool from outside by running it as a separate process, found through the OQT_TOOL
 * environment variable, and reading its exit status, standard output and standard error. Quiz
 * files come from the ORVA_EXAMPLES and ORVA_TEST_DATA folders. Most checks compare parsed JSON: a
 * dump against a stored expectation, an enciphered quiz against its plain source, or stats against
 * the dump of the same file.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// exitCode becomes -1 when the tool crashes, so such a run matches neither success (0) nor refusal
// (1).
struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(qEnvironmentVariable("OQT_TOOL"), arguments);
    // Standard input is written in full and then closed, so a tool reading all of it sees the end
    // instead of waiting for more.
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QJsonObject dump(const QString &path, const QStringList &extra = {})
{
    // Every dump uses --seed 1 so the random parts repeat between runs. A run that fails gives an
    // empty object.
    const Run run = runTool(QStringList{"dump", path, "--seed", "1"} + extra);
    if (run.exitCode != 0)
        return {};
    return QJsonDocument::fromJson(run.out).object();
}

QString examples(const QString &name)
{
    return qEnvironmentVariable("ORVA_EXAMPLES") + "/" + name;
}

QString testData(const QString &name)
{
    return qEnvironmentVariable("ORVA_TEST_DATA") + "/quizfile/" + name;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestOqtTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sampleDumpsAsExpected()
    {
        const QJsonObject expected = QJsonDocument::fromJson(readAll(testData("sample.json"))).object();
        // Without this check, a missing sample.json would parse to an empty object, and a failed
        // dump, also empty, would then match it.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(dump(examples("sample.oqt")), expected);
    }

    // The enciphered sample reads exactly like the plain one.
    void encipheredSampleReadsLikeThePlainOne()
    {
        QJsonObject plain = dump(examples("sample.oqt"));
        QJsonObject enciphered = dump(examples("sample-enciphered.oqt"));
        QCOMPARE(enciphered.value("enciphered"), QJsonValue(true));
        // The enciphered flag is the only member expected to differ, so it is checked and then
        // removed from both.
        plain.remove("enciphered");
        enciphered.remove("enciphered");
        QCOMPARE(enciphered, plain);
    }

    void encipherRoundTrip_data()
    {
        QTest::addColumn<QString>("seedLine");
        // An empty seed line means no --seed-line is passed at all, so the tool's default is used.
        QTest::addRow("default seed line") << QString();
        QTest::addRow("seed of exactly 10 characters") << "0123456789";
        QTest::addRow("another start in the key") << "Seed line: elsewhere in the key";
    }

    void encipherRoundTrip()
    {
        QFETCH(QString, seedLine);
        const QStringList arguments = seedLine.isEmpty() ? QStringList{"encipher"} : QStringList{"encipher", "--seed-line", seedLine};
        const Run run = runTool(arguments, readAll(examples("sample.oqt")));
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.startsWith("[ENCRYPTED ORVA QUIZ FILE]\r\n"));
        // mid(28) skips the 26-character marker and its CRLF; the seed line must follow.
        if (!seedLine.isEmpty())
            QVERIFY(run.out.mid(28).startsWith(seedLine.toLatin1() + "\r\n"));

        QTemporaryDir dir;
        const QString path = dir.filePath("round.oqt");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writing the output to a file and dumping it checks that the reader deciphers what the
        // tool enciphered.
        file.write(run.out);
        file.close();
        QJsonObject plain = dump(examples("sample.oqt"));
        QJsonObject enciphered = dump(path);
        QCOMPARE(enciphered.value("enciphered"), QJsonValue(true));
        plain.remove("enciphered");
        enciphered.remove("enciphered");
        QCOMPARE(enciphered, plain);
    }

    void encipherRefuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("message");
        // A tab is a control character; at the first key position (seed "0123456789") it has no
        // enciphered form.
        QTest::addRow("tab at a key position that cannot carry it") << QStringList{"encipher", "--seed-line", "0123456789"}
                                                                     << QByteArray("\tindented\n") << "line 1, character 1";
        QTest::addRow("character without a Windows-1252 byte") << QStringList{"encipher"}
                                                               << QByteArray("Q\n*A \xE2\x86\x92 B\n") << "line 2";
        // Nine characters, one short of the 10 needed.
        QTest::addRow("short seed line") << QStringList{"encipher", "--seed-line", "123456789"} << QByteArray("Q\n")
                                         << "at least 10";
    }

    void encipherRefuses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, input);
        QFETCH(QString, message);
        const Run run = runTool(arguments, input);
        QCOMPARE(run.exitCode, 1);
        // A refusal must give exit status 1 and leave standard output empty; QVERIFY2 shows the
        // tool's standard error if the message is not found.
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
    }

    void dumpOutcomes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("member");
        QTest::addRow("missing") << testData("no-such-file.oqt") << "missing";
        QTest::addRow("saved quiz") << testData("saved.oqs") << "savedQuiz";
    }

    void dumpOutcomes()
    {
        QFETCH(QString, path);
        QFETCH(QString, member);
        // These outcomes must produce exactly one member and nothing of the quiz.
        QCOMPARE(dump(path), (QJsonObject{{member, true}}));
    }

    // One line of counts, the same as the dump shows.
    void statsCountsWhatWasRead()
    {
        const Run run = runTool({"stats", examples("sample.oqt"), "--seed", "1"});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.endsWith("}\n"));
        // The stats output must be one line, with exactly one newline at the very end.
        QCOMPARE(run.out.count('\n'), 1);
        const QJsonObject stats = QJsonDocument::fromJson(run.out).object();
        const QJsonObject full = dump(examples("sample.oqt"));
        QCOMPARE(stats.value("LoadedQuestionCount"), full.value("LoadedQuestionCount"));
        QCOMPARE(stats.value("ChapterCount"), full.value("ChapterCount"));
        QCOMPARE(stats.value("enciphered"), QJsonValue(false));
        // The sample must have at least one pool; its item count must equal the length of the
        // first pool in the dump.
        QCOMPARE(stats.value("PoolItems").toArray().at(0).toInt(),
                 full.value("pools").toArray().at(0).toArray().size());
    }

    void tooLargeFileIsNotRead_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addRow("dump") << "dump";
        QTest::addRow("stats") << "stats";
    }

    void tooLargeFileIsNotRead()
    {
        QFETCH(QString, command);
        QTemporaryDir dir;
        QFile huge(dir.filePath("huge.oqt"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // resize makes the file 64 MiB plus one byte (67108865 bytes) without writing any
        // contents.
        QVERIFY(huge.resize(64 * 1024 * 1024 + 1));
        huge.close();
        const Run run = runTool({command, huge.fileName()});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out).object(), (QJsonObject{{"tooLarge", true}}));
    }

    void userTime_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<int>("seconds");
        // 2:05 is 2 × 60 + 5 = 125 seconds.
        QTest::addRow("typed") << QStringList{"--user-time", "2:05"} << 125;
        // Without --user-time the limit stays 0; the information window is still expected in both
        // rows.
        QTest::addRow("closed without OK") << QStringList{} << 0;
    }

    void userTime()
    {
        QFETCH(QStringList, extra);
        QFETCH(int, seconds);
        const QJsonObject result = dump(testData("user-time.oqt"), extra);
        QCOMPARE(result.value("header").toObject().value("TimeLimitSeconds").toInt(-1), seconds);
        QCOMPARE(result.value("infoWindowShown"), QJsonValue(true));
    }

    void corruptFile()
    {
        const QJsonObject result = dump(testData("short-seed.oqt"));
        QCOMPARE(result.value("corrupt"), QJsonValue(true));
        QCOMPARE(result.value("enciphered"), QJsonValue(true));
        // A corrupt enciphered file still dumps, with both flags set and no question loaded.
        QCOMPARE(result.value("LoadedQuestionCount").toInt(-1), 0);
    }
};

// A core application without widgets is enough for QProcess.
QTEST_GUILESS_MAIN(TestOqtTool)
#include "tst_oqttool.moc"
