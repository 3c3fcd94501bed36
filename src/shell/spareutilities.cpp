/*
 * Fetches a URL into a file with a blocking Qt network transfer, turns a version into one number,
 * and puts a window under an owner window. DownloadFile writes each chunk into a QSaveFile as it
 * arrives and runs a local event loop until the reply finishes. It commits the file only when
 * every write succeeded and completeReply accepts the reply; any other outcome calls
 * cancelWriting, which drops the partial data.
 */
#include "shell/spareutilities.h"

#include "app/programfolder.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QStringList>
#include <QUrl>
#include <QWidget>

namespace {

// A transfer that stalls this long counts as failed rather than holding the caller for ever.
constexpr int StallMilliseconds = 30000;

// A reply is complete when Qt reports no error, any HTTP status lies in 200..299, and a
// Content-Length header, when there is one, equals the bytes counted. A non-HTTP reply has no
// status attribute and passes that check.
bool completeReply(QNetworkReply &reply, qint64 received)
{
    if (reply.error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && (status.toInt() < 200 || status.toInt() > 299))
        return false;
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    return !length.isValid() || length.toLongLong() == received;
}

} // namespace

bool DownloadFile(const QString &address, const QString &localPath)
{
    const QUrl url(address);
    if (!url.isValid() || url.isRelative())
        return false;
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return false;

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setTransferTimeout(StallMilliseconds);
    QNetworkReply *reply = network.get(request);
    qint64 received = 0;
    bool written = true;
    // Writing chunks as they arrive keeps a large body out of memory; once one write comes up
    // short, `written` stays false.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        written = written && file.write(chunk) == chunk.size();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished will not emit finished again, so entering the loop then
    // would never return.
    if (!reply->isFinished())
        loop.exec();
    // Data buffered after the last readyRead is drained here, so the count can match the header.
    const QByteArray rest = reply->readAll();
    received += rest.size();
    written = written && file.write(rest) == rest.size();

    const bool complete = written && completeReply(*reply, received);
    delete reply;
    if (!complete) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

qint32 AppVersionNumber(qint32 major, qint32 minor, qint32 revision)
{
    return major * 1000000 + minor * 100 + revision;
}

qint32 AppVersionNumber()
{
    // "3.00": major 3, minor 0; the program carries no revision.
    const QStringList parts = ProgramVersion().split(QLatin1Char('.'));
    // parts.value gives an empty string for a missing part, which toInt reads as 0; "3" alone
    // therefore also gives 3 x 1000000 = 3000000.
    return AppVersionNumber(parts.value(0).toInt(), parts.value(1).toInt(), 0);
}

QWidget *AlwaysOnTop(QWidget *frm, QWidget *frmParent)
{
    if (!frm)
        return nullptr;
    QWidget *previous = frm->parentWidget();
    const bool shown = frm->isVisible();
    // setParent hides the widget and may move it, so its visibility and geometry are taken first
    // and restored afterwards.
    const QRect place = frm->geometry();
    // An owned top-level window stays a window of its own, kept in front of its owner.
    frm->setParent(frmParent, frm->windowFlags() | Qt::Window);
    frm->setGeometry(place);
    if (shown)
        frm->show();
    return previous;
}
