#include "platform/skinservice.h"

#include "platform/calledofffile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QPixmap>
#include <QPixmapCache>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <limits>

#include <signal.h>
#include <unistd.h>

namespace {

// While a sheet is tried out, Qt's warning that it could not parse it is caught on this thread;
// every other message goes on to the handler that was installed before.
thread_local bool *parseFailed = nullptr;
std::atomic<QtMessageHandler> previousHandler = nullptr;

void watchParse(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (parseFailed && type == QtWarningMsg && message.startsWith(QLatin1String("Could not parse"))) {
        *parseFailed = true;
        return;
    }
    if (const QtMessageHandler previous = previousHandler.load())
        previous(type, context, message);
    else
        std::fputs(qPrintable(qFormatLogMessage(type, context, message) + QLatin1Char('\n')), stderr);
}

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\f' && c != u'\r') || c == 0x7f;
}

} // namespace


std::optional<QString> SkinText(const QByteArray &bytes)
{
    QStringDecoder decode(QStringDecoder::Utf8);
    QString text = decode(bytes);
    if (decode.hasError())
        return std::nullopt;
    for (const QChar c : std::as_const(text)) {
        if (isControl(c.unicode()))
            return std::nullopt;
    }
    return text;
}

bool IsReadableStyleSheet(const QString &sheet)
{
    bool failed = false;
    parseFailed = &failed;
    const QtMessageHandler previous = qInstallMessageHandler(watchParse);
    previousHandler = previous;
    {
        QWidget probe;
        probe.setStyleSheet(sheet);
        probe.ensurePolished();   // Qt parses a sheet when it first polishes a widget under it
    }
    qInstallMessageHandler(previous);
    parseFailed = nullptr;
    return !failed;
}

std::optional<QList<SkinPicture>> SkinPictures(const QString &sheet)
{
    if (sheet.contains(u'\\') || sheet.contains(QLatin1String("qproperty-"), Qt::CaseInsensitive))
        return std::nullopt;
    const QLatin1String url("url(");
    QList<SkinPicture> pictures;
    qsizetype at = sheet.indexOf(url, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        qsizetype close = at + url.size();
        while (close < sheet.size() && sheet.at(close) != u')' && sheet.at(close) != u'(')
            ++close;
        if (close == sheet.size() || sheet.at(close) == u'(')
            return std::nullopt;
        QString name = sheet.sliced(at + url.size(), close - at - url.size()).trimmed();
        if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front())
            name = name.sliced(1, name.size() - 2);
        pictures.append({at, close + 1 - at, name});
        at = sheet.indexOf(url, close + 1, Qt::CaseInsensitive);
    }
    return pictures;
}

