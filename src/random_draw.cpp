#include "random_draw.h"

#include <array>
#include <cstddef>

namespace tolvane {
namespace {

// The source is the 32-bit Mersenne Twister MT19937, whose output for a
// seed is fixed (it is std::mt19937's), so a seed gives the same questions
// everywhere. It is written out here to make a whole state of values at a
// time, in loops over 32-bit words that the compiler can vectorise: the
// standard engine makes one at a time, in words of 64 bits on some
// platforms.
constexpr std::size_t state_size = 624;
constexpr std::size_t shift_size = 397;

struct mersenne_twister {
  std::array<std::uint32_t, state_size> state;  // the generator's words
};

mersenne_twister engine;

// The source values not yet read: the top 15 bits of each tempered word
// of the current state.
std::array<std::int32_t, state_size> block;
std::size_t block_next = block.size();

void seed_engine(std::uint32_t seed) {
  engine.state[0] = seed;
  for (std::size_t i = 1; i < state_size; ++i) {
    const std::uint32_t previous = engine.state[i - 1];
    engine.state[i] = 1812433253U * (previous ^ (previous >> 30)) +
                      static_cast<std::uint32_t>(i);
  }
}

// The new word at a position from the old words there (`word`), after it
// (`next`) and shift_size after it (`far`).
std::uint32_t twisted(std::uint32_t word, std::uint32_t next,
                      std::uint32_t far) {
  const std::uint32_t y = (word & 0x80000000U) | (next & 0x7fffffffU);
  return far ^ (y >> 1) ^ ((0U - (y & 1U)) & 0x9908b0dfU);
}

// Called once in 624 draws: kept out of line, so that the draw itself stays
// small enough for the compiler to put it in place wherever it is used.
[[gnu::noinline]] void refill_block() {
  std::array<std::uint32_t, state_size>& s = engine.state;
  std::size_t i = 0;
  for (; i < state_size - shift_size; ++i) {
    s[i] = twisted(s[i], s[i + 1], s[i + shift_size]);
  }
  for (; i < state_size - 1; ++i) {
    s[i] = twisted(s[i], s[i + 1], s[i + shift_size - state_size]);
  }
  s[i] = twisted(s[i], s[0], s[shift_size - 1]);

  for (i = 0; i < state_size; ++i) {
    std::uint32_t y = s[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    y ^= y >> 18;
    block[i] = static_cast<std::int32_t>(y >> 17);
  }
  block_next = 0;
}

std::int32_t next_source_value() {
  if (block_next == block.size()) refill_block();
  return block[block_next++];
}

}  // namespace

void seed_random(std::uint32_t seed) {
  seed_engine(seed);
  block_next = block.size();
}

std::int32_t draw_integer(std::int32_t lowest, std::int32_t highest,
                          std::int32_t x) {
  const std::int32_t range = highest - lowest + 1;
  // range * x / 32768 truncated toward zero; the quotient is exact, so
  // integer division gives the same result as the division in floating
  // point. The product is formed in 64 bits only so that it cannot overflow.
  const auto product = static_cast<std::int64_t>(range) * x;
  return lowest + static_cast<std::int32_t>(product / 32768);
}

std::int32_t random(std::int32_t lowest, std::int32_t highest) {
  return draw_integer(lowest, highest, next_source_value());
}

}  // namespace tolvane
