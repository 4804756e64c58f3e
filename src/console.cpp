#include "console.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console_platform.h"
#include "general_notation.h"

namespace tolvane {
namespace {

constexpr std::size_t buffer_size = std::size_t{1} << 16;

// The small fields come first, so that they share a page with the start of
// the buffer: a short run then touches one page of each.
struct input_state {
  const char* data = nullptr;            // the held bytes: buffer, or memory
  std::size_t begin = 0;                 // first byte not yet consumed
  std::size_t end = 0;                   // one past the last byte held
  bool ended = false;                    // no more input will be read
  bool from_memory = false;              // input is a memory console's text
  std::array<char, buffer_size> buffer;  // bytes read from standard input
};

struct output_state {
  char* end = nullptr;          // end of the text in buffer
  bool show_each_line = false;  // output is a terminal
  output_sink sink = nullptr;   // where output goes, if not standard output
  std::array<char, buffer_size> buffer;  // text not yet written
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
  if (out.sink != nullptr) {
    out.sink(data, size);
    return;
  }
  write_standard_output(data, size);
}

void flush_output() {
  write_all(out.buffer.data(),
            static_cast<std::size_t>(out.end - out.buffer.data()));
  out.end = out.buffer.data();
}

void start_output(output_sink sink, bool terminal) {
  out.end = out.buffer.data();
  out.sink = sink;
  out.show_each_line = terminal;
}

}  // namespace

void use_standard_console() {
  in.data = in.buffer.data();
  in.begin = in.end = 0;
  in.ended = false;
  in.from_memory = false;
  start_output(nullptr, standard_output_is_terminal());
}

void use_console(std::string_view input, output_sink sink, bool terminal) {
  in.data = input.data();
  in.begin = 0;
  in.end = input.size();
  in.ended = false;
  in.from_memory = true;
  start_output(sink, terminal);
}

std::string_view pending_input() {
  if (in.begin == in.end && !in.ended) refill_input();
  if (in.ended) return {};
  return {in.data + in.begin, in.end - in.begin};
}

void consume_input(std::size_t count) { in.begin += count; }

char* reserve_output(std::size_t size) {
  const char* const limit = out.buffer.data() + out.buffer.size();
  if (static_cast<std::size_t>(limit - out.end) < size) flush_output();
  return out.end;
}

void commit_output(char* end) {
  char* const start = out.end;
  out.end = end;
  if (!out.show_each_line) return;
  // On a terminal, each line is shown as it ends: everything up to the last
  // line end goes out a line at a time, and what follows stays held.
  char* line = out.buffer.data();
  for (char* at = start; at < end; ++at) {
    if (*at == '\n') {
      write_all(line, static_cast<std::size_t>(at + 1 - line));
      line = at + 1;
    }
  }
  const auto held = static_cast<std::size_t>(end - line);
  std::memmove(out.buffer.data(), line, held);
  out.end = out.buffer.data() + held;
}

void write_text(std::string_view text) {
  while (!text.empty()) {
    const std::size_t size = std::min(text.size(), buffer_size);
    char* const at = reserve_output(size);
    std::memcpy(at, text.data(), size);
    commit_output(at + size);
    text.remove_prefix(size);
  }
}

void write_line_end() { write_text("\n"); }

void write_number(double value, int precision) {
  char* const at = reserve_output(general_notation_room);
  commit_output(write_general(at, value, precision));
}

void show_output() { flush_output(); }

}  // namespace tolvane
