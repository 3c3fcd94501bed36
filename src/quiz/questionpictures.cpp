#include "quiz/questionpictures.h"

#include "platform/calledofffile.h"
#include "quiz/multiplechoice.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>
#include <memory>

namespace {

constexpr qint64 pictureMemoryLimit = 256LL * 1024 * 1024;

QString explanationOf(const QString &slot)
{
    // From after the first "<?" up to the final "?>"; a slot whose markers overlap ("...<?>")
    // explains nothing. A choice holds each "&" of the quiz doubled for its caption; the help
    // box shows text as it stands, so the quiz's own "&" comes back.
    const qsizetype start = slot.indexOf(QLatin1String("<?")) + 2;
    const qsizetype end = slot.size() - 2;
    return end > start ? slot.mid(start, end - start).replace(QLatin1String("&&"), QLatin1String("&")) : QString();
}

bool explainedAndTicked(const QString &slot, bool ticked)
{
    return ticked && HasChoiceExplanation(slot);
}

// The part of `path` after the media folder, with the quiz's Windows separators made ours.
QString nameInFolder(const QString &mediaFolder, const QString &path)
{
    if (!path.startsWith(mediaFolder))
        return {};
    QString name = path.mid(mediaFolder.size());
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

// A picture as read, and what it was read from and for.
struct KeptPicture
{
    QString file;
    QDateTime modified;
    qint64 bytes = 0;
    QSize room;
    QSize size;
    QFuture<QImage> image;
    std::weak_ptr<const void> wanted;   // kept without keeping its decoding wanted

    bool sameAs(const KeptPicture &other) const
    {
        return file == other.file && modified == other.modified && bytes == other.bytes && room == other.room;
    }
};

QList<KeptPicture> &keptPictures()
{
    static QList<KeptPicture> kept;   // the latest first
    return kept;
}

int &decodeCount()
{
    static int count = 0;
    return count;
}

// Set as the program ends: no decoding outlasts it.
std::atomic<bool> programEnding = false;

// What a picture's header tells, and the bytes a pixel it takes as decoded and shown.
struct PictureHeader
{
    QByteArray format;   // the reader that decodes it, told by its content
    QSize size;
    qint64 bytesPerPixel = 4;
};

// Read from no more than the file's first 16 MB: the windows' thread reads it, and some kinds of
// picture tell their size only past data of any length (a GIF's frames, a PNG's chunks before its
// pixels, a JPEG's EXIF block). No size for a picture of a format that is not shown.
PictureHeader readHeader(const QString &file)
{
    CalledOffFile device(file, [] { return true; }, 16LL * 1024 * 1024);
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    PictureHeader header;
    header.format = reader.format();
    if (!IsReadPictureFormat(header.format))
        return {};
    header.size = reader.size();
    // A 16-bit PNG decodes at 8 bytes a pixel; one of fewer than 4 is made full colour (4) to be
    // scaled.
    const int bits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    header.bytesPerPixel = std::max<qint64>(4, (bits + 7) / 8);
    return header;
}

// The picture in `file` decoded no larger than `target`, read while `wanted` holds; a null image
// when it cannot be decoded within Qt's allocation limit.
QImage decodePicture(const QString &file, const QByteArray &readerFormat, QSize target,
                     const std::function<bool()> &wanted)
{
    CalledOffFile device(file, wanted, std::numeric_limits<qint64>::max());
    // The reader the header was read with, whatever the content has become since.
    QImageReader reader(&device, readerFormat);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    // A picture with a colour table (or of a kind the reader cannot tell before decoding) is read
    // whole: the reader would scale it the way Qt does (ScaledPicture).
    const QImage::Format format = reader.imageFormat();
    const bool colourTable = format == QImage::Format_Invalid || format == QImage::Format_Mono
                             || format == QImage::Format_MonoLSB || format == QImage::Format_Indexed8;
    if (size.isValid() && target != size && !colourTable)
        reader.setScaledSize(target);
    return ScaledPicture(reader.read(), target);
}

QThreadPool &decodingPool()
{
    // Two at a time, one for each picture window, each taking up to 256 MB while it decodes. A
    // picture waits in the queue, not behind a decoding called off: that ends at its next read.
    static QThreadPool pool;
    static const bool ready = [] {
        pool.setMaxThreadCount(2);
        // Before the program's static objects go, which the decoders use.
        qAddPostRoutine(EndPictureDecoding);
        return true;
    }();
    Q_UNUSED(ready);
    return pool;
}

QFuture<QImage> decodeInTheBackground(const PictureHeader &header, const QString &file, QSize shown,
                                      std::weak_ptr<const void> wanted)
{
    auto promise = std::make_shared<QPromise<QImage>>();
    QFuture<QImage> future = promise->future();
    promise->start();
    decodingPool().start([promise, file, format = header.format, shown, wanted] {
        const auto stillWanted = [&] { return !wanted.expired() && !promise->isCanceled() && !programEnding; };
        if (stillWanted()) {
            const QImage image = decodePicture(file, format, shown, stillWanted);
            if (stillWanted())
                promise->addResult(image);
        }
        promise->finish();
    });
    return future;
}

} // namespace

PictureWindowState &PictureState()
{
    static PictureWindowState state;
    return state;
}

PictureMarker FindPictureMarker(const QString &text)
{
    const qsizetype length = text.size();
    if (length < 5 || !text.endsWith(QLatin1Char('>')) || text[length - 5] != QLatin1Char('.'))
        return {};
    // Searched from the character before the extension's dot back to the start.
    const qsizetype open = length >= 6 ? text.lastIndexOf(QLatin1Char('<'), length - 6) : -1;
    if (open < 0)
        return {};
    PictureMarker marker;
    marker.position = int(open) + 1;
    marker.fileName = text.mid(open + 1, length - open - 2);
    return marker;
}

bool HelpExists(const QString &helpComment, bool choicesShown, const AnswerSlots &answers,
                const std::array<bool, 8> &ticked)
{
    if (!helpComment.isEmpty())
        return true;
    if (!choicesShown)
        return false;
    for (int k = 0; k < 8; ++k) {
        if (explainedAndTicked(answers[k], ticked[k]))
            return true;
    }
    return false;
}

QString HelpText(const QString &helpComment, int helpMarkerPos, bool choicesShown, const AnswerSlots &answers,
                 const std::array<bool, 8> &ticked)
{
    QString text;
    if (choicesShown) {
        for (int k = 0; k < 8; ++k) {
            if (!explainedAndTicked(answers[k], ticked[k]))
                continue;
            if (!text.isEmpty())
                text += QStringLiteral(" | ");
            text += QStringLiteral("ANSWER ") + QChar(char16_t(u'A' + k)) + QStringLiteral(": ")
                + explanationOf(answers[k]);
        }
    }
    if (text.isEmpty() && !helpComment.isEmpty()) {
        text = helpMarkerPos != 0 ? helpComment.mid(1, std::max(0, helpMarkerPos - 2)) : helpComment.mid(1);
        text.replace(QLatin1String("[CR]"), QLatin1String("\n"));
    }
    return text;
}

HelpBoxPlacement PlaceHelpBox(double questionHeight, double innerHeight, bool flashCard)
{
    const double d = flashCard ? 1 : 2;
    HelpBoxPlacement placement;
    placement.helpTop = questionHeight / d;
    placement.helpHeight = questionHeight / d;
    placement.questionHeight = flashCard ? questionHeight : innerHeight * 0.1875;
    return placement;
}

double QuestionBoxHeight(double innerHeight)
{
    return innerHeight * 0.375;
}

QuizPicture OpenQuizPicture(const QString &mediaFolder, const QString &path, QSize room)
{
    const QString name = nameInFolder(mediaFolder, path);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('/')))
        return {};
    // Both sides resolved, links included: the file must lie in the folder or below it.
    const QString folder = QFileInfo(mediaFolder).canonicalFilePath();
    const QFileInfo info(QFileInfo(QDir(mediaFolder).filePath(name)).canonicalFilePath());
    const QString file = info.filePath();
    if (folder.isEmpty() || file.isEmpty() || !file.startsWith(folder + QLatin1Char('/')) || !info.isFile())
        return {};

    const KeptPicture key{file, info.lastModified(), info.size(), room, {}, {}, {}};
    QList<KeptPicture> &kept = keptPictures();
    for (qsizetype k = 0; k < kept.size(); ++k) {
        if (!kept[k].sameAs(key))
            continue;
        std::shared_ptr<const void> wanted = kept[k].wanted.lock();
        // A decoding called off has no image to give: the picture is decoded again.
        const bool decoded = kept[k].image.isFinished() && kept[k].image.resultCount() > 0;
        if (!decoded && !wanted) {
            kept.removeAt(k);
            break;
        }
        kept.move(k, 0);
        if (!wanted)
            wanted = std::make_shared<const int>(0);
        return {kept.first().size, kept.first().image, wanted};
    }

    // Only the header is read here; pictures whose header does not tell their size are not shown.
    const PictureHeader header = readHeader(file);
    const QSize size = header.size;
    if (size.isEmpty() || qint64(size.width()) * size.height() * header.bytesPerPixel > pictureMemoryLimit)
        return {};
    // Set before any decoding runs in the background, where it is read.
    if (QImageReader::allocationLimit() != pictureMemoryLimit / (1024 * 1024))
        QImageReader::setAllocationLimit(int(pictureMemoryLimit / (1024 * 1024)));
    ++decodeCount();
    QuizPicture picture;
    picture.size = size;
    picture.wanted = std::make_shared<const int>(0);
    picture.image = decodeInTheBackground(header, file, FitPictureSize(size, room), picture.wanted);
    kept.prepend({file, key.modified, key.bytes, room, size, picture.image, picture.wanted});
    if (kept.size() > 2)
        kept.removeLast();
    return picture;
}

int QuizPictureDecodes()
{
    return decodeCount();
}

int QuizPicturesDecoding()
{
    return decodingPool().activeThreadCount();
}

void EndPictureDecoding()
{
    programEnding = true;
    QThreadPool &pool = decodingPool();
    pool.clear();
    pool.waitForDone();
}

QImage ScaledPicture(const QImage &picture, QSize size)
{
    if (picture.size() == size || picture.isNull())
        return picture;
    QImage colour = picture;
    if (picture.colorCount() > 0)
        colour.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    return colour.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QSize FitPictureSize(QSize picture, QSize room)
{
    if (picture.isEmpty() || room.isEmpty()
        || (picture.width() <= room.width() && picture.height() <= room.height()))
        return picture;
    const QSize fitted = picture.scaled(room, Qt::KeepAspectRatio);
    return fitted.expandedTo(QSize(1, 1));
}

QPoint KeepWithin(const QRect &frame, const QRect &area)
{
    const int x = std::max(area.left(), std::min(frame.x(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.y(), area.bottom() + 1 - frame.height()));
    return {x, y};
}
