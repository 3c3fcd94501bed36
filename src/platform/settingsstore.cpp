#include "platform/settingsstore.h"

#include "platform/installedservice.h"
#include "platform/userprompts.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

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

// Why a saved settings file cannot be written over, or nothing. A file that is there is written
// only when it is a regular file with the owner's write permission: the administrator could write
// over a file the user made read-only, and a link to a device would be replaced by a file.
QString whyNotWritable(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return {};
    if (!file.isFile())
        return SettingsFailure::noRegularFile();
    if (!file.isWritable() || !file.permissions().testFlag(QFileDevice::WriteOwner))
        return SettingsFailure::readOnly();
    return {};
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

// Takes the lock, giving up once one program has held it `holdWait` ms, or after `totalWait` ms
// while the lock passes from one program's save to the next. A lock that no program holds is
// taken over: Qt's lock is held by a file lock for as long as its program saves, so a lock file
// without one is stale whatever it names, once it is older than the moment between its making
// and its file lock.
bool takeLock(QLockFile &lock, int holdWait, int totalWait)
{
    constexpr int staleAfter = 100;   // ms, well within LockWait
    lock.setStaleLockTime(staleAfter);
    // Looked at often: a save holds the lock for a few ms, and Qt's own wait sleeps 100 ms and more.
    constexpr qint64 pause = 2;   // ms
    const QDeadlineTimer total(totalWait);
    QDeadlineTimer held(holdWait);
    qint64 holder = -1;
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || total.hasExpired())
            return false;
        qint64 process = 0;
        QString host;
        QString application;
        if (totalWait > holdWait && lock.getLockInfo(&process, &host, &application) && process != holder) {
            if (holder != -1)
                held.setRemainingTime(holdWait);
            holder = process;
        }
        if (held.hasExpired())
            return false;
        QThread::msleep(ulong(std::clamp<qint64>(std::min(held.remainingTime(), total.remainingTime()), 0, pause)));
    }
    return true;
}

enum class Reading { Read, Missing, NotRegular, TooLarge, Failed };

// Reads the settings file: only a regular file, so that nothing waits on a FIFO or a device, and
// only up to MaxFileBytes, so that a file never holds up the windows.
Reading readFile(const QString &path, QByteArray &bytes, qint64 &size, int &error)
{
    bytes.clear();
    const QByteArray name = QFile::encodeName(path);
    struct stat status = {};
    if (::stat(name.constData(), &status) != 0) {
        error = errno;
        return errno == ENOENT || errno == ENOTDIR ? Reading::Missing : Reading::Failed;
    }
    if (!S_ISREG(status.st_mode))
        return Reading::NotRegular;
    size = status.st_size;
    if (size > IniSettingsStore::MaxFileBytes)
        return Reading::TooLarge;
    // O_NONBLOCK: the name may lead to a FIFO by now.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return errno == ENOENT ? Reading::Missing : Reading::Failed;
    }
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
                error = errno;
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

