// The console dialogue: greeting, the count of questions, the numbered
// question loop and the closing prompt.
#ifndef TOLVANE_DIALOGUE_H_
#define TOLVANE_DIALOGUE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tolvane {

// One line of input as the dialogue keeps it: the start of the line that
// its leading integer is read from, whatever the line's length.
struct line_buffer {
  static constexpr std::size_t room = 15;  // characters kept of a line
  std::array<char, room + 1> text;         // the kept characters, then a NUL
  std::size_t length;                      // characters kept in text, 0 to room
};

// Takes one whole line of input, through its line end or the end of input,
// and keeps up to 15 of its characters (without the line end) in `buf`:
// those from its first one that is not white space, with a single zero for
// any run of zeros that leads its digits, so that the kept text begins with
// the same integer as the line however many blanks or zeros lead it. The
// rest of a longer line is dropped. Returns false when input had already
// ended, leaving `buf` empty.
bool read_line(line_buffer& buf);

// The leading integer of `text`: after any white space (space, tab, line
// end, vertical tab, form feed, carriage return), an optional + or - and
// decimal digits. 0 when no digit is there; saturates to the int32 range.
std::int32_t leading_integer(std::string_view text);

// Runs the whole dialogue on the console, with the random source seeded
// from `seed` before anything is written.
void run_dialogue(std::uint32_t seed);

}  // namespace tolvane

#endif  // TOLVANE_DIALOGUE_H_
