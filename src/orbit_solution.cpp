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
  std::string smallobject;            // the names it was made for
  std::string bigobject;              //
  std::array<std::string, 7> pieces;  // around F, F, am, aM, v and T
};

std::array<answer_frame, 3> frames;

answer_frame make_frame(std::string_view small, std::string_view big) {
  const std::string s(small);
  const std::string b(big);
  return {
      s,
      b,
      {"\nAnswers:\nThe force on the " + s + " is ",
       " N towards the centre of mass of the " + b + "\nThe force on the " + b +
           " is ",
       " N towards the centre of mass of the " + s +
           "\nThe acceleration of the " + s + " is ",
       " m/s/s towards the " + b + "\nThe acceleration of the " + b + " is ",
       " m/s/s towards the " + s + "\nThe orbital speed of the " + s + " is ",
       " m/s\nThe period of motion of the " + s + " is ", " s\n\n"}};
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
  // Both force lines show F: its text is made once.
  std::array<char, general_notation_room> F;
  const std::string_view F_text(
      F.data(), static_cast<std::size_t>(
                    write_general(F.data(), answers.F, digits) - F.data()));
  write_text(frame.pieces[0]);
  write_text(F_text);
  write_text(frame.pieces[1]);
  write_text(F_text);
  write_text(frame.pieces[2]);
  write_number(answers.am, digits);
  write_text(frame.pieces[3]);
  write_number(answers.aM, digits);
  write_text(frame.pieces[4]);
  write_number(answers.v, digits);
  write_text(frame.pieces[5]);
  write_number(answers.T, digits);
  write_text(frame.pieces[6]);
}

}  // namespace tolvane