// The reason a system call gave, as the user is told.
QString systemReason(int error)
{
    if (error == ENOSPC || error == EDQUOT)
        return SettingsFailure::diskFull();
    QString text = QString::fromLocal8Bit(std::strerror(error));
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// `bytes` written to "settings.ini" in `folder`, for Qt's settings to work on, so that Qt's lock
// and temporary files never land beside the user's file. Every copy has a new folder: Qt keeps
// what it read of a file while its size and time look the same. Its name, or nothing with the
// system's error in `error`.
std::optional<QString> privateCopy(const QTemporaryDir &folder, const QByteArray &bytes, int *error)
{
    QFile copy(folder.filePath(QStringLiteral("settings.ini")));
    errno = 0;
    if (!folder.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
        if (error)
            *error = errno;
        return std::nullopt;
    }
    return copy.fileName();
}

// The keys of INI bytes and their values as Qt's settings read them.
std::optional<QHash<QString, QVariant>> qtSettingsOf(const QByteArray &bytes, int *error = nullptr)
{
    const QTemporaryDir folder;
    const std::optional<QString> copy = privateCopy(folder, bytes, error);
    if (!copy)
        return std::nullopt;
    const QSettings settings(*copy, QSettings::IniFormat);
    QHash<QString, QVariant> values;
    for (const QString &key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

QString privateCopyReason(int error)
{
    QString reason = QStringLiteral("no private copy of it can be made in %1").arg(QDir::toNativeSeparators(QDir::tempPath()));
    if (error)
        reason += QStringLiteral(": ") + systemReason(error);
    return reason;
}

// A section or key named as Qt's settings write it, without escapes.
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("General"))
        return false;
    return std::all_of(name.cbegin(), name.cend(), [](QChar ch) {
        return ch.unicode() < 0x80 && (ch.isLetterOrNumber() || ch == u'_');
    });
}

// The line that gives `key` the text `text`, as Qt's settings read it: quoted when it holds what
// the INI form gives a meaning, "@@" for a text that begins with "@". Nothing for a control
// character, which Qt's settings write in escapes of their own.
std::optional<QByteArray> keyLine(const QString &key, const QString &text)
{
    QByteArray value = text.toUtf8();
    for (const char ch : std::as_const(value)) {
        if ((ch >= 0 && ch < 0x20) || ch == 0x7f)
            return std::nullopt;
    }
    if (value.startsWith('@'))
        value.prepend('@');
    const bool quoted = value.contains(',') || value.contains(';') || value.contains('=') || value.contains('"')
                        || value.contains('\\') || value.startsWith(' ') || value.endsWith(' ');
    if (quoted)
        value = '"' + value.replace("\\", "\\\\").replace("\"", "\\\"") + '"';
    return key.toLatin1() + '=' + value;
}

// `bytes` with `line` in place of the last line of `key` in the section, or added after the
// section's last key, or in a new section at the end. Every other byte stays.
QByteArray withLine(QByteArray bytes, const QString &section, const QString &key, const QByteArray &line)
{
    const QByteArray header = '[' + section.toLatin1() + ']';
    const QByteArray name = key.toLatin1();
    const QByteArray lineEnd = bytes.contains("\r\n") ? "\r\n" : "\n";
    qsizetype keyStart = -1;
    qsizetype keyLength = 0;
    qsizetype insertAt = -1;
    bool inSection = false;
    for (qsizetype position = 0; position < bytes.size();) {
        const qsizetype newline = bytes.indexOf('\n', position);
        const qsizetype next = newline < 0 ? bytes.size() : newline + 1;
        QByteArrayView content(bytes.constData() + position, (newline < 0 ? bytes.size() : newline) - position);
        if (content.endsWith('\r'))
            content.chop(1);
        const QByteArrayView text = content.trimmed();
        if (text.startsWith('[')) {
            inSection = text == header;
            if (inSection)
                insertAt = next;
        } else if (inSection && !text.isEmpty() && !text.startsWith(';')) {
            const qsizetype equals = text.indexOf('=');
            if (equals > 0 && text.first(equals).trimmed() == name) {
                keyStart = position;
                keyLength = content.size();
            }
            insertAt = next;
        }
        position = next;
    }
    if (keyStart >= 0)
        return bytes.replace(keyStart, keyLength, line);
    if (insertAt >= 0) {
        const QByteArray added = insertAt == bytes.size() && !bytes.isEmpty() && !bytes.endsWith('\n')
                                     ? lineEnd + line + lineEnd
                                     : line + lineEnd;
        return bytes.insert(insertAt, added);
    }
    if (!bytes.isEmpty())
        bytes += bytes.endsWith('\n') ? lineEnd : lineEnd + lineEnd;
    return bytes + header + lineEnd + line + lineEnd;
}

struct KeyText
{
    QString section;
    QString key;
    QString text;
};

// `bytes` with only the lines of `changes` changed, when Qt's settings read exactly the values
// meant from them: those of `before` with the changed keys' texts.
std::optional<QByteArray> patched(QByteArray bytes, const QHash<QString, QVariant> &before, const QList<KeyText> &changes,
                                  QHash<QString, QVariant> &afterValues, int &error)
{
    QHash<QString, QVariant> expected = before;
    for (const KeyText &change : changes) {
        if (!isPlainName(change.section) || !isPlainName(change.key))
            return std::nullopt;
        const std::optional<QByteArray> line = keyLine(change.key, change.text);
        if (!line)
            return std::nullopt;
        bytes = withLine(std::move(bytes), change.section, change.key, *line);
        expected.insert(groupKey(change.section, change.key), change.text);
    }
    const std::optional<QHash<QString, QVariant>> after = qtSettingsOf(bytes, &error);
    if (!after || after->size() != expected.size())
        return std::nullopt;
    for (auto value = expected.cbegin(); value != expected.cend(); ++value) {
        const auto read = after->constFind(value.key());
        // A changed key must read as a text, not as a list of them.
        if (read == after->cend() || read->typeId() != value->typeId() || *read != *value)
            return std::nullopt;
    }
    afterValues = *after;
    return bytes;
}

// `bytes` with `changes` made by Qt's settings, which write the whole file in their own form.
std::optional<QByteArray> rewrittenByQt(const QByteArray &bytes, const QList<KeyText> &changes, int &error)
{
    const QTemporaryDir folder;
    const std::optional<QString> name = privateCopy(folder, bytes, &error);
    if (!name)
        return std::nullopt;
    {
        QSettings settings(*name, QSettings::IniFormat);
        for (const KeyText &change : changes)
            settings.setValue(groupKey(change.section, change.key), change.text);
        settings.sync();
        if (settings.status() == QSettings::AccessError)
            return std::nullopt;
    }
    QFile copy(*name);
    if (!copy.open(QIODevice::ReadOnly))
        return std::nullopt;
    return copy.readAll();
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
        if (written < 0)
            return false;
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        done += written;
    }
    return true;
}

