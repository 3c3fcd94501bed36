#include "platform/settingsstore.h"

#include "platform/initext.h"
#include "platform/installedservice.h"
#include "platform/userprompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString groupKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}

const QString orvaApplication = QStringLiteral("ORVA");

// The new file's name until it takes the settings file's place; only files of this form are
// removed as left by a save that was killed.
const QString newFileMark = QStringLiteral(".new-");

// Whether the settings file may be written. A file that is there is written only when it is a
// regular file with the owner's write permission: the administrator could write over a file the
// user made read-only, and a link to a device would be replaced by a file.
bool mayWrite(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return true;
    return file.isFile() && file.isWritable() && file.permissions().testFlag(QFileDevice::WriteOwner);
}

// A settings file that is a link (to a file kept with the user's other settings) stays one: the
// file it leads to is the one replaced.
QString fileToReplace(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isSymLink())
        return path;
    const QString target = file.canonicalFilePath();
    return target.isEmpty() ? file.symLinkTarget() : target;
}

// A lock that is no regular file (a folder, a FIFO, a link), or such a one as Qt's lock on the
// lock, never goes, and a FIFO would block the reading of it.
bool lockMayBeTaken(const QString &lockPath)
{
    for (const QString &lock : {lockPath, lockPath + QStringLiteral(".rmlock")}) {
        const QFileInfo file(lock);
        if (file.isSymLink() || (file.exists() && !file.isFile()))
            return false;
    }
    return true;
}

// Takes the lock, waiting `wait` ms at most for a program that holds it. A lock that no program
// holds is taken over: Qt's lock is held by a file lock for as long as its program saves, so a
// lock file without one is stale whatever it names, once it is older than the moment between its
// making and its file lock.
bool takeLock(QLockFile &lock, int wait)
{
    constexpr int staleAfter = 300;   // ms
    lock.setStaleLockTime(staleAfter);
    // Looked at often: a save holds the lock for a few ms, and Qt's own wait sleeps 100 ms and more.
    constexpr qint64 pause = 2;   // ms
    const QDeadlineTimer deadline(wait);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 0, pause)));
    }
    return true;
}

enum class Reading { Read, Missing, NotRegular, TooLarge, Failed };

// Reads the settings file: only a regular file, so that nothing waits on a FIFO or a device, and
// only up to MaxFileBytes, so that a file never holds up the windows.
Reading readFile(const QString &path, QByteArray &bytes, qint64 &size)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Reading::Missing : Reading::Failed;
    if (!S_ISREG(status.st_mode))
        return Reading::NotRegular;
    size = status.st_size;
    if (size > IniSettingsStore::MaxFileBytes)
        return Reading::TooLarge;
    // O_NONBLOCK: the name may lead to a FIFO by now.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Reading::Missing : Reading::Failed;
    Reading result = Reading::Read;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        result = Reading::NotRegular;
    } else {
        bytes.resize(IniSettingsStore::MaxFileBytes + 1);
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = Reading::Failed;
                break;
            }
            if (got == 0)
                break;
            done += got;
        }
        bytes.truncate(done);
        size = done;
        if (done > IniSettingsStore::MaxFileBytes)
            result = Reading::TooLarge;
    }
    ::close(fd);
    return result;
}

QByteArray newFileName(const QByteArray &target)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = target + newFileMark.toLatin1();
    for (int i = 0; i < 6; ++i)
        name += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return name;
}

bool writeAll(int fd, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// Writes `bytes` to a new file beside `path`, syncs it and renames it over `path`: a file that
// is not whole never takes its place. The new file has no name until it is whole, so a save
// killed before then leaves nothing behind.
bool replaceFile(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct stat old = {};
    const bool keepsMode = ::stat(target.constData(), &old) == 0;
    QByteArray temporary;
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {   // a file system without unnamed files
        temporary = newFileName(target);
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0)
            return false;
    }
    bool ok = writeAll(fd, bytes) && (!keepsMode || ::fchmod(fd, old.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    if (ok && temporary.isEmpty()) {
        temporary = newFileName(target);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        ok = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0;
        if (!ok)
            temporary.clear();
    }
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temporary.constData(), target.constData()) == 0;
    if (!ok && !temporary.isEmpty())
        ::unlink(temporary.constData());
    if (ok) {   // the rename itself reaches the disk
        const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            ::fsync(directory);
            ::close(directory);
        }
    }
    return ok;
}

// New files left by saves that were killed after naming theirs. Called with the lock held, so no
// other program is between naming its new file and renaming it.
void removeLeftovers(const QString &path)
{
    const QFileInfo settings(path);
    const QString pattern = settings.fileName() + newFileMark + QStringLiteral("??????");
    const QDir folder = settings.absoluteDir();
    for (const QString &name : folder.entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QFileInfo leftover(folder.filePath(name));
        if (!leftover.isSymLink() && leftover.isFile())
            QFile::remove(leftover.filePath());
    }
}

} // namespace

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

