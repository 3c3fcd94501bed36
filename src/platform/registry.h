#pragma once

#include "platform/installedservice.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The system registry, read-only: keys under a root, values with a type and raw bytes.
// Linux has no registry, so the program runs on NoRegistry; tests install a double.
using RegistryKey = quint32;   // an open key's handle; 0 stands for none

constexpr RegistryKey RegistryLocalMachine = 0x80000002;
constexpr quint32 RegistryAllAccess = 0x2003F;
constexpr quint32 RegistryTextValue = 1;     // a text ending with a NUL, or not
constexpr quint32 RegistryNumberValue = 4;   // a 32-bit number, lowest byte first

class RegistryService
{
public:
    virtual ~RegistryService() = default;
    // Opens `keyName` under `root`; true and `key` set on success.
    virtual bool openKey(RegistryKey root, const QString &keyName, quint32 access, RegistryKey &key) = 0;
    // Reads `valueName` of an open key into `buffer`, at most `size` bytes; true on success, with
    // `type` and `size` (the bytes written) set.
    virtual bool queryValue(RegistryKey key, const QString &valueName, QByteArray &buffer, quint32 &type,
                            quint32 &size) = 0;
    virtual void closeKey(RegistryKey key) = 0;
};

// A platform without a registry: no key opens.
class NoRegistry : public RegistryService
{
public:
    bool openKey(RegistryKey, const QString &, quint32, RegistryKey &) override { return false; }
    bool queryValue(RegistryKey, const QString &, QByteArray &, quint32 &, quint32 &) override { return false; }
    void closeKey(RegistryKey) override {}
};

inline RegistryService &Registry()
{
    return InstalledService<RegistryService, NoRegistry>();
}
