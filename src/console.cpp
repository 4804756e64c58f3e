#include "console.h"

#include <array>
#include <charconv>
#include <cstring>

#include "console_platform.h"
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

void refill_input() {
  if (in.from_memory) {
    in.ended = true;
    return;
  }
  in.begin = 0;
  in.end = read_standard_input(in.buffer.data(), in.buffer.size());
  in.ended = in.end == 0;
}

void write_all(const char* data, std::size_t size) {
  if (out.memory != nullptr) {
    out.memory->append(data, size);
    return;
  }
  write_standard_output(data, size);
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
  out.show_each_line = standard_output_is_terminal();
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
