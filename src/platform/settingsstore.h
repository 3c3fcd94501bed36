#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// The per-user store of text values, addressed by application, section and key.
class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    virtual bool contains(const QString &application, const QString &section, const QString &key) const = 0;
    virtual QString value(const QString &application, const QString &section, const QString &key) const = 0;
    virtual void setValue(const QString &application, const QString &section, const QString &key,
                          const QString &text) = 0;
};

// One INI file per application in the user's configuration folder; sections are INI groups,
// in Qt's INI text (IniText). The file is read once, at the first read; what other programs save
// later is seen at the next start. Each save takes the lock beside the file, reads the file again,
// puts this program's changes into what it holds and writes it whole to a new file that takes the
// old one's place once synced: the file is always the old one or the new one, whole. Another
// program's save is waited for LockWait at most; a save that finds the lock still busy (another
// program stopped or hung while it saves) keeps its changes for the next save, or for the store's
// end. A lock that no program holds is taken over.
// When a value cannot be written (a folder that cannot be created or written, a file without
// write permission, even for the administrator, a lock beside the file that is no regular file,
// a write or sync that fails, as on a full disk), the values saved from then on live in memory
// until the program ends, and what the file held is still read. A file that is not a regular
// file (a folder, a device, a FIFO, or a link to one) is neither read nor written; one larger than
// MaxFileBytes is neither read nor written, and the program starts with the defaults. In each
// case the user is told once, from the event loop: a save never opens a window itself, since it
// happens in the middle of other steps (a window saving its place as it goes).
class IniSettingsStore : public SettingsStore
{
public:
    // Far above the few kilobytes ORVA writes; reading more would hold up the windows.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    static constexpr int LockWait = 1500;   // ms, so that a save stays under two seconds

    // folder: where the INI files live; empty means the user's configuration folder.
    explicit IniSettingsStore(QString folder = {});
    // Saves what a busy lock held back, waiting LockWait at most.
    ~IniSettingsStore() override;
    bool contains(const QString &application, const QString &section, const QString &key) const override;
    QString value(const QString &application, const QString &section, const QString &key) const override;
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &text) override;
    QString filePath(const QString &application) const;
    // Whether saving has failed and values are kept in memory.
    bool keepsInMemory() const { return m_inMemory; }

private:
    struct Change
    {
        QString section;
        QString key;
        QString text;
    };
    struct File
    {
        bool read = false;
        QHash<QString, QString> values;   // "Section/Key" -> text: the file as read, and this program's changes
        QList<Change> unsaved;
    };
    enum class Saving { Saved, Busy, Failed };

    File &file(const QString &application) const;
    Saving save(const QString &application, File &file, int lockWait);
    void tellOnce(const QString &text) const;

    QString m_folder;
    mutable QHash<QString, File> m_files;
    mutable bool m_inMemory = false;
    mutable bool m_told = false;
    bool m_lockWasBusy = false;
    bool m_leftoversRemoved = false;
};

// What the user is told when the settings cannot be saved in `folder`.
QString SettingsNotSavedMessage(const QString &folder);
// What the user is told when the settings file is too large to be read.
QString SettingsTooLargeMessage(const QString &path, qint64 size);

// Kept in memory only; for tests and for a run whose configuration folder cannot be written.
class MemorySettingsStore : public SettingsStore
{
public:
    bool contains(const QString &application, const QString &section, const QString &key) const override;
    QString value(const QString &application, const QString &section, const QString &key) const override;
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &text) override;

private:
    QHash<QString, QString> m_values;
};

// The store every caller uses. Until one is installed, an IniSettingsStore in the user's folder.
SettingsStore &CurrentSettingsStore();
// Installs a store (tests install a MemorySettingsStore); returns the one it replaces.
std::unique_ptr<SettingsStore> InstallSettingsStore(std::unique_ptr<SettingsStore> store);

QString GetSetting(const QString &application, const QString &section, const QString &key,
                   const QString &defaultValue = {});
void SaveSetting(const QString &application, const QString &section, const QString &key, const QString &text);

// How stored texts are read as values. "True" and any non-zero number are true; "False", "0"
// and anything that is neither (a value edited by hand) are false.
bool SettingToBool(const QString &text);
// A whole decimal number; anything that is not a number reads as 0.
double SettingToNumber(const QString &text);

// Shorthands for the application "ORVA".
QString GetOrvaSetting(const QString &section, const QString &key, const QString &defaultValue = {});
bool GetOrvaFlag(const QString &section, const QString &key, bool defaultValue);
double GetOrvaNumber(const QString &section, const QString &key, double defaultValue);
void SaveOrvaSetting(const QString &section, const QString &key, const QString &text);
void SaveOrvaFlag(const QString &section, const QString &key, bool value);