// Writes `bytes` to a new file beside `path`, syncs it and renames it over `path`: a file that
// is not whole never takes its place. The new file has no name until it is whole, so a save
// killed before then leaves nothing behind. Returns 0, or the error of the step that failed.
int replaceFile(const QString &path, const QByteArray &bytes)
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
            return errno;
    }
    int error = 0;
    const auto check = [&error](bool done) {
        if (!done && error == 0)
            error = errno ? errno : EIO;
        return done;
    };
    bool ok = check(writeAll(fd, bytes)) && check(!keepsMode || ::fchmod(fd, old.st_mode & 07777) == 0)
              && check(::fsync(fd) == 0);
    if (ok && temporary.isEmpty()) {
        temporary = newFileName(target);
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        ok = check(::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0);
        if (!ok)
            temporary.clear();
    }
    ok = check(::close(fd) == 0) && ok;
    ok = ok && check(::rename(temporary.constData(), target.constData()) == 0);
    if (!ok && !temporary.isEmpty())
        ::unlink(temporary.constData());
    if (ok) {   // the rename itself reaches the disk
        const int directory = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (directory >= 0) {
            ::fsync(directory);
            ::close(directory);
        }
    }
    return ok ? 0 : error;
}

// New files left by saves that were killed after naming theirs, beside the file they were to
// replace. Called with the lock held, so no other program is between naming its new file and
// renaming it.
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

// The entries of a list kept under the keys "1" to `length`, newest first, once `text` is put at
// its head, given the entry each key held before; keys after the last entry are left out (they
// keep what they hold).
QList<std::pair<QString, QString>> listWithHead(const std::function<QString(const QString &key)> &entryBefore,
                                                const QString &text, int length)
{
    QStringList old;
    for (int key = 1; key <= length; ++key)
        old << entryBefore(QString::number(key));
    QList<std::pair<QString, QString>> entries = {{QStringLiteral("1"), text}};
    int key = 1;
    for (const QString &entry : std::as_const(old)) {
        // Entries compare exactly: two spellings of one path are two entries.
        if (entry.isEmpty() || entry == text)
            continue;
        if (++key <= length)
            entries.append({QString::number(key), entry});
    }
    return entries;
}

} // namespace

