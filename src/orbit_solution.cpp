#include "orbit_solution.h"

#include <array>
#include <cmath>

#include "console.h"
#include "general_notation.h"
#include "ieee_double.h"
#include "text_frame.h"

namespace tolvane {
namespace {

constexpr int answer_digits = 3;

// The answer block in order: `text` is given its fixed text and the body
// names, `answer` the place of each answer (0 F, 1 am, 2 aM, 3 v, 4 T).
template <typename text_part, typename answer_part>
void describe_answers(std::string_view s, std::string_view b, text_part text,
                      answer_part answer) {
  text("\nAnswers:\nThe force on the ");
  text(s);
  text(" is ");
  answer(0);
  text(" N towards the centre of mass of the ");
  text(b);
  text("\nThe force on the ");
  text(b);
  text(" is ");
  answer(0);
  text(" N towards the centre of mass of the ");
  text(s);
  text("\nThe acceleration of the ");
  text(s);
  text(" is ");
  answer(1);
  text(" m/s/s towards the ");
  text(b);
  text("\nThe acceleration of the ");
  text(b);
  text(" is ");
  answer(2);
  text(" m/s/s towards the ");
  text(s);
  text("\nThe orbital speed of the ");
  text(s);
  text(" is ");
  answer(3);
  text(" m/s\nThe period of motion of the ");
  text(s);
  text(" is ");
  answer(4);
  text(" s\n\n");
}

// The pieces of an answer block's frame: one before each of its six
// numbers, and one after the last.
constexpr std::size_t answer_pieces = 7;

// The answer blocks' frames of the three kinds, each made the first time a
// question of the kind is answered.
std::array<text_frame, 3> kind_frames;

// The frame for the answers of `question`, or null when its names are not
// its kind's own.
const text_frame* answer_frame(const orbit_question& question) {
  if (!has_kind_names(question)) return nullptr;
  return frame_made_once(
      kind_frames[static_cast<std::size_t>(question.kind) - 1], answer_pieces,
      [&question](auto text, auto number) {
        describe_answers(question.smallobject, question.bigobject, text,
                         number);
      });
}

}  // namespace

orbit_answers solve_orbit(const orbit_question& question) {
  const double m = question.m;
  const double M = question.M;
  const double r = question.r;
  orbit_answers answers{};
  answers.F = G * m * M / (r * r);
  answers.am = answers.F / m;
  answers.aM = answers.F / M;
  answers.v = std::sqrt(answers.am * r);
  answers.T = (pi + pi) * r / answers.v;
  return answers;
}

void print_answers(const orbit_question& question,
                   const orbit_answers& answers) {
  const std::array<double, 5> values{answers.F, answers.am, answers.aM,
                                     answers.v, answers.T};
  const text_frame* const frame = answer_frame(question);
  if (frame == nullptr) {
    describe_answers(question.smallobject, question.bigobject, write_text,
                     [&values](int which) {
                       write_number(values[static_cast<std::size_t>(which)],
                                    answer_digits);
                     });
    return;
  }
  // The numbers' texts are all made before any is written: they do not
  // depend on one another, so the processor can work on them together,
  // while where each goes depends on the length of the text before it.
  // Each is made in its place: copying it at once would read back what was
  // only just written, a character at a time, and wait for it.
  std::array<general_text, 5> numbers;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    char* const text = numbers[i].text.data();
    numbers[i].size = static_cast<std::size_t>(
        write_general(text, values[i], answer_digits) - text);
  }
  char* at = reserve_output(frame_room(*frame));
  for (std::size_t i = 0; i + 1 < answer_pieces; ++i) {
    at = copy_padded(at, frame_piece(*frame, i));
    const general_text& number = numbers[frame->number_after[i]];
    at = copy_short(at, number.text.data(), number.size);
  }
  at = copy_padded(at, frame_piece(*frame, answer_pieces - 1));
  commit_output(at);
}

}  // namespace tolvane
