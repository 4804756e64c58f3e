#include "orbit_solution.h"

#include <array>
#include <cmath>
#include <string>

#include "console.h"
#include "general_notation.h"

namespace tolvane {
namespace {

// The text around the numbers of an answer block for a pair of names, so
// that a block is seven copies of text and six of numbers.
struct answer_frame {
  std::array<padded_string, 7> pieces;  // around F, F, am, aM, v and T
  std::size_t room;  // the most that a block with this frame can take
};

answer_frame make_frame(std::string_view small, std::string_view big) {
  const std::string s(small);
  const std::string b(big);
  answer_frame frame{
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
       make_padded_string(" s\n\n")},
      6 * general_notation_room};
  for (const padded_string& piece : frame.pieces) {
    frame.room += piece.padded.size();
  }
  return frame;
}

// The frames of the three kinds, each made the first time it is used.
std::array<answer_frame, 3> kind_frames;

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
  answer_frame other_frame;
  const answer_frame* frame = &other_frame;
  if (has_kind_names(question)) {
    answer_frame& kind_frame =
        kind_frames[static_cast<std::size_t>(question.kind) - 1];
    if (kind_frame.room == 0) {
      kind_frame = make_frame(question.smallobject, question.bigobject);
    }
    frame = &kind_frame;
  } else {
    other_frame = make_frame(question.smallobject, question.bigobject);
  }
  // The numbers' texts are all made before any is written: they do not
  // depend on one another, so the processor can work on them together,
  // while where each goes depends on the length of the text before it.
  const general_text F = to_general(answers.F, digits);
  const general_text am = to_general(answers.am, digits);
  const general_text aM = to_general(answers.aM, digits);
  const general_text v = to_general(answers.v, digits);
  const general_text T = to_general(answers.T, digits);
  char* at = reserve_output(frame->room);
  at = copy_padded(at, frame->pieces[0].text());
  at = copy_general(at, F);
  at = copy_padded(at, frame->pieces[1].text());
  at = copy_general(at, F);
  at = copy_padded(at, frame->pieces[2].text());
  at = copy_general(at, am);
  at = copy_padded(at, frame->pieces[3].text());
  at = copy_general(at, aM);
  at = copy_padded(at, frame->pieces[4].text());
  at = copy_general(at, v);
  at = copy_padded(at, frame->pieces[5].text());
  at = copy_general(at, T);
  at = copy_padded(at, frame->pieces[6].text());
  commit_output(at);
}

}  // namespace tolvane