void SettingsStore::putAtListHead(const QString &application, const QString &section, const QString &text, int length)
{
    const auto entryBefore = [&](const QString &key) { return value(application, section, key); };
    for (const auto &[key, entry] : listWithHead(entryBefore, text, length))
        setValue(application, section, key, entry);
}

IniSettingsStore::IniSettingsStore(QString folder)
    : m_folder(std::move(folder))
{
}

IniSettingsStore::~IniSettingsStore()
{
    for (auto file = m_files.begin(); file != m_files.end(); ++file) {
        if (!file->unsaved.isEmpty())
            save(file.key(), *file, 0, 0);
    }
}

QString IniSettingsStore::filePath(const QString &application) const
{
    QString folder = m_folder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/ORVA");
    return folder + QLatin1Char('/') + application + QStringLiteral(".ini");
}

bool IniSettingsStore::hasUnsavedChanges() const
{
    return std::any_of(m_files.cbegin(), m_files.cend(), [](const File &file) { return !file.unsaved.isEmpty(); });
}

namespace {

// Values as this store keeps them: each key's text as Qt's settings give it.
QHash<QString, QString> textsOf(const QHash<QString, QVariant> &values)
{
    QHash<QString, QString> texts;
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        texts.insert(value.key(), value->toString());
    return texts;
}

} // namespace

IniSettingsStore::File &IniSettingsStore::file(const QString &application) const
{
    File &file = m_files[application];
    if (file.read)
        return file;
    file.read = true;
    const QString path = filePath(application);
    QByteArray bytes;
    qint64 size = 0;
    int error = 0;
    switch (readFile(path, bytes, size, error)) {
    case Reading::Read:
        if (auto values = qtSettingsOf(bytes)) {
            file.values = textsOf(*values);
            file.parsedBytes = bytes;
            file.parsedValues = std::move(*values);
        }
        break;
    case Reading::TooLarge:
        // Not ORVA's: kept as it is.
        tellOnce(SettingsTooLargeMessage(path, size));
        break;
    default:   // a file that is not there or cannot be read: the defaults; a save says the rest
        break;
    }
    return file;
}

void IniSettingsStore::reload(const QString &application)
{
    File &file = this->file(application);
    QByteArray bytes;
    qint64 size = 0;
    int error = 0;
    const Reading reading = readFile(filePath(application), bytes, size, error);
    std::optional<QHash<QString, QVariant>> values;
    if (reading == Reading::Read)
        values = qtSettingsOf(bytes);
    else if (reading == Reading::Missing)
        values.emplace();
    if (!values)
        return;
    file.values = textsOf(*values);
    // What this program has not saved yet still holds.
    for (const Change &change : std::as_const(file.unsaved)) {
        if (!change.key.isEmpty()) {
            file.values.insert(groupKey(change.section, change.key), change.text);
            continue;
        }
        const auto entryBefore = [&](const QString &key) { return file.values.value(groupKey(change.section, key)); };
        for (const auto &[key, entry] : listWithHead(entryBefore, change.text, change.listLength))
            file.values.insert(groupKey(change.section, key), entry);
    }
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
    file(application).values.insert(groupKey(section, key), text);
    change(application, {section, key, text});
}

void IniSettingsStore::putAtListHead(const QString &application, const QString &section, const QString &text,
                                     int length)
{
    File &file = this->file(application);
    const auto entryBefore = [&](const QString &key) { return file.values.value(groupKey(section, key)); };
    for (const auto &[key, entry] : listWithHead(entryBefore, text, length))
        file.values.insert(groupKey(section, key), entry);
    // The change, not the list: at the save it goes on the list the file holds then.
    change(application, {section, {}, text, length});
}

