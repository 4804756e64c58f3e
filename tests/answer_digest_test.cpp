// The answers of x86-64 carried to every CPU. The bits of every value and
// answer over a million questions, and the whole text of a run of a hundred
// thousand, are each reduced to a digest that was taken on x86-64 and is held
// here: a build whose arithmetic differs anywhere (the 80-bit x87 unit, a
// fused multiply-add, a square root rounded twice) fails, even when it
// agrees with its own CPU's arithmetic elsewhere.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "console.h"
#include "dialogue.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "random_draw.h"

namespace tolvane {
namespace {

constexpr std::uint32_t sample_seed = 1765778400;
constexpr int sample_questions = 1000000;
constexpr int text_sample_questions = 100000;

// FNV-1a, 64 bits, over bytes in the order given.
struct digest {
  std::uint64_t state = 14695981039346656037ULL;  // the digest so far

  void add(const char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
      state ^= static_cast<unsigned char>(data[i]);
      state *= 1099511628211ULL;
    }
  }

  // The value's bits, least significant byte first on every CPU.
  void add(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) {
      const char byte = static_cast<char>((bits >> (8 * i)) & 0xff);
      add(&byte, 1);
    }
  }
};

std::string hex(std::uint64_t value) {
  char text[17];
  for (int i = 15; i >= 0; --i) {
    text[i] = "0123456789abcdef"[value & 0xf];
    value >>= 4;
  }
  return {text, 16};
}

TEST(AnswerDigest, BitsOfAMillionQuestionsAreThoseOfX8664) {
  seed_random(sample_seed);
  digest bits;
  for (int i = 0; i < sample_questions; ++i) {
    const orbit_question q = make_question();
    const orbit_answers a = solve_orbit(q);
    for (const double value : {q.m, q.M, q.r, a.F, a.am, a.aM, a.v, a.T}) {
      bits.add(value);
    }
  }
  EXPECT_EQ("68c9a3fcd78c1e83", hex(bits.state));
}

digest run_text;

void add_to_run_text(const char* data, std::size_t size) {
  run_text.add(data, size);
}

TEST(AnswerDigest, TextOfARunIsThatOfX8664) {
  run_text = digest{};
  const std::string input = std::to_string(text_sample_questions) + "\n\n";
  use_console(input, add_to_run_text, false);
  run_dialogue(sample_seed);
  show_output();
  // Also the digest of the independent model's transcript of that run:
  //   printf '100000\n\n' | python3 tests/tolvane_model.py 1765778400
  EXPECT_EQ("fb6696d7f80e19d8", hex(run_text.state));
}

}  // namespace
}  // namespace tolvane
