// The console in a web page, for a build with emscripten: standard input is
// the lines typed into the page and standard output is text handed to it.
// The page (web/tolvane.html) defines the Module.tolvane* functions called
// here. A read waits for the next line without blocking the page, through
// emscripten's Asyncify; a long run hands the page the thread every 16 ms
// or so, so that it keeps drawing and answering the user while it runs.
// Output goes to the page in writes of up to 1 MiB: each costs the page a
// call and a copy, and a long run makes hundreds of megabytes.
#include <emscripten.h>

#include <cstddef>
#include <cstring>

#include "console_platform.h"
#include "orbit_solution.h"

// The output block's text to the page. Returns 1 when the run has held the
// page's thread long enough that it should let the page have it.
EM_JS(int, tolvane_page_write, (const char* data, std::size_t size),
      { return Module.tolvaneWrite(HEAPU8.subarray(data, data + size)); });

// Lets the page draw and handle events, then resumes.
EM_ASYNC_JS(void, tolvane_page_yield, (), { await Module.tolvaneYield(); });

// Waits for the next typed line and puts up to `size` bytes of it, with its
// line end, at `data`. Returns how many.
EM_ASYNC_JS(int, tolvane_page_read, (char* data, std::size_t size), {
  const bytes = await Module.tolvaneRead(size);
  HEAPU8.set(bytes, data);
  return bytes.length;
});

namespace {

constexpr std::size_t gathered_size = std::size_t{1} << 20;

char gathered[gathered_size];  // output not yet handed to the page
std::size_t gathered_end = 0;  // bytes of it in use

// Hands the gathered output to the page. Returns whether the page should
// have the thread. Emptied first: the page may end the program in the
// call, by throwing through it, and a new run starts with nothing.
bool hand_gathered() {
  const std::size_t size = gathered_end;
  gathered_end = 0;
  return size != 0 && tolvane_page_write(gathered, size) != 0;
}

}  // namespace

// Called by the page once the program has ended: what it wrote last.
extern "C" EMSCRIPTEN_KEEPALIVE void tolvane_page_flush() { hand_gathered(); }

// Called by the page to check a student's typed answers against the
// program's own, unrounded: answer `which` (0 F, 1 am, 2 aM, 3 v, 4 T) of
// the question with masses `m` and `M` (kg) at radius `r` (m).
extern "C" EMSCRIPTEN_KEEPALIVE double tolvane_page_answer(double m, double M,
                                                           double r,
                                                           int which) {
  const tolvane::orbit_answers answers = tolvane::solve_orbit(
      {tolvane::orbit_kind::moon_around_planet, {}, {}, m, M, r});
  const double all[] = {answers.F, answers.am, answers.aM, answers.v,
                        answers.T};
  return which >= 0 && which < 5 ? all[which] : 0;
}

namespace tolvane {

// A page is not a terminal: output goes to it in large blocks, and the
// dialogue makes its prompts visible itself.
bool standard_output_is_terminal() { return false; }

std::size_t read_standard_input(char* data, std::size_t size) {
  hand_gathered();
  return static_cast<std::size_t>(tolvane_page_read(data, size));
}

// A page always takes the text, so this never fails.
void write_standard_output(const char* data, std::size_t size) {
  while (size != 0) {
    const std::size_t room = gathered_size - gathered_end;
    const std::size_t taken = size < room ? size : room;
    std::memcpy(gathered + gathered_end, data, taken);
    gathered_end += taken;
    data += taken;
    size -= taken;
    if (gathered_end == gathered_size && hand_gathered()) tolvane_page_yield();
  }
}

}  // namespace tolvane
