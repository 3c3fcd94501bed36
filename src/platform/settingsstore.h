#pragma once

#include <QHash>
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

// One INI file per application in the user's configuration folder; sections are INI groups.
// When a value cannot be written there (a folder that cannot be created or written, a file
// without write permission, even for the administrator, a lock beside the file that is no
// regular file or that another program holds for more than two seconds), the values saved from
// then on live in memory until the program ends, and what the file holds is still read. A lock
// that no program holds is taken over at once. A file that is not a
// regular file (a folder, a device, a FIFO, or a link to one) is neither read nor written. In
// both cases the user is told once, from the event loop: a save never opens a window itself,
// since it happens in the middle of other steps (a window saving its place as it goes).
class IniSettingsStore : public SettingsStore
{
public:
    // folder: where the INI files live; empty means the user's configuration folder.
    explicit IniSettingsStore(QString folder = {});
    bool contains(const QString &application, const QString &section, const QString &key) const override;
    QString value(const QString &application, const QString &section, const QString &key) const override;
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &text) override;
    QString filePath(const QString &application) const;
    // Whether saving has failed and values are kept in memory.
    bool keepsInMemory() const { return m_inMemory; }

private:
    QString m_folder;
    bool m_inMemory = false;
    QHash<QString, QString> m_unsaved;   // application/section/key -> text
};

// What the user is told when the settings cannot be saved in `folder`.
QString SettingsNotSavedMessage(const QString &folder);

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