StyleSheetFile ReadStyleSheetFile(const QString &path)
{
    // Links followed; a FIFO would hold open() until a writer comes.
    QFile file(path);
    if (path.isEmpty() || !QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {{}, {}, SheetRefusal::NoRegularFile};
    // No further than one byte past the limit, should the file have grown since it was opened.
    const QByteArray bytes = file.read(MaxSkinFileBytes + 1);
    if (bytes.size() > MaxSkinFileBytes)
        return {{}, {}, SheetRefusal::TooLarge};
    const std::optional<QString> text = SkinText(bytes);
    if (file.error() != QFileDevice::NoError || !text || text->trimmed().isEmpty())
        return {{}, {}, SheetRefusal::NoText};
    std::optional<QList<SkinPicture>> pictures = SkinPictures(*text);
    if (!pictures)
        return {{}, {}, SheetRefusal::NotAllowed};
    // A skin and its pictures travel together, wherever ORVA was started.
    const QDir skinFolder = QFileInfo(path).absoluteDir();
    for (SkinPicture &picture : *pictures) {
        if (!picture.name.isEmpty())
            picture.name = QDir::cleanPath(skinFolder.absoluteFilePath(picture.name));
    }
    StyleSheetFile sheet{*text, std::move(*pictures), SheetRefusal::None};
    if (!IsReadableStyleSheet(SheetWithCopies(sheet, {}, QString())))
        return {{}, {}, SheetRefusal::NoStyleSheet};
    return sheet;
}

QString SheetWithCopies(const StyleSheetFile &file, const QHash<QString, QString> &copies, const QString &missing)
{
    QString sheet;
    qsizetype from = 0;
    for (const SkinPicture &picture : file.pictures) {
        sheet += QStringView(file.text).sliced(from, picture.from - from);
        sheet += QLatin1String("url(\"") + copies.value(picture.name, missing) + QLatin1String("\")");
        from = picture.from + picture.length;
    }
    sheet += QStringView(file.text).sliced(from);
    return sheet;
}

QString SheetRefusalReason(SheetRefusal refusal)
{
    switch (refusal) {
    case SheetRefusal::None:
        break;
    case SheetRefusal::NoRegularFile:
        return QStringLiteral("it is no regular file");
    case SheetRefusal::TooLarge:
        return QStringLiteral("it has more than %1 bytes").arg(QLocale(QLocale::English).toString(MaxSkinFileBytes));
    case SheetRefusal::NoText:
        return QStringLiteral("it is empty or no UTF-8 text");
    case SheetRefusal::NotAllowed:
        return QStringLiteral("it holds a backslash, a url( without its ) or a property (qproperty-)");
    case SheetRefusal::NoStyleSheet:
        return QStringLiteral("Qt cannot read it as a style sheet");
    case SheetRefusal::NoPictureFolder:
        return QStringLiteral("it names pictures, and ORVA has no folder for them in %1").arg(QDir::tempPath());
    }
    return {};
}

namespace {

// The copy of a picture, whose writes fail once it is no longer wanted: the encoder stops
// within one row.
class CalledOffCopy final : public QFile
{
public:
    CalledOffCopy(const QString &name, const std::atomic<bool> &stop)
        : QFile(name)
        , m_stop(stop)
    {
    }

protected:
    qint64 writeData(const char *data, qint64 size) override { return m_stop ? -1 : QFile::writeData(data, size); }

private:
    const std::atomic<bool> &m_stop;
};

struct DecodedPicture
{
    QImage image;
    QString copy;
    QString problem;   // why it is left out
};

bool overBounds(QSize size)
{
    return qint64(size.width()) * size.height() > MaxSkinPicturePixels;
}

// Decodes the picture `name` and writes it to `copyBase` with the extension of its format.
DecodedPicture decodePicture(const QString &name, const QString &copyBase, const std::atomic<bool> &stop)
{
    // Links followed; a FIFO or a device is never opened, as open() waits on a FIFO for a writer.
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile())
        return {{}, {}, QStringLiteral("it is no regular file")};
    if (info.size() > MaxSkinPictureBytes)
        return {{}, {}, QStringLiteral("it is larger than 32 MiB")};
    CalledOffFile data(name, [&stop] { return !stop; }, MaxSkinPictureBytes);
    if (!data.isOpen())
        return {{}, {}, QStringLiteral("it cannot be opened")};
    // The format as the content gives it, whatever the name says.
    QImageReader reader(&data);
    if (!IsReadPictureFormat(reader.format()))
        return {{}, {}, QStringLiteral("it is in no format a skin picture may have")};
    const QString tooLarge = QStringLiteral("it has more than 4096 x 4096 pixels");
    // A header too large spares the decoding; one that understates the size (an ICO's directory)
    // is found out by the decoded picture.
    if (overBounds(reader.size()))
        return {{}, {}, tooLarge};
    QImage image = reader.read();
    if (stop)
        return {};
    if (image.isNull())
        return {{}, {}, QStringLiteral("it cannot be decoded")};
    if (overBounds(image.size()) || image.sizeInBytes() > MaxSkinPictureDecodedBytes)
        return {{}, {}, tooLarge};

    // Uncompressed, so Qt reads a copy back as fast as it can be: BMP keeps no alpha channel,
    // PNG at the highest quality is stored without compression.
    const bool opaque = !image.hasAlphaChannel();
    CalledOffCopy copy(copyBase + (opaque ? QLatin1String(".bmp") : QLatin1String(".png")), stop);
    if (!copy.open(QIODevice::WriteOnly))
        return {{}, {}, QStringLiteral("ORVA cannot write its copy in %1").arg(QFileInfo(copy).absolutePath())};
    QImageWriter writer(&copy, opaque ? "bmp" : "png");
    writer.setQuality(100);
    if (!writer.write(image) || stop || !copy.flush()) {
        copy.remove();
        return stop ? DecodedPicture() : DecodedPicture{{}, {}, QStringLiteral("ORVA cannot write its copy")};
    }
    copy.close();
    return {std::move(image), copy.fileName(), {}};
}

// The key under which QPixmap::load (Qt 6.4) files the picture in `file` in QPixmapCache, and
// looks for it before reading the file: the path, the time it was last changed, its size and the
// kind of pixmap, each number as the hexadecimal digits of its bytes in memory order, low half
// first. Should a Qt file it otherwise, Qt reads the uncompressed copy itself, once.
template <typename Number>
QString hexDigits(Number value)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    const auto *byte = reinterpret_cast<const unsigned char *>(&value);
    for (std::size_t i = 0; i < sizeof(Number); ++i)
        text.append(QLatin1Char(digits[byte[i] & 0xf])).append(QLatin1Char(digits[byte[i] >> 4]));
    return text;
}

