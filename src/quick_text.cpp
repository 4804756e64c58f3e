#include "quick_text.h"

#include <algorithm>
#include <cstdint>

namespace tolvane {
namespace {

void end_piece(text_frame& frame) {
  const std::size_t start = frame.starts[frame.count];
  const std::size_t end =
      (frame.used + piece_step - 1) / piece_step * piece_step;
  if (frame.count == text_frame::most_pieces ||
      end + first_piece_step > frame.chars.size()) {
    frame.fits = false;
    return;
  }
  std::memset(frame.chars.data() + frame.used, 0, end - frame.used);
  frame.sizes[frame.count] = static_cast<std::uint16_t>(frame.used - start);
  frame.used = end;
  ++frame.count;
  frame.starts[frame.count] = static_cast<std::uint16_t>(end);
}

// A short run states few values, and making their texts then costs less
// than the first touch of the kept texts' pages: they are kept from this
// block on.
constexpr int first_keeping_block = 64;
int blocks_seen = 0;

// The text that opens the next question: a line end, its number in decimal,
// a full stop and a space, then room.
struct question_opening {
  std::array<char, 32> text;  // the opening's text, then room
  std::size_t size;           // characters of the text
  std::int64_t k;             // the question it opens; 0 before the first
};

question_opening next_opening{{'\n', '0', '.', ' '}, 4, 0};

// The opening of question k, made anew.
void make_opening(question_opening& opening, std::int32_t k) {
  std::array<char, 12> digits;
  std::size_t count = 0;
  for (std::int32_t rest = k; rest > 0; rest /= 10) {
    digits[count++] = static_cast<char>('0' + rest % 10);
  }
  opening.size = 0;
  opening.text[opening.size++] = '\n';
  while (count > 0) opening.text[opening.size++] = digits[--count];
  opening.text[opening.size++] = '.';
  opening.text[opening.size++] = ' ';
  opening.k = k;
}

// The opening of the question after, counted up from this one's a digit at
// a time, which is quicker than making it anew.
void count_up(question_opening& opening) {
  ++opening.k;
  std::size_t at = opening.size - 3;  // the last digit
  while (opening.text[at] == '9') opening.text[at--] = '0';
  if (at > 0) {
    ++opening.text[at];
    return;
  }
  // All nines, now all zeros: a 1 before them, and one zero more.
  opening.text[1] = '1';
  opening.text[opening.size - 2] = '0';
  opening.text[opening.size - 1] = '.';
  opening.text[opening.size] = ' ';
  ++opening.size;
}

}  // namespace

text_frame empty_frame() {
  text_frame frame{};
  frame.fits = true;
  return frame;
}

void add_text(text_frame& frame, std::string_view text) {
  if (!frame.fits ||
      text.size() + first_piece_step > frame.chars.size() - frame.used) {
    frame.fits = false;
    return;
  }
  std::memcpy(frame.chars.data() + frame.used, text.data(), text.size());
  frame.used += text.size();
}

void add_number(text_frame& frame, int which) {
  if (!frame.fits) return;
  if (frame.count < text_frame::most_pieces) {
    frame.number_after[frame.count] = static_cast<std::uint8_t>(which);
  }
  end_piece(frame);
}

void end_frame(text_frame& frame) {
  if (frame.fits) end_piece(frame);
}

void claim_run(kept_store& store, const drawn_range& range) {
  kept_run& run = store.runs[static_cast<std::size_t>(range.power)];
  if (run.count != 0) return;
  const std::int64_t lowest = std::max(range.lowest, std::int32_t{1});
  const std::int64_t count = std::int64_t{range.highest} - lowest + 1;
  if (count <= 0 ||
      count > static_cast<std::int64_t>(store.texts.size() - store.used)) {
    return;
  }
  run.lowest = static_cast<std::int32_t>(lowest);
  run.first = store.used;
  run.count = static_cast<std::uint32_t>(count);
  store.used += run.count;
}

bool keeps_drawn_texts() {
  if (blocks_seen >= first_keeping_block) return true;
  ++blocks_seen;
  return false;
}

void write_question_opening(std::int32_t k) {
  if (k != next_opening.k) make_opening(next_opening, k);
  char* const at = reserve_output(short_text_room);
  commit_output(copy_short(at, next_opening.text.data(), next_opening.size));
  // Counted up for the next question now, a question ahead of its use: the
  // opening is read whole, and reading what was only just written a
  // character at a time would wait for the writes.
  count_up(next_opening);
}

}  // namespace tolvane
