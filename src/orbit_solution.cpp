#include "orbit_solution.h"

#include <array>
#include <cassert>
#include <cmath>

#include "ieee_double.h"

namespace tolvane {
namespace {

constexpr int answer_digits = 3;

// The answer block of a question whose bodies are `s` and `b`, in order:
// its fixed text and the names to `text`, the place of each answer to
// `answer` (0 F, 1 am, 2 aM, 3 v, 4 T).
constexpr auto answer_block = [](std::string_view s, std::string_view b,
                                 auto text, auto answer) {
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
};

// The answer blocks' frames, in kind order.
constexpr auto answer_frames = frames_of_kinds<1024, 6>(answer_block);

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
  assert(question.smallobject == smallobject_of(question.kind) &&
         question.bigobject == bigobject_of(question.kind));
  write_block<answer_digits>(
      answer_frames[static_cast<std::size_t>(question.kind) - 1],
      std::array<double, 5>{answers.F, answers.am, answers.aM, answers.v,
                            answers.T});
}

}  // namespace tolvane
