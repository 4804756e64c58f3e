// The proof that every question prints right: it walks every question the
// program can ask (every kind, every draw of r, m and M; 988,843,000 in
// all) and holds each to the rules, through the program's own functions:
//   - make_question(), fed the source values that give each draw, makes
//     the question the kind table describes;
//   - solve_orbit() gives, bit for bit, F = ((G m) M) / (r r), am = F / m,
//     aM = F / M, v = sqrt(am r) and T = ((pi + pi) r) / v;
//   - print_question() and print_answers() write exactly the statement and
//     answer texts, with every number as the C library's snprintf writes it
//     with "%.6g" (statement) and "%.3g" (answers).
// The walk is shared among one process per core. It prints how many
// questions and values it checked and how many differ, and exits 1 on any
// difference.
//
// Usage: tolvane_proof [--sample N]   (N: check every Nth question only, for
// a quick run or a slow emulated CPU; the full proof is the default)
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "console.h"
#include "orbit_scenario.h"
#include "orbit_solution.h"
#include "quick_text.h"
#include "random_draw.h"

namespace {

using tolvane::orbit_answers;
using tolvane::orbit_question;

// A value drawn as random(lowest, highest) times a power of ten, written
// out here from the rules, apart from the program's own table.
struct range {
  std::int32_t lowest;
  std::int32_t highest;
  double scale;
  std::int32_t count() const { return highest - lowest + 1; }
};

struct kind {
  const char* smallobject;
  const char* bigobject;
  range r;
  range m;
  range M;
};

const kind kinds[] = {
    {"moon", "planet", {1, 100, 1e8}, {10, 1000, 1e20}, {1, 1000, 1e24}},
    {"satellite", "planet", {3, 400, 1e5}, {500, 2000, 1}, {1, 1000, 1e24}},
    {"planet", "sun", {6, 300, 1e10}, {1, 1000, 1e24}, {10, 1000, 1e28}},
};

// A source value that random(lowest, highest) turns into `lowest + k`.
std::int32_t source_value(std::int32_t lowest, std::int32_t highest,
                          std::int32_t k) {
  const std::int64_t range_size = highest - lowest + 1;
  return static_cast<std::int32_t>((k * std::int64_t{32768} + range_size - 1) /
                                   range_size);
}

// Source values and snprintf("%.6g") texts for every draw of one range.
struct range_table {
  std::vector<std::int32_t> source;  // by draw - lowest
  std::vector<double> value;         // draw times scale
  std::vector<std::string> text;     // the value in "%.6g"
};

range_table make_table(const range& r) {
  range_table t;
  for (std::int32_t k = 0; k < r.count(); ++k) {
    const double value = static_cast<double>(r.lowest + k) * r.scale;
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    t.source.push_back(source_value(r.lowest, r.highest, k));
    t.value.push_back(value);
    t.text.emplace_back(text);
  }
  return t;
}

// What one process found, in memory shared with the others.
struct tally {
  std::uint64_t questions;
  std::uint64_t values;
  std::uint64_t differences;
};

struct shared_state {
  std::atomic<std::int32_t> next_unit;  // the next (kind, r) to take
  tally tallies[64];                    // one per process
};

// Compares the program's text with the pieces it should hold, in order,
// and keeps the first piece that differs. A text shorter or longer than the
// pieces is a difference too, never an error.
class expected_text {
 public:
  explicit expected_text(std::string_view got) : got_(got) {}
  void then(std::string_view piece) {
    if (same_ &&
        got_.compare(std::min(at_, got_.size()), piece.size(), piece) != 0) {
      same_ = false;
      wanted_ = piece;
      got_at_ = std::min(at_, got_.size());
    }
    at_ += piece.size();
  }
  bool matched() const { return same_ && at_ == got_.size(); }
  // What differs: the piece wanted and the program's text from there.
  std::string difference() const {
    if (same_) return "the text runs on past its end";
    return "wanted \"" + std::string(wanted_) + "\", got \"" +
           std::string(got_.substr(got_at_, wanted_.size() + 8)) + "\"";
  }

