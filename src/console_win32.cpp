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

[[noreturn]] void fail_output(DWORD error) {
  std::array<char, 512> message;
  std::memcpy(message.data(), output_failure.data(), output_failure.size());
  char* const reason = message.data() + output_failure.size();
  const DWORD room =
      static_cast<DWORD>(message.size() - output_failure.size() - 1);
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
            static_cast<DWORD>(output_failure.size() + size + 1), &wrote,
            nullptr);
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
  // A failed read (a closed pipe's ERROR_BROKEN_PIPE, no standard input at
  // all) ends input, as the end of a file does.
  if (!ReadFile(input, data, wanted, &got, nullptr)) return 0;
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
      fail_output(GetLastError());
    }
    if (wrote == 0) fail_output(ERROR_WRITE_FAULT);
    data += wrote;
    size -= wrote;
  }
}

}  // namespace tolvane
