#pragma once

#include <QtGlobal>

#include <optional>

// The program's one pseudo-random generator: the draw, the answer order, the pools and the
// sounds all take their numbers from it.

// A uniform number in [0, 1).
double Rnd();
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value, so a run can be repeated.
void SeedRandom(quint64 seed);
// From now on Randomize() seeds with `seed` instead of the clock (tests and the test tool);
// std::nullopt goes back to the clock.
void FixRandomSeed(std::optional<quint64> seed);
