// Drives the whole dialogue on arbitrary input bytes with a fixed seed and
// checks the shape of what it writes against the count the first line asks
// for, read here independently with strtol.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console.h"
#include "dialogue.h"

namespace {

// The greeting and the closing prompt as the program writes them; the
// independent model, tests/tolvane_model.py, holds the same texts.
const std::string_view greeting =
    "Tolvane\n"
    "(NOTE: solutions aren't to correct sig figs, and e means \"x10 to the "
    "power of\")\n"
    "\n"
    "Number of questions? ";
const std::string_view closing = "Program finished, press enter to exit.";

// Larger counts are valid but would make one input run for too long.
constexpr long most_questions = 64;

void check(bool holds) {
  if (!holds) std::abort();
}

// The count the first line asks for: the whole line, parsed by the C
// library in the C locale (a NUL ends it, as it ends the number), saturated
// to 32 bits. 0 when there is no line.
long expected_count(std::string_view input) {
  if (input.empty()) return 0;
  const std::string line(input.substr(0, input.find('\n')));
  const long value = std::strtol(line.c_str(), nullptr, 10);
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return value;
}

std::size_t count_of(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos;
       at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const long count = expected_count(input);
  if (count > most_questions) return -1;  // not worth keeping in the corpus

  std::string output;
  tolvane::use_memory_console(input, &output);
  tolvane::run_dialogue(20261215);

  const std::string_view out(output);
  check(out.substr(0, greeting.size()) == greeting);
  if (count == 0) {
    check(out.size() == greeting.size());
    return 0;
  }
  check(out.size() >= greeting.size() + closing.size());
  check(out.substr(out.size() - closing.size()) == closing);
  const long questions = count < 0 ? 0 : count;
  const std::string_view body = out.substr(
      greeting.size(), out.size() - greeting.size() - closing.size());
  check(count_of(body, "\nAnswers:\n") == static_cast<std::size_t>(questions));
  std::size_t at = 0;
  for (long k = 1; k <= questions; ++k) {
    const std::string number = "\n" + std::to_string(k) + ". A ";
    check(body.compare(at, number.size(), number) == 0);
    const std::size_t next = body.find(" s\n\n", at);
    check(next != std::string_view::npos);
    at = next + 4;
  }
  check(at == body.size());
  return 0;
}
