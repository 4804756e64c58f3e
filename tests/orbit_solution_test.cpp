/*
 * Checks the answers that solve_orbit() works out and the block that print_answers() makes of
 * them. Worked examples compare the whole block as text, a few chosen questions show the order of
 * the arithmetic in the last printed digit, and many random questions check that the answers fit
 * each other. Small builders make one question of each kind, and answer_text() writes a single
 * value with the precision of the block.
 */
#include "orbit_solution.h"

#include <gtest/gtest.h>

#include <string>

#include "console.h"
#include "general_notation.h"
#include "random_draw.h"

namespace tolvane {
namespace {

// The three builders set the names that belong to the kind. m, M and r have the same type, so
// swapped arguments still compile: the small mass comes first, then the big one, then the radius.
orbit_question satellite(double m, double M, double r) {
  return {orbit_kind::satellite_around_planet, "satellite", "planet", m, M, r};
}
orbit_question moon(double m, double M, double r) {
  return {orbit_kind::moon_around_planet, "moon", "planet", m, M, r};
}
orbit_question planet(double m, double M, double r) {
  return {orbit_kind::planet_around_sun, "planet", "sun", m, M, r};
}

std::string answer_block(const orbit_question& question) {
  std::string out;
  use_memory_console({}, &out);
  print_answers(question, solve_orbit(question));
  show_output();
  return out;
}

// 3 is the precision the answers are printed with, so the expected texts match what a user would
// see.
std::string answer_text(double value) {
  char text[general_notation_room];
  return {text, write_general(text, value, 3)};
}

TEST(PrintAnswers, WorkedExamples) {
  struct example {
    const char* label;
    orbit_question question;
    const char* block;
  };
  // In the first example the force 1.81e4 over 800 kg gives 22.7 m/s/s, the square root of 22.7 x
  // 4.2e6 gives the speed 9.76e3, and 2 pi r over that speed gives about 2.70e3 s. It prints as
  // 2.7e+03 because trailing zeros are dropped.
  const example examples[] = {
      {"satellite", satellite(800, 6e24, 4.2e6),
       "\nAnswers:\n"
       "The force on the satellite is 1.81e+04 N towards the centre of mass "
       "of the planet\n"
       "The force on the planet is 1.81e+04 N towards the centre of mass of "
       "the satellite\n"
       "The acceleration of the satellite is 22.7 m/s/s towards the planet\n"
       "The acceleration of the planet is 3.02e-21 m/s/s towards the "
       "satellite\n"
       "The orbital speed of the satellite is 9.76e+03 m/s\n"
       "The period of motion of the satellite is 2.7e+03 s\n"
       "\n"},
      {"planet around the sun", planet(6e24, 1e30, 1e12),
       "\nAnswers:\n"
       "The force on the planet is 4e+20 N towards the centre of mass of the "
       "sun\n"
       "The force on the sun is 4e+20 N towards the centre of mass of the "
       "planet\n"
       "The acceleration of the planet is 6.67e-05 m/s/s towards the sun\n"
       "The acceleration of the sun is 4e-10 m/s/s towards the planet\n"
       "The orbital speed of the planet is 8.17e+03 m/s\n"
       "The period of motion of the planet is 7.69e+08 s\n"
       "\n"},
      {"moon, fixed form with leading zeros", moon(7.4e22, 6e24, 4e8),
       "\nAnswers:\n"
       "The force on the moon is 1.85e+20 N towards the centre of mass of the "
       "planet\n"
       "The force on the planet is 1.85e+20 N towards the centre of mass of "
       "the moon\n"
       "The acceleration of the moon is 0.0025 m/s/s towards the planet\n"
       "The acceleration of the planet is 3.08e-05 m/s/s towards the moon\n"
       "The orbital speed of the moon is 1e+03 m/s\n"
       "The period of motion of the moon is 2.51e+06 s\n"
       "\n"},
  };
  for (const example& e : examples) {
    EXPECT_EQ(e.block, answer_block(e.question)) << e.label;
  }
}

TEST(SolveOrbit, OrderOfOperationsAndPiShowInTheDigits) {
  // Questions whose printed answers change if F is formed in another order
  // or if the period uses pi to double precision.
  const orbit_question f_order = satellite(920, 2.15e26, 4.6e6);
  EXPECT_EQ("6.24e+05", answer_text(solve_orbit(f_order).F))
      << "G m first, then M: not G (m M)";
  // Here the force is about 6.785e18 N, again halfway between two printed values, so the way r is
  // divided out shows in the third digit.
  const orbit_question f_square = moon(2.95e22, 1.16e26, 5.8e9);
  EXPECT_EQ("6.78e+18", answer_text(solve_orbit(f_square).F))
      << "divided by r r: not by r twice";
  // The period is about 4905 s, halfway between 4.9e3 and 4.91e3. Single-precision pi is slightly
  // larger than pi, which tips the result upwards.
  const orbit_question period = satellite(1862, 3.53e26, 2.43e7);
  EXPECT_EQ("4.91e+03", answer_text(solve_orbit(period).T))
      << "pi rounded to single precision";
}

TEST(SolveOrbit, AnswersAgreeWithEachOther) {
  seed_random(99);
  for (int i = 0; i < 100000; ++i) {
    const orbit_question q = make_question();
    const orbit_answers a = solve_orbit(q);
    // Each result carries a few rounding errors of about 1e-16 in relative size, so 1e-12 leaves
    // ample room and still catches a wrong formula or a constant of lower precision.
    const double tolerance = 1e-12;
    ASSERT_NEAR(1, a.am * q.m / a.F, tolerance);
    ASSERT_NEAR(1, a.aM * q.M / a.F, tolerance);
    ASSERT_NEAR(1, a.v * a.v / (a.am * q.r), tolerance);
    ASSERT_NEAR(1, a.T * a.v / (2 * pi * q.r), tolerance);
    // The four checks above hold for whatever value F has, since the other answers follow from it.
    // This one ties F to the law of gravitation.
    ASSERT_NEAR(1, a.F * q.r * q.r / (G * q.m * q.M), tolerance);
    // The checks on v and T would also pass if both were negative, so the sign needs a check of
    // its own.
    ASSERT_GT(a.T, 0);
  }
}

}  // namespace
}  // namespace tolvane
