#include "console.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "general_notation.h"

namespace tolvane {
namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 16;

struct input_state {
  std::array<char, buffer_size> buffer;  // bytes read from standard input
  const char* data = buffer.data();      // the held bytes: buffer, or memory
  std::size_t begin = 0;                 // first byte not yet consumed
  std::size_t end = 0;                   // one past the last byte held
  bool ended = false;                    // no more input will be read
  bool from_memory = false;              // input is the memory console's text
};

struct output_state {
  std::array<char, buffer_size> buffer;  // text not yet written
  std::size_t used = 0;                  // bytes of buffer in use
  bool show_each_line = false;           // standard output is a terminal
  std::string* memory = nullptr;         // memory console's output, if any
};

input_state in;
output_state out;

// Waits until `fd` is ready for `events`, for descriptors that a parent left
// non-blocking.
void wait_for(int fd, short events) {
  pollfd ready{fd, events, 0};
  while (poll(&ready, 1, -1) < 0 && errno == EINTR) {
  }
}

void refill_input() {
  if (in.from_memory) {
    in.ended = true;
    return;
  }
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, in.buffer.data(), in.buffer.size());
    if (got > 0) {
      in.begin = 0;
      in.end = static_cast<std::size_t>(got);
      return;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      wait_for(STDIN_FILENO, POLLIN);
      continue;
    }
    // End of input, or input that cannot be read (a folder, a closed
    // descriptor): either way no line will come.
    in.ended = true;
    return;
  }
}

[[noreturn]] void fail_output(int error) {
  const char* const reason = std::strerror(error);
  std::string message = "tolvane: cannot write output: ";
  message += reason;
  message += '\n';
  // Nothing more can be done if standard error fails too.
  const ssize_t ignored = write(STDERR_FILENO, message.data(), message.size());
  static_cast<void>(ignored);
  std::_Exit(1);
}

void write_all(const char* data, std::size_t size) {
  if (out.memory != nullptr) {
    out.memory->append(data, size);
    return;
  }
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
    fail_output(wrote < 0 ? errno : EIO);
  }
}

void flush_output() {
  write_all(out.buffer.data(), out.used);
  out.used = 0;
}

// Makes room for `size` bytes at the end of the buffer; size <= buffer_size.
char* reserve_output(std::size_t size) {
  if (out.buffer.size() - out.used < size) flush_output();
  return out.buffer.data() + out.used;
}

void commit_output(const char* end) {
  out.used = static_cast<std::size_t>(end - out.buffer.data());
}

}  // namespace

void use_standard_console() {
  in.data = in.buffer.data();
  in.begin = in.end = 0;
  in.ended = false;
  in.from_memory = false;
  out.used = 0;
  out.memory = nullptr;
  out.show_each_line = isatty(STDOUT_FILENO) == 1;
}

void use_memory_console(std::string_view input, std::string* output,
                        bool terminal) {
  in.data = input.data();
  in.begin = 0;
  in.end = input.size();
  in.ended = false;
  in.from_memory = true;
  out.used = 0;
  out.memory = output;
  out.show_each_line = terminal;
}

std::string_view pending_input() {
  if (in.begin == in.end && !in.ended) refill_input();
  if (in.ended) return {};
  return {in.data + in.begin, in.end - in.begin};
}

void consume_input(std::size_t count) { in.begin += count; }

void write_text(std::string_view text) {
  if (text.size() > buffer_size) {
    flush_output();
    write_all(text.data(), text.size());
    return;
  }
  char* const at = reserve_output(text.size());
  std::memcpy(at, text.data(), text.size());
  commit_output(at + text.size());
}

void write_line_end() {
  char* const at = reserve_output(1);
  *at = '\n';
  commit_output(at + 1);
  if (out.show_each_line) flush_output();
}

void write_number(double value, int precision) {
  commit_output(
      write_general(reserve_output(general_notation_room), value, precision));
}

void write_integer(std::int64_t value) {
  constexpr std::size_t room = 20;  // an int64 in decimal, with its sign
  char* const at = reserve_output(room);
  commit_output(std::to_chars(at, at + room, value).ptr);
}

void show_output() { flush_output(); }

}  // namespace tolvane
