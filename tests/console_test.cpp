/*
 * Checks when written text reaches the sink, in what order and in what portions, and how input is
 * used up. The console is shared state that the write calls use without naming it, so each test
 * installs its own first.
 */
#include "console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "random_draw.h"

namespace tolvane {
namespace {

TEST(Console, TerminalShowsEachLineAsItEnds) {
  std::string out;
  use_memory_console({}, &out, /*terminal=*/true);
  write_text("half a line");
  EXPECT_EQ("", out) << "a line is shown when it ends";
  write_line_end();
  EXPECT_EQ("half a line\n", out);

  out.clear();
  const orbit_question q{orbit_kind::satellite_around_planet,
                         "satellite",
                         "planet",
                         800,
                         6e24,
                         4.2e6};
  // No show_output() follows: the block ends with a line end, so all of it must be out already.
  print_answers(q, solve_orbit(q));
  EXPECT_EQ(0U, out.find("\nAnswers:\n")) << "every answer line is shown";
  // v is about 9761 m/s, so T is about 2703 s; three digits give 2.70e+03, printed without its
  // trailing zero.
  EXPECT_EQ("2.7e+03 s\n\n", out.substr(out.size() - 11));
}

TEST(Console, TerminalGetsOneWriteForEachLine) {
  // Static, so that the lambda can reach it without a capture.
  static std::vector<std::string> writes;
  writes.clear();
  use_console(
      {},
      [](const char* data, std::size_t size) {
        writes.emplace_back(data, size);
      },
      /*terminal=*/true);
  seed_random(11);
  const orbit_question q = make_question();
  write_text("\n1. ");
  print_question(q);
  print_answers(q, solve_orbit(q));
  write_text("Program finished");
  show_output();

  // The empty line, the statement's five lines, the answer block's nine,
  // then the unfinished line when it is shown.
  ASSERT_EQ(16U, writes.size());
  EXPECT_EQ("\n", writes[0]);
  EXPECT_EQ(0U, writes[1].rfind("1. A ", 0)) << writes[1];
  // The first line end must be the last character, so no write carries two lines; the final,
  // unfinished one is left out.
  for (std::size_t i = 0; i + 1 < writes.size(); ++i) {
    EXPECT_EQ(writes[i].size() - 1, writes[i].find('\n')) << writes[i];
  }
  EXPECT_EQ("Program finished", writes.back());
}

TEST(Console, FileOrPipeGetsLargeBlocks) {
  std::string out;
  use_memory_console({}, &out);
  write_text("a line");
  write_line_end();
  EXPECT_EQ("", out) << "held until shown or the buffer fills";
  show_output();
  EXPECT_EQ("a line\n", out);

  out.clear();
  const std::string line(1000, 'x');
  for (int i = 0; i < 200; ++i) write_text(line);
  EXPECT_GT(out.size(), 0U) << "a full buffer is written";
  // Part of the text must still be held, or the check after show_output() would prove nothing.
  EXPECT_LT(out.size(), 200000U);
  show_output();
  EXPECT_EQ(200000U, out.size());
  EXPECT_EQ(std::string::npos, out.find_first_not_of('x'));
}

TEST(Console, TextLargerThanTheBufferKeepsItsOrder) {
  std::string out;
  use_memory_console({}, &out);
  write_text("head ");
  // The held "head " has to go out before this text, and the number after it.
  write_text(std::string(300000, 'y'));
  write_number(0.0025, 3);
  show_output();
  EXPECT_EQ("head " + std::string(300000, 'y') + "0.0025", out);
}

TEST(Console, InputEndsOnceAndStaysEnded) {
  std::string out;
  use_memory_console("ab", &out);
  EXPECT_EQ("ab", pending_input());
  consume_input(1);
  EXPECT_EQ("b", pending_input());
  consume_input(1);
  EXPECT_EQ("", pending_input());
  EXPECT_EQ("", pending_input());
}

}  // namespace
}  // namespace tolvane
