// The console: standard input taken in as bytes, and the text written to
// standard output through one buffer.
#ifndef TOLVANE_CONSOLE_H_
#define TOLVANE_CONSOLE_H_

#include <array>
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

// Appends `text` to the output; on a terminal, makes each line in it
// visible as it ends.
inline void write_text(std::string_view text);

// Text with room after it, so that it can be copied in whole steps of 16
// characters: quicker than copying just its own characters.
struct padded_text {
  const char* data;  // the text; readable up to `room`
  std::size_t size;  // characters of the text itself
  std::size_t room;  // a multiple of 16, at least `size`
};

// Keeps `text` with zeros after it up to a multiple of 16 characters.
struct padded_string {
  std::string padded;  // the text, then the zeros
  std::size_t size;    // characters of the text itself
  padded_text text() const { return {padded.data(), size, padded.size()}; }
};
padded_string make_padded_string(std::string_view text);

// Appends the `size` characters of `text`.
inline void write_padded_text(padded_text text);

// Appends the text of a number made by to_general().
inline void write_general_text(const general_text& number) {
  write_padded_text({number.text.data(), number.size, number.text.size()});
}

// Appends a line end; on a terminal, makes the line visible.
inline void write_line_end();

// Appends `value` in general notation with `precision` (1 to 17)
// significant digits.
inline void write_number(double value, int precision);

// Appends `value` in decimal.
void write_integer(std::int64_t value);

// Makes everything written so far visible, as before waiting for input.
void show_output();

// The part of the output buffer that the inline writers fill: text goes
// at `at`, and fits while it ends by `quick_end`. On a terminal `quick_end`
// is `at`, so that every write takes the way that shows lines as they end.
struct output_cursor {
  char* at;         // where the next text goes
  char* quick_end;  // end of the room the inline writers may use
};
extern output_cursor output;

// The writers for text that does not fit, and for a terminal.
void write_text_slowly(std::string_view text);
void write_line_end_slowly();
void write_number_slowly(double value, int precision);

inline void write_text(std::string_view text) {
  if (text.size() <= static_cast<std::size_t>(output.quick_end - output.at)) {
    std::memcpy(output.at, text.data(), text.size());
    output.at += text.size();
    return;
  }
  write_text_slowly(text);
}

inline void write_padded_text(padded_text text) {
  if (text.room <= static_cast<std::size_t>(output.quick_end - output.at)) {
    for (std::size_t i = 0; i < text.room; i += 16) {
      std::memcpy(output.at + i, text.data + i, 16);
    }
    output.at += text.size;
    return;
  }
  write_text_slowly({text.data, text.size});
}

inline void write_line_end() {
  if (output.at < output.quick_end) {
    *output.at++ = '\n';
    return;
  }
  write_line_end_slowly();
}

inline void write_number(double value, int precision) {
  if (general_notation_room <=
      static_cast<std::size_t>(output.quick_end - output.at)) {
    output.at = write_general(output.at, value, precision);
    return;
  }
  write_number_slowly(value, precision);
}

// Output that cannot be written (a full disk, a closed standard output)
// ends the program: "tolvane: cannot write output: " and the system's reason
// go to standard error, and the exit status is 1. A block is written when the
// buffer fills, at show_output() and, on a terminal, at each line end.

}  // namespace tolvane

#endif  // TOLVANE_CONSOLE_H_
