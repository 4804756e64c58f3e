// Speed of number text: the quick digit path against the standard library's
// exact rounding and against snprintf, on values the quiz prints.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <vector>

#include "general_notation.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "random_draw.h"

namespace {

// Answers and statement values of many questions, as the program prints.
const std::vector<double>& quiz_values() {
  // Built on the first call from a fixed seed and then kept, so all benchmarks here time the same
  // 4096 * 8 = 32768 values.
  static const std::vector<double> values = [] {
    std::vector<double> v;
    tolvane::seed_random(1765778400);
    for (int i = 0; i < 4096; ++i) {
      const tolvane::orbit_question q = tolvane::make_question();
      const tolvane::orbit_answers a = tolvane::solve_orbit(q);
      v.insert(v.end(), {q.m, q.M, q.r, a.F, a.am, a.aM, a.v, a.T});
    }
    return v;
  }();
  return values;
}

// The table is fetched before the loop, so building it stays out of the measured time; the index
// wraps round at its end.
void BM_write_general(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  const std::vector<double>& values = quiz_values();
  // write_general() is passed no length, so the array itself must hold the longest text.
  char text[tolvane::general_notation_room];
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        tolvane::write_general(text, values[i++ % values.size()], precision));
  }
}
// Answers are printed with 3 significant digits and statement values with 6; here each run writes
// both sorts at one precision.
BENCHMARK(BM_write_general)->Arg(3)->Arg(6);

void BM_to_chars_precision(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  const std::vector<double>& values = quiz_values();
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // to_chars() is bounded by the end pointer and adds no terminating NUL, unlike snprintf.
    benchmark::DoNotOptimize(
        std::to_chars(text, text + sizeof text, values[i++ % values.size()],
                      std::chars_format::general, precision));
  }
}
BENCHMARK(BM_to_chars_precision)->Arg(3)->Arg(6);

void BM_snprintf_g(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  const std::vector<double>& values = quiz_values();
  char text[64];
  std::size_t i = 0;
  for (auto _ : state) {
    // Parsing the format and fetching the precision for the star are part of the time measured.
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.*g", precision,
                                           values[i++ % values.size()]));
  }
}
BENCHMARK(BM_snprintf_g)->Arg(3)->Arg(6);

}  // namespace
