// Preloaded into settingssaver: makes one system call fail on the new settings file in one
// folder, as a full disk or a network file system that lost its server would. ORVA_FAILING_CALL
// names the call ("write", "fsync", "close" or "rename"; a write fails as on a full disk), ORVA_FAILING_FOLDER the folder. A close that
// fails still closes, as the system's own does.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool fails(const char *call)
{
    const char *failing = std::getenv("ORVA_FAILING_CALL");
    return failing && std::strcmp(failing, call) == 0;
}

// Whether `path` is in the folder and no lock file.
bool isSettingsPath(const char *path)
{
    const char *folder = std::getenv("ORVA_FAILING_FOLDER");
    if (!folder)
        return false;
    const std::size_t length = std::strlen(folder);
    if (std::strncmp(path, folder, length) != 0 || path[length] != '/')
        return false;
    return std::strstr(path + length, ".lock") == nullptr;
}

// A file written in the folder: the new settings file, named or not yet.
bool isNewSettingsFile(int fd)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY)
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return isSettingsPath(path);
}

template<typename Function>
Function next(const char *name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto real = next<int (*)(int)>("fsync");
    if (fails("fsync") && isNewSettingsFile(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int close(int fd)
{
    static const auto real = next<int (*)(int)>("close");
    const bool failing = fails("close") && isNewSettingsFile(fd);
    const int result = real(fd);
    if (failing) {
        errno = EIO;
        return -1;
    }
    return result;
}

extern "C" int rename(const char *from, const char *to)
{
    static const auto real = next<int (*)(const char *, const char *)>("rename");
    if (fails("rename") && isSettingsPath(to)) {
        errno = EIO;
        return -1;
    }
    return real(from, to);
}

extern "C" ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    if (fails("write") && isNewSettingsFile(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, data, size);
}
