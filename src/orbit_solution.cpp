#include "orbit_solution.h"

#include <array>
#include <cmath>
#include <string>

#include "console.h"
#include "general_notation.h"

namespace tolvane {
namespace {

// The text around the numbers of an answer block, made once for a pair of
// names and held per kind, so that a block is seven copies of text and six
// of numbers. A question whose names differ from those its kind's frame was
// made for has the frame made anew.
struct answer_frame {
  std::string smallobject;              // the names it was made for
  std::string bigobject;                //
  std::array<padded_string, 7> pieces;  // around F, F, am, aM, v and T
};

std::array<answer_frame, 3> frames;

answer_frame make_frame(std::string_view small, std::string_view big) {
  const std::string s(small);
  const std::string b(big);
  return {
      s,
      b,
      {make_padded_string("\nAnswers:\nThe force on the " + s + " is "),
       make_padded_string(" N towards the centre of mass of the " + b +
                          "\nThe force on the " + b + " is "),
       make_padded_string(" N towards the centre of mass of the " + s +
                          "\nThe acceleration of the " + s + " is "),
       make_padded_string(" m/s/s towards the " + b +
                          "\nThe acceleration of the " + b + " is "),
       make_padded_string(" m/s/s towards the " + s +
                          "\nThe orbital speed of the " + s + " is "),
       make_padded_string(" m/s\nThe period of motion of the " + s + " is "),
       make_padded_string(" s\n\n")}};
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
  constexpr int digits = 3;
  answer_frame& frame = frames[static_cast<std::size_t>(question.kind) - 1];
  if (frame.smallobject != question.smallobject ||
      frame.bigobject != question.bigobject) {
    frame = make_frame(question.smallobject, question.bigobject);
  }
  // The numbers' texts are all made before any is written: they do not
  // depend on one another, so the processor can work on them together,
  // while where each goes depends on the length of the text before it.
  const general_text F = to_general(answers.F, digits);
  const general_text am = to_general(answers.am, digits);
  const general_text aM = to_general(answers.aM, digits);
  const general_text v = to_general(answers.v, digits);
  const general_text T = to_general(answers.T, digits);
  write_padded_text(frame.pieces[0].text());
  write_general_text(F);
  write_padded_text(frame.pieces[1].text());
  write_general_text(F);
  write_padded_text(frame.pieces[2].text());
  write_general_text(am);
  write_padded_text(frame.pieces[3].text());
  write_general_text(aM);
  write_padded_text(frame.pieces[4].text());
  write_general_text(v);
  write_padded_text(frame.pieces[5].text());
  write_general_text(T);
  write_padded_text(frame.pieces[6].text());
}

}  // namespace tolvane
