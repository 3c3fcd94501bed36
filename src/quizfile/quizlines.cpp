#include "quizfile/quizlines.h"

#include "quizfile/quizcipher.h"

#include <array>

namespace {

// The characters of bytes 0x80 to 0x9F; the undefined ones keep their own code.
constexpr std::array<char16_t, 32> Windows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

const QByteArray Utf8ByteOrderMark("\xEF\xBB\xBF");

bool isMarkerLine(const QByteArray &line)
{
    QByteArray trimmed = line;
    while (trimmed.endsWith(' '))
        trimmed.chop(1);
    return trimmed == EncipheredFileMarker;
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

QString DecodeWindows1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        text.append(code >= 0x80 && code <= 0x9F ? QChar(Windows1252High[code - 0x80]) : QChar(code));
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
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    auto at = [&](qsizetype k) { return static_cast<unsigned char>(bytes.at(k)); };
    while (i < n) {
        const unsigned char lead = at(i);
        int length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (i + length > n)
            return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char next = at(i + k);
            if ((next & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and codes beyond U+10FFFF are not UTF-8.
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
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

QuizLineReader::QuizLineReader(const QByteArray &bytes)
{
    lines = SplitQuizLines(bytes);
    const bool enciphered = !lines.isEmpty() && isMarkerLine(lines.first());
    if (!enciphered && IsValidUtf8(bytes)) {
        utf8 = true;
        if (bytes.startsWith(Utf8ByteOrderMark))
            lines = SplitQuizLines(bytes.mid(3));
    }
}

std::optional<QString> QuizLineReader::ReadQuizLine()
{
    const std::optional<QByteArray> line = readRawLine();
    if (!line)
        return std::nullopt;
    if (Enciphered) {
        const std::optional<QByteArray> plain = DecipherLine(*line, KeyPos);
        if (!plain)
            return std::nullopt;
        return DecodeWindows1252(*plain);
    }
    return RemoveTrailingBlanks(utf8 ? QString::fromUtf8(*line) : DecodeWindows1252(*line));
}

std::optional<QByteArray> QuizLineReader::readRawLine()
{
    if (atEnd())
        return std::nullopt;
    return lines.at(next++);
}
