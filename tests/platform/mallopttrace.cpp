// Preloaded into the real program: writes each mallopt() request as "PARAMETER VALUE" on a line of
// the file named by ORVA_MALLOPT_TRACE, then passes it on to the C library.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern "C" int mallopt(int parameter, int value)
{
    if (const char *path = std::getenv("ORVA_MALLOPT_TRACE")) {
        const int file = open(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (file >= 0) {
            char line[64];
            const int length = std::snprintf(line, sizeof line, "%d %d\n", parameter, value);
            if (write(file, line, std::size_t(length)) != length)
                std::fputs("mallopt trace: short write\n", stderr);
            close(file);
        }
    }
    using Mallopt = int (*)(int, int);
    static const auto next = reinterpret_cast<Mallopt>(dlsym(RTLD_NEXT, "mallopt"));
    return next ? next(parameter, value) : 0;
}
