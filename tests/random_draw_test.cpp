/*
 * Checks how a 15-bit source value is mapped onto an inclusive range, and that the source follows
 * std::mt19937. The mapping tests pass the source value in directly and need no seed. The source
 * tests share the generator behind random(), so they call seed_random() before drawing.
 */
#include "random_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace tolvane {
namespace {

// Reads one source value as it is: a range of 32768 maps x to itself.
std::int32_t next_value() { return random(0, 32767); }

TEST(DrawInteger, MapsChosenSourceValues) {
  struct draw_case {
    const char* label;
    std::int32_t lowest, highest, x, want;
  };
  // The wanted values equal lowest + x * range / 32768, rounded down, where range is highest -
  // lowest + 1. For 500 to 2000 and x = 16384 that is 500 + 750 = 1250. In the last row 32767 *
  // 65538 = 2147483646 still fits in an int32, and the quotient 65535 gives 65536, short of
  // highest.
  const draw_case cases[] = {
      {"kind, first value", 1, 3, 0, 1},
      {"kind, last value of 1", 1, 3, 10922, 1},
      {"kind, first value of 2", 1, 3, 10923, 2},
      {"kind, last value of 2", 1, 3, 21845, 2},
      {"kind, first value of 3", 1, 3, 21846, 3},
      {"kind, last value", 1, 3, 32767, 3},
      {"moon radius, top", 1, 100, 32767, 100},
      {"satellite mass, bottom", 500, 2000, 0, 500},
      {"satellite mass, top", 500, 2000, 32767, 2000},
      {"satellite mass, middle", 500, 2000, 16384, 1250},
      {"range 32768 is the value itself", 0, 32767, 12345, 12345},
      {"single value", 5, 5, 32767, 5},
      {"negative lowest", -10, 10, 16384, 0},
      {"largest allowed range", 1, 65538, 32767, 65536},
  };
  for (const draw_case& c : cases) {
    EXPECT_EQ(c.want, draw_integer(c.lowest, c.highest, c.x)) << c.label;
  }
}

TEST(DrawInteger, EndsOfTheSourceGiveEndsOfEveryRange) {
  for (std::int32_t range = 1; range <= 32768; ++range) {
    ASSERT_EQ(7, draw_integer(7, 7 + range - 1, 0)) << "range " << range;
    ASSERT_EQ(7 + range - 1, draw_integer(7, 7 + range - 1, 32767))
        << "range " << range;
  }
}

TEST(DrawInteger, KindThreeHasOneSourceValueFewer) {
  // Drawn values index the array directly, so slot 0 stays at zero.
  int counts[4] = {};
  for (std::int32_t x = 0; x <= 32767; ++x) ++counts[draw_integer(1, 3, x)];
  EXPECT_EQ(10923, counts[1]);
  EXPECT_EQ(10923, counts[2]);
  EXPECT_EQ(10922, counts[3]);
}

TEST(RandomSource, IsTheTop15BitsOfMt19937) {
  // The 10000th output of std::mt19937 with its default seed 5489 is fixed
  // by the C++ standard: 4123659995, whose top 15 bits are 31461.
  seed_random(5489);
  for (int i = 1; i < 10000; ++i) next_value();
  EXPECT_EQ(31461, next_value());

  std::mt19937 reference(20261215);
  seed_random(20261215);
  // A draw must use up exactly one 32-bit output, or the two sequences drift apart.
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(static_cast<std::int32_t>(reference() >> 17), next_value())
        << "value " << i;
  }
}

TEST(RandomSource, SameSeedSameSequence) {
  std::string first;
  std::string second;
  seed_random(1765778400);
  // The comma keeps draws such as 1, 12 and 11, 2 from joining into equal strings.
  for (int i = 0; i < 100; ++i) first += std::to_string(random(1, 1000)) + ",";
  seed_random(1765778400);
  for (int i = 0; i < 100; ++i) second += std::to_string(random(1, 1000)) + ",";
  EXPECT_EQ(first, second);
  seed_random(1765778401);
  std::string other;
  for (int i = 0; i < 100; ++i) other += std::to_string(random(1, 1000)) + ",";
  EXPECT_NE(first, other);
}

TEST(RandomSource, SingleValueDrawStillReadsTheSource) {
  std::mt19937 reference(42);
  seed_random(42);
  EXPECT_EQ(5, random(5, 5));
  // Skips the output that random(5, 5) used up.
  reference();
  EXPECT_EQ(static_cast<std::int32_t>(reference() >> 17), next_value());
}

}  // namespace
}  // namespace tolvane
