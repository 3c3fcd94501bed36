#include "platform/skinservice.h"

#include "platform/calledofffile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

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

// The folder the decoded pictures go to: made for this run, readable by this user only. Its name
// must read the same to Qt wherever it stands in the sheet: nothing when it holds a quote, a
// parenthesis, a backslash, a star or a control character (a TMPDIR of that sort).
std::optional<QString> pictureFolder()
{
    static const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/orva-XXXXXX"));
    const QString path = folder.path();
    const bool plain = std::none_of(path.begin(), path.end(), [](QChar c) {
        return QStringView(u"\"'()\\*").contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    if (!folder.isValid() || !plain)
        return std::nullopt;
    return path;
}

// A new name in the picture folder for each picture: Qt keeps pictures it loaded by name, so a
// name is never given twice.
QString newPictureName(const QString &folder)
{
    static std::atomic<quint64> next = 0;
    return folder + QLatin1Char('/') + QString::number(next++, 36) + QLatin1String(".png");
}

// Decodes the picture `name` and writes it as a PNG to `copy`; writes nothing when it cannot.
void decodePicture(const QString &name, const QString &copy, const std::atomic<bool> &stop)
{
    // Links followed; a FIFO or a device is never opened, as open() waits on a FIFO for a writer.
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile() || info.size() > MaxSkinPictureBytes)
        return;
    CalledOffFile data(name, [&stop] { return !stop; }, MaxSkinPictureBytes);
    if (!data.isOpen())
        return;
    QImageReader reader(&data, info.suffix().toLatin1());
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxSkinPicturePixels)
        return;
    const QImage picture = reader.read();
    QSaveFile out(copy);
    if (!picture.isNull() && !stop && out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG"))
        out.commit();
}

// Decodes every name into its copy on a thread of its own, and waits for it SkinPictureWait at
// most; a decoding still going on then is called off and ends on its own.
void decodePictures(const QHash<QString, QString> &copies)
{
    struct Decoding
    {
        QHash<QString, QString> copies;
        std::atomic<bool> stop = false;
        std::mutex mutex;
        std::condition_variable ended;
        bool done = false;
    };
    const auto decoding = std::make_shared<Decoding>();
    decoding->copies = copies;
    std::thread([decoding] {
        for (auto picture = decoding->copies.cbegin(); picture != decoding->copies.cend() && !decoding->stop; ++picture)
            decodePicture(picture.key(), picture.value(), decoding->stop);
        const std::lock_guard lock(decoding->mutex);
        decoding->done = true;
        decoding->ended.notify_all();
    }).detach();
    std::unique_lock lock(decoding->mutex);
    if (!decoding->ended.wait_for(lock, SkinPictureWait, [&] { return decoding->done; }))
        decoding->stop = true;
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
        return {{}, SheetRefusal::NoRegularFile};
    // No further than one byte past the limit, should the file have grown since it was opened.
    const QByteArray bytes = file.read(MaxSkinFileBytes + 1);
    if (bytes.size() > MaxSkinFileBytes)
        return {{}, SheetRefusal::TooLarge};
    const std::optional<QString> text = SkinText(bytes);
    if (file.error() != QFileDevice::NoError || !text || text->trimmed().isEmpty())
        return {{}, SheetRefusal::NoText};
    const std::optional<QList<SkinPicture>> pictures = SkinPictures(*text);
    if (!pictures)
        return {{}, SheetRefusal::NotAllowed};
    const std::optional<QString> folder = pictureFolder();
    if (!pictures->isEmpty() && !folder)
        return {{}, SheetRefusal::NoPictureFolder};

    // The sheet Qt gets names only copies in the picture folder, quoted: whatever Qt's reader
    // makes of the rest of the sheet, a url() it finds is one of these.
    QHash<QString, QString> copies;
    QString sheet;
    qsizetype from = 0;
    for (const SkinPicture &picture : *pictures) {
        auto copy = copies.constFind(picture.name);
        if (copy == copies.cend())
            copy = copies.insert(picture.name, newPictureName(*folder));
        sheet += QStringView(*text).sliced(from, picture.from - from);
        sheet += QLatin1String("url(\"") + *copy + QLatin1String("\")");
        from = picture.from + picture.length;
    }
    sheet += QStringView(*text).sliced(from);
    if (!IsReadableStyleSheet(sheet))
        return {{}, SheetRefusal::NoStyleSheet};
    if (!copies.isEmpty())
        decodePictures(copies);
    return {sheet, SheetRefusal::None};
}

SheetRefusal StyleSheetSkins::loadSkin(const QString &path)
{
    StyleSheetFile file = ReadStyleSheetFile(path);
    if (file.refusal == SheetRefusal::None)
        m_sheet = std::move(file.sheet);
    else
        m_sheet.reset();
    return file.refusal;
}

void StyleSheetSkins::applySkin(QWidget *window)
{
    if (!window || !m_sheet)
        return;
    const QList<QWidget *> parts = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        if (part->isWindow())
            continue;
        part->setStyleSheet(*m_sheet);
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
}
