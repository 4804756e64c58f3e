#include "general_notation.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ieee_double.h"

namespace tolvane {
namespace {

// The powers of ten from 10^-308 to 10^308, each the double nearest to it;
// 10^k is at k + lowest_power.
constexpr int lowest_power = 308;
constexpr double powers_of_ten[] = {
    1e-308, 1e-307, 1e-306, 1e-305, 1e-304, 1e-303, 1e-302, 1e-301, 1e-300,
    1e-299, 1e-298, 1e-297, 1e-296, 1e-295, 1e-294, 1e-293, 1e-292, 1e-291,
    1e-290, 1e-289, 1e-288, 1e-287, 1e-286, 1e-285, 1e-284, 1e-283, 1e-282,
    1e-281, 1e-280, 1e-279, 1e-278, 1e-277, 1e-276, 1e-275, 1e-274, 1e-273,
    1e-272, 1e-271, 1e-270, 1e-269, 1e-268, 1e-267, 1e-266, 1e-265, 1e-264,
    1e-263, 1e-262, 1e-261, 1e-260, 1e-259, 1e-258, 1e-257, 1e-256, 1e-255,
    1e-254, 1e-253, 1e-252, 1e-251, 1e-250, 1e-249, 1e-248, 1e-247, 1e-246,
    1e-245, 1e-244, 1e-243, 1e-242, 1e-241, 1e-240, 1e-239, 1e-238, 1e-237,
    1e-236, 1e-235, 1e-234, 1e-233, 1e-232, 1e-231, 1e-230, 1e-229, 1e-228,
    1e-227, 1e-226, 1e-225, 1e-224, 1e-223, 1e-222, 1e-221, 1e-220, 1e-219,
    1e-218, 1e-217, 1e-216, 1e-215, 1e-214, 1e-213, 1e-212, 1e-211, 1e-210,
    1e-209, 1e-208, 1e-207, 1e-206, 1e-205, 1e-204, 1e-203, 1e-202, 1e-201,
    1e-200, 1e-199, 1e-198, 1e-197, 1e-196, 1e-195, 1e-194, 1e-193, 1e-192,
    1e-191, 1e-190, 1e-189, 1e-188, 1e-187, 1e-186, 1e-185, 1e-184, 1e-183,
    1e-182, 1e-181, 1e-180, 1e-179, 1e-178, 1e-177, 1e-176, 1e-175, 1e-174,
    1e-173, 1e-172, 1e-171, 1e-170, 1e-169, 1e-168, 1e-167, 1e-166, 1e-165,
    1e-164, 1e-163, 1e-162, 1e-161, 1e-160, 1e-159, 1e-158, 1e-157, 1e-156,
    1e-155, 1e-154, 1e-153, 1e-152, 1e-151, 1e-150, 1e-149, 1e-148, 1e-147,
    1e-146, 1e-145, 1e-144, 1e-143, 1e-142, 1e-141, 1e-140, 1e-139, 1e-138,
    1e-137, 1e-136, 1e-135, 1e-134, 1e-133, 1e-132, 1e-131, 1e-130, 1e-129,
    1e-128, 1e-127, 1e-126, 1e-125, 1e-124, 1e-123, 1e-122, 1e-121, 1e-120,
    1e-119, 1e-118, 1e-117, 1e-116, 1e-115, 1e-114, 1e-113, 1e-112, 1e-111,
    1e-110, 1e-109, 1e-108, 1e-107, 1e-106, 1e-105, 1e-104, 1e-103, 1e-102,
    1e-101, 1e-100, 1e-99,  1e-98,  1e-97,  1e-96,  1e-95,  1e-94,  1e-93,
    1e-92,  1e-91,  1e-90,  1e-89,  1e-88,  1e-87,  1e-86,  1e-85,  1e-84,
    1e-83,  1e-82,  1e-81,  1e-80,  1e-79,  1e-78,  1e-77,  1e-76,  1e-75,
    1e-74,  1e-73,  1e-72,  1e-71,  1e-70,  1e-69,  1e-68,  1e-67,  1e-66,
    1e-65,  1e-64,  1e-63,  1e-62,  1e-61,  1e-60,  1e-59,  1e-58,  1e-57,
    1e-56,  1e-55,  1e-54,  1e-53,  1e-52,  1e-51,  1e-50,  1e-49,  1e-48,
    1e-47,  1e-46,  1e-45,  1e-44,  1e-43,  1e-42,  1e-41,  1e-40,  1e-39,
    1e-38,  1e-37,  1e-36,  1e-35,  1e-34,  1e-33,  1e-32,  1e-31,  1e-30,
    1e-29,  1e-28,  1e-27,  1e-26,  1e-25,  1e-24,  1e-23,  1e-22,  1e-21,
    1e-20,  1e-19,  1e-18,  1e-17,  1e-16,  1e-15,  1e-14,  1e-13,  1e-12,
    1e-11,  1e-10,  1e-9,   1e-8,   1e-7,   1e-6,   1e-5,   1e-4,   1e-3,
    1e-2,   1e-1,   1e0,    1e1,    1e2,    1e3,    1e4,    1e5,    1e6,
    1e7,    1e8,    1e9,    1e10,   1e11,   1e12,   1e13,   1e14,   1e15,
    1e16,   1e17,   1e18,   1e19,   1e20,   1e21,   1e22,   1e23,   1e24,
    1e25,   1e26,   1e27,   1e28,   1e29,   1e30,   1e31,   1e32,   1e33,
    1e34,   1e35,   1e36,   1e37,   1e38,   1e39,   1e40,   1e41,   1e42,
    1e43,   1e44,   1e45,   1e46,   1e47,   1e48,   1e49,   1e50,   1e51,
    1e52,   1e53,   1e54,   1e55,   1e56,   1e57,   1e58,   1e59,   1e60,
    1e61,   1e62,   1e63,   1e64,   1e65,   1e66,   1e67,   1e68,   1e69,
    1e70,   1e71,   1e72,   1e73,   1e74,   1e75,   1e76,   1e77,   1e78,
    1e79,   1e80,   1e81,   1e82,   1e83,   1e84,   1e85,   1e86,   1e87,
    1e88,   1e89,   1e90,   1e91,   1e92,   1e93,   1e94,   1e95,   1e96,
    1e97,   1e98,   1e99,   1e100,  1e101,  1e102,  1e103,  1e104,  1e105,
    1e106,  1e107,  1e108,  1e109,  1e110,  1e111,  1e112,  1e113,  1e114,
    1e115,  1e116,  1e117,  1e118,  1e119,  1e120,  1e121,  1e122,  1e123,
    1e124,  1e125,  1e126,  1e127,  1e128,  1e129,  1e130,  1e131,  1e132,
    1e133,  1e134,  1e135,  1e136,  1e137,  1e138,  1e139,  1e140,  1e141,
    1e142,  1e143,  1e144,  1e145,  1e146,  1e147,  1e148,  1e149,  1e150,
    1e151,  1e152,  1e153,  1e154,  1e155,  1e156,  1e157,  1e158,  1e159,
    1e160,  1e161,  1e162,  1e163,  1e164,  1e165,  1e166,  1e167,  1e168,
    1e169,  1e170,  1e171,  1e172,  1e173,  1e174,  1e175,  1e176,  1e177,
    1e178,  1e179,  1e180,  1e181,  1e182,  1e183,  1e184,  1e185,  1e186,
    1e187,  1e188,  1e189,  1e190,  1e191,  1e192,  1e193,  1e194,  1e195,
    1e196,  1e197,  1e198,  1e199,  1e200,  1e201,  1e202,  1e203,  1e204,
    1e205,  1e206,  1e207,  1e208,  1e209,  1e210,  1e211,  1e212,  1e213,
    1e214,  1e215,  1e216,  1e217,  1e218,  1e219,  1e220,  1e221,  1e222,
    1e223,  1e224,  1e225,  1e226,  1e227,  1e228,  1e229,  1e230,  1e231,
    1e232,  1e233,  1e234,  1e235,  1e236,  1e237,  1e238,  1e239,  1e240,
    1e241,  1e242,  1e243,  1e244,  1e245,  1e246,  1e247,  1e248,  1e249,
    1e250,  1e251,  1e252,  1e253,  1e254,  1e255,  1e256,  1e257,  1e258,
    1e259,  1e260,  1e261,  1e262,  1e263,  1e264,  1e265,  1e266,  1e267,
    1e268,  1e269,  1e270,  1e271,  1e272,  1e273,  1e274,  1e275,  1e276,
    1e277,  1e278,  1e279,  1e280,  1e281,  1e282,  1e283,  1e284,  1e285,
    1e286,  1e287,  1e288,  1e289,  1e290,  1e291,  1e292,  1e293,  1e294,
    1e295,  1e296,  1e297,  1e298,  1e299,  1e300,  1e301,  1e302,  1e303,
    1e304,  1e305,  1e306,  1e307,  1e308,
};

constexpr int quick_precision_limit = 6;

// 10^0 to 10^17: the integer powers that the digits of up to 17
// significant digits need.
constexpr std::array<std::int64_t, 18> powers_of_ten_int = [] {
  std::array<std::int64_t, 18> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i)
    powers[i] = powers[i - 1] * 10;
  return powers;
}();

// The three digits of each number 0 to 999 as text, and how many of them
// are left once trailing zeros are dropped (at least one). Answers have
// three significant digits, so their text is one look-up here.
struct three_digits {
  std::array<char, 3> text;  // the digits, leading zeros included
  int significant;           // digits left without trailing zeros, 1 to 3
};

constexpr std::array<three_digits, 1000> make_three_digits_table() {
  std::array<three_digits, 1000> table{};
  for (int n = 0; n < 1000; ++n) {
    three_digits& entry = table[static_cast<std::size_t>(n)];
    entry.text = {static_cast<char>('0' + n / 100),
                  static_cast<char>('0' + n / 10 % 10),
                  static_cast<char>('0' + n % 10)};
    entry.significant = n % 100 == 0 ? 1 : n % 10 == 0 ? 2 : 3;
  }
  return table;
}

constexpr std::array<three_digits, 1000> three_digits_table =
    make_three_digits_table();

// value * 10^k, within a few units in the last place; |k| <= 308.
double scale(double value, int k) {
  return value * powers_of_ten[k + lowest_power];
}

// Writes the `count` digits of `digits` at `out`; returns the end.
char* write_digits(char* out, std::int64_t digits, int count) {
  for (int i = count - 1; i >= 0; --i) {
    out[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  return out + count;
}

// A value rounded to P significant digits: digits x 10^(exponent - P + 1).
struct rounded_value {
  std::int64_t digits;  // 10^(P - 1) to 10^P - 1
  int exponent;         // the decimal exponent X of the rounded value
};

// Rounds `value` to `precision` significant digits the quick way: it scales
// the value to an integer of `precision` digits plus a fraction,
// value * 10^(precision - 1 - X), and rounds that. The scaling is off by a
// few units in the last place at most, far less than a millionth for
// integers below 10^6, so only a fraction that close to one half can round
// the wrong way. Returns false for those values and for any outside the
// quick range: they go the exact way.
inline bool round_quickly(double value, int precision, rounded_value& result) {
  std::uint64_t bits = 0;
  static_assert(sizeof bits == sizeof value);
  std::memcpy(&bits, &value, sizeof bits);
  // Positive values from 2^-959 to below 2^962 (about 1e-289 to 1e289): the
  // sign bit above the exponent puts every negative value out of range.
  const auto biased_exponent = static_cast<unsigned>(bits >> 52);
  if (biased_exponent - 64 > 1985 - 64 || precision < 1 ||
      precision > quick_precision_limit) {
    return false;
  }
  // The decimal exponent X, from the binary one: floor(log10(2) * b) is X
  // or one below it. Scaled by the estimate, the value lies from 10^(P-1)
  // up to 10^(P+1); a tenth of it then is the scaled value for X. The tenth
  // is taken by a multiplication by one of two factors, not a branch, as
  // either case is as likely.
  const int estimate =
      ((static_cast<int>(biased_exponent) - 1023) * 78913) >> 18;
  const double top = static_cast<double>(powers_of_ten_int[precision]);
  const double by_estimate = scale(value, precision - 1 - estimate);
  const bool over = by_estimate >= top;
  constexpr double factors[] = {1, 0.1};
  const double scaled = by_estimate * factors[over ? 1 : 0];
  int exponent = estimate + (over ? 1 : 0);

  // The nearest integer, by adding and taking away 2^52, where doubles are
  // integers; `off` is how far the scaled value lies from it.
  constexpr double integers_from = 0x1p52;
  const double nearest = (scaled + integers_from) - integers_from;
  const double off = scaled - nearest;
  if (std::fabs(off) > 0.5 - 1e-6) return false;
  auto digits = static_cast<std::int64_t>(nearest);
  if (digits >= powers_of_ten_int[precision]) {
    digits /= 10;
    ++exponent;
  }
  result = {digits, exponent};
  return true;
}

// Rounds a finite positive `value` to `precision` significant digits
// exactly: the C library's "%e" conversion rounds the exact binary value,
// and its digits and exponent are read back.
rounded_value round_exactly(double value, int precision) {
  char text[64];
  const int size =
      std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
  rounded_value result{0, 0};
  const char* at = text;
  for (; at < text + size && *at != 'e'; ++at) {
    if (*at != '.') result.digits = result.digits * 10 + (*at - '0');
  }
  result.exponent = static_cast<int>(std::strtol(at + 1, nullptr, 10));
  return result;
}

// Writes "e", the exponent's sign and at least two of its digits, which
// come from the table (a double's exponent has at most three).
inline char* write_exponent(char* out, int exponent) {
  const int magnitude = exponent < 0 ? -exponent : exponent;
  const three_digits& d =
      three_digits_table[static_cast<std::size_t>(magnitude)];
  const bool wide = magnitude >= 100;
  out[0] = 'e';
  out[1] = exponent < 0 ? '-' : '+';
  std::memcpy(out + 2, d.text.data() + (wide ? 0 : 1), 2);
  out[4] = d.text[2];
  return out + (wide ? 5 : 4);
}

// Writes a value rounded to three significant digits, from the table: the
// three digits are copied whole, and the end then set after those shown.
inline char* write_three_digits(char* out, rounded_value value) {
  const three_digits& d =
      three_digits_table[static_cast<std::size_t>(value.digits)];
  const int shown = d.significant;
  const int exponent = value.exponent;
  // Scientific unless -4 <= X < 3: d, d.d or d.dd, then e+XX.
  if (static_cast<unsigned>(exponent + 4) >= 7) {
    out[0] = d.text[0];
    out[1] = '.';
    out[2] = d.text[1];
    out[3] = d.text[2];
    return write_exponent(out + (shown == 1 ? 1 : shown + 1), exponent);
  }
  if (exponent < 0) {  // 0.0001 to 0.999: "0.", zeros, then the digits
    constexpr std::array<char, 5> leading{'0', '.', '0', '0', '0'};
    std::memcpy(out, leading.data(), leading.size());
    out += 1 - exponent;
    std::memcpy(out, d.text.data(), 3);
    return out + shown;
  }
  // 1 to 999: X + 1 whole digits, then a point and what fraction is left.
  const int whole = exponent + 1;
  std::memcpy(out, d.text.data(), 3);
  if (shown <= whole) return out + whole;
  out[whole] = '.';
  for (int i = whole; i < 3; ++i)
    out[i + 1] = d.text[static_cast<std::size_t>(i)];
  return out + shown + 1;
}

// Writes a value rounded to any precision, in the form its exponent calls
// for.
[[gnu::noinline]] char* write_rounded(char* out, rounded_value rounded,
                                      int precision) {
  std::int64_t digits = rounded.digits;
  const int exponent = rounded.exponent;
  int count = precision;
  while (count > 1 && digits % 10 == 0) {
    digits /= 10;
    --count;
  }

  if (exponent < -4 || exponent >= precision) {
    const std::int64_t rest_scale = powers_of_ten_int[count - 1];
    *out++ = static_cast<char>('0' + digits / rest_scale);
    if (count > 1) {
      *out++ = '.';
      out = write_digits(out, digits % rest_scale, count - 1);
    }
    return write_exponent(out, exponent);
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zeros = -exponent - 1; zeros > 0; --zeros) *out++ = '0';
    return write_digits(out, digits, count);
  }
  // Fixed form with X + 1 integer digits, which may need zeros that the
  // rounded digits do not hold (800 at 6 digits is the digit 8 and 2 zeros).
  const int integer_digits = exponent + 1;
  if (count <= integer_digits) {
    out = write_digits(out, digits, count);
    for (int i = count; i < integer_digits; ++i) *out++ = '0';
    return out;
  }
  const std::int64_t fraction_scale = powers_of_ten_int[count - integer_digits];
  out = write_digits(out, digits / fraction_scale, integer_digits);
  *out++ = '.';
  return write_digits(out, digits % fraction_scale, count - integer_digits);
}

char* copy_word(char* out, const std::array<char, 3>& word) {
  std::memcpy(out, word.data(), word.size());
  return out + word.size();
}

// Everything that the quick rounding does not take: zero, negative and
// non-finite values, those beyond its range and near-ties. Kept out of
// write_general() so that its quick path stays small.
[[gnu::noinline]] char* write_general_slowly(char* out, double value,
                                             int precision) {
  if (std::isnan(value)) {
    if (std::signbit(value)) *out++ = '-';
    return copy_word(out, {'n', 'a', 'n'});
  }
  if (std::signbit(value)) {
    *out++ = '-';
    return write_general(out, -value, precision);
  }
  if (value == 0) {
    *out = '0';
    return out + 1;
  }
  if (std::isinf(value)) {
    return copy_word(out, {'i', 'n', 'f'});
  }
  return write_rounded(out, round_exactly(value, precision), precision);
}

}  // namespace

double power_of_ten(int k) { return powers_of_ten[k + lowest_power]; }

char* write_general(char* out, double value, int precision) {
  rounded_value rounded{};
  if (!round_quickly(value, precision, rounded)) {
    return write_general_slowly(out, value, precision);
  }
  if (precision == 3) return write_three_digits(out, rounded);
  return write_rounded(out, rounded, precision);
}

}  // namespace tolvane
