#include "orbit_solution.h"

#include <cmath>

#include "console.h"

namespace tolvane {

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
  constexpr int digits = 3;
  const std::string_view small = question.smallobject;
  const std::string_view big = question.bigobject;
  write_line_end();
  write_text("Answers:");
  write_line_end();
  write_text("The force on the ");
  write_text(small);
  write_text(" is ");
  write_number(answers.F, digits);
  write_text(" N towards the centre of mass of the ");
  write_text(big);
  write_line_end();
  write_text("The force on the ");
  write_text(big);
  write_text(" is ");
  write_number(answers.F, digits);
  write_text(" N towards the centre of mass of the ");
  write_text(small);
  write_line_end();
  write_text("The acceleration of the ");
  write_text(small);
  write_text(" is ");
  write_number(answers.am, digits);
  write_text(" m/s/s towards the ");
  write_text(big);
  write_line_end();
  write_text("The acceleration of the ");
  write_text(big);
  write_text(" is ");
  write_number(answers.aM, digits);
  write_text(" m/s/s towards the ");
  write_text(small);
  write_line_end();
  write_text("The orbital speed of the ");
  write_text(small);
  write_text(" is ");
  write_number(answers.v, digits);
  write_text(" m/s");
  write_line_end();
  write_text("The period of motion of the ");
  write_text(small);
  write_text(" is ");
  write_number(answers.T, digits);
  write_text(" s");
  write_line_end();
  write_line_end();
}

}  // namespace tolvane