void IniSettingsStore::change(const QString &application, const Change &change)
{
    File &file = this->file(application);
    if (!change.key.isEmpty()) {
        file.unsaved.removeIf([&](const Change &earlier) {
            return earlier.section == change.section && earlier.key == change.key;
        });
    }
    file.unsaved.append(change);
    // After a busy lock, a save does not wait again until one goes through: the program that
    // holds it may be stopped, and each wait would hold up the windows.
    const int wait = m_lockWasBusy ? 0 : LockWait;
    const Outcome outcome = save(application, file, wait, wait);
    switch (outcome.saving) {
    case Saving::Saved:
        m_lockWasBusy = false;
        break;
    case Saving::Busy:
        m_lockWasBusy = true;
        break;
    case Saving::Failed:
        tellOnce(SettingsNotSavedMessage(filePath(application), outcome.reason));
        break;
    }
}

QString IniSettingsStore::finish()
{
    QString told;
    for (auto file = m_files.begin(); file != m_files.end(); ++file) {
        if (file->unsaved.isEmpty())
            continue;
        const Outcome outcome = save(file.key(), *file, LockWait, FinishWait);
        if (outcome.saving != Saving::Saved && told.isEmpty())
            told = SettingsLostMessage(filePath(file.key()), outcome.reason);
    }
    return told;
}

IniSettingsStore::Outcome IniSettingsStore::save(const QString &application, File &file, int lockWait, int totalWait)
{
    const QString path = filePath(application);
    const QString lockPath = path + QStringLiteral(".lock");
    if (const QString reason = whyNotWritable(path); !reason.isEmpty())
        return {Saving::Failed, reason};
    if (!lockMayBeTaken(lockPath)) {
        return {Saving::Failed, QStringLiteral("its lock file %1 is no regular file")
                                    .arg(QDir::toNativeSeparators(lockPath))};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return {Saving::Failed, QStringLiteral("its folder cannot be made")};
    QLockFile lock(lockPath);
    errno = 0;
    if (!takeLock(lock, lockWait, totalWait)) {
        if (lock.error() == QLockFile::LockFailedError)
            return {Saving::Busy, SettingsFailure::heldByAnotherProgram()};
        // Qt's lock says only that it failed; the system's last error says why.
        const int error = errno;
        QString reason = QStringLiteral("its lock file %1 cannot be made").arg(QDir::toNativeSeparators(lockPath));
        if (error)
            reason += QStringLiteral(": ") + systemReason(error);
        return {Saving::Failed, reason};
    }
    const QString target = fileToReplace(path);
    if (!std::exchange(m_leftoversRemoved, true))
        removeLeftovers(target);

    // What other programs saved since this one read the file stays; this one's changes go on top.
    QByteArray bytes;
    qint64 size = 0;
    int error = 0;
    switch (readFile(path, bytes, size, error)) {
    case Reading::Read:
    case Reading::Missing:
        break;
    case Reading::NotRegular:
        return {Saving::Failed, SettingsFailure::noRegularFile()};
    case Reading::TooLarge:
        return {Saving::Failed, QStringLiteral("it is larger than %1 bytes")
                                    .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(MaxFileBytes))};
    case Reading::Failed:
        return {Saving::Failed, systemReason(error)};
    }
    // Most often the file is as this program last read or wrote it, and Qt's reading of it known.
    int copyError = 0;
    if (bytes != file.parsedBytes || file.parsedBytes.isNull()) {
        std::optional<QHash<QString, QVariant>> values = qtSettingsOf(bytes, &copyError);
        if (!values)
            return {Saving::Failed, privateCopyReason(copyError)};
        file.parsedBytes = bytes;
        file.parsedValues = std::move(*values);
    }
    const QHash<QString, QVariant> *before = &file.parsedValues;

    QList<KeyText> changes;
    QHash<QString, qsizetype> changed;   // "Section/Key" -> its place in changes
    const auto set = [&](const QString &section, const QString &key, const QString &text) {
        const QString name = groupKey(section, key);
        if (const auto earlier = changed.constFind(name); earlier != changed.cend()) {
            changes[*earlier].text = text;
            return;
        }
        changed.insert(name, changes.size());
        changes.append({section, key, text});
    };
    for (const Change &change : std::as_const(file.unsaved)) {
        if (!change.key.isEmpty()) {
            set(change.section, change.key, change.text);
            continue;
        }
        const auto entryBefore = [&](const QString &key) {
            const QString name = groupKey(change.section, key);
            const auto earlier = changed.constFind(name);
            return earlier != changed.cend() ? changes.at(*earlier).text : before->value(name).toString();
        };
        for (const auto &[key, entry] : listWithHead(entryBefore, change.text, change.listLength))
            set(change.section, key, entry);
    }

    QHash<QString, QVariant> after;
    std::optional<QByteArray> next = patched(bytes, *before, changes, after, copyError);
    const bool afterKnown = next.has_value();
    if (!next)
        next = rewrittenByQt(bytes, changes, copyError);
    if (!next)
        return {Saving::Failed, privateCopyReason(copyError)};
    if (next->size() > MaxFileBytes)
        return {Saving::Failed, SettingsFailure::tooLarge()};
    if (next != bytes || !QFileInfo::exists(path)) {
        if (const int failed = replaceFile(target, *next))
            return {Saving::Failed, systemReason(failed)};
    }
    file.parsedBytes = afterKnown ? *next : QByteArray();
    file.parsedValues = std::move(after);
    file.unsaved.clear();
    return {};
}

