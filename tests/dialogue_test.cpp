/*
 * Feeds text to the dialogue through an in-memory console and checks the bytes that come out. The
 * first tests take the input path step by step: leading_integer() turns text into a number, and
 * read_line() cuts the input into short kept lines. The later ones call run(), which plays a whole
 * session for one seed, and check its greeting, numbering and closing prompt. The last tests
 * compare a session with a stored transcript, then read each question back from that transcript
 * and solve it again.
 */
#include "dialogue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"

namespace tolvane {
namespace {

// There is no line end after the question mark, because the user types on the same line. A count
// of zero must print exactly this text and nothing after it.
const std::string greeting =
    "Tolvane\n"
    "(NOTE: solutions aren't to correct sig figs, and e means \"x10 to the "
    "power of\")\n"
    "\n"
    "Number of questions? ";
const std::string closing = "Program finished, press enter to exit.";

// The memory console has to be in place before run_dialogue() starts, since the dialogue takes its
// input from there and its output lands in out. The default seed equals golden_second, so a test
// that names no seed plays the golden session's questions.
std::string run(const std::string& input, std::uint32_t seed = 1765778400) {
  std::string out;
  use_memory_console(input, &out);
  run_dialogue(seed);
  return out;
}

TEST(LeadingInteger, FirstLines) {
  struct parse_case {
    const char* label;
    // A std::string rather than a char pointer, so that a case can hold a NUL byte: the NUL case
    // gives its length, 3, because the text would otherwise end at its first byte.
    std::string text;
    std::int32_t want;
  };
  // The smallest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // before the minus sign applies. The high bytes stand in a literal of their own, since a hex
  // escape would take the following 5 as another of its digits.
  const parse_case cases[] = {
      {"zero", "0", 0},
      {"minus zero", "-0", 0},
      {"empty", "", 0},
      {"spaces only", "     ", 0},
      {"letters", "abc", 0},
      {"plain", "3", 3},
      {"two spaces before", "  3", 3},
      {"plus sign", "+3", 3},
      {"words after", "3 apples", 3},
      {"decimal point", "3.9", 3},
      {"negative", "-3", -3},
      {"every white space", " \t\n\v\f\r12", 12},
      {"carriage return after", "3\r", 3},
      {"two signs", "+-3", 0},
      {"space after sign", "- 3", 0},
      {"NUL before", std::string("\0 5", 3), 0},
      {"byte 0xA0 is not white space",
       "\xA0"
       "5",
       0},
      {"byte 0x85 is not white space",
       "\x85"
       "5",
       0},
      {"fifteen zeros", "000000000000000", 0},
      {"largest", "2147483647", 2147483647},
      {"one past largest saturates", "2147483648", 2147483647},
      {"many digits saturate", "999999999999999", 2147483647},
      {"smallest", "-2147483648", -2147483647 - 1},
      {"one past smallest saturates", "-2147483649", -2147483647 - 1},
      {"many negative digits saturate", "-99999999999999", -2147483647 - 1},
  };
  for (const parse_case& c : cases) {
    EXPECT_EQ(c.want, leading_integer(c.text)) << c.label;
  }
}

TEST(ReadLine, SplitsInputIntoKeptLines) {
  struct line_case {
    const char* label;
    std::string input;
    std::vector<std::string> lines;  // what each read keeps, until input ends
  };
  // At most 15 characters of a line are kept. One leading zero has to survive: "00 5" is kept as
  // "0 5", which reads as 0, while dropping both zeros would leave " 5", which reads as 5.
  const line_case cases[] = {
      {"no input", "", {}},
      {"one line", "12\n", {"12"}},
      {"last line without line end", "12\nab", {"12", "ab"}},
      {"empty lines", "\n\n", {"", ""}},
      {"carriage return is kept", "3\r\n", {"3\r"}},
      {"long line keeps 15 and drops the rest",
       "0123456789abcdefghij\nnext\n",
       {"0123456789abcde", "next"}},
      {"exactly 15", "0123456789abcde\n", {"0123456789abcde"}},
      {"NUL and high bytes are kept",
       std::string("a\0\xff\x80z\n", 6),
       {std::string("a\0\xff\x80z", 5)}},
      {"line longer than the input buffer",
       std::string(300000, 'x') + "\ny\n",
       {std::string(15, 'x'), "y"}},
      // What leads a number and cannot change it is not kept, so that the
      // kept text begins with the line's number however long its lead.
      {"blanks before are dropped", " \t 3 apples\n", {"3 apples"}},
      {"sixteen blanks and 5", "                5\n", {"5"}},
      {"zeros before digits keep one", "0000000000001000\n", {"01000"}},
      {"sign and zeros", "+000000000000003\n", {"+03"}},
      {"zeros alone keep one", "-0000\n", {"-0"}},
      {"a zero then a space ends the number", "00 5\n", {"0 5"}},
      {"zeros after the number are kept",
       "1000000000000000000\n",
       {"100000000000000"}},
      {"blanks longer than the input buffer",
       std::string(300000, ' ') + "42\n",
       {"42"}},
      {"zeros longer than the input buffer",
       "-" + std::string(300000, '0') + "42\n",
       {"-042"}},
  };
  for (const line_case& c : cases) {
    std::string out;
    use_memory_console(c.input, &out);
    std::vector<std::string> got;
    // One buffer serves all reads of a case, so a short line after a long one, such as "next"
    // after "0123456789abcde", also shows that nothing of the earlier line is left in the kept
    // text.
    line_buffer buf{};
    while (read_line(buf)) {
      got.emplace_back(buf.text.data(), buf.length);
      // A NUL must follow the kept text even when all 15 characters are used, so the array needs
      // room for one more than the longest kept line.
      ASSERT_EQ('\0', buf.text[buf.length]) << c.label;
      // No case has more than two lines, so this bound ends the loop if read_line() should never
      // report the end of the input.
      ASSERT_LE(got.size(), 10U) << c.label;
    }
    EXPECT_EQ(c.lines, got) << c.label;
    // The read that reports the end of the input must also leave the length at zero, not at that
    // of the last line.
    EXPECT_EQ(0U, buf.length) << c.label;
  }
}

// Zero, an empty line, text without a number and the end of input all count as zero questions.
// Such a session stops after the greeting, without the closing prompt that a negative count gets.
TEST(Dialogue, CountsThatEndAtOnce) {
  const char* const inputs[] = {
      "",  "0\n", "-0\n", "\n", "   \n", "apples\n", "0000000000000000000\n",
      "0",
  };
  for (const char* input : inputs) {
    EXPECT_EQ(greeting, run(input)) << "input \"" << input << "\"";
  }
}

// The number of questions that a run's output holds.
int questions_in(const std::string& out) {
  int count = 0;
  // Each hit raises count before the next search text is built, so after "\n1. A " the loop looks
  // for "\n2. A ", starting one past the last hit. A missing or misplaced number therefore ends
  // the count early.
  for (std::size_t at = out.find("\n1. A "); at != std::string::npos;
       at = out.find("\n" + std::to_string(count + 1) + ". A ", at + 1)) {
    ++count;
  }
  return count;
}

TEST(Dialogue, CountIsTheNumberTheLineBeginsWith) {
  struct count_case {
    const char* label;
    std::string line;
    int want;
  };
  // These lines need their lead dropped before the 15-character limit applies. The first 15
  // characters of "0000000000001000" are "000000000000100", which would give 100 questions instead
  // of 1000.
  const count_case cases[] = {
      {"sixteen digits with leading zeros", "0000000000001000", 1000},
      {"sixteen blanks and 5", std::string(16, ' ') + "5", 5},
      {"twelve blanks and 1000", std::string(12, ' ') + "1000", 1000},
      {"sign and fourteen zeros", "+000000000000003", 3},
      {"a million blanks", std::string(1000000, ' ') + "2", 2},
      {"a million zeros", std::string(1000000, '0') + "4 apples", 4},
  };
  for (const count_case& c : cases) {
    // The second line end is the enter that the closing prompt waits for.
    const std::string out = run(c.line + "\n\n");
    EXPECT_EQ(c.want, questions_in(out)) << c.label;
    // The last match of closing must begin exactly its own length before the end, so the output
    // ends with the prompt. A missing prompt gives npos and fails too.
    EXPECT_EQ(out.size() - closing.size(), out.rfind(closing)) << c.label;
  }
}

TEST(Dialogue, NegativeCountGoesStraightToTheClosingPrompt) {
  EXPECT_EQ(greeting + closing, run("-3\n\n"));
  // Here the input ends right after the count, and the closing prompt still appears.
  EXPECT_EQ(greeting + closing, run("-2147483648"));
}

TEST(Dialogue, QuestionsAreNumberedInOrder) {
  const std::string out = run("3 apples\n\n");
  std::size_t at = 0;
  for (const char* number : {"\n1. A ", "\n2. A ", "\n3. A "}) {
    const std::size_t found = out.find(number, at);
    ASSERT_NE(std::string::npos, found) << number;
    // The next search starts past this hit, so the numbers must come in rising order and not
    // merely be present.
    at = found + 1;
  }
  EXPECT_EQ(std::string::npos, out.find("\n4. ", at));
  // With 0 as the last allowed position, rfind() can match at the very start alone, which makes
  // this a test of how the output begins.
  EXPECT_EQ(0U, out.rfind(greeting + "\n1. A ", 0));
  // One empty line between the last answer block and the closing prompt.
  const std::string ending = " s\n\n" + closing;
  EXPECT_EQ(out.size() - ending.size(), out.rfind(ending));
}

TEST(Dialogue, SameSecondSameQuestions) {
  EXPECT_EQ(run("20\n", 1765778400), run("20\n", 1765778400));
  // A seed one second later must change the output, which shows that the seed reaches the
  // questions.
  EXPECT_NE(run("20\n", 1765778400), run("20\n", 1765778401));
}

// golden_transcript.txt is the whole output for the clock second 1765778400
// and the input "40\n", written by the independent model beside this file
// (tolvane_model.py, Python's own Mersenne Twister, floats and "%g"):
//   printf '40\n' | python3 tests/tolvane_model.py 1765778400 >golden.txt
// Every build on every platform and compiler must print it byte for byte:
// that is what makes a second give the same questions everywhere.
constexpr std::uint32_t golden_second = 1765778400;

std::string golden_transcript() {
  // Binary mode keeps line ends as they are stored, which a byte for byte comparison needs on
  // platforms that translate them. A file that cannot be opened gives an empty string.
  std::ifstream file(TOLVANE_GOLDEN_TRANSCRIPT, std::ios::binary);
  return {std::istreambuf_iterator<char>(file),
          std::istreambuf_iterator<char>()};
}

TEST(GoldenTranscript, EveryBuildPrintsIt) {
  const std::string golden = golden_transcript();
  // Checked before the comparison, so that a missing or cut-off file is reported with its path
  // instead of as a difference in the output.
  ASSERT_GT(golden.size(), 20000U) << "read " << TOLVANE_GOLDEN_TRANSCRIPT;
  EXPECT_EQ(golden, run("40\n", golden_second));
}

// The statement values of one question, read back from its text.
orbit_question stated_question(const std::string& text) {
  orbit_question q{};
  // The added numbers here and below are the lengths of the searched texts, 4 for ". A ", 9 for "
  // of mass " and 15 for "at a radius of ", so each position lands on the first character of the
  // word or number.
  const std::size_t at = text.find(". A ") + 4;
  const std::string small = text.substr(at, text.find(' ', at) - at);
  q.kind = small == "moon"        ? orbit_kind::moon_around_planet
           : small == "satellite" ? orbit_kind::satellite_around_planet
                                  : orbit_kind::planet_around_sun;
  q.smallobject = small == "moon"        ? "moon"
                  : small == "satellite" ? "satellite"
                                         : "planet";
  q.bigobject = q.kind == orbit_kind::planet_around_sun ? "sun" : "planet";
  const std::size_t m_at = text.find(" of mass ") + 9;
  // The search starts after the first mass, so it finds the second one, that of the big object.
  const std::size_t M_at = text.find(" of mass ", m_at) + 9;
  const std::size_t r_at = text.find("at a radius of ") + 15;
  // strtod() stops by itself at the space before the unit, so the numbers need no cutting out.
  q.m = std::strtod(text.c_str() + m_at, nullptr);
  q.M = std::strtod(text.c_str() + M_at, nullptr);
  q.r = std::strtod(text.c_str() + r_at, nullptr);
  return q;
}

TEST(GoldenTranscript, QuestionsAndAnswersHoldUp) {
  const std::string golden = golden_transcript();
  int count = 0;
  for (std::size_t at = golden.find("\n1. A "); at != std::string::npos;) {
    // One question: the numbered statement, then its answer block, which
    // ends with the period's line and an empty line.
    const std::size_t end = golden.find(" s\n\n", at);
    ASSERT_NE(std::string::npos, end);
    // The 4 takes in " s\n\n" itself, so that the text ends where print_answers() ends its block.
    const std::string text = golden.substr(at, end + 4 - at);
    const std::string label = "question " + std::to_string(++count);
    const orbit_question q = stated_question(text);
    const orbit_answers a = solve_orbit(q);

    // The stated values lie on their kind's grid and in its ranges.
    const std::string number = "\n" + std::to_string(count) + ". ";
    std::string printed;
    use_memory_console({}, &printed);
    write_text(number);
    print_question(q);
    print_answers(q, a);
    show_output();
    // The answers were solved from the numbers as stated, so a match means that a reader who works
    // from the printed values gets the printed answers.
    EXPECT_EQ(text, printed) << label;
    EXPECT_GE(q.r, q.kind == orbit_kind::satellite_around_planet ? 3e5 : 1e8)
        << label;
    EXPECT_LE(q.r, 3e12) << label;

    // The physics relations between the answers.
    const double tolerance = 1e-12;
    // The relations are checked as ratios near 1, which makes the tolerance relative. An absolute
    // one could not suit forces near 1e20 and accelerations near 1e-21 alike.
    EXPECT_NEAR(1, a.am * q.m / a.F, tolerance) << label;
    EXPECT_NEAR(1, a.aM * q.M / a.F, tolerance) << label;
    EXPECT_NEAR(1, a.v * a.v / (a.am * q.r), tolerance) << label;
    EXPECT_NEAR(1, a.T * a.v / (2 * pi * q.r), tolerance) << label;
    // After the last question this search gives npos and the loop ends; the check below then makes
    // sure that it did not end early at a gap in the numbering.
    at = golden.find("\n" + std::to_string(count + 1) + ". A ", end);
  }
  EXPECT_EQ(40, count);
}

}  // namespace
}  // namespace tolvane
