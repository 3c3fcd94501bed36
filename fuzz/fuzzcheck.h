#pragma once

#include "fuzzinput.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

// Stops the run with a message when an invariant does not hold; libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                  \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "invariant broken: %s (%s:%d)\n", qPrintable(QString(what)),       \
                         __FILE__, __LINE__);                                                        \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)
