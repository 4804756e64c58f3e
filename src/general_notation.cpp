#include "general_notation.h"

#include <cfloat>
#include <charconv>
#include <cstring>

namespace tolvane {
namespace {

char* write_exact(char* out, double value, int precision) {
  return std::to_chars(out, out + general_notation_room, value,
                       std::chars_format::general, precision)
      .ptr;
}

}  // namespace

// Rounding a double to P digits exactly needs its full binary expansion,
// which is slow. The shortest text that reads back as the same double (S)
// is quick to get, and rounding S gives the same digits as rounding the
// double itself unless a rounding boundary (a number of P + 1 significant
// digits ending in 5) lies between the two. Both lie within half a unit in
// the last place of the double, and two numbers of at most 15 significant
// digits can never both lie that close to one double, so S is then that
// boundary itself: S being exactly a tie is the one case that goes the slow,
// exact way. Subnormals have wider spacing and also go the exact way.
char* write_general(char* out, double value, int precision) {
  if (!(value >= DBL_MIN && value <= DBL_MAX) || precision < 1 ||
      precision > 14) {
    return write_exact(out, value, precision);
  }

  // S in scientific form: d[.ddd]e±XX.
  char shortest[32];
  const char* const shortest_end =
      std::to_chars(shortest, shortest + sizeof shortest, value,
                    std::chars_format::scientific)
          .ptr;
  char digits[24];
  int count = 0;
  const char* p = shortest;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits[count++] = *p;
  }
  ++p;  // 'e'
  const bool negative_exponent = *p == '-';
  int exponent = 0;
  for (++p; p != shortest_end; ++p) exponent = exponent * 10 + (*p - '0');
  if (negative_exponent) exponent = -exponent;

  if (count > precision) {
    const char next = digits[precision];
    if (next == '5' && count == precision + 1) {
      return write_exact(out, value, precision);
    }
    count = precision;
    if (next >= '5') {
      int i = count - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';
        ++exponent;
      }
    }
  }
  while (count > 1 && digits[count - 1] == '0') --count;

  if (exponent < -4 || exponent >= precision) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = '.';
      std::memcpy(out, digits + 1, count - 1);
      out += count - 1;
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100) *out++ = static_cast<char>('0' + magnitude / 100);
    *out++ = static_cast<char>('0' + magnitude / 10 % 10);
    *out++ = static_cast<char>('0' + magnitude % 10);
    return out;
  }
  if (exponent < 0) {
    *out++ = '0';
    *out++ = '.';
    for (int zeros = -exponent - 1; zeros > 0; --zeros) *out++ = '0';
    std::memcpy(out, digits, count);
    return out + count;
  }
  // Fixed form with exponent + 1 integer digits; exponent < precision, so
  // the integer part may need zeros that the rounded digits do not hold.
  const int integer_digits = exponent + 1;
  for (int i = 0; i < integer_digits; ++i) {
    *out++ = i < count ? digits[i] : '0';
  }
  if (count > integer_digits) {
    *out++ = '.';
    std::memcpy(out, digits + integer_digits, count - integer_digits);
    out += count - integer_digits;
  }
  return out;
}

}  // namespace tolvane
