#include "orbit_scenario.h"

#include <array>

#include "console.h"
#include "general_notation.h"
#include "ieee_double.h"
#include "random_draw.h"
#include "text_frame.h"

namespace tolvane {
namespace {

constexpr int statement_digits = 6;

// A value drawn as random(lowest, highest) times a power of ten.
struct value_range {
  std::int32_t lowest;     // smallest draw
  std::int32_t highest;    // largest draw
  double scale;            // the power of ten, as the nearest double
  double inverse;          // 1 / scale, near enough to find a draw again
  std::size_t first_text;  // where its values' texts start in value_texts
};

constexpr value_range drawn(std::int32_t lowest, std::int32_t highest,
                            double scale, std::size_t first_text) {
  return {lowest, highest, scale, 1 / scale, first_text};
}

// Where the texts of the range after `range` start.
constexpr std::size_t after(const value_range& range) {
  return range.first_text +
         static_cast<std::size_t>(range.highest - range.lowest + 1);
}

// The value ranges of the kind table. A planet's mass follows one rule
// wherever a planet occurs.
constexpr value_range moon_radius = drawn(1, 100, 1e8, 0);
constexpr value_range moon_mass = drawn(10, 1000, 1e20, after(moon_radius));
constexpr value_range planet_mass = drawn(1, 1000, 1e24, after(moon_mass));
constexpr value_range satellite_radius = drawn(3, 400, 1e5, after(planet_mass));
constexpr value_range satellite_mass =
    drawn(500, 2000, 1, after(satellite_radius));
constexpr value_range planet_radius =
    drawn(6, 300, 1e10, after(satellite_mass));
constexpr value_range sun_mass = drawn(10, 1000, 1e28, after(planet_radius));
constexpr std::size_t value_count = after(sun_mass);

// One row of the kind table.
struct kind_row {
  std::string_view smallobject;  // the orbiting body
  std::string_view bigobject;    // the central body
  value_range r;                 // orbit radius, m
  value_range m;                 // orbiting body's mass, kg
  value_range M;                 // central body's mass, kg
};

constexpr std::array<kind_row, 3> kinds{{
    {"moon", "planet", moon_radius, moon_mass, planet_mass},
    {"satellite", "planet", satellite_radius, satellite_mass, planet_mass},
    {"planet", "sun", planet_radius, planet_mass, sun_mass},
}};

// The statement text of one value: its characters, and their number in
// the last byte (0 until the text is made), so that the entry is one
// 16-byte copy. A value that the kind table draws has at most 8.
using value_text = std::array<char, short_text_room>;
constexpr std::size_t text_size_at = short_text_room - 1;

// The statement text of every value a question can draw, each made the
// first time it is stated and kept: there are few of them (value_count),
// and a run states each many times.
std::array<value_text, value_count> value_texts;

// The statement in order: `text` is given its fixed text and the body
// names, `value` the place of each value (0 m, 1 M, 2 r).
template <typename text_part, typename value_part>
void describe_statement(std::string_view s, std::string_view b, text_part text,
                        value_part value) {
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
}

// The pieces of a statement's frame: one before each of its three values,
// and one after the last.
constexpr std::size_t statement_pieces = 4;

// The statements' frames of the three kinds, each made the first time a
// question of the kind is stated.
std::array<text_frame, 3> kind_frames;

// The frame for the statement of `question`, or null when its names are
// not its kind's own.
const text_frame* statement_frame(const orbit_question& question) {
  if (!has_kind_names(question)) return nullptr;
  return frame_made_once(
      kind_frames[static_cast<std::size_t>(question.kind) - 1],
      statement_pieces, [&question](auto text, auto number) {
        describe_statement(question.smallobject, question.bigobject, text,
                           number);
      });
}

// A value of `range`, from `draw(lowest, highest)`.
template <typename integer_draw>
double draw_value(integer_draw draw, const value_range& range) {
  return static_cast<double>(draw(range.lowest, range.highest)) * range.scale;
}

// The four draws, each from `draw(lowest, highest)`, in the order kind, r,
// m, M.
template <typename integer_draw>
orbit_question drawn_question(integer_draw draw) {
  const std::int32_t kind = draw(1, 3);
  const kind_row& row = kinds[static_cast<std::size_t>(kind - 1)];
  orbit_question question{};
  question.kind = static_cast<orbit_kind>(kind);
  question.smallobject = row.smallobject;
  question.bigobject = row.bigobject;
  // Separate statements, so that the draws happen in this order.
  question.r = draw_value(draw, row.r);
  question.m = draw_value(draw, row.m);
  question.M = draw_value(draw, row.M);
  return question;
}

// A short run states few values, and making their texts then costs less
// than the first touch of value_texts' pages (it is about 120 KiB): the
// texts are kept from this statement on.
constexpr int first_kept_statement = 64;
int statements_made = 0;

// The text of `value` as the statement shows it, readable for
// short_text_room characters: from value_texts when `keep` is set and
// `range` can draw it (the draw is found again by a multiplication, and
// checked), and otherwise made in `other`.
inline std::string_view stated_value(const value_range& range, double value,
                                     bool keep, general_text& other) {
  const double drawn_again = value * range.inverse + 0.5;
  if (keep && drawn_again >= range.lowest &&
      drawn_again < range.highest + 1.0) {
    const auto k = static_cast<std::int32_t>(drawn_again);
    if (static_cast<double>(k) * range.scale == value) {
      value_text& memo =
          value_texts[range.first_text +
                      static_cast<std::size_t>(k - range.lowest)];
      if (memo[text_size_at] == 0) {
        other = to_general(value, statement_digits);
        if (other.size >= text_size_at) return {other.text.data(), other.size};
        std::memcpy(memo.data(), other.text.data(), other.size);
        memo[text_size_at] = static_cast<char>(other.size);
      }
      return {memo.data(), static_cast<std::size_t>(memo[text_size_at])};
    }
  }
  other = to_general(value, statement_digits);
  return {other.text.data(), other.size};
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

bool has_kind_names(const orbit_question& question) {
  const auto kind = static_cast<std::size_t>(question.kind) - 1;
  if (kind >= kinds.size()) return false;
  const kind_row& row = kinds[kind];
  return question.smallobject.data() == row.smallobject.data() &&
         question.smallobject.size() == row.smallobject.size() &&
         question.bigobject.data() == row.bigobject.data() &&
         question.bigobject.size() == row.bigobject.size();
}

void print_question(const orbit_question& question) {
  const std::array<double, 3> values{question.m, question.M, question.r};
  const text_frame* const frame = statement_frame(question);
  if (frame == nullptr) {
    describe_statement(question.smallobject, question.bigobject, write_text,
                       [&values](int which) {
                         write_number(values[static_cast<std::size_t>(which)],
                                      statement_digits);
                       });
    return;
  }
  const kind_row& row = kinds[static_cast<std::size_t>(question.kind) - 1];
  const bool keep = statements_made >= first_kept_statement;
  if (!keep) ++statements_made;
  // The values' texts are all found before any is written, so that the
  // processor can look them up together.
  std::array<general_text, 3> others;
  const std::array<std::string_view, 3> texts{
      stated_value(row.m, question.m, keep, others[0]),
      stated_value(row.M, question.M, keep, others[1]),
      stated_value(row.r, question.r, keep, others[2])};
  char* at = reserve_output(frame_room(*frame));
  for (std::size_t i = 0; i + 1 < statement_pieces; ++i) {
    at = copy_padded(at, frame_piece(*frame, i));
    const std::string_view value = texts[frame->number_after[i]];
    at = copy_short(at, value.data(), value.size());
  }
  at = copy_padded(at, frame_piece(*frame, statement_pieces - 1));
  commit_output(at);
}

}  // namespace tolvane
