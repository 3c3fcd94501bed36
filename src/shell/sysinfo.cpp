/*
 * Reads registry values as text and uses them to find and start the system information tool.
 * GetKeyValue opens the key, reads into a fixed 1024-byte buffer, drops a closing NUL, and renders
 * the value as text or as hexadecimal digits. SystemInformationToolPath tries a value holding a
 * full path first and a value holding a folder second. StartSysInfo shows the unavailable message
 * when neither gives a path or the start fails.
 */
#include "shell/sysinfo.h"

#include "platform/desktopshell.h"
#include "platform/userprompts.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr quint32 ValueBufferSize = 1024;

} // namespace

bool GetKeyValue(RegistryKey KeyRoot, const QString &KeyName, const QString &SubKeyRef, QString &KeyVal)
{
    RegistryService &registry = Registry();
    RegistryKey key = 0;
    QByteArray buffer(ValueBufferSize, '\0');
    quint32 type = 0;
    quint32 size = ValueBufferSize;
    if (!registry.openKey(KeyRoot, KeyName, RegistryAllAccess, key)
        || !registry.queryValue(key, SubKeyRef, buffer, type, size)) {
        KeyVal.clear();
        registry.closeKey(key);
        return false;
    }
    // Clamping to the buffer keeps left() within the 1024 bytes, whatever size queryValue leaves.
    size = std::min<quint32>(size, ValueBufferSize);
    // A text stored with its closing NUL reads the same as one stored without.
    const qsizetype kept = (size > 0 && buffer.at(size - 1) == '\0') ? size - 1 : size;
    const QByteArray value = buffer.left(kept);
    if (type == RegistryTextValue) {
        KeyVal = QString::fromLocal8Bit(value);
    } else if (type == RegistryNumberValue) {
        // Highest byte first, two digits a byte, so that a byte below 16 keeps its place.
        QString digits;
        // For example, bytes 0x0A 0x00 0x00 0x01, lowest first, are read from the end and give
        // "&h0100000A".
        for (qsizetype i = value.size() - 1; i >= 0; --i)
            digits += QStringLiteral("%1").arg(quint8(value.at(i)), 2, 16, QLatin1Char('0')).toUpper();
        KeyVal = QStringLiteral("&h") + digits;
    }
    registry.closeKey(key);
    return true;
}

QString SystemInformationToolPath()
{
    QString path;
    if (GetKeyValue(RegistryLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                    QStringLiteral("PATH"), path))
        return path;   // started as named, without looking for the file first
    QString folder;
    if (!GetKeyValue(RegistryLocalMachine, QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location"),
                     QStringLiteral("MSINFO"), folder))
        return {};
    // This value names only the folder, so the file name is added and the file must exist.
    path = folder + QDir::separator() + QStringLiteral("MSINFO32.EXE");
    return QFileInfo(path).isFile() ? path : QString();
}

QString SystemInformationUnavailableMessage()
{
    return QStringLiteral("System Information Is Unavailable At This Time");
}

void StartSysInfo(QWidget *parent)
{
    const QString path = SystemInformationToolPath();
    if (!path.isEmpty() && CurrentDesktopShell().startProgram(path))
        return;
    Prompter().tell(parent, SystemInformationUnavailableMessage());
}
