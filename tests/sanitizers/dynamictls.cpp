// A thread still running at exit whose dynamic TLS block starts 16 bytes into a page, as one of
// GStreamer's or a left-behind media thread's may: the leak check at exit must end normally.
// Fresh threads are started until one's block lands there; argv[1] is the library to load.

#include <dlfcn.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

int main(int argc, char **argv)
{
    void *library = argc > 1 ? dlopen(argv[1], RTLD_NOW) : nullptr;
    if (!library) {
        std::fprintf(stderr, "cannot load the library: %s\n", dlerror());
        return 2;
    }
    const auto counterOfThisThread = reinterpret_cast<int *(*)()>(dlsym(library, "counterOfThisThread"));
    std::mutex mutex;
    std::condition_variable placed;
    for (int tries = 1; tries <= 10000; ++tries) {
        std::uintptr_t block = 0;
        // Each try's thread first takes one more small block of the allocator, so its TLS block
        // comes from a place further on.
        std::thread thread([&, tries] {
            for (int i = 0; i < tries; ++i)
                std::free(std::malloc(8));
            const std::uintptr_t here = reinterpret_cast<std::uintptr_t>(counterOfThisThread());
            {
                const std::lock_guard lock(mutex);
                block = here;
                placed.notify_all();
            }
            // The thread runs on through the exit, touching nothing of main's.
            while (here % 4096 == 16)
                std::this_thread::sleep_for(std::chrono::hours(1));
        });
        std::unique_lock lock(mutex);
        placed.wait(lock, [&] { return block != 0; });
        if (block % 4096 == 16) {
            std::printf("dynamic TLS block at %#zx after %d tries\n", std::size_t(block), tries);
            thread.detach();
            return 0;
        }
        lock.unlock();
        thread.join();
    }
    std::fprintf(stderr, "no dynamic TLS block landed 16 bytes into a page\n");
    return 2;
}
