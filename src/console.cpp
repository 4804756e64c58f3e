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
  std::array<char, buffer_size> buffer;  // text not yet written, up to
                                         // output.at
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

// Sets the room that the inline writers may fill: none on a terminal.
void settle_output() {
  output.quick_end =
      out.show_each_line ? output.at : out.buffer.data() + out.buffer.size();
}

void flush_output() {
  write_all(out.buffer.data(),
            static_cast<std::size_t>(output.at - out.buffer.data()));
  output.at = out.buffer.data();
  settle_output();
}

// Makes room for `size` bytes at output.at; size <= buffer_size.
void reserve_output(std::size_t size) {
  const char* const end = out.buffer.data() + out.buffer.size();
  if (static_cast<std::size_t>(end - output.at) < size) flush_output();
}

void append_text(std::string_view text) {
  if (text.size() > buffer_size) {
    flush_output();
    write_all(text.data(), text.size());
    return;
  }
  reserve_output(text.size());
  std::memcpy(output.at, text.data(), text.size());
  output.at += text.size();
}

void start_output(std::string* memory, bool terminal) {
  output.at = out.buffer.data();
  out.memory = memory;
  out.show_each_line = terminal;
  settle_output();
}

}  // namespace

void use_standard_console() {
  in.data = in.buffer.data();
  in.begin = in.end = 0;
  in.ended = false;
  in.from_memory = false;
  start_output(nullptr, standard_output_is_terminal());
}

void use_memory_console(std::string_view input, std::string* output,
                        bool terminal) {
  in.data = input.data();
  in.begin = 0;
  in.end = input.size();
  in.ended = false;
  in.from_memory = true;
  start_output(output, terminal);
}

std::string_view pending_input() {
  if (in.begin == in.end && !in.ended) refill_input();
  if (in.ended) return {};
  return {in.data + in.begin, in.end - in.begin};
}

void consume_input(std::size_t count) { in.begin += count; }

output_cursor output{};

padded_string make_padded_string(std::string_view text) {
  const std::size_t room = (text.size() + 15) / 16 * 16;
  std::string padded(text);
  padded.resize(room, '\0');
  return {padded, text.size()};
}

void write_text_slowly(std::string_view text) {
  if (out.show_each_line) {
    // On a terminal each line is shown as it ends, even when one text holds
    // several.
    for (std::size_t end = text.find('\n'); end != std::string_view::npos;
         end = text.find('\n')) {
      append_text(text.substr(0, end + 1));
      flush_output();
      text.remove_prefix(end + 1);
    }
  }
  append_text(text);
  settle_output();
}

void write_line_end_slowly() {
  append_text("\n");
  if (out.show_each_line) flush_output();
}

void write_number_slowly(double value, int precision) {
  reserve_output(general_notation_room);
  output.at = write_general(output.at, value, precision);
  settle_output();
}

void write_integer(std::int64_t value) {
  constexpr std::size_t room = 20;  // an int64 in decimal, with its sign
  reserve_output(room);
  output.at = std::to_chars(output.at, output.at + room, value).ptr;
  settle_output();
}

void show_output() { flush_output(); }

}  // namespace tolvane
