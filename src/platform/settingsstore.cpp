#include "platform/settingsstore.h"

#include "platform/installedservice.h"
#include "platform/userprompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>

#include <cmath>

namespace {

QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

const QString orvaApplication = QStringLiteral("ORVA");

// Whether the settings file may be read: missing, or a regular file once links are followed. A
// FIFO would block the read and a device never end it.
bool mayRead(const QString &path)
{
    const QFileInfo file(path);
    return !file.exists() || file.isFile();
}

// Whether the settings file may be written. A file that is there is written only when it is a
// regular file with the owner's write permission: the administrator could write over a file the
// user made read-only, and the toolkit replaces the target of a link by a new file, which for a
// link to a device would replace the device.
bool mayWrite(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return file.isFile() && file.isWritable() && file.permissions().testFlag(QFileDevice::WriteOwner);
}

// Whether the lock that guards a save can be had now. Qt's settings wait for it without end,
// and read it first: a lock that is no regular file (a folder, a FIFO, a link) never goes, and a
// FIFO blocks the reading, so such a lock, or such a lock of Qt's on the lock, makes the settings
// unsavable. A lock no process holds (its process has ended, or it was left empty or garbled by a
// process killed while it wrote it) is taken over at once: Qt's lock is held by a file lock for
// as long as its process saves, so a lock file without one is stale whatever it names. Another
// program saving this moment is waited for, at most lockWait.
bool mayTakeLock(const QString &settingsPath)
{
    const QString path = settingsPath + QStringLiteral(".lock");
    for (const QString &lock : {path, path + QStringLiteral(".rmlock")}) {
        const QFileInfo file(lock);
        if (file.isSymLink() || (file.exists() && !file.isFile()))
            return false;
    }
    if (!QFileInfo::exists(path))
        return true;
    constexpr int lockWait = 2000;   // ms; a save takes a few
    QLockFile lock(path);
    lock.setStaleLockTime(1);
    if (!lock.tryLock(lockWait))
        return false;
    lock.unlock();   // Qt's settings take it again
    return true;
}

// Shown once the event loop takes over again, never inside the step that saved.
void tellLater(const QString &text)
{
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [text] { Prompter().tell(nullptr, text); }, Qt::QueuedConnection);
}

} // namespace

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

QString IniSettingsStore::filePath(const QString &application) const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ORVA");
    return folder + QLatin1Char('/') + application + QStringLiteral(".ini");
}

bool IniSettingsStore::contains(const QString &application, const QString &section, const QString &key) const
{
    if (m_unsaved.contains(application + QLatin1Char('/') + groupKey(section, key)))
        return true;
    const QString path = filePath(application);
    if (!mayRead(path))
        return false;
    QSettings ini(path, QSettings::IniFormat);
    return ini.contains(groupKey(section, key));
}

QString IniSettingsStore::value(const QString &application, const QString &section, const QString &key) const
{
    const auto unsaved = m_unsaved.constFind(application + QLatin1Char('/') + groupKey(section, key));
    if (unsaved != m_unsaved.cend())
        return *unsaved;
    const QString path = filePath(application);
    if (!mayRead(path))
        return {};
    QSettings ini(path, QSettings::IniFormat);
    return ini.value(groupKey(section, key)).toString();
}

void IniSettingsStore::setValue(const QString &application, const QString &section, const QString &key,
                                const QString &text)
{
    if (!m_inMemory) {
        const QString path = filePath(application);
        if (mayWrite(path) && mayTakeLock(path)) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSettings ini(path, QSettings::IniFormat);
            ini.setValue(groupKey(section, key), text);
            ini.sync();
            if (ini.status() == QSettings::NoError)
                return;
        }
        m_inMemory = true;
        // Told once; from here on nothing more is tried, so nothing more fails.
        tellLater(SettingsNotSavedMessage(QFileInfo(path).absolutePath()));
    }
    m_unsaved.insert(application + QLatin1Char('/') + groupKey(section, key), text);
}

QString SettingsNotSavedMessage(const QString &folder)
{
    return QStringLiteral("ORVA cannot save its settings in %1.\n"
                          "Until ORVA ends, it keeps your changes in memory; they will be lost when it ends.")
        .arg(QDir::toNativeSeparators(folder));
}

bool MemorySettingsStore::contains(const QString &application, const QString &section, const QString &key) const
{
    return m_values.contains(application + QLatin1Char('/') + groupKey(section, key));
}

QString MemorySettingsStore::value(const QString &application, const QString &section, const QString &key) const
{
    return m_values.value(application + QLatin1Char('/') + groupKey(section, key));
}

void MemorySettingsStore::setValue(const QString &application, const QString &section, const QString &key,
                                   const QString &text)
{
    m_values.insert(application + QLatin1Char('/') + groupKey(section, key), text);
}

SettingsStore &CurrentSettingsStore()
{
    return InstalledService<SettingsStore, IniSettingsStore>();
}

std::unique_ptr<SettingsStore> InstallSettingsStore(std::unique_ptr<SettingsStore> store)
{
    return InstallService<SettingsStore>(std::move(store));
}

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    const SettingsStore &store = CurrentSettingsStore();
    if (!store.contains(application, section, key))
        return defaultValue;
    return store.value(application, section, key);
}

void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &text)
{
    CurrentSettingsStore().setValue(application, section, key, text);
}

bool SettingToBool(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    return isNumber && number != 0.0 && !std::isnan(number);
}

double SettingToNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    // "nan" and "inf" convert, but no setting is written that way, and no reader can use them.
    bool isNumber = false;
    const double number = trimmed.toDouble(&isNumber);
    return isNumber && std::isfinite(number) ? number : 0.0;
}

QString GetOrvaSetting(const QString &section, const QString &key, const QString &defaultValue)
{
    return GetSetting(orvaApplication, section, key, defaultValue);
}

bool GetOrvaFlag(const QString &section, const QString &key, bool defaultValue)
{
    return SettingToBool(GetOrvaSetting(section, key, defaultValue ? QStringLiteral("True") : QStringLiteral("False")));
}

double GetOrvaNumber(const QString &section, const QString &key, double defaultValue)
{
    return SettingToNumber(GetOrvaSetting(section, key, QString::number(defaultValue)));
}

void SaveOrvaSetting(const QString &section, const QString &key, const QString &text)
{
    SaveSetting(orvaApplication, section, key, text);
}

void SaveOrvaFlag(const QString &section, const QString &key, bool value)
{
    SaveOrvaSetting(section, key, value ? QStringLiteral("True") : QStringLiteral("False"));
}
