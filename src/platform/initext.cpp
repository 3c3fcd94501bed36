/*
 * Reads and writes INI text with the escaping and line rules of Qt's INI format, keeping every
 * value as text. parse walks the bytes one logical line at a time with readLine. A header sets the
 * key prefix; a key line's key goes through unescapedKey, and its value through unescapedValue and
 * then variantOf or variantOfList, and the resulting variant is flattened back to a string. add
 * stores each whole key once, in first-seen order, and set goes through it. bytes writes the keys
 * back section by section, escaping them with appendEscapedKey and their values with
 * appendEscapedString.
 */
#include "platform/initext.h"

#include <QDataStream>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QVariant>

#include <QStringDecoder>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

// The rules here are those of Qt's INI reader and writer, so that a file Qt wrote reads the
// same and a file written here reads the same in Qt.

namespace {

const char hexDigits[] = "0123456789ABCDEF";

bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool isSpecial(char ch)
{
    // The only bytes readLine must look at. Runs of any other byte are passed over by its inner
    // loop.
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\';
}

bool isHexDigit(char ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') || (ch >= 'a' && ch <= 'f');
}

// One logical line from `position`: leading blanks and comments skipped; a quoted part or an
// escaped line end goes on over the line break. Returns false at the end of the data.
bool readLine(const QByteArray &data, qsizetype &position, qsizetype &lineStart, qsizetype &lineLength,
              qsizetype &equalsAt, bool skipBlanks = true)
{
    const qsizetype size = data.size();
    bool inQuotes = false;
    equalsAt = -1;
    lineStart = position;
    while (skipBlanks && lineStart < size && isSpace(data.at(lineStart)))
        ++lineStart;
    qsizetype i = lineStart;
    while (i < size) {
        while (!isSpecial(data.at(i))) {
            if (++i == size)
                goto done;
        }
        const char ch = data.at(i++);
        if (ch == '=') {
            // Only the first '=' outside quotes separates key from value, so in a=b=c the key is a
            // and the value is b=c.
            if (!inQuotes && equalsAt == -1)
                equalsAt = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            // A line break straight after the start is an empty line, so the start moves over it.
            // Inside quotes, a break belongs to the value.
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                // Stepping back leaves the break unread, so position points at it and the next
                // call's blank skipping passes over it.
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            // An escape consumes the byte after it, so an escaped quote, semicolon or line break
            // neither ends the line nor toggles quotes. An escaped CR LF or LF CR pair is taken
            // whole.
            if (i < size) {
                const char escaped = data.at(i++);
                if (i < size) {
                    const char next = data.at(i);
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else {   // ';'
            // A ';' first on the line starts a comment: the rest of that line and the blanks after
            // it are dropped, and scanning restarts there. Later on the line, outside quotes, it
            // ends the line before a trailing comment.
            if (i == lineStart + 1) {
                while (i < size && data.at(i) != '\n' && data.at(i) != '\r')
                    ++i;
                while (i < size && isSpace(data.at(i)))
                    ++i;
                lineStart = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    position = i;
    lineLength = i - lineStart;
    return lineLength > 0;
}

// Undoes appendEscapedKey: a backslash reads as '/', and %XX or %UXXXX is a hexadecimal character
// code, so "a%20b" reads "a b". A '%' whose digits are missing or not hexadecimal is kept
// literally, and scanning goes on after it.
QString unescapedKey(QByteArrayView bytes)
{
    const QString key = QString::fromUtf8(bytes);
    QString result;
    result.reserve(key.size());
    qsizetype i = 0;
    while (i < key.size()) {
        const char16_t ch = key.at(i).unicode();
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        // A '%' in the last place has nothing after it, so it stays literal; this check also keeps
        // key.at(i + 1) below in range.
        if (ch != u'%' || i == key.size() - 1) {
            result += QChar(ch);
            ++i;
            continue;
        }
        int digits = 2;
        qsizetype first = i + 1;
        if (key.at(i + 1) == u'U') {
            ++first;
            digits = 4;
        }
        bool ok = first + digits <= key.size();
        const ushort code = ok ? QStringView(key).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(code);
        i = first + digits;
    }
    return result;
}

// Drops spaces and tabs from the end, but never below index limit, so blanks that came from an
// escape or from inside quotes stay. "ab  " with limit 0 becomes "ab"; with limit 3 it becomes "ab
// ".
void chopTrailingBlanks(QString &text, qsizetype limit)
{
    qsizetype n = text.size() - 1;
    while (n >= limit && (text.at(n) == u' ' || text.at(n) == u'\t'))
        text.truncate(n--);
}

// A value's text: one string, or a list when it holds a comma outside quotes. Bytes between
// escapes are UTF-8, decoded as one stream, and blanks at the end are dropped unless the value
// was quoted or ends in an escape, all as in Qt's reader.
bool unescapedValue(QByteArrayView data, QString &text, QStringList &list)
{
    static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'},
                                      {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    bool isList = false;
    bool inQuotes = false;
    bool quoted = false;
    bool endsInEscape = false;
    qsizetype i = 0;
    // The index below which trailing blanks may not be chopped; escapes and closing quotes raise
    // it to the text's current end.
    qsizetype chopLimit = 0;
    const auto isOctal = [](char ch) { return ch >= '0' && ch <= '7'; };
    const auto skipBlanks = [&] {
        while (i < data.size() && (data.at(i) == ' ' || data.at(i) == '\t'))
            ++i;
    };
    skipBlanks();
    while (i < data.size() && !endsInEscape) {
        const char ch = data.at(i);
        if (ch == '\\') {
            // A backslash as the last byte ends the value, and the value keeps its trailing
            // blanks.
            if (++i >= data.size()) {
                endsInEscape = true;
                break;
            }
            const char code = data.at(i++);
            const auto simple = std::find_if(std::begin(escapes), std::end(escapes),
                                             [code](const char(&escape)[2]) { return escape[0] == code; });
            if (simple != std::end(escapes)) {
                text += QLatin1Char((*simple)[1]);
            } else if (code == 'x' && i >= data.size()) {
                endsInEscape = true;
            } else if ((code == 'x' && isHexDigit(data.at(i))) || isOctal(code)) {
                const bool hex = code == 'x';
                char16_t number = hex ? 0 : char16_t(code - '0');
                while (i < data.size() && (hex ? isHexDigit(data.at(i)) : isOctal(data.at(i)))) {
                    const char digit = data.at(i++);
                    const int value = digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10;
                    number = char16_t(hex ? (number << 4) + value : (number << 3) + value);
                }
                text += QChar(number);
                endsInEscape = i >= data.size();
            } else if ((code == '\n' || code == '\r') && i < data.size()) {
                const char next = data.at(i);
                if ((next == '\n' || next == '\r') && next != code)
                    ++i;
            }
            // any other escaped character stands for nothing
            chopLimit = text.size();
        } else if (ch == '"') {
            // Any quote marks the item as quoted, so its trailing blanks are kept. After a closing
            // quote, the blanks before the next byte are skipped and the text so far is protected.
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes) {
                skipBlanks();
                chopLimit = text.size();
            }
        } else if (ch == ',' && !inQuotes) {
            // An unquoted item loses its trailing blanks before going into the list; the first
            // comma clears the list. So a, b ,c reads as the three items a, b and c.
            if (!quoted)
                chopTrailingBlanks(text, chopLimit);
            if (!isList) {
                isList = true;
                list.clear();
            }
            list.append(text);
            text.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            qsizetype j = i + 1;
            while (j < data.size() && data.at(j) != '\\' && data.at(j) != '"' && data.at(j) != ',')
                ++j;
            text += fromUtf8(data.sliced(i, j - i));
            i = j;
        }
    }
    if (!quoted && !endsInEscape)
        chopTrailingBlanks(text, chopLimit);
    if (isList)
        list.append(text);
    return isList;
}

// Splits the text after the '(' at index open on spaces, and appends the last part at ')'. For
// example, "@Size(3 4)" with open 5 gives 3 and 4.
QStringList splitArguments(const QString &text, qsizetype open)
{
    QStringList result;
    QString item;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u')') {
            result.append(item);
        } else if (ch == u' ') {
            result.append(item);
            item.clear();
        } else {
            item.append(ch);
        }
    }
    return result;
}

// Reads Qt's "@" markers. @ByteArray and @String take the text between the brackets, and @Variant
// and @DateTime are decoded from a QDataStream over the Latin-1 bytes. @Rect, @Size and @Point
// need exactly four, two and two numbers, and @Invalid() gives an empty variant. Anything else,
// including a marker of the wrong shape, stays plain text.
QVariant variantOf(const QString &text)
{
    if (text.startsWith(u'@')) {
        if (text.endsWith(u')')) {
            // 11 is the length of "@ByteArray(", and chopped(1) drops the closing bracket.
            if (text.startsWith(QLatin1String("@ByteArray(")))
                return QVariant(QStringView(text).sliced(11).chopped(1).toLatin1());
            if (text.startsWith(QLatin1String("@String(")))
                return QVariant(QStringView(text).sliced(8).chopped(1).toString());
            if (text.startsWith(QLatin1String("@Variant(")) || text.startsWith(QLatin1String("@DateTime("))) {
                const bool dateTime = text.at(1) == u'D';
                QByteArray bytes = QStringView(text).sliced(dateTime ? 10 : 9).toLatin1();
                QDataStream stream(&bytes, QIODevice::ReadOnly);
                stream.setVersion(dateTime ? QDataStream::Qt_5_6 : QDataStream::Qt_4_0);
                QVariant result;
                stream >> result;
                return result;
            }
            if (text.startsWith(QLatin1String("@Rect("))) {
                // Index 5 is the '(' of "@Rect(" and "@Size("; index 6 is that of "@Point(".
                const QStringList a = splitArguments(text, 5);
                if (a.size() == 4)
                    return QVariant(QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()));
            } else if (text.startsWith(QLatin1String("@Size("))) {
                const QStringList a = splitArguments(text, 5);
                if (a.size() == 2)
                    return QVariant(QSize(a[0].toInt(), a[1].toInt()));
            } else if (text.startsWith(QLatin1String("@Point("))) {
                const QStringList a = splitArguments(text, 6);
                if (a.size() == 2)
                    return QVariant(QPoint(a[0].toInt(), a[1].toInt()));
            } else if (text == QLatin1String("@Invalid()")) {
                return QVariant();
            }
        }
        // A doubled @ stands for text that begins with @: one is dropped, so "@@x" reads "@x".
        if (text.startsWith(QLatin1String("@@")))
            return QVariant(text.mid(1));
    }
    return QVariant(text);
}

// A list becomes variants as soon as one item carries a single-@ marker, with each item read by
// variantOf. Otherwise it stays strings, with a doubled @ at an item's start reduced to one.
QVariant variantOfList(const QStringList &list)
{
    QStringList strings = list;
    for (QString &item : strings) {
        if (!item.startsWith(u'@'))
            continue;
        if (item.size() >= 2 && item.at(1) == u'@') {
            item.remove(0, 1);
        } else {
            QVariantList variants;
            // Built from the unchanged list, because earlier items in strings may already have
            // lost an @.
            for (const QString &each : list)
                variants.append(variantOf(each));
            return variants;
        }
    }
    return strings;
}

QString valueText(QByteArrayView data)
{
    QString text;
    QStringList list;
    const QVariant value = unescapedValue(data, text, list) ? variantOfList(list) : variantOf(text);
    return value.toString();
}

// The inverse of unescapedKey. '/' is written as a backslash, and ASCII letters, digits, '_', '-'
// and '.' as they are. Other characters up to 0xFF become %XX and the rest %UXXXX, in upper-case
// hex, so a space becomes %20.
void appendEscapedKey(const QString &key, QByteArray &result)
{
    for (const QChar character : key) {
        uint ch = character.unicode();
        if (ch == '/') {
            result += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'
                   || ch == '-' || ch == '.') {
            result += char(ch);
        } else if (ch <= 0xFF) {
            result += '%';
            result += hexDigits[ch / 16];
            result += hexDigits[ch % 16];
        } else {
            result += "%U";
            char code[4];
            for (int i = 3; i >= 0; --i, ch >>= 4)
                code[i] = hexDigits[ch % 16];
            result.append(code, 4);
        }
    }
}

// Writes a value that unescapedValue reads back: control characters, quotes and backslashes are
// escaped, and other non-ASCII text goes out as UTF-8. The whole value is quoted when it holds
// ';', ',' or '=', or begins or ends with a space.
void appendEscapedString(const QString &text, QByteArray &result)
{
    const qsizetype start = result.size();
    bool needsQuotes = false;
    // After a \0 or \x escape, the reader could take a following hex digit as part of the number.
    // So each such digit is written as \x itself and the flag stays set: a NUL followed by A
    // becomes \0\x41.
    bool escapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            needsQuotes = true;
        if (escapeNextIfDigit && ch < 0x80 && isHexDigit(char(ch))) {
            result += "\\x" + QByteArray::number(ch, 16);
            continue;
        }
        escapeNextIfDigit = false;
        switch (ch) {
        case '\0':
            result += "\\0";
            escapeNextIfDigit = true;
            break;
        case '\a': result += "\\a"; break;
        case '\b': result += "\\b"; break;
        case '\f': result += "\\f"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        case '\t': result += "\\t"; break;
        case '\v': result += "\\v"; break;
        case '"':
        case '\\':
            result += '\\';
            result += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                result += "\\x" + QByteArray::number(ch, 16);
                escapeNextIfDigit = true;
            } else if (ch < 0x80) {
                result += char(ch);
            } else {
                // A surrogate pair stays one character in UTF-8.
                const qsizetype length = QChar::isHighSurrogate(ch) && i + 1 < text.size()
                                                 && text.at(i + 1).isLowSurrogate() ? 2 : 1;
                result += QStringView(text).sliced(i, length).toUtf8();
                i += length - 1;
            }
        }
    }
    // Looks only at the bytes this call wrote, from start onward, so earlier content of result
    // does not count.
    if (needsQuotes || (start < result.size() && (result.at(start) == ' ' || result.back() == ' '))) {
        result.insert(start, '"');
        result += '"';
    }
}

} // namespace

IniText IniText::parse(const QByteArray &file)
{
    // After a byte order mark, Qt takes the blanks that begin the first line into its key.
    const bool marked = file.startsWith("\xef\xbb\xbf");
    const QByteArray bytes = marked ? file.sliced(3) : file;
    bool keepBlanks = marked && !bytes.startsWith('\n') && !bytes.startsWith('\r');
    IniText ini;
    QString prefix;
    qsizetype position = 0;
    qsizetype lineStart = 0;
    qsizetype lineLength = 0;
    qsizetype equalsAt = -1;
    while (readLine(bytes, position, lineStart, lineLength, equalsAt)) {
        // std::exchange makes this true at most once, for the first line, unless that line is a
        // section header. The line is then read again from offset 0 with its leading blanks.
        const bool firstAfterMark = std::exchange(keepBlanks, false) && bytes.at(lineStart) != '[';
        if (firstAfterMark) {
            position = 0;
            readLine(bytes, position, lineStart, lineLength, equalsAt, false);
        }
        if (bytes.at(lineStart) == '[') {
            const qsizetype close = bytes.indexOf(']', lineStart);
            const qsizetype end = close == -1 || close >= lineStart + lineLength ? lineStart + lineLength : close;
            const QByteArray name = bytes.sliced(lineStart + 1, end - lineStart - 1).trimmed();
            // "general" in any case is the root section, with no prefix. "%general" names a
            // section literally called general, which bytes writes that way.
            if (qstricmp(name.constData(), "general") == 0)
                prefix.clear();
            else if (qstricmp(name.constData(), "%general") == 0)
                prefix = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                prefix = unescapedKey(name) + u'/';
            continue;
        }
        if (equalsAt == -1)
            continue;   // neither a key nor a section: Qt passes over it
        QByteArrayView key = QByteArrayView(bytes).sliced(lineStart, equalsAt - lineStart);
        // The first line after a mark keeps its leading blanks in the key and loses only trailing
        // whitespace. Every other key is trimmed at both ends.
        while (firstAfterMark && !key.isEmpty() && std::isspace(uchar(key.back())))
            key.chop(1);
        ini.add(prefix, unescapedKey(firstAfterMark ? key : key.trimmed()),
                valueText(QByteArrayView(bytes).sliced(equalsAt + 1, lineStart + lineLength - equalsAt - 1)));
    }
    return ini;
}

// A repeated key replaces its text but keeps its first position in m_order: adding a=1, b=2, then
// a=3 writes a=3 before b=2.
void IniText::add(const QString &prefix, const QString &name, const QString &text)
{
    const QString whole = prefix + name;
    if (!m_texts.contains(whole))
        m_order.append({prefix, name});
    m_texts.insert(whole, text);
}

void IniText::set(const QString &section, const QString &key, const QString &text)
{
    add(section + u'/', key, text);
}

QByteArray IniText::bytes() const
{
    // Sections in the order they first came, [General] first, as Qt writes them.
    QList<QString> prefixes;
    for (const Key &key : m_order) {
        if (!prefixes.contains(key.prefix))
            prefixes.append(key.prefix);
    }
    // The root section, whose prefix is empty, moves to the front when present.
    if (prefixes.removeOne(QString()))
        prefixes.prepend(QString());
    QByteArray result;
    for (const QString &prefix : prefixes) {
        if (!result.isEmpty())
            result += '\n';
        const QString section = prefix.chopped(prefix.isEmpty() ? 0 : 1);
        result += '[';
        // The root is written as General. A real section named general, in any case, becomes
        // %general so that it does not read back as the root; other names are escaped like keys.
        if (prefix.isEmpty())
            result += "General";
        else if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
            result += '%' + section.toLatin1();
        else
            appendEscapedKey(section, result);
        result += "]\n";
        for (const Key &key : m_order) {
            if (key.prefix != prefix)
                continue;
            appendEscapedKey(key.name, result);
            result += '=';
            const QString &text = m_texts[prefix + key.name];
            // A text that begins with "@" would read as one of Qt's types; one with a NUL would end there.
            if (text.contains(QChar(0)))
                appendEscapedString(QStringLiteral("@String(") + text + u')', result);
            else
                appendEscapedString(text.startsWith(u'@') ? u'@' + text : text, result);
            result += '\n';
        }
    }
    return result;
}