QString pixmapCacheKey(const QString &file)
{
    const QFileInfo info(file);
    const uint pixmapKind = 0;   // a pixmap, not a bitmap
    return QLatin1String("qt_pixmap") + info.absoluteFilePath() + hexDigits(uint(info.lastModified().toSecsSinceEpoch()))
        + hexDigits(quint64(info.size())) + hexDigits(pixmapKind);
}

// The folder name of a run: its process id, then QTemporaryDir's six characters.
const QString pictureFolderPrefix = QStringLiteral("orva-");

} // namespace

// One set of pictures, shared by the windows' thread and the threads decoding it.
struct SkinPictureCopies::Decoding
{
    QStringList names;
    QString folder;
    std::atomic<qsizetype> next = 0;
    std::atomic<bool> stop = false;
};

SkinPictureCopies::SkinPictureCopies(QObject *parent)
    : QObject(parent)
{
    // Static objects the decoders use go after the application: the threads end before it.
    if (QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SkinPictureCopies::release);
}

SkinPictureCopies::~SkinPictureCopies()
{
    release();
}

bool SkinPictureCopies::decode(const QStringList &names)
{
    if (!names.isEmpty() && !m_folder) {
        auto folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QLatin1Char('/') + pictureFolderPrefix
                                                      + QString::number(QCoreApplication::applicationPid()) + QLatin1String("-XXXXXX"));
        // The copies' names must read the same to Qt wherever they stand in the sheet: nothing
        // when the folder's holds a quote, a parenthesis, a backslash, a star or a control
        // character (a TMPDIR of that sort).
        const QString path = folder->path();
        const bool plain = std::none_of(path.begin(), path.end(), [](QChar c) {
            return QStringView(u"\"'()\\*").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f;
        });
        QImage transparent(1, 1, QImage::Format_ARGB32);
        transparent.fill(Qt::transparent);
        if (!folder->isValid() || !plain || !transparent.save(folder->filePath(QStringLiteral("none.png"))))
            return false;
        m_folder = std::move(folder);
    }
    callOff();
    letCopiesGo();
    if (names.isEmpty())
        return true;
    m_decoding = std::make_shared<Decoding>();
    m_decoding->names = names;
    m_decoding->folder = m_folder->path();
    // A few at once: a picture that takes long keeps the others waiting no longer than it.
    const int threads = std::clamp(QThread::idealThreadCount() / 4, 2, 4);
    for (int i = 0; i < threads && i < names.size(); ++i) {
        m_threads.emplace_back([this, decoding = m_decoding] {
            static std::atomic<quint64> nextCopy = 0;
            for (qsizetype at = decoding->next++; at < decoding->names.size() && !decoding->stop; at = decoding->next++) {
                const QString &name = decoding->names.at(at);
                // A new name for each copy: Qt keeps pictures it loaded by name.
                const QString copyBase = decoding->folder + QLatin1Char('/') + QString::number(nextCopy++, 36);
                DecodedPicture picture = decodePicture(name, copyBase, decoding->stop);
                if (decoding->stop)
                    return;
                // Queued to this object, which outlives the thread: ~SkinPictureCopies joins it.
                QMetaObject::invokeMethod(
                    this, [this, decoding, name, picture = std::move(picture)] {
                        if (picture.problem.isEmpty())
                            take(decoding, name, picture.copy, picture.image);
                        else if (decoding == m_decoding)
                            qWarning("The skin's picture %s is left out: %s.", qPrintable(name), qPrintable(picture.problem));
                    },
                    Qt::QueuedConnection);
            }
        });
    }
    return true;
}

void SkinPictureCopies::take(const std::shared_ptr<Decoding> &decoding, const QString &name, const QString &copy, const QImage &image)
{
    if (decoding != m_decoding)
        return;
    // QPixmapCache takes no pixmap larger than its limit: raised first by this one's size, so
    // every control drawing it shares it instead of decoding a copy of its own.
    const QPixmap pixmap = QPixmap::fromImage(image);
    const int kilobytes = int((qint64(pixmap.width()) * pixmap.height() * pixmap.depth() / 8 + 1023) / 1024);
    QPixmapCache::setCacheLimit(QPixmapCache::cacheLimit() + kilobytes);
    m_cacheKilobytes += kilobytes;
    const QString key = pixmapCacheKey(copy);
    QPixmapCache::insert(key, pixmap);
    m_cacheKeys.append(key);
    Q_EMIT decoded(name, copy);
}

