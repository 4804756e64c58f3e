/*
 * Checks how four source values become a question and how that question is worded. Some tests hand
 * make_question() its values directly, so that the smallest and largest questions can be spelled
 * out. Others seed the shared random source and let make_question() draw, to count its draws and
 * to check the ranges over many questions. Because that source is shared, a test that draws has to
 * call seed_random() first to get a known sequence.
 */
#include "orbit_scenario.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

#include "console.h"
#include "random_draw.h"

namespace tolvane {
namespace {

// The statement goes to a memory console without input, and show_output() is called before the
// text is returned, so that the whole statement is in it.
std::string printed(const orbit_question& question) {
  std::string out;
  use_memory_console({}, &out);
  print_question(question);
  show_output();
  return out;
}

TEST(MakeQuestion, ChosenSourceValues) {
  struct question_case {
    const char* label;
    std::array<std::int32_t, 4> values;
    orbit_kind kind;
    const char* statement;
  };
  // The values choose kind, r, m and M in that order, each scaled from 0..32767 to its range and
  // rounded down. In the last case r is 1 + 16384 * 100 / 32768 = 51, times 1e8, and m is 10 +
  // 8192 * 991 / 32768 = 257, times 1e20. 10923 is the smallest value that gives a satellite,
  // since 10922 * 3 is still below 32768.
  const question_case cases[] = {
      {"all zeros: the smallest moon",
       {0, 0, 0, 0},
       orbit_kind::moon_around_planet,
       "A moon of mass 1e+21 kg is orbiting around a planet of mass 1e+24 kg\n"
       "at a radius of 1e+08 m.\n"
       "Find the gravitational force on each object.\n"
       "Calculate the acceleration of each object.\n"
       "Calculate the orbital speed and the period of motion of the moon.\n"},
      {"all 32767: the largest planet",
       {32767, 32767, 32767, 32767},
       orbit_kind::planet_around_sun,
       "A planet of mass 1e+27 kg is orbiting around a sun of mass 1e+31 kg\n"
       "at a radius of 3e+12 m.\n"
       "Find the gravitational force on each object.\n"
       "Calculate the acceleration of each object.\n"
       "Calculate the orbital speed and the period of motion of the planet.\n"},
      {"10923 then zeros: the smallest satellite",
       {10923, 0, 0, 0},
       orbit_kind::satellite_around_planet,
       "A satellite of mass 500 kg is orbiting around a planet of mass 1e+24 "
       "kg\n"
       "at a radius of 300000 m.\n"
       "Find the gravitational force on each object.\n"
       "Calculate the acceleration of each object.\n"
       "Calculate the orbital speed and the period of motion of the "
       "satellite.\n"},
      {"satellite at its largest",
       {10923, 32767, 32767, 32767},
       orbit_kind::satellite_around_planet,
       "A satellite of mass 2000 kg is orbiting around a planet of mass 1e+27 "
       "kg\n"
       "at a radius of 4e+07 m.\n"
       "Find the gravitational force on each object.\n"
       "Calculate the acceleration of each object.\n"
       "Calculate the orbital speed and the period of motion of the "
       "satellite.\n"},
      {"draws in the order r, m, M",
       {0, 16384, 8192, 0},
       orbit_kind::moon_around_planet,
       "A moon of mass 2.57e+22 kg is orbiting around a planet of mass 1e+24 "
       "kg\n"
       "at a radius of 5.1e+09 m.\n"
       "Find the gravitational force on each object.\n"
       "Calculate the acceleration of each object.\n"
       "Calculate the orbital speed and the period of motion of the moon.\n"},
  };
  for (const question_case& c : cases) {
    const orbit_question question = make_question(c.values);
    EXPECT_EQ(c.kind, question.kind) << c.label;
    EXPECT_EQ(c.statement, printed(question)) << c.label;
  }
}

TEST(MakeQuestion, ValuesAreExactMultiplesOfTheirPowersOfTen) {
  // A planet's r runs from 6 to 300 times 1e10, so 12345 gives 6 + 12345 * 295 / 32768 = 117 after
  // rounding down. In the same way 999 gives the mass 31 and 17 gives the sun's lowest multiple,
  // 10.
  const orbit_question sun = make_question({32767, 12345, 999, 17});
  EXPECT_EQ("planet", sun.smallobject);
  EXPECT_EQ("sun", sun.bigobject);
  // The expected value is written as a product and compared for equality, so r has to be the same
  // double as the multiple times its power, without a difference in the last bit.
  EXPECT_EQ(117.0 * 1e10, sun.r);
  EXPECT_EQ(31.0 * 1e24, sun.m);
  EXPECT_EQ(10.0 * 1e28, sun.M);
}

TEST(MakeQuestion, ReadsExactlyFourSourceValues) {
  for (const std::uint32_t seed : {0U, 1U, 1765778400U, 4294967295U}) {
    // A second generator with the same seed follows the shared one, so their positions can be
    // compared after the questions are made.
    std::mt19937 reference(seed);
    seed_random(seed);
    for (int question = 0; question < 25; ++question) make_question();
    // 25 questions at four values each make 100 draws. One draw more or less would leave the two
    // generators out of step, and the next value would differ.
    reference.discard(100);
    // The shift keeps the top 15 of 32 bits, a number from 0 to 32767. Over that full range
    // random() must return the source value itself.
    EXPECT_EQ(static_cast<std::int32_t>(reference() >> 17), random(0, 32767))
        << "seed " << seed;
  }
}

TEST(MakeQuestion, EveryValueLiesInItsKindsRange) {
  struct bounds {
    double lowest, highest;
  };
  auto inside = [](double value, bounds b) {
    // Both ends belong to the range, as the smallest and largest questions reach them.
    return value >= b.lowest && value <= b.highest;
  };
  // Indexed by the kind's own number, which runs from 1 to 3, so element 0 stays unused.
  int kinds_seen[4] = {};
  seed_random(20261215);
  for (int i = 0; i < 200000; ++i) {
    const orbit_question q = make_question();
    ++kinds_seen[static_cast<int>(q.kind)];
    switch (q.kind) {
      case orbit_kind::moon_around_planet:
        ASSERT_TRUE(inside(q.r, {1e8, 1e10})) << q.r;
        ASSERT_TRUE(inside(q.m, {1e21, 1e23})) << q.m;
        ASSERT_TRUE(inside(q.M, {1e24, 1e27})) << q.M;
        break;
      case orbit_kind::satellite_around_planet:
        ASSERT_TRUE(inside(q.r, {3e5, 4e7})) << q.r;
        ASSERT_TRUE(inside(q.m, {500, 2000})) << q.m;
        // A satellite's mass is a whole number of kilograms, since its power of ten is 1.
        ASSERT_EQ(q.m, std::floor(q.m));
        ASSERT_TRUE(inside(q.M, {1e24, 1e27})) << q.M;
        break;
      case orbit_kind::planet_around_sun:
        ASSERT_TRUE(inside(q.r, {6e10, 3e12})) << q.r;
        ASSERT_TRUE(inside(q.m, {1e24, 1e27})) << q.m;
        ASSERT_TRUE(inside(q.M, {1e29, 1e31})) << q.M;
        break;
      default:
        // A kind without a range above ends the test at once.
        FAIL() << "kind " << static_cast<int>(q.kind);
    }
  }
  for (int kind = 1; kind <= 3; ++kind) {
    // An even choice gives about 66667 of each kind with a spread of a few hundred, so 60000
    // leaves wide room for chance but still catches a kind that is drawn too seldom.
    EXPECT_GT(kinds_seen[kind], 60000) << "kind " << kind;
  }
}

#ifndef NDEBUG
// The statement is written with the kind's names, so a question that carries
// other names breaks print_question()'s contract; builds that keep their
// asserts (the sanitizer build) stop on it rather than print wrong names.
TEST(PrintQuestionDeathTest, NamesThatAreNotTheKindsStop) {
  orbit_question comet = make_question({0, 0, 0, 0});
  comet.smallobject = "comet";
  // The statement runs in a child process, so the failing assert ends that process and the other
  // tests go on.
  EXPECT_DEATH(printed(comet), "");
}
#endif

}  // namespace
}  // namespace tolvane
