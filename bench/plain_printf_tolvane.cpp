// The quiz written the plain way, for speed comparisons only: printf("%g")
// through stdio's own buffering, flushing only at the prompts. Its kind
// table, texts and arithmetic are the program's, written out again here
// the way tests/tolvane_model.py states them; tests hold the program, not
// this file, to that model.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>

namespace {

// One generator, seeded once from the clock, feeds four draws per question in the order kind, r,
// m, M. Changing that order changes the questions a given seed yields.
std::mt19937 engine;

int random_draw(int lowest, int highest) {
  // The shift keeps the top 15 of 32 bits, so x is 0 to 32767 and the quotient stays below the
  // range size. For random_draw(1, 3), x = 10922 gives 32766 / 32768, cut to 0, so 1; x = 10923
  // gives 2; x = 32767 gives 3.
  const int x = static_cast<int>(engine() >> 17);
  return lowest + static_cast<int>((highest - lowest + 1) * x / 32768.0);
}

}  // namespace

int main() {
  engine.seed(static_cast<unsigned>(std::time(nullptr)));
  std::printf(
      "Tolvane\n(NOTE: solutions aren't to correct sig figs, and e means "
      "\"x10 to the power of\")\n\nNumber of questions? ");
  // The prompt has no line end, so even a line-buffered stdout could hold it back while fgets
  // waits.
  std::fflush(stdout);
  char buf[16];
  if (std::fgets(buf, sizeof buf, stdin) == nullptr) return 0;
  const long numqs = std::strtol(buf, nullptr, 10);
  // Text without a leading number also parses as 0 and ends here; a negative count skips the loop
  // but still reaches the closing prompt.
  if (numqs == 0) return 0;
  for (long i = 1; i <= numqs; ++i) {
    const int kind = random_draw(1, 3);
    const char* small = kind == 1 ? "moon" : kind == 2 ? "satellite" : "planet";
    const char* big = kind == 3 ? "sun" : "planet";
    double r = 0;
    double m = 0;
    double M = 0;
    if (kind == 1) {
      r = random_draw(1, 100) * 1e8;
      m = random_draw(10, 1000) * 1e20;
      M = random_draw(1, 1000) * 1e24;
    } else if (kind == 2) {
      r = random_draw(3, 400) * 1e5;
      m = random_draw(500, 2000);
      M = random_draw(1, 1000) * 1e24;
    } else {
      r = random_draw(6, 300) * 1e10;
      m = random_draw(1, 1000) * 1e24;
      M = random_draw(10, 1000) * 1e28;
    }
    std::printf("\n%li. ", i);
    std::printf(
        "A %s of mass %g kg is orbiting around a %s of mass %g kg\nat a "
        "radius of %g m.\n",
        small, m, big, M, r);
    std::printf(
        "Find the gravitational force on each object.\nCalculate the "
        "acceleration of each object.\nCalculate the orbital speed and the "
        "period of motion of the %s.\n",
        small);
    // Evaluated left to right as ((G m) M) / (r r); regrouping could change the last bits. The
    // smallest radius is 3e5, so the divisor is never zero.
    const double F = 6.67e-11 * m * M / (r * r);
    const double am = F / m;
    const double aM = F / M;
    // For a circular orbit am = v * v / r, hence the root of am * r.
    const double v = std::sqrt(am * r);
    const double T = (3.1415927410125732 + 3.1415927410125732) * r / v;
    std::printf("\nAnswers:\n");
    std::printf(
        "The force on the %s is %.3g N towards the centre of mass of "
        "the %s\n",
        small, F, big);
    // The same F serves both objects, with the names swapped.
    std::printf(
        "The force on the %s is %.3g N towards the centre of mass of "
        "the %s\n",
        big, F, small);
    std::printf("The acceleration of the %s is %.3g m/s/s towards the %s\n",
                small, am, big);
    std::printf("The acceleration of the %s is %.3g m/s/s towards the %s\n",
                big, aM, small);
    std::printf("The orbital speed of the %s is %.3g m/s\n", small, v);
    std::printf("The period of motion of the %s is %.3g s\n\n", small, T);
  }
  std::printf("Program finished, press enter to exit.");
  std::fflush(stdout);
  std::fgets(buf, sizeof buf, stdin);
  return 0;
}
