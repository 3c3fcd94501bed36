/*
 * Applies the fixed glibc malloc thresholds unless the environment already sets one of them, and
 * exposes malloc_trim. With any other C library, both calls do nothing.
 */
#include "platform/heappolicy.h"

#include <QStringList>

#ifdef __GLIBC__
#include <malloc.h>
#endif

bool HeapThresholdsSetByUser(const QProcessEnvironment &environment)
{
    if (environment.contains(QStringLiteral("MALLOC_MMAP_THRESHOLD_"))
        || environment.contains(QStringLiteral("MALLOC_TRIM_THRESHOLD_")))
        return true;
    // Settings of the form name=value, separated by colons.
    const QStringList tunables = environment.value(QStringLiteral("GLIBC_TUNABLES")).split(u':');
    for (const QString &tunable : tunables) {
        // The name is the text before the first '='. An entry without '=' is ignored, so
        // "glibc.malloc.trim_threshold=0" counts but a bare "glibc.malloc.trim_threshold" does
        // not.
        const QString name = tunable.section(u'=', 0, 0);
        if (tunable.contains(u'=')
            && (name == u"glibc.malloc.mmap_threshold" || name == u"glibc.malloc.trim_threshold"))
            return true;
    }
    return false;
}

bool SetHeapPolicy(const QProcessEnvironment &environment)
{
#ifdef __GLIBC__
    if (HeapThresholdsSetByUser(environment))
        return false;
    mallopt(M_MMAP_THRESHOLD, int(HeapMapThreshold));
    mallopt(M_TRIM_THRESHOLD, int(HeapTrimThreshold));
    return true;
#else
    Q_UNUSED(environment);
    return false;
#endif
}

void HandBackFreeHeap()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
