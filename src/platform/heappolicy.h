#pragma once

#include <QProcessEnvironment>

#include <cstddef>

// The heap's policy for the whole run, set once at start. Qt's PDF engine takes and gives back
// two buffers of 16 MiB for every page it writes, which glibc's thresholds as they start (128 KiB)
// would map, fault in and unmap page after page. So blocks under 32 MiB come from the heap and up
// to 64 MiB of free heap is kept: the most that glibc's own rule raises its thresholds to once a
// large block has been given back. Setting a threshold ends that rule for the rest of the run, so
// they are set at start and never changed after; a user who set either of them keeps that.
constexpr std::size_t HeapMapThreshold = 32 * 1024 * 1024;
constexpr std::size_t HeapTrimThreshold = 64 * 1024 * 1024;

// Whether the environment sets glibc's mmap or trim threshold: through GLIBC_TUNABLES
// (glibc.malloc.mmap_threshold, glibc.malloc.trim_threshold) or the older MALLOC_MMAP_THRESHOLD_
// and MALLOC_TRIM_THRESHOLD_.
bool HeapThresholdsSetByUser(const QProcessEnvironment &environment);

// Sets both thresholds, unless the user set one; true when it set them. Only with glibc.
bool SetHeapPolicy(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// Gives the heap's free memory back to the system, as after a printed document; the thresholds
// stay as they are.
void HandBackFreeHeap();