 private:
  std::string_view got_;
  std::size_t at_ = 0;
  bool same_ = true;
  std::string_view wanted_;
  std::size_t got_at_ = 0;
};

std::uint64_t bits_of(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

bool same_bits(double a, double b) { return bits_of(a) == bits_of(b); }

// The answers in the stated order of operations, written out here.
orbit_answers stated_answers(double m, double M, double r) {
  const double G = 6.67e-11;
  const double pi = 3.1415927410125732;
  orbit_answers a{};
  const double Gm = G * m;
  const double GmM = Gm * M;
  const double rr = r * r;
  a.F = GmM / rr;
  a.am = a.F / m;
  a.aM = a.F / M;
  a.v = std::sqrt(a.am * r);
  const double two_pi = pi + pi;
  a.T = two_pi * r / a.v;
  return a;
}

struct walker {
  std::vector<range_table> r_tables, m_tables, M_tables;  // by kind
  std::int32_t step = 1;  // every question, or every step-th
  tally found{};
  std::string out;
  int reported = 0;

  // Counts a difference and shows the first few, with the question's values
  // and what differs; the walk goes on.
  void report(const char* what, const orbit_question& q,
              const std::string& detail) {
    ++found.differences;
    if (reported++ < 5) {
      std::fprintf(
          stderr, "difference (%s): %s m=%.17g M=%.17g r=%.17g\n  %s\n", what,
          std::string(q.smallobject).c_str(), q.m, q.M, q.r, detail.c_str());
    }
  }

  // Every question of kind `k` with the radius draw `ri`.
  void walk(int k, std::int32_t ri) {
    const kind& row = kinds[k];
    const range_table& rt = r_tables[static_cast<std::size_t>(k)];
    const range_table& mt = m_tables[static_cast<std::size_t>(k)];
    const range_table& Mt = M_tables[static_cast<std::size_t>(k)];
    const std::int32_t kind_source = source_value(1, 3, k);
    const auto r_at = static_cast<std::size_t>(ri);
    char F[64];
    char am[64];
    char aM[64];
    char v[64];
    char T[64];
    // Every question of the unit, or every step-th one in the order of the
    // m and M draws, from a start that moves from one radius to the next
    // so that a sample meets every m and M draw.
    const std::size_t M_count = Mt.value.size();
    const std::size_t count = mt.value.size() * M_count;
    const auto every = static_cast<std::size_t>(step);
    for (std::size_t at = static_cast<std::size_t>(ri) * 7919 % every;
         at < count; at += every) {
      const std::size_t mi = at / M_count;
      const std::size_t Mi = at % M_count;
      const orbit_question q = tolvane::make_question(
          {kind_source, rt.source[r_at], mt.source[mi], Mt.source[Mi]});
      ++found.questions;
      found.values += 8;
      if (static_cast<int>(q.kind) != k + 1 ||
          q.smallobject != row.smallobject || q.bigobject != row.bigobject ||
          !same_bits(q.r, rt.value[r_at]) || !same_bits(q.m, mt.value[mi]) ||
          !same_bits(q.M, Mt.value[Mi])) {
        report("make_question", q, "not the question of its draws");
        continue;
      }

      const orbit_answers a = tolvane::solve_orbit(q);
      const orbit_answers want = stated_answers(q.m, q.M, q.r);
      if (!same_bits(a.F, want.F) || !same_bits(a.am, want.am) ||
          !same_bits(a.aM, want.aM) || !same_bits(a.v, want.v) ||
          !same_bits(a.T, want.T)) {
        char detail[400];
        std::snprintf(detail, sizeof detail,
                      "got F=%a am=%a aM=%a v=%a T=%a, wanted F=%a am=%a "
                      "aM=%a v=%a T=%a",
                      a.F, a.am, a.aM, a.v, a.T, want.F, want.am, want.aM,
                      want.v, want.T);
        report("solve_orbit", q, detail);
      }

      out.clear();
      tolvane::print_question(q);
      tolvane::print_answers(q, a);
      tolvane::show_output();

      std::snprintf(F, sizeof F, "%.3g", want.F);
      std::snprintf(am, sizeof am, "%.3g", want.am);
      std::snprintf(aM, sizeof aM, "%.3g", want.aM);
      std::snprintf(v, sizeof v, "%.3g", want.v);
      std::snprintf(T, sizeof T, "%.3g", want.T);
      const std::string_view s = row.smallobject;
      const std::string_view b = row.bigobject;
      expected_text e(out);
      e.then("A ");
      e.then(s);
      e.then(" of mass ");
      e.then(mt.text[mi]);
      e.then(" kg is orbiting around a ");
      e.then(b);
      e.then(" of mass ");
      e.then(Mt.text[Mi]);
      e.then(" kg\nat a radius of ");
      e.then(rt.text[r_at]);
      e.then(
          " m.\nFind the gravitational force on each object.\nCalculate "
          "the acceleration of each object.\nCalculate the orbital speed "
          "and the period of motion of the ");
      e.then(s);
      e.then(".\n\nAnswers:\nThe force on the ");
      e.then(s);
      e.then(" is ");
      e.then(F);
      e.then(" N towards the centre of mass of the ");
      e.then(b);
      e.then("\nThe force on the ");
      e.then(b);
      e.then(" is ");
      e.then(F);
      e.then(" N towards the centre of mass of the ");
      e.then(s);
      e.then("\nThe acceleration of the ");
      e.then(s);
      e.then(" is ");
      e.then(am);
      e.then(" m/s/s towards the ");
      e.then(b);
      e.then("\nThe acceleration of the ");
      e.then(b);
      e.then(" is ");
      e.then(aM);
      e.then(" m/s/s towards the ");
      e.then(s);
      e.then("\nThe orbital speed of the ");
      e.then(s);
      e.then(" is ");
      e.then(v);
      e.then(" m/s\nThe period of motion of the ");
      e.then(s);
      e.then(" is ");
      e.then(T);
      e.then(" s\n\n");
      if (!e.matched()) {
        report("text", q, e.difference());
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::int32_t step = 1;
  if (argc == 3 && std::strcmp(argv[1], "--sample") == 0) {
    step = static_cast<std::int32_t>(
        std::max(1L, std::strtol(argv[2], nullptr, 10)));
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: %s [--sample N]\n", argv[0]);
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();

  walker w;
  w.step = step;
  for (const kind& k : kinds) {
    w.r_tables.push_back(make_table(k.r));
    w.m_tables.push_back(make_table(k.m));
    w.M_tables.push_back(make_table(k.M));
  }
  // The units of work: each kind with each radius draw.
  std::vector<std::pair<int, std::int32_t>> units;
  for (int k = 0; k < 3; ++k) {
    for (std::int32_t ri = 0; ri < kinds[k].r.count(); ++ri) {
      units.emplace_back(k, ri);
    }
  }

  const long cores = sysconf(_SC_NPROCESSORS_ONLN);
  const int processes = static_cast<int>(std::min(64L, std::max(1L, cores)));
  void* memory = mmap(nullptr, sizeof(shared_state), PROT_READ | PROT_WRITE,
                      MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("mmap");
    return 2;
  }
  auto* shared = new (memory) shared_state{};

  std::vector<pid_t> children;
  for (int p = 0; p < processes; ++p) {
    const pid_t child = fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) {
      tolvane::use_memory_console({}, &w.out);
      // As in a long run: a drawn value's text is made the first time it is
      // seen and copied from the cache after, and both are checked.
      tolvane::cache_number_texts(true);
      tolvane::seed_random(0);
      for (;;) {
        const std::int32_t unit = shared->next_unit.fetch_add(1);
        if (unit >= static_cast<std::int32_t>(units.size())) break;
        w.walk(units[static_cast<std::size_t>(unit)].first,
               units[static_cast<std::size_t>(unit)].second);
      }
      shared->tallies[p] = w.found;
      std::_Exit(0);
    }
    children.push_back(child);
  }
  bool all_finished = true;
  for (const pid_t child : children) {
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
      all_finished = false;
    }
  }

  tally total{};
  for (int p = 0; p < processes; ++p) {
    total.questions += shared->tallies[p].questions;
    total.values += shared->tallies[p].values;
    total.differences += shared->tallies[p].differences;
  }
  std::uint64_t distinct_values = 0;
  for (const kind& k : kinds) {
    distinct_values +=
        static_cast<std::uint64_t>(k.r.count() + k.m.count() + k.M.count());
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
          .count();
  std::printf("checked %" PRIu64 " questions%s (%" PRIu64
              " values: 3 stated and 5 "
              "answered per question, from %" PRIu64
              " distinct statement values) "
              "with %d processes in %.0f s: %" PRIu64 " differ\n",
              total.questions, step > 1 ? " (a sample)" : "", total.values,
              distinct_values, processes, seconds, total.differences);
  if (!all_finished) {
    std::printf("a checking process did not finish\n");
    return 1;
  }
  return total.differences == 0 ? 0 : 1;
}
