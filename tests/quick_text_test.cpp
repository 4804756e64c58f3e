/*
 * Checks that the quick way of writing a block gives the same bytes as the plain way. A block is
 * described once, as a function that calls text() and number() in order. make_frame() turns that
 * description into a constant frame for write_block(), while plainly() runs the same description
 * through the console's ordinary calls. The number cache is a switch shared by the whole program,
 * so tests that turn it on turn it off again at the end. The last test covers the numbered opening
 * of a question.
 */
#include "quick_text.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "orbit_scenario.h"

namespace tolvane {
namespace {

// A block with both names of a kind, three numbers, one of them twice, and
// one before the other.
template <orbit_kind kind>
constexpr auto test_block = [](auto text, auto number) {
  // The description makes four number() calls for three values, in the order 1, 0, 1, 2. The 4
  // given to make_frame() below covers these calls, not the distinct values.
  text("The ");
  text(smallobject_of(kind));
  text(" weighs ");
  number(1);
  text(" kg at ");
  number(0);
  text(" m (");
  number(1);
  text(" kg) from the ");
  text(bigobject_of(kind));
  text("\nand ");
  number(2);
  text(" s.\n");
};

// A frame of each kind's test block.
template <orbit_kind kind>
constexpr auto test_frame = make_frame<256, 4>(test_block<kind>);

// Two overloads let plainly() take plain doubles and drawn numbers alike. For a drawn number the
// power is left out, as it must not change the text.
double value_of(double value) { return value; }
double value_of(const drawn_number& number) { return number.value; }

// What `write` writes, on a console of its own.
template <typename writer>
std::string written(writer write) {
  // The console is set up before write() runs and shown after it, so the returned string holds
  // what this one call wrote.
  std::string out;
  use_memory_console({}, &out);
  write();
  show_output();
  return out;
}

template <int digits, std::size_t size, std::size_t places, typename number,
          std::size_t N>
std::string quickly(const block_frame<size, places>& frame,
                    const std::array<number, N>& numbers) {
  return written([&] { write_block<digits>(frame, numbers); });
}

// The reference: the same block written piece by piece through the
// console's own calls.
template <int digits, typename description, typename number, std::size_t N>
std::string plainly(description describe,
                    const std::array<number, N>& numbers) {
  return written([&] {
    // These two functions take the place of the frame builder: text goes straight out, and number
    // i is looked up and written at once.
    describe([](std::string_view text) { write_text(text); },
             [&numbers](int i) {
               write_number(value_of(numbers[static_cast<std::size_t>(i)]),
                            digits);
             });
  });
}

// The expected text is written out by hand, which secures the reference itself. Without it, an
// error in the description would appear on both sides of the later comparisons and go unseen.
TEST(WriteBlock, PlainTextSpelledOut) {
  EXPECT_EQ(
      "The moon weighs 6e+24 kg at 4.2e+06 m (6e+24 kg) from the planet\n"
      "and 2.7e+03 s.\n",
      plainly<3>(test_block<orbit_kind::moon_around_planet>,
                 std::array<double, 3>{4.2e6, 6e24, 2702.5}));
}

// Writes the block of each kind with `numbers` to 3 and 6 digits, with and
// without the cache, each twice: the first write of a cached value makes its
// text, the second copies it.
template <typename number>
void expect_as_written_plainly(const std::array<number, 3>& numbers,
                               const std::string& label) {
  for (bool cache : {false, true}) {
    // Off comes first, then on, so a failure whose label says "cached" while its uncached twin
    // passes points at the cache.
    cache_number_texts(cache);
    for (int round = 0; round < 2; ++round) {
      const std::string where = label + (cache ? ", cached" : "") + ", round " +
                                std::to_string(round);
      constexpr auto moon = orbit_kind::moon_around_planet;
      constexpr auto satellite = orbit_kind::satellite_around_planet;
      constexpr auto planet = orbit_kind::planet_around_sun;
      EXPECT_EQ(plainly<6>(test_block<moon>, numbers),
                quickly<6>(test_frame<moon>, numbers))
          << where;
      // The same numbers are written to 3 digits right after 6, so a cached text used at the wrong
      // precision would show here.
      EXPECT_EQ(plainly<3>(test_block<moon>, numbers),
                quickly<3>(test_frame<moon>, numbers))
          << where;
      EXPECT_EQ(plainly<6>(test_block<satellite>, numbers),
                quickly<6>(test_frame<satellite>, numbers))
          << where;
      EXPECT_EQ(plainly<6>(test_block<planet>, numbers),
                quickly<6>(test_frame<planet>, numbers))
          << where;
    }
  }
  // The switch outlives this call, and later tests expect to start without the cache.
  cache_number_texts(false);
}

TEST(WriteBlock, AsThePlainWriterWritesIt) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct number_case {
    const char* label;
    int power;  // the drawn power, or for plain doubles, -1
    std::vector<double> values;
  };
  // The values lie on the grid of their power, next to it, or outside what the cache can hold. A
  // grid value is a whole multiple of its power of ten, as 347e24 is for power 24, while 1e8 + 1
  // is close to one and must not borrow its text.
  const number_case cases[] = {
      {"answers", -1, {1.81e4, 22.7, 3.02e-21, 0, -0.0, -1.5e-300}},
      {"answers, extremes", -1, {inf, -inf, nan, 0.0025, 999.5, 1e308}},
      {"answers, at the change of form", -1, {9.999e-5, 1e-4, 123456789}},
      {"on the grid", 24, {1e24, 347e24, 1000e24, 999e24, 4095e24}},
      {"power 0", 0, {500, 2000, 1234, 1, 0, -0.0, 0.4, 0.6, 4095}},
      {"off the grid", 8, {1.5e8, 1e8 + 1, 3e8 * (1 + 1e-15), 1e7}},
      {"negative or past the cached multiples", 5, {-2e5, 4096e5, 1e305}},
      {"another power's grid", 28, {347e24, 1e27, 1e28}},
      {"a power past the cached ones", 40, {3e40, 10e40}},
      {"a negative power", -3, {3e-3, 1}},
      {"not finite", 2, {inf, -inf, nan}},
  };
  for (const number_case& c : cases) {
    for (double value : c.values) {
      const std::string label = std::string(c.label) + ", " +
                                std::to_string(value) + " at power " +
                                std::to_string(c.power);
      // -1 marks answers, which are plain doubles without a power; the other negative power, -3,
      // still goes the way of drawn numbers.
      if (c.power == -1) {
        expect_as_written_plainly(
            std::array<double, 3>{value, value * 3, value}, label);
      } else {
        // value * 3 takes 4095e24 on to 12285 times its power, and 1e308 in the plain cases on to
        // infinity. The third number pairs the value with power 1, so a power that does not fit
        // the value is tried as well.
        expect_as_written_plainly(
            std::array<drawn_number, 3>{
                {{value, c.power}, {value * 3, c.power}, {value, 1}}},
            label);
      }
    }
  }
}

TEST(WriteBlock, CachedTextsAreKeptPerPrecision) {
  constexpr auto one_number = make_frame<64, 1>([](auto text, auto number) {
    text("[");
    number(0);
    text("]");
  });
  // 123 times 1e24 needs three digits, so its texts at 6 and 2 digits differ, 1.23e+26 and
  // 1.2e+26.
  const std::array<drawn_number, 1> value{{{123e24, 24}}};
  cache_number_texts(true);
  // In the second round both texts can come from the cache, and each must still match its own
  // precision.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ("[1.23e+26][1.2e+26]", written([&] {
                write_block<6>(one_number, value);
                write_block<2>(one_number, value);
              }))
        << "round " << round;
  }
  cache_number_texts(false);
}

