/*
 * Test doubles for the registry and desktop services. FakeRegistry answers key opens and value
 * reads from an in-memory map and tracks which handles are still open. RecordingDesktopShell keeps
 * every address and program it is asked to open or start.
 */
#pragma once

#include "platform/desktopshell.h"
#include "platform/registry.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QUrl>

// A registry held in memory: keys by root and path, values by name with their type and bytes.
class FakeRegistry : public RegistryService
{
public:
    struct Value
    {
        quint32 type;
        QByteArray bytes;
    };
    QMap<QString, QHash<QString, Value>> keys;   // "root\path"
    QList<RegistryKey> openKeys;                 // handles not closed yet

    // Creates the key on first use, so a key exists only once some value has been set in it.
    void set(RegistryKey root, const QString &keyName, const QString &valueName, quint32 type, const QByteArray &bytes)
    {
        keys[keyPath(root, keyName)][valueName] = Value{type, bytes};
    }

    bool openKey(RegistryKey root, const QString &keyName, quint32, RegistryKey &key) override
    {
        const QString path = keyPath(root, keyName);
        if (!keys.contains(path))
            return false;
        // Handles are 100 plus the number of opens so far, and subtracting 100 indexes m_opened.
        // m_opened never shrinks, so a closed handle is never handed out again.
        key = RegistryKey(100 + m_opened.size());
        m_opened << path;
        openKeys << key;
        return true;
    }

    bool queryValue(RegistryKey key, const QString &valueName, QByteArray &buffer, quint32 &type,
                    quint32 &size) override
    {
        if (!openKeys.contains(key))
            return false;
        const auto &values = keys[m_opened[key - 100]];
        if (!values.contains(valueName))
            return false;
        const Value &value = values[valueName];
        // size comes in as the caller's capacity; a value larger than that fails instead of being
        // cut.
        if (quint32(value.bytes.size()) > size)
            return false;
        buffer.replace(0, value.bytes.size(), value.bytes);
        type = value.type;
        size = quint32(value.bytes.size());
        return true;
    }

    void closeKey(RegistryKey key) override { openKeys.removeOne(key); }

private:
    static QString keyPath(RegistryKey root, const QString &keyName)
    {
        return QString::number(root, 16) + QLatin1Char('\\') + keyName;
    }
    QStringList m_opened;
};

// Records what the desktop was asked to open or start.
class RecordingDesktopShell : public DesktopShell
{
public:
    QList<QUrl> opened;
    QStringList started;
    // Sets what startProgram returns; the path is recorded either way.
    bool startSucceeds = true;

    void openWebAddress(const QUrl &address) override { opened << address; }
    bool startProgram(const QString &path) override
    {
        started << path;
        return startSucceeds;
    }
};
