/*
 * Checks the digits that write_general() produces against three references: texts spelled out by
 * hand, printf's "%g" and std::to_chars. Two small helpers, general() and exact(), turn both
 * writers into strings, and a fixture compares them at every precision from 1 to 17. The values
 * come from random bit patterns, short decimals and their neighbours, the numbers of the quiz and
 * the edges of double. The generators have fixed seeds, so that a failure comes back when the same
 * build runs again.
 */
#include "general_notation.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tolvane {
namespace {

// The buffer has general_notation_room characters, the room write_general() is given by its
// callers here. Where the string ends comes from the function's result, so the text needs no
// terminating NUL.
std::string general(double value, int precision) {
  char text[general_notation_room];
  return {text, write_general(text, value, precision)};
}

// The exact rounding of the standard library, which the quick digit path
// has to match bit for bit.
std::string exact(double value, int precision) {
  // 64 characters are plenty: at 17 digits the longest texts, such as -1.2345678901234567e-308,
  // take 24. std::to_chars writes no NUL, so its end pointer closes the string.
  char text[64];
  return {text, std::to_chars(text, text + sizeof text, value,
                              std::chars_format::general, precision)
                    .ptr};
}

TEST(GeneralNotation, WritesNumbersAsQuestionsAndAnswersShowThem) {
  struct notation_case {
    const char* label;
    double value;
    int precision;
    const char* want;
  };
  // The form depends on the exponent after rounding: fixed from -4 up to one below the precision,
  // scientific outside that. At 3 digits 999.6 rounds to 1000, whose exponent 3 is no longer below
  // 3, so it becomes 1e+03, while 9.996e-5 rounds up to 1e-4 and turns fixed. Ties count on the
  // stored binary value: 0.125 is exact and goes to the even 0.12, but 9.995 is stored slightly
  // low and gives 9.99.
  const notation_case cases[] = {
      {"planet mass", 6e24, 6, "6e+24"},
      {"central mass with digits", 347 * 1e24, 6, "3.47e+26"},
      {"satellite mass", 800, 6, "800"},
      {"largest satellite mass", 2000, 6, "2000"},
      {"smallest satellite radius, fixed", 300000, 6, "300000"},
      {"largest satellite radius, scientific", 4e7, 6, "4e+07"},
      {"six digits stay fixed", 123456, 6, "123456"},
      {"seven digits go scientific", 1234567, 6, "1.23457e+06"},
      {"answer with fraction", 22.7, 3, "22.7"},
      {"tiny answer", 3.02e-21, 3, "3.02e-21"},
      {"trailing zero dropped", 2700, 3, "2.7e+03"},
      {"1000 at 3 digits", 1000, 3, "1e+03"},
      {"999 at 3 digits", 999, 3, "999"},
      {"100 at 3 digits", 100, 3, "100"},
      {"1e-4 is fixed", 1e-4, 3, "0.0001"},
      {"below 1e-4 is scientific", 9.99e-5, 3, "9.99e-05"},
      {"leading zeros", 0.0025, 3, "0.0025"},
      {"half", 0.5, 3, "0.5"},
      {"round up to a new digit, fixed", 9.996, 3, "10"},
      {"round up into scientific", 999.6, 3, "1e+03"},
      {"round up out of scientific", 9.996e-5, 3, "0.0001"},
      {"round up at 6 digits", 999999.5, 6, "1e+06"},
      {"round down just below a tie", 9.995, 3, "9.99"},
      {"exact tie rounds to even", 0.125, 2, "0.12"},
      {"exact tie rounds to even, up", 0.375, 2, "0.38"},
      {"three exponent digits", 1e100, 3, "1e+100"},
      {"negative three exponent digits", 1.5e-300, 3, "1.5e-300"},
      {"one digit", 7.5, 1, "8"},
      {"zero", 0.0, 3, "0"},
      {"negative", -22.75, 3, "-22.8"},
  };
  for (const notation_case& c : cases) {
    EXPECT_EQ(c.want, general(c.value, c.precision)) << c.label;
  }
}

TEST(GeneralNotation, AgreesWithPrintf) {
  // An oracle of its own: glibc's printf rounds the exact binary value too.
  std::mt19937_64 bits(1);
  for (int i = 0; i < 200000; ++i) {
    double value = 0;
    const std::uint64_t pattern = bits();
    // Copying the bytes makes a double from the random bits without breaking the aliasing rules.
    // Random bits spread over all exponents, where random values from a range would crowd near its
    // top.
    std::memcpy(&value, &pattern, sizeof value);
    // The C standard leaves the exact spelling of NaN to each library, so values that are not
    // finite are left to the comparison with std::to_chars.
    if (!std::isfinite(value)) continue;
    for (const int precision : {3, 6}) {
      char want[64];
      std::snprintf(want, sizeof want, "%.*g", precision, value);
      ASSERT_EQ(want, general(value, precision)) << std::hexfloat << value;
    }
  }
}

class GeneralNotationAgainstExact : public ::testing::Test {
 protected:
  void expect_same(double value) {
    // 17 significant digits are enough to tell any two doubles apart, so the range ends there.
    for (int precision = 1; precision <= 17; ++precision) {
      // A failed ASSERT leaves this helper but not the test that called it, so one bad value does
      // not keep the later ones from being tried.
      ASSERT_EQ(exact(value, precision), general(value, precision))
          << std::hexfloat << value << " at " << precision << " digits";
    }
  }
};

TEST_F(GeneralNotationAgainstExact, RandomBitPatterns) {
  std::mt19937_64 bits(2);
  for (int i = 0; i < 300000; ++i) {
    double value = 0;
    const std::uint64_t pattern = bits();
    std::memcpy(&value, &pattern, sizeof value);
    // Infinities and NaNs are not filtered out here, so write_general() has to spell them as
    // std::to_chars does.
    expect_same(value);
  }
}

TEST_F(GeneralNotationAgainstExact, ShortDecimalsAndTheirNeighbours) {
  // Numbers of few digits are where ties and near-ties lie: k.5 x 10^e at
  // every precision, and the doubles either side of each.
  std::mt19937_64 bits(3);
  std::uniform_int_distribution<std::int64_t> mantissa(1, 99999999);
  // The limits keep the values finite and above zero: 99999999e300 is just below 1e308, and 1e-320
  // is still a subnormal double.
  std::uniform_int_distribution<int> exponent(-320, 300);
  for (int i = 0; i < 100000; ++i) {
    char text[48];
    std::snprintf(text, sizeof text, "%llde%d",
                  static_cast<long long>(mantissa(bits)), exponent(bits));
    const double value = std::strtod(text, nullptr);
    expect_same(value);
    // The neighbours lie on either side of a short decimal. Where that decimal is a tie, they must
    // round down and up, however close to it they are.
    expect_same(std::nextafter(value, 0.0));
    expect_same(std::nextafter(value, std::numeric_limits<double>::max()));
  }
}

TEST_F(GeneralNotationAgainstExact, ValuesOfTheQuiz) {
  // Every mass and radius a question can hold, and answers worked from them.
  for (int k = 1; k <= 2000; ++k) {
    // The scales are the powers of ten of the quiz: 1 for satellite masses, 1e5, 1e8 and 1e10 for
    // the radii, 1e20, 1e24 and 1e28 for the other masses. With k up to 2000 they reach beyond the
    // largest multiples used, such as 300 x 1e10 for a planet's radius.
    for (const double scale : {1.0, 1e5, 1e8, 1e10, 1e20, 1e24, 1e28}) {
      expect_same(k * scale);
    }
  }
}

TEST_F(GeneralNotationAgainstExact, EdgeValues) {
  // Several of these round up into one more digit, as 99.95 does at 3 digits or fewer, or lie
  // where the form changes. The last one is 2^53 + 1, which no double can hold, so it is stored as
  // 9007199254740992.
  const double edges[] = {
      0.0,
      -0.0,
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::denorm_min(),
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::lowest(),
      std::numeric_limits<double>::epsilon(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      std::numeric_limits<double>::quiet_NaN(),
      1e-5,
      1e-4,
      0.00099995,
      9.5,
      95,
      99.95,
      999999.5,
      9999995,
      0.1,
      1e15,
      1e16,
      1e17,
      9007199254740993.0,
  };
  for (const double value : edges) expect_same(value);
  for (int e = -308; e <= 308; ++e) {
    // The exponent of the text changes at a power of ten, and the double just below must round up
    // to it at low precision. pow() need not be exact here, as both writers get the same value.
    const double power = std::pow(10.0, e);
    expect_same(power);
    expect_same(std::nextafter(power, 0.0));
    expect_same(std::nextafter(power, std::numeric_limits<double>::max()));
  }
}

}  // namespace
}  // namespace tolvane