TEST(WriteBlock, LongBlocksAndManyNumbers) {
  // The text comes to 3001 characters, which the frame's 3072 can hold, and it is far longer than
  // a real question.
  constexpr auto long_text = make_frame<3072, 1>([](auto text, auto number) {
    for (int i = 0; i < 300; ++i) text("yyyyyyyyyy");
    number(0);
    text("z");
  });
  EXPECT_EQ(std::string(3000, 'y') + "42z",
            quickly<3>(long_text, std::array<double, 1>{42}));
  constexpr auto many = make_frame<512, 10>([](auto text, auto number) {
    for (int i = 0; i < 10; ++i) {
      text(",");
      number(i);
    }
  });
  std::array<double, 10> numbers{};
  // Multiples of 1.5 are exact in binary, so the expected texts depend on no rounding.
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i * 1.5;
  EXPECT_EQ(",0,1.5,3,4.5,6,7.5,9,10.5,12,13.5", quickly<3>(many, numbers));
}

std::string opening_of(std::int32_t k) {
  return written([k] { write_question_opening(k); });
}

TEST(WriteQuestionOpening, CountedUpAndMadeAnew) {
  std::string out;
  use_memory_console({}, &out);
  std::string want;
  // All openings go to one console in one run, so the count passes each change of length up to
  // five digits: 9 to 10, 99 to 100, 999 to 1000 and 9999 to 10000.
  for (std::int32_t k = 1; k <= 12000; ++k) {
    write_question_opening(k);
    want += "\n" + std::to_string(k) + ". ";
  }
  show_output();
  EXPECT_EQ(want, out);

  struct opening_case {
    const char* label;
    std::int32_t k;
    const char* want;
  };
  // The order of the rows matters, as each label tells how k relates to the call before it. The
  // first row follows the 12000 of the loop above, 99999 to 100000 is a step of one that changes
  // every digit, and 7 after the largest value needs fewer digits than were just written.
  const opening_case cases[] = {
      {"back to the first", 1, "\n1. "},
      {"a jump ahead", 99999, "\n99999. "},
      {"then counted up past a carry", 100000, "\n100000. "},
      {"the same again", 100000, "\n100000. "},
      {"the largest", 2147483647, "\n2147483647. "},
      {"after the largest", 7, "\n7. "},
  };
  for (const opening_case& c : cases) {
    EXPECT_EQ(c.want, opening_of(c.k)) << c.label;
  }
}

}  // namespace
}  // namespace tolvane
