#include "dialogue.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "console.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "quick_text.h"
#include "random_draw.h"

namespace tolvane {
namespace {

bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// How far a line has come toward the kept text that its leading integer is
// read from: white space before it and all but one of the zeros that lead
// its digits change nothing, so they are not kept. Without this a line of
// sixteen blanks and a 5 would keep only blanks.
enum class line_start {
  blanks,  // nothing kept yet
  sign,    // a + or - kept
  zeros,   // one zero kept of those leading the digits
  rest,    // everything from here on is kept, while there is room
};

// Whether `c`, next in a line at `start`, is kept; moves `start` on.
bool keeps(line_start& start, char c) {
  switch (start) {
    case line_start::blanks:
      if (is_space(c)) return false;
      start = c == '+' || c == '-' ? line_start::sign
              : c == '0'           ? line_start::zeros
                                   : line_start::rest;
      return true;
    case line_start::sign:
      start = c == '0' ? line_start::zeros : line_start::rest;
      return true;
    case line_start::zeros:
      if (c == '0') return false;
      start = line_start::rest;
      return true;
    case line_start::rest:
      break;
  }
  return true;
}

// Keeps what `piece`, the next part of a line, adds to `buf`.
void keep_line_piece(line_buffer& buf, line_start& start,
                     std::string_view piece) {
  std::size_t at = 0;
  // Until the kept text has begun, at most three characters are kept (a
  // sign, a zero and what follows), so there is always room for them.
  for (; at < piece.size() && start != line_start::rest; ++at) {
    if (keeps(start, piece[at])) buf.text[buf.length++] = piece[at];
  }
  const std::size_t kept =
      std::min(piece.size() - at, line_buffer::room - buf.length);
  std::memcpy(buf.text.data() + buf.length, piece.data() + at, kept);
  buf.length += kept;
}

}  // namespace

bool read_line(line_buffer& buf) {
  buf.length = 0;
  buf.text[0] = '\0';
  std::string_view pending = pending_input();
  if (pending.empty()) return false;
  line_start start = line_start::blanks;
  for (;;) {
    const void* const line_end =
        std::memchr(pending.data(), '\n', pending.size());
    const std::size_t text_size =
        line_end == nullptr
            ? pending.size()
            : static_cast<std::size_t>(static_cast<const char*>(line_end) -
                                       pending.data());
    keep_line_piece(buf, start, {pending.data(), text_size});
    if (line_end != nullptr) {
      consume_input(text_size + 1);
      break;
    }
    consume_input(text_size);
    pending = pending_input();
    if (pending.empty()) break;  // a last line without a line end
  }
  buf.text[buf.length] = '\0';
  return true;
}

std::int32_t leading_integer(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // Held in 64 bits and capped just past the int32 range, so that any
  // number of digits saturates instead of overflowing.
  constexpr std::int64_t cap =
      std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; at < text.size() && is_digit(text[at]); ++at) {
    magnitude = std::min(cap, magnitude * 10 + (text[at] - '0'));
  }
  if (negative) return static_cast<std::int32_t>(-magnitude);
  return static_cast<std::int32_t>(std::min(cap - 1, magnitude));
}

void run_dialogue(std::uint32_t seed) {
  seed_random(seed);
  write_text("Tolvane");
  write_line_end();
  write_text(
      "(NOTE: solutions aren't to correct sig figs, and e means \"x10 to the "
      "power of\")");
  write_line_end();
  write_line_end();
  write_text("Number of questions? ");
  show_output();

  line_buffer buf{};
  // Input that ends before the first line asks for no questions.
  const std::int32_t numqs =
      read_line(buf) ? leading_integer({buf.text.data(), buf.length}) : 0;
  if (numqs == 0) return;
  // A long run states the same few thousand values again and again.
  cache_number_texts(numqs > 64);

  // A 64-bit counter, so that a count of INT32_MAX ends instead of
  // overflowing.
  for (std::int64_t i = 1; i <= numqs; ++i) {
    write_question_opening(static_cast<std::int32_t>(i));
    const orbit_question question = make_question();
    // Worked out before the statement is written, which does not depend on
    // it, so that the processor does the divisions while it writes.
    const orbit_answers answers = solve_orbit(question);
    print_question(question);
    print_answers(question, answers);
  }

  write_text("Program finished, press enter to exit.");
  show_output();
  read_line(buf);
}

}  // namespace tolvane