IniSettingsStore::~IniSettingsStore()
{
    if (m_inMemory)
        return;
    for (auto file = m_files.begin(); file != m_files.end(); ++file) {
        if (!file->unsaved.isEmpty())
            save(file.key(), *file, LockWait);
    }
}

QString IniSettingsStore::filePath(const QString &application) const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ORVA");
    return folder + QLatin1Char('/') + application + QStringLiteral(".ini");
}

IniSettingsStore::File &IniSettingsStore::file(const QString &application) const
{
    File &file = m_files[application];
    if (file.read)
        return file;
    file.read = true;
    const QString path = filePath(application);
    QByteArray bytes;
    qint64 size = 0;
    switch (readFile(path, bytes, size)) {
    case Reading::Read:
        file.values = IniText::parse(bytes).texts();
        break;
    case Reading::TooLarge:
        // Not ORVA's: kept as it is, and nothing more is tried.
        m_inMemory = true;
        tellOnce(SettingsTooLargeMessage(path, size));
        break;
    default:   // a file that is not there or cannot be read: the defaults; a save says the rest
        break;
    }
    return file;
}

bool IniSettingsStore::contains(const QString &application, const QString &section, const QString &key) const
{
    return file(application).values.contains(groupKey(section, key));
}

QString IniSettingsStore::value(const QString &application, const QString &section, const QString &key) const
{
    return file(application).values.value(groupKey(section, key));
}

void IniSettingsStore::setValue(const QString &application, const QString &section, const QString &key,
                                const QString &text)
{
    File &file = this->file(application);
    file.values.insert(groupKey(section, key), text);
    const auto same = [&](const Change &change) { return change.section == section && change.key == key; };
    const auto change = std::find_if(file.unsaved.begin(), file.unsaved.end(), same);
    if (change != file.unsaved.end())
        change->text = text;
    else
        file.unsaved.append({section, key, text});
    if (m_inMemory)
        return;
    // After a busy lock, a save does not wait again until one goes through: the program that
    // holds it may be stopped, and each wait would hold up the windows.
    switch (save(application, file, m_lockWasBusy ? 0 : LockWait)) {
    case Saving::Saved:
        m_lockWasBusy = false;
        break;
    case Saving::Busy:
        m_lockWasBusy = true;
        break;
    case Saving::Failed:
        m_inMemory = true;
        // Told once; from here on nothing more is tried, so nothing more fails.
        tellOnce(SettingsNotSavedMessage(QFileInfo(filePath(application)).absolutePath()));
        break;
    }
}

IniSettingsStore::Saving IniSettingsStore::save(const QString &application, File &file, int lockWait)
{
    const QString path = filePath(application);
    const QString lockPath = path + QStringLiteral(".lock");
    if (!mayWrite(path) || !lockMayBeTaken(lockPath) || !QDir().mkpath(QFileInfo(path).absolutePath()))
        return Saving::Failed;
    QLockFile lock(lockPath);
    if (!takeLock(lock, lockWait))
        return lock.error() == QLockFile::LockFailedError ? Saving::Busy : Saving::Failed;
    if (!std::exchange(m_leftoversRemoved, true))
        removeLeftovers(path);
    // What other programs saved since this one read the file stays; this one's changes go on top.
    QByteArray bytes;
    qint64 size = 0;
    const Reading reading = readFile(path, bytes, size);
    if (reading != Reading::Read && reading != Reading::Missing)
        return Saving::Failed;
    IniText ini = IniText::parse(bytes);
    for (const Change &change : std::as_const(file.unsaved))
        ini.set(change.section, change.key, change.text);
    const QByteArray next = ini.bytes();
    if ((reading == Reading::Missing || next != bytes) && !replaceFile(fileToReplace(path), next))
        return Saving::Failed;
    file.unsaved.clear();
    return Saving::Saved;
}

void IniSettingsStore::tellOnce(const QString &text) const
{
    if (std::exchange(m_told, true))
        return;
    // Shown once the event loop takes over again, never inside the step that saved.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [text] { Prompter().tell(nullptr, text); }, Qt::QueuedConnection);
}

QString SettingsNotSavedMessage(const QString &folder)
{
    return QStringLiteral("ORVA cannot save its settings in %1.\n"
                          "Until ORVA ends, it keeps your changes in memory; they will be lost when it ends.")
        .arg(QDir::toNativeSeparators(folder));
}

QString SettingsTooLargeMessage(const QString &path, qint64 size)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("ORVA's settings file %1 is %2 bytes; ORVA reads %3 at most.\n"
                          "ORVA starts with its own settings and leaves the file as it is. Until ORVA ends, "
                          "it keeps your changes in memory; they will be lost when it ends.")
        .arg(QDir::toNativeSeparators(path), english.toString(size), english.toString(IniSettingsStore::MaxFileBytes));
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
