#include "platform/skinservice.h"

#include <QFile>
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
    if (!text || text->trimmed().isEmpty() || !IsReadableStyleSheet(*text))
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
