// Quick text: blocks of fixed text and numbers written straight into the
// console's output buffer, for the text that a run writes once per question.
#ifndef TOLVANE_QUICK_TEXT_H_
#define TOLVANE_QUICK_TEXT_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "console.h"
#include "general_notation.h"

namespace tolvane {

// A number drawn as k x 10^power. For k from 1 below cached_multiples and a
// power below cached_powers, its text is cached when first made.
inline constexpr std::size_t cached_powers = 32;
inline constexpr std::size_t cached_multiples = 4096;
struct drawn_number {
  double value;  // the number
  int power;     // the power of ten it was drawn as a multiple of
};

// The fixed text of a block in pieces, a number after each but the last.
template <std::size_t size, std::size_t places>
struct block_frame {
  std::array<char, size + 64> text;              // the padded pieces
  std::array<std::uint16_t, places + 2> start;   // where each piece starts
  std::array<std::uint16_t, places + 1> length;  // each piece's characters
  std::array<std::uint8_t, places + 1> number;   // the number after each
};

// The frame, made when compiled, of the block describe(text, number) gives:
// it calls text(std::string_view) for each fixed text and number(i) for
// numbers[i], `places` times. Other places, or text past `size`, fail.
template <std::size_t size, std::size_t places, typename description>
constexpr block_frame<size, places> make_frame(description describe);

// Writes the block of `frame` with `numbers` (doubles or drawn_numbers) in
// general notation with `digits` (1 to 6) significant digits.
template <int digits, std::size_t size, std::size_t places, typename number,
          std::size_t N>
void write_block(const block_frame<size, places>& frame,
                 const std::array<number, N>& numbers);

// Whether write_block() caches texts from now on (not at first): in a short
// run, touching the cache's pages costs more than making its few texts.
void cache_number_texts(bool cache);

// Writes the line end, k in decimal, a full stop and a space that open
// question k (1 to 2147483647). Quickest for 1, 2, 3 and on, counted up.
void write_question_opening(std::int32_t k);

namespace detail {

// Pieces are copied in whole steps, quicker than their own characters, most
// in the first. A number's text fits one less than number_room (6 digits).
inline constexpr std::size_t step = 32;
inline constexpr std::size_t first_step = 64;
inline constexpr std::size_t number_room = 16;

// The texts with `digits` digits of k x 10^power, at power * 4096 + k, their
// count in the last byte (0 until made): pages touched only where used.
inline bool caching = false;
template <int digits>
std::array<std::array<char, number_room>, cached_powers * cached_multiples>
    text_cache;

// The text of a number, made in `made` or, if drawn, cached where it can be.
template <int digits>
std::string_view number_text(double value, general_text& made) {
  char* const text = made.text.data();
  made.size =
      static_cast<std::size_t>(write_general(text, value, digits) - text);
  return {text, made.size};
}
template <int digits>
std::string_view number_text(const drawn_number& number, general_text& made) {
  const int power = number.power;
  if (caching && static_cast<std::size_t>(power) < cached_powers) {
    // From 1: k = 0 would take -0 for 0, whose text differs.
    const double k = number.value * power_of_ten(-power) + 0.5;
    if (k >= 1 && k < cached_multiples &&
        std::int32_t(k) * power_of_ten(power) == number.value) {
      auto& text = text_cache<digits>[static_cast<std::size_t>(
          power * cached_multiples + std::int32_t(k))];
      if (text[number_room - 1] == 0) {
        number_text<digits>(number.value, made);
        // Of a size known when compiled: no call into the C library.
        std::memcpy(text.data(), made.text.data(), number_room - 1);
        text[number_room - 1] = static_cast<char>(made.size);
      }
      return {text.data(), static_cast<std::size_t>(text[number_room - 1])};
    }
  }
  return number_text<digits>(number.value, made);
}

}  // namespace detail

template <std::size_t size, std::size_t places, typename description>
constexpr block_frame<size, places> make_frame(description describe) {
  block_frame<size, places> frame{};
  std::size_t used = 0;
  std::size_t pieces = 0;
  auto end_piece = [&frame, &used, &pieces](int number_after) {
    frame.number.at(pieces) = static_cast<std::uint8_t>(number_after);
    frame.length.at(pieces) =
        static_cast<std::uint16_t>(used - frame.start[pieces]);
    used = (used + detail::step - 1) / detail::step * detail::step;
    frame.start.at(++pieces) = static_cast<std::uint16_t>(used);
  };
  describe(
      [&frame, &used](std::string_view text) {
        for (char c : text) frame.text.at(used++) = c;
      },
      end_piece);
  end_piece(0);
  // at() past the end does not compile: every place filled, and room left.
  if (pieces != places + 1) frame.start.at(places + 2);
  frame.text.at(used + detail::first_step - 1);
  return frame;
}

template <int digits, std::size_t size, std::size_t places, typename number,
          std::size_t N>
void write_block(const block_frame<size, places>& frame,
                 const std::array<number, N>& numbers) {
  static_assert(digits >= 1 && digits <= 6 && size + 16 * places < 65000);
  // All numbers first, so that the processor works on them together.
  std::array<general_text, N> made;
  std::array<std::string_view, N> texts;
  for (std::size_t i = 0; i < N; ++i) {
    texts[i] = detail::number_text<digits>(numbers[i], made[i]);
  }
  char* at = reserve_output(size + 64 + places * detail::number_room);
  for (std::size_t i = 0;; ++i) {
    const char* piece = frame.text.data() + frame.start[i];
    const std::size_t padded = frame.start[i + 1] - frame.start[i];
    std::memcpy(at, piece, detail::first_step);
    for (std::size_t s = detail::first_step; s < padded; s += detail::step) {
      std::memcpy(at + s, piece + s, detail::step);
    }
    at += frame.length[i];
    if (i == places) break;
    const std::string_view text = texts[frame.number[i]];
    std::memcpy(at, text.data(), detail::number_room);
    at += text.size();
  }
  commit_output(at);
}

}  // namespace tolvane

#endif  // TOLVANE_QUICK_TEXT_H_