void IniSettingsStore::tellOnce(const QString &text) const
{
    if (std::exchange(m_told, true))
        return;
    // Shown once the event loop takes over again, never inside the step that saved.
    if (QCoreApplication *application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, [text] { Prompter().tell(nullptr, text); }, Qt::QueuedConnection);
}

QString SettingsNotSavedMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("ORVA cannot save its settings in %1: %2.\n"
                          "ORVA keeps your changes and tries again at your next change and when it ends.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString SettingsLostMessage(const QString &path, const QString &reason)
{
    return QStringLiteral("ORVA cannot save its settings in %1: %2.\n"
                          "Your changes since its last save are lost.")
        .arg(QDir::toNativeSeparators(path), reason);
}

QString SettingsTooLargeMessage(const QString &path, qint64 size)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    return QStringLiteral("ORVA's settings file %1 is %2 bytes; ORVA reads %3 at most.\n"
                          "ORVA starts with its own settings and leaves the file as it is.")
        .arg(QDir::toNativeSeparators(path), english.toString(size), english.toString(IniSettingsStore::MaxFileBytes));
}

namespace SettingsFailure {

QString heldByAnotherProgram()
{
    return QStringLiteral("another program holds it");
}

QString tooLarge()
{
    return QStringLiteral("it would be larger than %1 bytes")
        .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(IniSettingsStore::MaxFileBytes));
}

QString noRegularFile()
{
    return QStringLiteral("it is no regular file");
}

QString readOnly()
{
    return QStringLiteral("it is read-only");
}

QString diskFull()
{
    return QStringLiteral("the disk is full");
}

} // namespace SettingsFailure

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

void FinishSettings()
{
    // Told while the application still stands, after its windows have gone.
    const QString told = CurrentSettingsStore().finish();
    if (!told.isEmpty())
        Prompter().tell(nullptr, told);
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

void PutOrvaSettingAtListHead(const QString &section, const QString &text, int length)
{
    CurrentSettingsStore().putAtListHead(orvaApplication, section, text, length);
}

void ReloadOrvaSettings()
{
    CurrentSettingsStore().reload(orvaApplication);
}
