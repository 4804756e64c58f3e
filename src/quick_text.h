// Quick text: the blocks that a run writes once per question, written at a
// fraction of the cost of writing their pieces one by one. What makes them
// quick:
//   - a block's fixed text (with its body names) is made once per kind into
//     a frame of pieces padded with zeros to whole steps, and copied in wide
//     steps with no length to test;
//   - its numbers are all made before any is written, each in a place of its
//     own, so that the processor works on them together;
//   - the text of a drawn value, one of a few thousand, is kept the first
//     time it is made in a long run, and then copied;
//   - the question number is counted up a digit at a time, a question ahead.
// The plain writer, write_block_plainly(), writes the same text through the
// console's own calls; the quick one is held to it.
#ifndef TOLVANE_QUICK_TEXT_H_
#define TOLVANE_QUICK_TEXT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <utility>

#include "console.h"
#include "general_notation.h"
#include "orbit_scenario.h"

namespace tolvane {

// A value of a block that was drawn from a range: its text can be kept.
struct drawn_value {
  double value;              // the value, k x 10^power for a draw k of it
  const drawn_range& range;  // the range it was drawn from
};

// Writes the block that `describe` gives for `question` with `numbers` in
// it: describe(smallobject, bigobject, text, number) calls
// text(std::string_view) with each piece of fixed text and number(i) for
// numbers[i], in the block's order, the same for every question of a kind;
// it must be a constant expression, so that its places are counted at
// compile time. Requires the question's names to be its kind's: the block
// is written with the names of the kind's first question. Numbers (double or
// drawn_value) are written in general notation with `digits` (1 to 6)
// significant digits.
template <int digits, typename description, typename number, std::size_t N>
void write_block(description describe, const orbit_question& question,
                 const std::array<number, N>& numbers);

// The same text as write_block(), written piece by piece through
// write_text() and write_number(): the reference for the quick writer, and
// what it falls back to for a block its frames cannot hold.
template <int digits, typename description, typename number, std::size_t N>
void write_block_plainly(description describe, const orbit_question& question,
                         const std::array<number, N>& numbers);

// Writes the line end, k in decimal, a full stop and a space that open
// question k (1 to 2147483647). Quickest when called for 1, 2, 3 and on in
// turn.
void write_question_opening(std::int32_t k);

// The rest of this header is the machinery of write_block().

// Pieces of text are kept with zeros after them up to a multiple of this,
// and copied in whole steps of it: quicker than copying just their own
// characters. The first step is longer, as most pieces fit in it whole.
inline constexpr std::size_t piece_step = 32;
inline constexpr std::size_t first_piece_step = 64;

// The most characters of a number's text that copy_short() copies: every
// number in general notation with up to 6 significant digits fits
// ("-1.23456e-100" is the longest), and so does a question opening.
inline constexpr std::size_t short_text_room = 16;

// Copies the `size` characters at `text`, which is readable for
// short_text_room characters, to `at`, which has room for as many, and
// returns the end of the text.
inline char* copy_short(char* at, const char* text, std::size_t size) {
  std::memcpy(at, text, short_text_room);
  return at + size;
}

// The fixed text of a block of one kind, in pieces with a number between
// each two. Made by make_frame().
struct text_frame {
  static constexpr std::size_t most_pieces = 8;
  // The pieces, each padded with zeros to a multiple of piece_step
  // characters, and room for the first step of the last.
  std::array<char, 1024 + first_piece_step> chars;
  std::array<std::uint16_t, most_pieces + 1> starts;  // where each piece
                                                      // starts in chars
  std::array<std::uint16_t, most_pieces> sizes;  // characters of each piece
  std::array<std::uint8_t, most_pieces> number_after;  // the number that
                                                       // follows each piece
  std::size_t count;  // pieces ended so far; the last has no number after it
  std::size_t used;   // characters of chars in use
  bool fits;          // everything added fitted; a frame that does not fit
                      // must not be used
};

// The steps of make_frame(): a frame with nothing in it, text added to its
// current piece, the current piece ended with number `which` after it, and
// the last piece ended.
text_frame empty_frame();
void add_text(text_frame& frame, std::string_view text);
void add_number(text_frame& frame, int which);
void end_frame(text_frame& frame);

// The frame of the block that `describe` gives for `question`.
template <typename description>
text_frame make_frame(description describe, const orbit_question& question) {
  text_frame frame = empty_frame();
  describe(
      question.smallobject, question.bigobject,
      [&frame](std::string_view text) { add_text(frame, text); },
      [&frame](int which) { add_number(frame, which); });
  end_frame(frame);
  return frame;
}

// The places for numbers in the block that `describe` gives.
template <typename description>
constexpr std::size_t count_places(description describe) {
  std::size_t places = 0;
  describe(
      std::string_view{}, std::string_view{}, [](std::string_view) {},
      [&places](int) { ++places; });
  return places;
}

// Copies piece `i` of `frame` to `at`, which has room for the piece's
// padded steps, and returns the end of its own characters.
inline char* copy_piece(char* at, const text_frame& frame, std::size_t i) {
  const char* const text = frame.chars.data() + frame.starts[i];
  const std::size_t room = frame.starts[i + 1] - frame.starts[i];
  std::memcpy(at, text, first_piece_step);
  for (std::size_t step = first_piece_step; step < room; step += piece_step) {
    std::memcpy(at + step, text + step, piece_step);
  }
  return at + frame.sizes[i];
}

// The text of a drawn value, kept after the first time it is made: its
// characters, and their number in the last byte (0 until it is made), so
// that the entry is one 16-byte copy.
using kept_text = std::array<char, short_text_room>;

// The kept texts of the draws of one power of ten: a run of entries in
// kept_store::texts, one for each draw from `lowest` on.
struct kept_run {
  std::int32_t lowest;  // the draw of the run's first entry, >= 1
  std::uint32_t count;  // entries in the run; 0 while it has none
  std::uint32_t first;  // the index of the run's first entry in texts
};

// Powers of ten whose draws' texts are kept: 0 to 31.
inline constexpr int kept_powers = 32;

// The kept texts of drawn values. Each power's run is claimed for the first
// range seen with it, when its first value is kept, right after the runs
// claimed before it: the store's pages are touched only by entries of
// draws, and they lie together.
struct kept_store {
  std::array<kept_run, kept_powers> runs;  // the run of each power
  std::uint32_t used;                      // entries of texts claimed
  std::array<kept_text, 8192> texts;       // the kept texts: room for
                                           // the runs of a few powers
};

// The kept texts with `digits` digits.
template <int digits>
kept_store kept_draw_texts;

// Claims in `store` the run of `range`'s power for the draws of `range`
// from 1 on, if it has none and the store has room for them all. Requires
// `range.power` to be below kept_powers.
void claim_run(kept_store& store, const drawn_range& range);

// Whether texts of drawn values are kept by the next block: a short run
// makes few, and making them costs less than the first touch of the kept
// texts' pages. Counts the blocks.
bool keeps_drawn_texts();

// The text of `value` with `digits` digits, made in `made`.
template <int digits>
std::string_view number_text(double value, bool, general_text& made) {
  char* const text = made.text.data();
  made.size =
      static_cast<std::size_t>(write_general(text, value, digits) - text);
  return {text, made.size};
}

// The text of a drawn value with `digits` digits: its kept text when `keep`
// is set and its draw is found again (by a multiplication, and checked) in
// its power's run, and otherwise made in `made`.
template <int digits>
std::string_view number_text(const drawn_value& number, bool keep,
                             general_text& made) {
  const int power = number.range.power;
  if (keep && static_cast<unsigned>(power) < unsigned{kept_powers}) {
    kept_store& store = kept_draw_texts<digits>;
    const kept_run& run = store.runs[static_cast<std::size_t>(power)];
    const double drawn_again = number.value * power_of_ten(-power) + 0.5;
    // From 1: k = 0 would take -0 for 0, and its text differs.
    if (drawn_again >= 1 && drawn_again < 2147483647.0) {
      const auto k = static_cast<std::int32_t>(drawn_again);
      // Below the run's lowest draw, this wraps to past its end; a run not
      // yet claimed has no entries.
      const auto at = static_cast<std::uint32_t>(k) -
                      static_cast<std::uint32_t>(run.lowest);
      if (at >= run.count) {
        // Claimed now, and kept from the next value of the power on.
        if (run.count == 0) claim_run(store, number.range);
      } else if (static_cast<double>(k) * power_of_ten(power) == number.value) {
        kept_text& text = store.texts[run.first + at];
        if (text[short_text_room - 1] == 0) {
          number_text<digits>(number.value, false, made);
          if (made.size >= short_text_room - 1) {
            return {made.text.data(), made.size};
          }
          // A whole entry's copy, of a size known when compiled: no call
          // into the C library, whose code a short run need not touch.
          std::memcpy(text.data(), made.text.data(), short_text_room - 1);
          text[short_text_room - 1] = static_cast<char>(made.size);
        }
        return {text.data(),
                static_cast<std::size_t>(text[short_text_room - 1])};
      }
    }
  }
  return number_text<digits>(number.value, false, made);
}

// The texts of all `numbers`, made in `made` where they are not kept: one
// call for each, written out when compiled, in order.
template <int digits, typename number, std::size_t N, std::size_t... i>
std::array<std::string_view, N> number_texts(
    const std::array<number, N>& numbers, bool keep,
    std::array<general_text, N>& made, std::index_sequence<i...>) {
  return {{number_text<digits>(numbers[i], keep, made[i])...}};
}

inline double value_of(double value) { return value; }
inline double value_of(const drawn_value& number) { return number.value; }

template <int digits, typename description, typename number, std::size_t N>
void write_block_plainly(description describe, const orbit_question& question,
                         const std::array<number, N>& numbers) {
  describe(question.smallobject, question.bigobject, write_text,
           [&numbers](int which) {
             write_number(value_of(numbers[static_cast<std::size_t>(which)]),
                          digits);
           });
}

template <int digits, typename description, typename number, std::size_t N>
void write_block(description describe, const orbit_question& question,
                 const std::array<number, N>& numbers) {
  static_assert(digits >= 1 && digits <= 6,
                "a number's text must fit copy_short()");
  // One set of frames for each description, made for a kind the first time
  // a block of the kind is written.
  static std::array<text_frame, 3> frames;
  text_frame& frame = frames[static_cast<std::size_t>(question.kind) - 1];
  // Known when compiled, so that the copies below are unrolled.
  constexpr std::size_t places = count_places(describe);
  if (frame.count == 0) {
    frame = make_frame(describe, question);
    if (frame.count != places + 1) frame.fits = false;
  }
  if (!frame.fits) {
    write_block_plainly<digits>(describe, question, numbers);
    return;
  }
  const bool keep = std::is_same_v<number, drawn_value> && keeps_drawn_texts();
  std::array<general_text, N> made;
  const std::array<std::string_view, N> texts =
      number_texts<digits>(numbers, keep, made, std::make_index_sequence<N>{});
  char* at =
      reserve_output(frame.used + places * short_text_room + first_piece_step);
  for (std::size_t i = 0; i < places; ++i) {
    at = copy_piece(at, frame, i);
    const std::string_view text = texts[frame.number_after[i]];
    at = copy_short(at, text.data(), text.size());
  }
  at = copy_piece(at, frame, places);
  commit_output(at);
}

}  // namespace tolvane

#endif  // TOLVANE_QUICK_TEXT_H_
