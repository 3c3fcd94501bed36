/*
 * Exercises the shell's spare utilities: opening the quiz download page through an installed
 * desktop shell, fetching a file over HTTP with DownloadFile, building version numbers, and
 * reparenting a window with AlwaysOnTop. Downloads run against OneAnswerServer, a loopback server
 * that sends one fixed reply built by answer(), so the test data fixes each status, length and
 * truncation case. Each download starts from a target file that already holds other bytes. A
 * success must therefore replace them with the body, and a failure must leave them as they were.
 */
#include "platform/quizdownload.h"
#include "shelldoubles.h"
#include "shell/spareutilities.h"

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// A web server of the test's own on 127.0.0.1 that answers every request with `response`, sent
// whole, and then hangs up.
class OneAnswerServer : public QTcpServer
{
public:
    // Every connection gets the same reply once the bytes read so far contain the blank line that
    // ends HTTP headers; no request body is waited for. Received bytes collect in m_request, which
    // all connections of this server share.
    explicit OneAnswerServer(QByteArray response)
        : m_response(std::move(response))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_response);
                    // Hanging up after the write marks the end of the body. That is how a reply
                    // without Content-Length can still end cleanly, and why a body shorter than
                    // its announced length ends early.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }

private:
    QByteArray m_response;
    QByteArray m_request;
};

// 5000 bytes cycling from 'a' to 'z' (byte 26 is 'a' again), so body().left(1000) is plainly a
// partial file.
QByteArray body()
{
    QByteArray bytes;
    for (int i = 0; i < 5000; ++i)
        bytes += char('a' + i % 26);
    return bytes;
}

// A negative announcedLength leaves out Content-Length. Example: ("404 Not Found", "no such quiz",
// 12) gives the status line, Connection: close, Content-Length: 12, a blank line and the 12
// content bytes.
QByteArray answer(const QByteArray &status, const QByteArray &content, qint64 announcedLength)
{
    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
    if (announcedLength >= 0)
        head += "Content-Length: " + QByteArray::number(announcedLength) + "\r\n";
    return head + "\r\n" + content;
}

// A missing file reads as "(no file)" rather than empty, so it can never match an empty expected
// body such as the "empty file" row.
QByteArray fileContents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(no file)");
}

} // namespace

class TestSpareUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void downloadPageOpensEachTimeWithoutWaiting()
    {
        auto shell = std::make_unique<RecordingDesktopShell>();
        RecordingDesktopShell *recorded = shell.get();
        // InstallService takes ownership; recorded stays usable until the service is replaced at
        // the end of the test.
        InstallService<DesktopShell>(std::move(shell));
        OpenQuizDownloadPage();
        OpenQuizDownloadPage();
        const QUrl page(QuizDownloadAddress());
        QCOMPARE(recorded->opened, QList<QUrl>({page, page}));
        // A web address whose host ends the menu caption.
        QVERIFY(page.isValid() && page.scheme().startsWith("http"));
        QCOMPARE(QuizDownloadHost(), page.host());
        QVERIFY(!QuizDownloadHost().isEmpty());
        // Uninstalling frees the recording shell, so no later test sees it.
        InstallService<DesktopShell>(nullptr);
    }

    void download_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("complete");
        QTest::addRow("complete") << answer("200 OK", body(), body().size()) << true;
        QTest::addRow("complete, length not announced") << answer("200 OK", body(), -1) << true;
        QTest::addRow("empty file") << answer("200 OK", "", 0) << true;
        QTest::addRow("not found") << answer("404 Not Found", "no such quiz", 12) << false;
        QTest::addRow("server error") << answer("500 Internal Server Error", "", 0) << false;
        // Announces 5000 bytes but sends 1000 before hanging up, which must count as a failed
        // download.
        QTest::addRow("cut short") << answer("200 OK", body().left(1000), body().size()) << false;
        QTest::addRow("not a web answer") << QByteArray("hello\r\n\r\n") << false;
    }

    void download()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, complete);
        OneAnswerServer server(response);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QTemporaryDir folder;
        const QString target = folder.filePath("quiz.oqt");
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the quiz before");
        old.close();

        QCOMPARE(DownloadFile(server.address("/quizzes/birds.oqt"), target), complete);
        // The expected file content is everything after the headers' blank line, exactly the bytes
        // the server sent as body.
        const QByteArray content = response.mid(response.indexOf("\r\n\r\n") + 4);
        // A failed download leaves the file there before untouched.
        QCOMPARE(fileContents(target), complete ? content : QByteArray("the quiz before"));
    }

    void downloadFailures()
    {
        QTemporaryDir folder;
        QTcpServer closed;
        // Listening and then closing leaves a loopback port that nothing serves, so the connection
        // is refused.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString nobody = QStringLiteral("http://127.0.0.1:%1/a.oqt").arg(closed.serverPort());
        closed.close();
        QVERIFY(!DownloadFile(nobody, folder.filePath("a.oqt")));
        QVERIFY(!QFile::exists(folder.filePath("a.oqt")));

        OneAnswerServer server(answer("200 OK", body(), body().size()));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // A target inside a folder that does not exist must fail even though the server answers in
        // full.
        QVERIFY(!DownloadFile(server.address("/a.oqt"), folder.filePath("no folder/a.oqt")));
        QVERIFY(!DownloadFile("not an address", folder.filePath("b.oqt")));
        QVERIFY(!QFile::exists(folder.filePath("b.oqt")));
    }

    void versionNumber_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("number");
        QTest::addRow("3.00") << 3 << 0 << 0 << 3000000;
        // Numbers are major*1000000 + minor*100 + revision: 2, 15, 7 gives 2000000 + 1500 + 7 =
        // 2001507.
        QTest::addRow("every part") << 2 << 15 << 7 << 2001507;
        // The fields are not kept apart: 1, 9999, 9999 gives 1000000 + 999900 + 9999 = 2009899,
        // with the revision spilling into the minor's digits.
        QTest::addRow("largest minor and revision") << 1 << 9999 << 9999 << 2009899;
        QTest::addRow("near the 32-bit top") << 2147 << 99 << 9999 << 2147019899;
    }

    void versionNumber()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, revision);
        QTEST(int(AppVersionNumber(major, minor, revision)), "number");
    }

    void programVersionNumber() { QCOMPARE(AppVersionNumber(), 3000000); }

    void ownerWindow()
    {
        QWidget first;
        QWidget second;
        QWidget picture;
        first.show();
        second.show();
        picture.setGeometry(50, 60, 200, 100);
        picture.show();
        // AlwaysOnTop returns the owner the window had before; a freshly shown top-level window
        // has none. The second call below therefore hands back &first.
        QCOMPARE(AlwaysOnTop(&picture, &first), nullptr);
        QCOMPARE(picture.parentWidget(), &first);
        // Still a window of its own, shown where it was.
        QVERIFY(picture.isWindow());
        QVERIFY(picture.isVisible());
        QCOMPARE(picture.geometry(), QRect(50, 60, 200, 100));
        QCOMPARE(AlwaysOnTop(&picture, &second), &first);
        QCOMPARE(picture.parentWidget(), &second);
        QCOMPARE(AlwaysOnTop(nullptr, &second), nullptr);
        // Detaching before the widgets go out of scope means no other widget holds picture as a
        // child when the stack objects are destroyed.
        picture.setParent(nullptr);
    }
};

QTEST_MAIN(TestSpareUtilities)
#include "tst_spareutilities.moc"
