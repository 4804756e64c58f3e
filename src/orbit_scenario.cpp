#include "orbit_scenario.h"

#include <array>

#include "console.h"
#include "random_draw.h"

namespace tolvane {
namespace {

// A value drawn as random(lowest, highest) times a power of ten.
struct value_range {
  std::int32_t lowest;   // smallest draw
  std::int32_t highest;  // largest draw
  double scale;          // the power of ten, as the nearest double
};

// One row of the kind table.
struct kind_row {
  std::string_view smallobject;  // the orbiting body
  std::string_view bigobject;    // the central body
  value_range r;                 // orbit radius, m
  value_range m;                 // orbiting body's mass, kg
  value_range M;                 // central body's mass, kg
};

// A planet's mass follows one rule wherever a planet occurs.
constexpr value_range planet_mass{1, 1000, 1e24};

constexpr std::array<kind_row, 3> kinds{{
    {"moon", "planet", {1, 100, 1e8}, {10, 1000, 1e20}, planet_mass},
    {"satellite", "planet", {3, 400, 1e5}, {500, 2000, 1}, planet_mass},
    {"planet", "sun", {6, 300, 1e10}, planet_mass, {10, 1000, 1e28}},
}};

double draw_value(const value_range& range) {
  return static_cast<double>(random(range.lowest, range.highest)) * range.scale;
}

}  // namespace

orbit_question make_question() {
  const std::int32_t kind = random(1, 3);
  const kind_row& row = kinds[static_cast<std::size_t>(kind - 1)];
  orbit_question question{};
  question.kind = static_cast<orbit_kind>(kind);
  question.smallobject = row.smallobject;
  question.bigobject = row.bigobject;
  // Separate statements, so that the draws happen in this order.
  question.r = draw_value(row.r);
  question.m = draw_value(row.m);
  question.M = draw_value(row.M);
  return question;
}

void print_question(const orbit_question& question) {
  constexpr int digits = 6;
  write_text("A ");
  write_text(question.smallobject);
  write_text(" of mass ");
  write_number(question.m, digits);
  write_text(" kg is orbiting around a ");
  write_text(question.bigobject);
  write_text(" of mass ");
  write_number(question.M, digits);
  write_text(" kg");
  write_line_end();
  write_text("at a radius of ");
  write_number(question.r, digits);
  write_text(" m.");
  write_line_end();
  write_text("Find the gravitational force on each object.");
  write_line_end();
  write_text("Calculate the acceleration of each object.");
  write_line_end();
  write_text("Calculate the orbital speed and the period of motion of the ");
  write_text(question.smallobject);
  write_text(".");
  write_line_end();
}

}  // namespace tolvane