void SkinPictureCopies::callOff()
{
    if (m_decoding)
        m_decoding->stop = true;
    for (std::thread &thread : m_threads)
        thread.join();
    m_threads.clear();
    m_decoding.reset();
}

void SkinPictureCopies::letCopiesGo()
{
    // After the application the cache has gone with it.
    if (QCoreApplication::instance()) {
        for (const QString &key : std::as_const(m_cacheKeys))
            QPixmapCache::remove(key);
        QPixmapCache::setCacheLimit(QPixmapCache::cacheLimit() - m_cacheKilobytes);
    }
    m_cacheKeys.clear();
    m_cacheKilobytes = 0;
    if (m_folder) {
        const QDir folder(m_folder->path());
        for (const QString &copy : folder.entryList(QDir::Files)) {
            if (copy != QLatin1String("none.png"))
                QFile::remove(folder.filePath(copy));
        }
    }
}

QString SkinPictureCopies::noPicture() const
{
    return m_folder ? m_folder->filePath(QStringLiteral("none.png")) : QString();
}

void SkinPictureCopies::release()
{
    callOff();
    letCopiesGo();
    m_folder.reset();
}

LiveStyleSheet::LiveStyleSheet(QObject *parent)
    : QObject(parent)
{
    // Qt reads the whole sheet again, for every control it dresses, at each change: the pictures
    // decoded within a tenth of a second of each other join it together.
    m_change.setSingleShot(true);
    m_change.setInterval(100);
    connect(&m_change, &QTimer::timeout, this, [this] {
        if (!m_file)
            return;
        m_sheet = SheetWithCopies(*m_file, m_decoded, m_copies.noPicture());
        Q_EMIT changed();
    });
    connect(&m_copies, &SkinPictureCopies::decoded, this, [this](const QString &name, const QString &copy) {
        m_decoded.insert(name, copy);
        if (!m_change.isActive())
            m_change.start();
    });
}

SheetRefusal LiveStyleSheet::load(const QString &path)
{
    StyleSheetFile file = ReadStyleSheetFile(path);
    if (file.refusal != SheetRefusal::None)
        return file.refusal;
    QStringList names;
    QSet<QString> named;
    for (const SkinPicture &picture : std::as_const(file.pictures)) {
        if (!named.contains(picture.name)) {
            named.insert(picture.name);
            names.append(picture.name);
        }
    }
    if (!m_copies.decode(names))
        return SheetRefusal::NoPictureFolder;
    m_decoded.clear();
    m_sheet = SheetWithCopies(file, m_decoded, m_copies.noPicture());
    m_file = std::move(file);
    return SheetRefusal::None;
}

void LiveStyleSheet::unload()
{
    m_change.stop();
    m_copies.release();
    m_file.reset();
    m_decoded.clear();
    m_sheet.clear();
}

StyleSheetSkins::StyleSheetSkins()
{
    connect(&m_sheet, &LiveStyleSheet::changed, this, &StyleSheetSkins::dress);
}

SheetRefusal StyleSheetSkins::loadSkin(const QString &path)
{
    return m_sheet.load(path);
}

void StyleSheetSkins::applySkin(QWidget *window)
{
    if (!window || !m_sheet.isLoaded())
        return;
    const QList<QWidget *> parts = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        if (part->isWindow())
            continue;
        part->setStyleSheet(m_sheet.sheet());
        if (!m_skinned.contains(part))
            m_skinned.append(part);
    }
}

void StyleSheetSkins::removeSkins()
{
    for (const QPointer<QWidget> &part : std::as_const(m_skinned)) {
        if (part)
            part->setStyleSheet(QString());
    }
    m_skinned.clear();
    m_sheet.unload();
}

void StyleSheetSkins::dress()
{
    for (const QPointer<QWidget> &part : std::as_const(m_skinned)) {
        if (part)
            part->setStyleSheet(m_sheet.sheet());
    }
}

void RemoveLeftSkinPictureFolders()
{
    static const QRegularExpression runFolder(QStringLiteral("^orva-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QDir temp(QDir::tempPath());
    const QFileInfoList entries = temp.entryInfoList({pictureFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = runFolder.match(entry.fileName());
        if (!match.hasMatch() || entry.isSymLink() || entry.ownerId() != ::getuid())
            continue;
        bool ok = false;
        const qint64 pid = match.captured(1).toLongLong(&ok);
        // kill() with no signal only asks whether the process is there; another user's answers EPERM.
        if (!ok || pid > std::numeric_limits<pid_t>::max() || pid == QCoreApplication::applicationPid()
            || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        QDir(entry.filePath()).removeRecursively();
    }
}
