#include "quick_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {
namespace {

// A block with both names, three numbers, one of them twice, and one before
// the other.
constexpr auto test_block = [](std::string_view s, std::string_view b,
                               auto text, auto number) {
  text("The ");
  text(s);
  text(" weighs ");
  number(1);
  text(" kg at ");
  number(0);
  text(" m (");
  number(1);
  text(" kg) from the ");
  text(b);
  text("\nand ");
  number(2);
  text(" s.\n");
};

// A question of each kind, with the kind's names.
const std::array<orbit_question, 3> of_each_kind{{
    {orbit_kind::moon_around_planet,
     smallobject_of(orbit_kind::moon_around_planet),
     bigobject_of(orbit_kind::moon_around_planet), 1, 1, 1},
    {orbit_kind::satellite_around_planet,
     smallobject_of(orbit_kind::satellite_around_planet),
     bigobject_of(orbit_kind::satellite_around_planet), 1, 1, 1},
    {orbit_kind::planet_around_sun,
     smallobject_of(orbit_kind::planet_around_sun),
     bigobject_of(orbit_kind::planet_around_sun), 1, 1, 1},
}};
const orbit_question& a_moon = of_each_kind[0];

template <int digits, typename number, std::size_t N>
std::string quickly(const orbit_question& question,
                    const std::array<number, N>& numbers) {
  std::string out;
  use_memory_console({}, &out);
  write_block<digits>(test_block, question, numbers);
  show_output();
  return out;
}

template <int digits, typename number, std::size_t N>
std::string plainly(const orbit_question& question,
                    const std::array<number, N>& numbers) {
  std::string out;
  use_memory_console({}, &out);
  write_block_plainly<digits>(test_block, question, numbers);
  show_output();
  return out;
}

TEST(WriteBlock, PlainTextSpelledOut) {
  EXPECT_EQ(
      "The moon weighs 6e+24 kg at 4.2e+06 m (6e+24 kg) from the planet\n"
      "and 2.7e+03 s.\n",
      plainly<3>(a_moon, std::array<double, 3>{4.2e6, 6e24, 2702.5}));
}

TEST(WriteBlock, AnswersAsThePlainWriterWritesThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::array<double, 3>> cases{
      {1.81e4, 22.7, 3.02e-21}, {0, -0.0, -1.5e-300},        {inf, -inf, nan},
      {0.0025, 999.5, 1e308},   {9.999e-5, 1e-4, 123456789},
  };
  for (const orbit_question& q : of_each_kind) {
    for (const auto& numbers : cases) {
      const std::string label =
          std::to_string(numbers[0]) + ", " + std::string(q.smallobject);
      EXPECT_EQ(plainly<3>(q, numbers), quickly<3>(q, numbers)) << label;
      EXPECT_EQ(plainly<6>(q, numbers), quickly<6>(q, numbers)) << label;
    }
  }
}

TEST(WriteBlock, DrawnValuesAsThePlainWriterWritesThem) {
  struct drawn_case {
    const char* label;
    drawn_range range;
    std::vector<double> values;
  };
  const drawn_case cases[] = {
      {"on the grid", {1, 1000, 24}, {1e24, 347e24, 1000e24, 999e24}},
      {"power 0", {500, 2000, 0}, {500, 2000, 1234, 1, 0, -0.0, 0.4, 0.6}},
      {"off the grid", {1, 100, 8}, {1.5e8, 1e8 + 1, 3e8 * (1 + 1e-15), 1e7}},
      {"outside the range", {3, 400, 5}, {-2e5, -401e5, 401e5, 2e5, 1e305}},
      {"another range of a power seen", {2000, 3000, 24}, {2500e24, 2000e24}},
      {"a range from below 1", {-5, 10, 3}, {-5e3, 0, -0.0, 1e3, 10e3}},
      {"a range too long to keep", {1, 100000, 6}, {99999e6, 7e6}},
      {"a power past the kept ones", {1, 10, 40}, {3e40, 10e40}},
      {"another power's grid", {10, 1000, 28}, {347e24, 1e27}},
      {"not finite",
       {1, 10, 2},
       {std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()}},
  };
  const drawn_range tens{1, 9, 1};
  // Rounds enough that the drawn values' texts are kept, then read back.
  for (int round = 0; round < 100; ++round) {
    for (const drawn_case& c : cases) {
      for (double value : c.values) {
        const std::array<drawn_value, 3> numbers{
            {{value, c.range}, {value * 3, c.range}, {value, tens}}};
        const orbit_question& q =
            of_each_kind[static_cast<std::size_t>(round % 3)];
        ASSERT_EQ(plainly<6>(q, numbers), quickly<6>(q, numbers))
            << c.label << ", " << value << ", round " << round;
      }
    }
  }
}

TEST(ClaimRun, RunsLieTogetherInTheOrderTheirPowersAreSeen) {
  // Value-initialized, on the heap: the store is larger than some stacks.
  const auto kept = std::make_unique<kept_store>();
  kept_store& store = *kept;
  claim_run(store, {10, 1000, 20});
  claim_run(store, {1, 100, 8});
  claim_run(store, {500, 600, 20});  // the power has its run
  claim_run(store, {-5, 3, 2});      // from 1 on
  claim_run(store, {5, 4, 3});       // no draws
  claim_run(store, {1, 9000, 4});    // more than the room left
  struct run_case {
    const char* label;
    int power;
    kept_run want;
  };
  const run_case cases[] = {
      {"first seen", 20, {10, 991, 0}}, {"second seen", 8, {1, 100, 991}},
      {"from 1", 2, {1, 3, 1091}},      {"no draws", 3, {0, 0, 0}},
      {"no room", 4, {0, 0, 0}},        {"never seen", 0, {0, 0, 0}},
  };
  for (const run_case& c : cases) {
    const kept_run& got = store.runs[static_cast<std::size_t>(c.power)];
    EXPECT_EQ(c.want.lowest, got.lowest) << c.label;
    EXPECT_EQ(c.want.count, got.count) << c.label;
    EXPECT_EQ(c.want.first, got.first) << c.label;
  }
  EXPECT_EQ(1094u, store.used);
}

TEST(WriteBlock, KeptTextsAreKeptPerPrecision) {
  const drawn_range range{1, 1000, 24};
  for (int round = 0; round < 100; ++round) {
    const std::array<drawn_value, 1> six{{{123e24, range}}};
    const std::array<drawn_value, 1> two{{{123e24, range}}};
    auto one_number = [](std::string_view, std::string_view, auto text,
                         auto number) {
      text("[");
      number(0);
      text("]");
    };
    std::string out;
    use_memory_console({}, &out);
    write_block<6>(one_number, a_moon, six);
    write_block<2>(one_number, a_moon, two);
    show_output();
    ASSERT_EQ("[1.23e+26][1.2e+26]", out) << "round " << round;
  }
}

// A block of `size` characters of fixed text, a number and one more: its
// own description, so that it has frames of its own. Returns whether a
// frame holds it, and sets `written` to what write_block() writes.
template <std::size_t size>
constexpr std::array<char, size> filler = [] {
  std::array<char, size> text{};
  for (char& c : text) c = 'y';
  return text;
}();

template <std::size_t size>
bool long_block(std::string& written) {
  auto describe = [](std::string_view, std::string_view, auto text,
                     auto number) {
    text(std::string_view(filler<size>.data(), size));
    number(0);
    text("z");
  };
  use_memory_console({}, &written);
  write_block<3>(describe, a_moon, std::array<double, 1>{42});
  show_output();
  return make_frame(describe, a_moon).fits;
}

TEST(WriteBlock, BlockTooLargeForAFrameIsWrittenPlainly) {
  std::string written;
  EXPECT_TRUE(long_block<100>(written));
  EXPECT_EQ(std::string(100, 'y') + "42z", written);
  written.clear();
  EXPECT_TRUE(long_block<900>(written));
  EXPECT_EQ(std::string(900, 'y') + "42z", written);
  written.clear();
  EXPECT_FALSE(long_block<2000>(written)) << "longer than a frame";
  EXPECT_EQ(std::string(2000, 'y') + "42z", written);
}

TEST(WriteBlock, ManyPiecesAreWrittenPlainly) {
  // More numbers than a frame has pieces for.
  auto many = [](std::string_view, std::string_view, auto text, auto number) {
    for (int i = 0; i < 10; ++i) {
      text(",");
      number(i);
    }
  };
  std::array<double, 10> numbers{};
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = i * 1.5;
  std::string out;
  use_memory_console({}, &out);
  write_block<3>(many, of_each_kind[2], numbers);
  show_output();
  EXPECT_EQ(",0,1.5,3,4.5,6,7.5,9,10.5,12,13.5", out);
}

TEST(MakeFrame, PaddedPiecesAndTheOrderOfTheNumbers) {
  const text_frame frame = make_frame(test_block, a_moon);
  ASSERT_TRUE(frame.fits);
  ASSERT_EQ(5U, frame.count);
  EXPECT_EQ(4U, count_places(test_block));
  const std::array<std::uint8_t, 4> order{1, 0, 1, 2};
  for (std::size_t i = 0; i < frame.count; ++i) {
    const std::size_t start = frame.starts[i];
    const std::size_t room = frame.starts[i + 1] - start;
    EXPECT_EQ(0U, room % piece_step) << "piece " << i;
    for (std::size_t at = frame.sizes[i]; at < room; ++at) {
      ASSERT_EQ('\0', frame.chars[start + at]) << "padding of piece " << i;
    }
    if (i < order.size()) {
      EXPECT_EQ(order[i], frame.number_after[i]) << "piece " << i;
    }
  }
  EXPECT_EQ("The moon weighs ",
            std::string(frame.chars.data() + frame.starts[0], frame.sizes[0]));
}

std::string opening_of(std::int32_t k) {
  std::string out;
  use_memory_console({}, &out);
  write_question_opening(k);
  show_output();
  return out;
}

TEST(WriteQuestionOpening, CountedUpAndMadeAnew) {
  std::string out;
  use_memory_console({}, &out);
  std::string want;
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
