// The console: standard input taken in as bytes, and the text written to
// standard output through one buffer.
#ifndef TOLVANE_CONSOLE_H_
#define TOLVANE_CONSOLE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane {

// Reads and writes the process's standard input and output. On a terminal
// every line end makes the line visible; otherwise output goes out in large
// blocks. Call once, before any other console call.
void use_standard_console();

// Receives each block of output of a console other than the process's own.
using output_sink = void (*)(const char* data, std::size_t size);

// Reads from `input` and hands what is written to `sink`, as a file and a
// pipe would, or as a terminal would when `terminal` is set. `input` must
// outlive the reads.
void use_console(std::string_view input, output_sink sink, bool terminal);

// use_console() with the output appended to `*output`. For tests.
void use_memory_console(std::string_view input, std::string* output,
                        bool terminal = false);

// The input bytes held but not yet consumed. When none are held, waits for
// more; an empty result means input has ended, and stays empty from then
// on. Input that cannot be read ends the program: "tolvane: cannot read
// input: " and the system's reason go to standard error, and the exit
// status is 1.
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

}  // namespace tolvane

#endif  // TOLVANE_CONSOLE_H_
