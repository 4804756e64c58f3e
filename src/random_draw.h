// The program's random source and the integer draw through which every
// random value of a question passes.
#ifndef TOLVANE_RANDOM_DRAW_H_
#define TOLVANE_RANDOM_DRAW_H_

#include <cstdint>

namespace tolvane {

// Restarts the random source from `seed`. The same seed always yields the
// same sequence of source values, on every platform and compiler.
void seed_random(std::uint32_t seed);

// Reads the next source value x (0 to 32767) and returns
// lowest + trunc((highest - lowest + 1) * x / 32768).
// Requires lowest <= highest and highest - lowest + 1 <= 65538.
std::int32_t random(std::int32_t lowest, std::int32_t highest);

// The arithmetic of random() for a given source value x, without reading the
// source. Same requirements as random(), and 0 <= x <= 32767.
std::int32_t draw_integer(std::int32_t lowest, std::int32_t highest,
                          std::int32_t x);

}  // namespace tolvane

#endif  // TOLVANE_RANDOM_DRAW_H_
