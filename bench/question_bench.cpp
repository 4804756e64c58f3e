// Speed of one whole question: the four draws, the statement, the answers
// and their text, written to memory.
#include <benchmark/benchmark.h>

#include <string>

#include "console.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "random_draw.h"

namespace {

void BM_one_question(benchmark::State& state) {
  std::string out;
  out.reserve(1 << 20);
  tolvane::use_memory_console({}, &out);
  tolvane::seed_random(1765778400);
  for (auto _ : state) {
    const tolvane::orbit_question q = tolvane::make_question();
    tolvane::print_question(q);
    tolvane::print_answers(q, tolvane::solve_orbit(q));
    if (out.size() > (1 << 19)) out.clear();
  }
  tolvane::show_output();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_one_question);

}  // namespace
