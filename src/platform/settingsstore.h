#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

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
    // Puts `text` at the head of the list kept under the keys "1" to "length" of `section`, newest
    // first: an entry equal to it and empty entries drop out, one that would come after `length`
    // is dropped, and keys after the last entry keep what they held.
    virtual void putAtListHead(const QString &application, const QString &section, const QString &text, int length);
    // Takes in what the store holds now (other programs' saves) before a window shows settings to change.
    virtual void reload(const QString &) {}
    // Saves what is still unsaved as the program ends; what the user must then be told, or nothing.
    virtual QString finish() { return {}; }
};

// One INI file per application in the user's configuration folder; sections are INI groups.
// Qt's settings read the file (from a private copy, so that nothing of Qt's lands beside it); it is
// read at the first read and again by reload(). Each save takes the lock beside the file, reads it
// again and changes in it only the lines of the keys this program changed (lists: their keys, with
// this program's change applied to the list the file holds), leaving every other byte as it was;
// Qt's settings read the result back, and when it does not hold exactly what was meant (a line
// this store cannot place or say), Qt's settings write the file instead. The new file is synced
// and takes the old one's place: the file is always the old one or the new one, whole.
// A save that cannot be made (the lock held by another program for LockWait, a file that is no
// regular file or is read-only, one that would pass MaxFileBytes, a write or sync that fails, as
// on a full disk) keeps its changes in memory, where they are read, and they are tried again at
// the next change and by finish(). The user is told of the first failure that is not a held lock,
// once, from the event loop: a save never opens a window itself, since it happens in the middle
// of other steps (a window saving its place as it goes). A file larger than MaxFileBytes is
// not read, and the program starts with the defaults.
class IniSettingsStore : public SettingsStore
{
public:
    // Far above the few kilobytes ORVA writes; reading more would hold up the windows.
    static constexpr qint64 MaxFileBytes = 1024 * 1024;
    // ms another program may hold the lock before a save gives up: with the save itself, the
    // windows wait 0.2 s at most.
    static constexpr int LockWait = 150;
    // ms the last save waits while other programs' saves pass the lock from one to the next.
    static constexpr int FinishWait = 2000;

    // folder: where the INI files live; empty means the user's configuration folder.
    explicit IniSettingsStore(QString folder = {});
    // Tries once more, without waiting, to save what is unsaved.
    ~IniSettingsStore() override;
    bool contains(const QString &application, const QString &section, const QString &key) const override;
    QString value(const QString &application, const QString &section, const QString &key) const override;
    void setValue(const QString &application, const QString &section, const QString &key,
                  const QString &text) override;
    void putAtListHead(const QString &application, const QString &section, const QString &text, int length) override;
    void reload(const QString &application) override;
    QString finish() override;
    QString filePath(const QString &application) const;
    // Whether some changes are not saved yet.
    bool hasUnsavedChanges() const;

private:
    struct Change
    {
        QString section;
        QString key;   // empty for a change of the list kept in `section`
        QString text;
        int listLength = 0;
    };
    struct File
    {
        bool read = false;
        QHash<QString, QString> values;   // "Section/Key" -> text: the file as read, and this program's changes
        QList<Change> unsaved;
        QByteArray parsedBytes;   // the file as last read or written, and Qt's reading of it
        QHash<QString, QVariant> parsedValues;
    };
    enum class Saving { Saved, Busy, Failed };
    struct Outcome
    {
        Saving saving = Saving::Saved;
        QString reason;   // why a save failed, as the user is told
    };

    File &file(const QString &application) const;
    void change(const QString &application, const Change &change);
    Outcome save(const QString &application, File &file, int lockWait, int totalWait);
    void tellOnce(const QString &text) const;

    QString m_folder;
    mutable QHash<QString, File> m_files;
    mutable bool m_told = false;
    bool m_lockWasBusy = false;
    bool m_leftoversRemoved = false;
};

// What the user is told when the settings file `path` cannot be saved, for `reason`.
QString SettingsNotSavedMessage(const QString &path, const QString &reason);
// What the user is told at the end when changes to `path` could not be saved, for `reason`.
QString SettingsLostMessage(const QString &path, const QString &reason);
// What the user is told when the settings file is too large to be read.
QString SettingsTooLargeMessage(const QString &path, qint64 size);
// Why a save failed, as the user is told.
namespace SettingsFailure {
QString heldByAnotherProgram();
QString tooLarge();
QString noRegularFile();
QString readOnly();
QString diskFull();
} // namespace SettingsFailure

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
// Saves what is still unsaved as the program ends and tells the user what could not be.
void FinishSettings();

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
void PutOrvaSettingAtListHead(const QString &section, const QString &text, int length);
void ReloadOrvaSettings();
