/*
 * Keeps one 64-bit Mersenne Twister and an optional fixed seed that Randomize() uses in place of
 * the clock.
 */
#include "app/random.h"

#include <QDateTime>

#include <random>

namespace {

std::mt19937_64 &generator()
{
    // A fixed start seed, so runs that never call Randomize() repeat.
    static std::mt19937_64 engine(0x4f525641u);
    return engine;
}

std::optional<quint64> &fixedSeed()
{
    static std::optional<quint64> seed;
    return seed;
}

} // namespace

double Rnd()
{
    // 53 random bits make every double in [0, 1) reachable and 1 itself impossible.
    return static_cast<double>(generator()() >> 11) * (1.0 / 9007199254740992.0);
}

void Randomize()
{
    generator().seed(fixedSeed().value_or(static_cast<quint64>(QDateTime::currentMSecsSinceEpoch())));
}

void SeedRandom(quint64 seed)
{
    generator().seed(seed);
}

void FixRandomSeed(std::optional<quint64> seed)
{
    fixedSeed() = seed;
    // Also seeds at once; std::nullopt leaves the current sequence running.
    if (seed)
        generator().seed(*seed);
}
