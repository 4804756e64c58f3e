#include "random_draw.h"

#include <array>
#include <cstddef>
#include <random>

namespace tolvane {
namespace {

// std::mt19937's output sequence is fixed by the C++ standard, so a seed
// gives the same questions with every standard library.
std::mt19937 engine;

std::array<std::int32_t, 8> queued{};
std::size_t queued_count = 0;
std::size_t queued_next = 0;

std::int32_t next_source_value() {
  if (queued_next < queued_count) return queued[queued_next++];
  // The top 15 bits of the 32-bit output.
  return static_cast<std::int32_t>(engine() >> 17);
}

}  // namespace

void seed_random(std::uint32_t seed) {
  engine.seed(seed);
  queued_count = 0;
  queued_next = 0;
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

void queue_source_values(std::initializer_list<std::int32_t> values) {
  queued_count = 0;
  queued_next = 0;
  for (const std::int32_t value : values) {
    if (queued_count == queued.size()) break;
    queued[queued_count++] = value;
  }
}

}  // namespace tolvane
