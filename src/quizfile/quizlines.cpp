#include "quizfile/quizlines.h"

#include "quizfile/quizcipher.h"

#include <QBuffer>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The characters of bytes 0x80 to 0x9F; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

bool isMarkerLine(QByteArrayView line)
{
    while (line.endsWith(' '))
        line.chop(1);
    return line == EncipheredFileMarker;
}

} // namespace

QList<QByteArray> SplitQuizLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

QString DecodeWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code <= 0x9F ? QChar(Windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

std::optional<QByteArray> EncodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        int found = -1;
        for (int k = 0; k < int(Windows1252High.size()); ++k) {
            if (Windows1252High[std::size_t(k)] == code)
                found = k;
        }
        if (found < 0)
            return std::nullopt;
        bytes.append(static_cast<char>(0x80 + found));
    }
    return bytes;
}

bool IsValidUtf8(const QByteArray &bytes)
{
    Utf8Checker checker;
    checker.feed(bytes.constData(), bytes.size());
    return checker.valid();
}

bool Utf8Checker::feed(const char *data, qsizetype size)
{
    for (qsizetype i = 0; ok && i < size; ++i) {
        if (pending == 0) {
            // Runs of ASCII, eight bytes at a time.
            while (i + 8 <= size) {
                quint64 word;
                std::memcpy(&word, data + i, 8);
                if (word & 0x8080808080808080ULL)
                    break;
                i += 8;
            }
            if (i >= size)
                break;
        }
        const auto byte = static_cast<unsigned char>(data[i]);
        if (pending == 0) {
            if (byte < 0x80)
                continue;
            if (byte >= 0xC2 && byte <= 0xDF) {
                length = 2;
                code = byte & 0x1F;
            } else if (byte >= 0xE0 && byte <= 0xEF) {
                length = 3;
                code = byte & 0x0F;
            } else if (byte >= 0xF0 && byte <= 0xF4) {
                length = 4;
                code = byte & 0x07;
            } else {
                ok = false;
                break;
            }
            pending = length - 1;
            continue;
        }
        if ((byte & 0xC0) != 0x80) {
            ok = false;
            break;
        }
        code = (code << 6) | (byte & 0x3F);
        if (--pending == 0) {
            // Overlong forms, surrogates and codes beyond U+10FFFF are not UTF-8.
            if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))
                || (code >= 0xD800 && code <= 0xDFFF))
                ok = false;
        }
    }
    return ok;
}

QString RemoveTrailingBlanks(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == u' ')
        --end;
    return line.left(end);
}

QString TrimBlanks(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    return RemoveTrailingBlanks(text.mid(start));
}

namespace {

constexpr qsizetype ChunkSize = 64 * 1024;

// The first MaxLineCharacters of a line, without half of a surrogate pair at the cut.
QString boundedLine(QString text)
{
    if (text.size() > MaxLineCharacters)
        text.truncate(text.at(MaxLineCharacters - 1).isHighSurrogate() ? MaxLineCharacters - 1 : MaxLineCharacters);
    return text;
}

// Only the bytes that can reach the bound are decoded: a UTF-8 character of one to three bytes
// is one code unit, one of four bytes is two.
constexpr qsizetype MaxLineBytes = 4 * MaxLineCharacters;

} // namespace

QuizLineReader::QuizLineReader(const QByteArray &bytes)
{
    auto *own = new QBuffer;
    ownDevice.reset(own);
    own->setData(bytes);   // shared, not copied
    own->open(QIODevice::ReadOnly);
    device = own;
    start();
}

QuizLineReader::QuizLineReader(QIODevice &device, qint64 byteLimit)
    : device(&device), byteLimit(byteLimit)
{
    start();
}

QuizLineReader::~QuizLineReader() = default;

