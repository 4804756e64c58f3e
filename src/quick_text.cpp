#include "quick_text.h"

#include <charconv>

namespace tolvane {
namespace {

// The text that opens the next question, then room for a whole copy.
struct question_opening {
  std::array<char, 32> text;  // "\n", the number, ". "
  std::size_t size;           // characters of the text
  std::int64_t k;             // the question it opens; 0 before the first
};

question_opening next{{'\n', '0', '.', ' '}, 4, 0};

void make_opening(std::int64_t k) {
  char* const end = std::to_chars(&next.text[1], &next.text[12], k).ptr;
  std::char_traits<char>::copy(end, ". ", 2);
  next.size = static_cast<std::size_t>(end + 2 - next.text.data());
  next.k = k;
}

void count_up() {  // a digit at a time: quicker than making it anew
  std::size_t at = next.size - 3;  // the last digit
  while (next.text[at] == '9') next.text[at--] = '0';
  if (at == 0) return make_opening(next.k + 1);  // it was all nines
  ++next.text[at];
  ++next.k;
}

}  // namespace

void cache_number_texts(bool cache) { detail::caching = cache; }

void write_question_opening(std::int32_t k) {
  if (k != next.k) make_opening(k);
  char* const at = reserve_output(detail::number_room);
  std::memcpy(at, next.text.data(), detail::number_room);
  commit_output(at + next.size);
  count_up();  // now: reading just-written characters would wait for them
}

}  // namespace tolvane
