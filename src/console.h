// The console: standard input taken in as bytes, and the text written to
// standard output through one buffer.
#ifndef TOLVANE_CONSOLE_H_
#define TOLVANE_CONSOLE_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "general_notation.h"

namespace tolvane {

// Reads and writes the process's standard input and output. On a terminal
// every line end makes the line visible; otherwise output goes out in large
// blocks. Call once, before any other console call.
void use_standard_console();

// Reads from `input` and appends what is written to `*output`, as a file
// and a pipe would, or as a terminal would when `terminal` is set. For tests;
// `input` must outlive the reads.
void use_memory_console(std::string_view input, std::string* output,
                        bool terminal = false);

// The input bytes held but not yet consumed. When none are held, waits for
// more; an empty result means input has ended (at its end, or on an error
// reading it), and stays empty from then on.
std::string_view pending_input();

// Marks the first `count` bytes of pending_input() as consumed.
void consume_input(std::size_t count);

// Appends `text` to the output.
void write_text(std::string_view text);

// Appends a line end.
void write_line_end();

// Appends `value` in general notation with `precision` (1 to 17)
// significant digits.
void write_number(double value, int precision);

// Appends `value` in decimal.
void write_integer(std::int64_t value);

// Makes everything written so far visible, as before waiting for input.
void show_output();

// For a writer that puts many texts at once: returns a place with room for
// `size` characters (at most 65536) at the end of the output. Write there,
// then hand the end of what was written to commit_output(); nothing else may
// be written in between.
char* reserve_output(std::size_t size);

// Appends what was written at reserve_output()'s place, up to `end`. On a
// terminal each line that ended in it is made visible, a line at a time.
void commit_output(char* end);

// Output that cannot be written (a full disk, a closed standard output)
// ends the program: "tolvane: cannot write output: " and the system's reason
// go to standard error, and the exit status is 1. A block is written when the
// buffer fills, at show_output() and, on a terminal, at each line end.

// Text with room after it, so that it can be copied in whole steps of 16
// characters, which is quicker than copying just its own.
struct padded_text {
  const char* data;  // the text; readable up to `room`
  std::size_t size;  // characters of the text itself
  std::size_t room;  // a multiple of 16, at least `size`
};

// Text kept with zeros after it up to a multiple of 16 characters.
struct padded_string {
  std::string padded;  // the text, then the zeros
  std::size_t size;    // characters of the text itself
  padded_text text() const { return {padded.data(), size, padded.size()}; }
};
padded_string make_padded_string(std::string_view text);

// Copies `text` to `at`, which has room for text.room characters, and
// returns the end of its own characters.
inline char* copy_padded(char* at, padded_text text) {
  for (std::size_t i = 0; i < text.room; i += 16) {
    std::memcpy(at + i, text.data + i, 16);
  }
  return at + text.size;
}

// Copies the text of a number made by to_general() to `at`, which has room
// for general_notation_room characters, and returns the end of the text.
inline char* copy_general(char* at, const general_text& number) {
  return copy_padded(at, {number.text.data(), number.size, number.text.size()});
}

}  // namespace tolvane

#endif  // TOLVANE_CONSOLE_H_