void QuizLineReader::start()
{
    // The first line tells an enciphered file; a plain one is decoded as UTF-8 only when all of
    // it is UTF-8, which one pass over the file decides before any line is handed out.
    const qint64 origin = device->pos();
    const std::optional<QByteArrayView> first = nextLine();
    if (first && isMarkerLine(*first)) {
        utf8 = false;
    } else {
        Utf8Checker checker;
        bool more = checker.feed(buffer.constData(), buffer.size());
        QByteArray chunk(ChunkSize, Qt::Uninitialized);
        while (more) {
            const qint64 got = readSome(chunk.data(), chunk.size());
            if (got <= 0)
                break;
            more = checker.feed(chunk.constData(), got);
        }
        utf8 = checker.valid();
    }
    device->seek(origin);
    buffer.clear();
    at = 0;
    bytesTaken = 0;
    deviceDone = false;
    if (utf8) {
        while (buffer.size() < Utf8ByteOrderMark.size() && fill()) {
        }
        if (buffer.startsWith(Utf8ByteOrderMark))
            at = Utf8ByteOrderMark.size();
    }
}

qint64 QuizLineReader::readSome(char *into, qint64 size)
{
    if (byteLimit >= 0)
        size = std::min(size, byteLimit - bytesTaken);
    if (size <= 0)
        return 0;
    const qint64 got = device->read(into, size);
    if (got > 0)
        bytesTaken += got;
    return got;
}

bool QuizLineReader::fill()
{
    if (deviceDone)
        return false;
    // Drop what has been handed out, so the buffer holds about one chunk plus the open line.
    if (at > 0) {
        buffer.remove(0, at);
        at = 0;
    }
    const qsizetype old = buffer.size();
    buffer.resize(old + ChunkSize);
    const qint64 got = readSome(buffer.data() + old, ChunkSize);
    buffer.resize(old + std::max<qint64>(got, 0));
    if (got <= 0) {
        deviceDone = true;
        return false;
    }
    return true;
}

bool QuizLineReader::atEnd()
{
    return at >= buffer.size() && !fill();
}

std::optional<QString> QuizLineReader::ReadQuizLine()
{
    const std::optional<QByteArrayView> line = nextLine();
    if (!line)
        return std::nullopt;
    if (Enciphered) {
        // Deciphered whole, as the key runs on into the next line.
        const std::optional<QByteArray> plain = DecipherLine(*line, KeyPos);
        if (!plain)
            return std::nullopt;
        return DecodeWindows1252(QByteArrayView(*plain).first(std::min(plain->size(), MaxLineCharacters)));
    }
    qsizetype end = line->size();
    while (end > 0 && line->at(end - 1) == ' ')
        --end;
    if (utf8)
        return boundedLine(QString::fromUtf8(line->first(std::min(end, MaxLineBytes))));
    return DecodeWindows1252(line->first(std::min(end, MaxLineCharacters)));
}

std::optional<QByteArray> QuizLineReader::readRawLine()
{
    const std::optional<QByteArrayView> line = nextLine();
    if (!line)
        return std::nullopt;
    return line->toByteArray();
}

std::optional<QByteArrayView> QuizLineReader::nextLine()
{
    qsizetype searched = 0;   // bytes after `at` known to hold no line end
    for (;;) {
        const char *data = buffer.constData();
        const qsizetype size = buffer.size();
        const qsizetype from = at + searched;
        // The line ends at the first LF, or at a CR before it.
        const void *lf = std::memchr(data + from, '\n', std::size_t(size - from));
        const qsizetype lfAt = lf ? static_cast<const char *>(lf) - data : size;
        const void *cr = std::memchr(data + from, '\r', std::size_t(lfAt - from));
        const qsizetype i = cr ? static_cast<const char *>(cr) - data : lfAt;
        // A CR at the end of what has been read may be the first half of CR LF.
        const bool needNext = i < size && data[i] == '\r' && i + 1 == size && !deviceDone;
        if (i < size && !needNext) {
            const QByteArrayView line(data + at, i - at);
            at = i + ((data[i] == '\r' && i + 1 < size && data[i + 1] == '\n') ? 2 : 1);
            return line;
        }
        searched = i - at;
        if (!fill()) {
            // The last line has no line end; a line end at the very end opens no further line.
            if (at >= buffer.size())
                return std::nullopt;
            const qsizetype start = at;
            const qsizetype end = buffer.endsWith('\r') ? buffer.size() - 1 : buffer.size();
            at = buffer.size();
            return QByteArrayView(buffer.constData() + start, end - start);
        }
    }
}
