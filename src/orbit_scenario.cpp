#include "orbit_scenario.h"

#include <array>
#include <cassert>

#include "general_notation.h"
#include "ieee_double.h"
#include "quick_text.h"
#include "random_draw.h"

namespace tolvane {
namespace {

constexpr int statement_digits = 6;

// A value drawn as random(lowest, highest) times 10 to the power `power`:
// {1, 100, 8} is random(1, 100) x 10^8.
struct drawn_range {
  std::int32_t lowest;   // smallest draw
  std::int32_t highest;  // largest draw, >= lowest
  int power;             // the power of ten the draw is multiplied by, >= 0
};

// One row of the kind table; the body names are smallobject_of() and
// bigobject_of() the kind.
struct kind_row {
  drawn_range r;  // orbit radius, m
  drawn_range m;  // orbiting body's mass, kg
  drawn_range M;  // central body's mass, kg
};

// A planet's mass follows one rule wherever a planet occurs.
constexpr std::array<kind_row, 3> kinds{{
    {{1, 100, 8}, {10, 1000, 20}, {1, 1000, 24}},
    {{3, 400, 5}, {500, 2000, 0}, {1, 1000, 24}},
    {{6, 300, 10}, {1, 1000, 24}, {10, 1000, 28}},
}};

// In a long run, every drawn value's text is made once and then copied.
static_assert(
    [] {
      for (const kind_row& row : kinds) {
        for (const drawn_range& range : {row.r, row.m, row.M}) {
          if (static_cast<std::size_t>(range.highest) >= cached_multiples ||
              static_cast<std::size_t>(range.power) >= cached_powers) {
            return false;
          }
        }
      }
      return true;
    }(),
    "a drawn value's text past the cache");

constexpr const kind_row& row_of(orbit_kind kind) {
  return kinds[static_cast<std::size_t>(kind) - 1];
}

// The statement of a question whose bodies are `s` and `b`, in order: its
// fixed text and the names to `text`, the place of each value to `value`
// (0 m, 1 M, 2 r).
constexpr auto statement = [](std::string_view s, std::string_view b, auto text,
                              auto value) {
  text("A ");
  text(s);
  text(" of mass ");
  value(0);
  text(" kg is orbiting around a ");
  text(b);
  text(" of mass ");
  value(1);
  text(" kg\nat a radius of ");
  value(2);
  text(
      " m.\nFind the gravitational force on each object.\n"
      "Calculate the acceleration of each object.\n"
      "Calculate the orbital speed and the period of motion of the ");
  text(s);
  text(".\n");
};

// The statements' frames, in kind order.
constexpr auto statement_frames = frames_of_kinds<512, 3>(statement);

// A value of `range`, from `draw(lowest, highest)`. The draw is turned into a
// double and multiplied by the power of ten in double precision.
template <typename integer_draw>
double draw_value(integer_draw draw, const drawn_range& range) {
  return static_cast<double>(draw(range.lowest, range.highest)) *
         power_of_ten(range.power);
}

// The four draws, each from `draw(lowest, highest)`, in the order kind, r,
// m, M.
template <typename integer_draw>
orbit_question drawn_question(integer_draw draw) {
  const auto kind = static_cast<orbit_kind>(draw(1, 3));
  const kind_row& row = row_of(kind);
  orbit_question question{};
  question.kind = kind;
  question.smallobject = smallobject_of(kind);
  question.bigobject = bigobject_of(kind);
  // Separate statements, so that the draws happen in this order.
  question.r = draw_value(draw, row.r);
  question.m = draw_value(draw, row.m);
  question.M = draw_value(draw, row.M);
  return question;
}

}  // namespace

orbit_question make_question() {
  return drawn_question([](std::int32_t lowest, std::int32_t highest) {
    return random(lowest, highest);
  });
}

orbit_question make_question(const std::array<std::int32_t, 4>& x) {
  std::size_t next = 0;
  return drawn_question([&x, &next](std::int32_t lowest, std::int32_t highest) {
    return draw_integer(lowest, highest, x[next++]);
  });
}

void print_question(const orbit_question& question) {
  assert(question.smallobject == smallobject_of(question.kind) &&
         question.bigobject == bigobject_of(question.kind));
  const std::size_t kind = static_cast<std::size_t>(question.kind) - 1;
  const kind_row& row = kinds[kind];
  // The drawn values' texts are cached by their powers of ten.
  write_block<statement_digits>(
      statement_frames[kind],
      std::array<drawn_number, 3>{{{question.m, row.m.power},
                                   {question.M, row.M.power},
                                   {question.r, row.r.power}}});
}

}  // namespace tolvane
