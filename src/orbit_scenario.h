// Orbit scenarios: the random problem of one question and its printed
// statement.
#ifndef TOLVANE_ORBIT_SCENARIO_H_
#define TOLVANE_ORBIT_SCENARIO_H_

#include <array>
#include <cstdint>
#include <string_view>

#include "quick_text.h"

namespace tolvane {

// The three kinds of orbit, numbered as the kind draw yields them.
enum class orbit_kind : std::int32_t {
  moon_around_planet = 1,
  satellite_around_planet = 2,
  planet_around_sun = 3,
};

// One generated problem: a body in a circular orbit around another.
struct orbit_question {
  orbit_kind kind;               // which of the three orbits this is
  std::string_view smallobject;  // name of the orbiting body, e.g. "moon"
  std::string_view bigobject;    // name of the central body, e.g. "planet"
  double m;                      // mass of the orbiting body, kg (> 0)
  double M;                      // mass of the central body, kg (> 0)
  double r;                      // orbit radius, m (> 0)
};

// Makes the four draws of one question from the program's random source,
// in the order kind, r, m, M, and returns the filled question. Reads exactly
// four random source values.
orbit_question make_question();

// The question that make_question() makes when the source yields the
// values `x` (each 0 to 32767) for its four draws, in order.
orbit_question make_question(const std::array<std::int32_t, 4>& x);

// The names of the orbiting and the central body of a question of `kind`.
constexpr std::string_view smallobject_of(orbit_kind kind) {
  switch (kind) {
    case orbit_kind::moon_around_planet:
      return "moon";
    case orbit_kind::satellite_around_planet:
      return "satellite";
    default:
      return "planet";
  }
}
constexpr std::string_view bigobject_of(orbit_kind kind) {
  return kind == orbit_kind::planet_around_sun ? "sun" : "planet";
}

// The frames (quick_text.h) of a block for the three kinds, in kind order:
// describe(smallobject, bigobject, text, number) gives the block of a
// question whose bodies have those names.
template <std::size_t size, std::size_t places, typename description>
constexpr std::array<block_frame<size, places>, 3> frames_of_kinds(
    description describe) {
  const auto of = [describe](orbit_kind kind) {
    return make_frame<size, places>([describe, kind](auto text, auto number) {
      describe(smallobject_of(kind), bigobject_of(kind), text, number);
    });
  };
  return {{of(orbit_kind::moon_around_planet),
           of(orbit_kind::satellite_around_planet),
           of(orbit_kind::planet_around_sun)}};
}

// Writes the statement of `question`: two lines describing the orbit and
// three lines of tasks, numbers with 6 significant digits. Requires the
// question's body names to be its kind's, as make_question() gives them:
// the statement is written with its kind's names.
void print_question(const orbit_question& question);

}  // namespace tolvane

#endif  // TOLVANE_ORBIT_SCENARIO_H_
