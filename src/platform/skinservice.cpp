#include "platform/skinservice.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringDecoder>
#include <QWidget>

#include <atomic>
#include <cstdio>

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

// How Qt's style sheet reader sees the text, far enough to find the file names it takes from it.

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Qt replaces every backslash and up to six hexadecimal digits by the character they number
// before it reads anything else, so such an escape can even close a url().
QString withHexEscapesReplaced(QString text)
{
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) != u'\\') {
            ++i;
            continue;
        }
        ++i;
        const qsizetype start = i;
        while (i < text.size() && i - start < 7 && isHexDigit(text.at(i)))
            ++i;
        const qsizetype digits = qMin<qsizetype>(i - start, 6);
        if (digits == 0)
            continue;
        bool ok = false;
        const ushort code = QStringView(text).mid(start, digits).toUShort(&ok, 16);
        if (ok)
            text.replace(start - 1, digits + 1, QChar(code));
        i = start;
    }
    return text;
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

bool isNameCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() >= 256;
}

// The end of the comment that starts at `from` ("/*"), or of the text.
qsizetype commentEnd(const QString &text, qsizetype from)
{
    const qsizetype close = text.indexOf(QLatin1String("*/"), from + 2);
    return close < 0 ? text.size() : close + 2;
}

// The end of the quoted string that starts at `from`: its closing quote, or the line's end.
qsizetype stringEnd(const QString &text, qsizetype from)
{
    const QChar quote = text.at(from);
    qsizetype i = from + 1;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'\\' && i + 1 < text.size())
            i += 2;
        else if (c == quote)
            return i + 1;
        else if (c == u'\n' || c == u'\r' || c == u'\f')
            return i;
        else
            ++i;
    }
    return i;
}

// The text of a url() whose "(" ends at `from`, as Qt gathers it: leading blanks and comments
// skipped, then everything up to the ")" that closes it, with each backslash escape reduced to
// the character it escapes. `open` counts the "(" Qt has seen (Qt versions differ on whether
// the url's own counts when blanks follow it). Nothing when no ")" closes it.
std::optional<QString> urlText(const QString &text, qsizetype from, int open)
{
    qsizetype i = from;
    while (i < text.size()) {
        if (isBlank(text.at(i))) {
            qsizetype end = i;
            while (end < text.size() && isBlank(text.at(end)))
                ++end;
            // Blanks before these characters are one symbol with them, which is not skipped.
            if (end < text.size() && QStringView(u"+,>{~").contains(text.at(end)))
                break;
            i = end;
        } else if (text.at(i) == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            i = commentEnd(text, i);
        } else {
            break;
        }
    }
    int braces = 0;
    int brackets = 0;
    QString gathered;
    const auto take = [&](qsizetype begin, qsizetype end) {
        for (qsizetype k = begin; k < end; ++k) {
            if (text.at(k) == u'\\' && k + 1 < end)
                ++k;
            gathered += text.at(k);
        }
    };
    while (i < text.size()) {
        const QChar c = text.at(i);
        qsizetype end = i + 1;
        if (c == u'"' || c == u'\'')
            end = stringEnd(text, i);
        else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*')
            end = commentEnd(text, i);
        else if (c == u'\\' && i + 1 < text.size())
            end = i + 2;
        else if (c == u'(')
            ++open;
        else if (c == u')')
            --open;
        else if (c == u'{')
            ++braces;
        else if (c == u'}')
            --braces;
        else if (c == u'[')
            ++brackets;
        else if (c == u']')
            --brackets;
        if (c == u')' && open <= 0 && braces <= 0 && brackets <= 0)
            return gathered;
        if (open < 0 || braces < 0 || brackets < 0)
            return std::nullopt;
        take(i, end);
        i = end;
    }
    return std::nullopt;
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

QStringList StyleSheetUrls(const QString &sheet)
{
    const QString text = withHexEscapesReplaced(sheet);
    QStringList urls;
    QString name;   // the name before the character at i, escapes reduced
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            i = stringEnd(text, i);
            name.clear();
        } else if (c == u'/' && i + 1 < text.size() && text.at(i + 1) == u'*') {
            i = commentEnd(text, i);
            name.clear();
        } else if (c == u'\\' && i + 1 < text.size()) {
            name += text.at(i + 1);
            i += 2;
        } else if (isNameCharacter(c)) {
            name += c;
            ++i;
        } else {
            // Any name ending in "url", in any case: a few more than Qt reads, none fewer.
            if (c == u'(' && name.endsWith(QLatin1String("url"), Qt::CaseInsensitive)) {
                const bool blankAfter = i + 1 < text.size() && (isBlank(text.at(i + 1)) || text.at(i + 1) == u'/');
                for (const int open : {1, 0}) {
                    if (open == 0 && !blankAfter)
                        break;
                    std::optional<QString> url = urlText(text, i + 1, open);
                    if (!url)
                        continue;
                    if (url->startsWith(u'"') || url->startsWith(u'\''))
                        *url = url->mid(1).chopped(1);
                    if (!urls.contains(*url))
                        urls.append(*url);
                }
            }
            name.clear();
            ++i;
        }
    }
    return urls;
}

bool ReadsOnlyRegularFiles(const QString &sheet)
{
    // Qt sets a property named in the sheet to any text, rich text with pictures and a style
    // sheet of its own included, so there is no telling what files such a skin has opened.
    QString plain = withHexEscapesReplaced(sheet);
    plain.remove(u'\\');
    if (plain.contains(QLatin1String("qproperty-"), Qt::CaseInsensitive))
        return false;
    static const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    const QStringList urls = StyleSheetUrls(sheet);
    for (const QString &url : urls) {
        if (url.isEmpty())
            continue;
        // A name Qt cannot open it tries again with each picture format's extension added.
        QStringList names{url};
        for (const QByteArray &format : formats)
            names << url + QLatin1Char('.') + QLatin1String(format);
        for (const QString &name : std::as_const(names)) {
            const QFileInfo file(name);   // links followed; a relative name from the current folder, as Qt opens it
            if (file.exists() && !file.isFile())
                return false;
        }
    }
    return true;
}

bool StyleSheetSkins::loadSkin(const QString &path)
{
    m_sheet.clear();
    m_loaded = false;
    QFile file(path);
    if (file.size() > MaxSkinFileBytes || !file.open(QIODevice::ReadOnly))
        return false;
    // No further than one byte past the limit, should the file have grown since its size was read.
    const QByteArray bytes = file.read(MaxSkinFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxSkinFileBytes)
        return false;
    const std::optional<QString> text = SkinText(bytes);
    // The pictures are looked at first: Qt opens them while it tries the sheet out.
    if (!text || text->trimmed().isEmpty() || !ReadsOnlyRegularFiles(*text) || !IsReadableStyleSheet(*text))
        return false;
    m_sheet = *text;
    m_loaded = true;
    return true;
}

void StyleSheetSkins::applySkin(QWidget *window)
{
    if (!window || !m_loaded)
        return;
    const QList<QWidget *> parts = window->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *part : parts) {
        if (part->isWindow())
            continue;
        part->setStyleSheet(m_sheet);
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
