// Number text in general notation: a value rounded to P significant digits,
// written in fixed or scientific form as printf's "%.Pg" writes it.
#ifndef TOLVANE_GENERAL_NOTATION_H_
#define TOLVANE_GENERAL_NOTATION_H_

#include <array>
#include <cstddef>

namespace tolvane {

// Room that write_general() may need: enough for any double at any
// precision it accepts.
inline constexpr std::size_t general_notation_room = 32;

// Writes `value` rounded to `precision` significant digits (1 to 17) at
// `out`, which has room for general_notation_room characters, and returns
// the end of the text. Scientific form when the rounded value's decimal
// exponent X is below -4 or at least `precision`, with at least two exponent
// digits (6e+24, 3.02e-21); fixed form otherwise (800, 22.7, 0.0025).
// Trailing fraction zeros and a bare decimal point are dropped.
char* write_general(char* out, double value, int precision);

// 10^k as the double nearest to it, for k from -308 to 308.
double power_of_ten(int k);

// The text of a number in general notation, held in a buffer of its own.
struct general_text {
  std::array<char, general_notation_room> text;  // the text, then zeros
  std::size_t size;                              // characters of the text
};

}  // namespace tolvane

#endif  // TOLVANE_GENERAL_NOTATION_H_
