// The console's platform side: the process's standard input, output and
// error as the operating system (or the web page) hands them over.
// console_posix.cpp, console_win32.cpp and console_web.cpp each define
// these; everything above them is one source.
#ifndef TOLVANE_CONSOLE_PLATFORM_H_
#define TOLVANE_CONSOLE_PLATFORM_H_

#include <cstddef>
#include <string_view>

namespace tolvane {

// What goes to standard error, before the system's reason, when output
// cannot be written or input cannot be read.
inline constexpr std::string_view output_failure =
    "tolvane: cannot write output: ";
inline constexpr std::string_view input_failure =
    "tolvane: cannot read input: ";

// True when standard output is a terminal (a console window on Windows).
bool standard_output_is_terminal();

// Reads at most `size` bytes of standard input into `data` and returns how
// many; waits until some arrive. 0 means input has ended. When it cannot be
// read (a folder, a closed descriptor, a device error), writes
// input_failure and the system's reason to standard error and ends the
// process with status 1: a broken input must not pass for an empty one.
std::size_t read_standard_input(char* data, std::size_t size);

// Writes all `size` bytes at `data` to standard output, unchanged (no line
// end translation). When they cannot be written, writes output_failure and
// the system's reason to standard error and ends the process with status 1.
void write_standard_output(const char* data, std::size_t size);

}  // namespace tolvane

#endif  // TOLVANE_CONSOLE_PLATFORM_H_
