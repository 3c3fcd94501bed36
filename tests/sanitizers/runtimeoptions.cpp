// Built into every program of a sanitized build, so the options hold however it is started; the
// environment's ASAN_OPTIONS come on top.
//
// intercept_tls_get_addr=0: the runtime's __tls_get_addr hook records each dynamic TLS block (the
// thread-local variables of a library loaded with dlopen, such as GStreamer's) for the leak check
// to scan. With glibc 2.25 and later it cannot know a block's size and records none, except for a
// block that happens to start 16 bytes into a page: that one it takes for glibc 2.19's, reads the
// 16 bytes before it (the allocator's chunk header) as the block's start and size, and the leak
// check at exit then dies reading that address ("Tracer caught signal 11") whenever the thread
// still runs. Unhooked, nothing is recorded at all, which is what the hook records for every other
// block, so the leak check sees exactly what it saw before.
extern "C" const char *__asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
