// Orbit solutions: the physics of one question and its printed answer block.
#ifndef TOLVANE_ORBIT_SOLUTION_H_
#define TOLVANE_ORBIT_SOLUTION_H_

#include "orbit_scenario.h"

namespace tolvane {

// The gravitational constant, N m^2/kg^2.
inline constexpr double G = 6.67e-11;

// Pi rounded to single precision, the value the answers are worked with.
inline constexpr double pi = 3.1415927410125732;

// The worked answers of one question.
struct orbit_answers {
  double F;   // gravitational force on each body, N
  double am;  // acceleration of the orbiting body, m/s/s
  double aM;  // acceleration of the central body, m/s/s
  double v;   // orbital speed of the orbiting body, m/s
  double T;   // period of motion of the orbiting body, s
};

// Works out the answers of `question` in double precision, in a fixed order
// of operations: F = ((G m) M) / (r r), am = F / m, aM = F / M,
// v = sqrt(am r), T = ((pi + pi) r) / v. Requires m, M and r positive.
orbit_answers solve_orbit(const orbit_question& question);

// Writes the answer block: an empty line, "Answers:", six answer lines with
// numbers to 3 significant digits, and an empty line.
void print_answers(const orbit_question& question,
                   const orbit_answers& answers);

}  // namespace tolvane

#endif  // TOLVANE_ORBIT_SOLUTION_H_
