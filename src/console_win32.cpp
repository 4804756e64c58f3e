// The console on Windows: ReadFile and WriteFile on the standard handles,
// byte for byte, so that output has the same LF line ends as on every other
// platform whether it goes to a console, a pipe or a file.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console_platform.h"

namespace tolvane {
namespace {

bool is_console(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Writes `failure` and the system's reason for `error` to standard error
// and ends the process with status 1.
[[noreturn]] void fail(std::string_view failure, DWORD error) {
  std::array<char, 512> message;
  std::memcpy(message.data(), failure.data(), failure.size());
  char* const reason = message.data() + failure.size();
  const DWORD room = static_cast<DWORD>(message.size() - failure.size() - 1);
  DWORD size = FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
      error, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reason, room, nullptr);
  // The system's text ends with a line end, which is replaced by one LF.
  while (size > 0 && (reason[size - 1] == '\n' || reason[size - 1] == '\r' ||
                      reason[size - 1] == ' ')) {
    --size;
  }
  if (size == 0) {
    size = static_cast<DWORD>(std::snprintf(reason, room, "error %lu",
                                            static_cast<unsigned long>(error)));
  }
  reason[size] = '\n';
  // Nothing more can be done if standard error fails too.
  DWORD wrote = 0;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), message.data(),
            static_cast<DWORD>(failure.size() + size + 1), &wrote, nullptr);
  std::_Exit(1);
}

}  // namespace

bool standard_output_is_terminal() {
  return is_console(GetStdHandle(STD_OUTPUT_HANDLE));
}

std::size_t read_standard_input(char* data, std::size_t size) {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD got = 0;
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
  if (!ReadFile(input, data, wanted, &got, nullptr)) {
    // A pipe whose writer has closed it has ended, as the end of a file
    // has; any other failure (no standard input at all, a device error) is
    // reported, so that it does not pass for empty input.
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    fail(input_failure, error);
  }
  // At a console, Ctrl+Z then Enter ends input. ReadFile reports that as no
  // bytes read; the check covers consoles that hand the Ctrl+Z through.
  if (got > 0 && data[0] == '\x1a' && is_console(input)) return 0;
  return got;
}

void write_standard_output(const char* data, std::size_t size) {
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  while (size > 0) {
    const auto chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 30));
    DWORD wrote = 0;
    if (!WriteFile(output, data, chunk, &wrote, nullptr)) {
      fail(output_failure, GetLastError());
    }
    if (wrote == 0) fail(output_failure, ERROR_WRITE_FAULT);
    data += wrote;
    size -= wrote;
  }
}

}  // namespace tolvane
