// The console on POSIX systems: read(2) and write(2) on descriptors 0 and 1.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console_platform.h"

namespace tolvane {
namespace {

// Waits until `fd` is ready for `events`, for descriptors that a parent left
// non-blocking.
void wait_for(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

// Writes `failure` and the system's reason for `error` to standard error
// and ends the process with status 1.
[[noreturn]] void fail(std::string_view failure, int error) {
  const std::string_view reason = std::strerror(error);
  std::array<char, 256> message;
  const std::size_t reason_size =
      std::min(reason.size(), message.size() - failure.size() - 1);
  std::memcpy(message.data(), failure.data(), failure.size());
  std::memcpy(message.data() + failure.size(), reason.data(), reason_size);
  const std::size_t size = failure.size() + reason_size + 1;
  message[size - 1] = '\n';
  // Nothing more can be done if standard error fails too.
  const ssize_t ignored = write(STDERR_FILENO, message.data(), size);
  static_cast<void>(ignored);
  std::_Exit(1);
}

}  // namespace

bool standard_output_is_terminal() { return isatty(STDOUT_FILENO) == 1; }

std::size_t read_standard_input(char* data, std::size_t size) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, data, size);
    if (got > 0) return static_cast<std::size_t>(got);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_for(STDIN_FILENO, POLLIN);
      continue;
    }
    if (got == 0) return 0;
    fail(input_failure, errno);
  }
}

void write_standard_output(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t wrote = write(STDOUT_FILENO, data, size);
    if (wrote > 0) {
      data += wrote;
      size -= static_cast<std::size_t>(wrote);
      continue;
    }
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_for(STDOUT_FILENO, POLLOUT);
      continue;
    }
    fail(output_failure, wrote < 0 ? errno : EIO);
  }
}

}  // namespace tolvane
