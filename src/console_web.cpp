// The console in a web page, for a build with emscripten: standard input is
// the lines typed into the page and standard output is text handed to it.
// The page (web/tolvane.html) defines the Module.tolvane* functions called
// here. A read waits for the next line without blocking the page, through
// emscripten's Asyncify; a long run hands the page the thread every 16 ms
// or so, so that it keeps drawing and answering the user while it runs.
#include <emscripten.h>

#include <cstddef>

#include "console_platform.h"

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

namespace tolvane {

// A page is not a terminal: output goes to it in large blocks, and the
// dialogue makes its prompts visible itself.
bool standard_output_is_terminal() { return false; }

std::size_t read_standard_input(char* data, std::size_t size) {
  return static_cast<std::size_t>(tolvane_page_read(data, size));
}

// A page always takes the text, so this never fails.
void write_standard_output(const char* data, std::size_t size) {
  if (tolvane_page_write(data, size) != 0) tolvane_page_yield();
}

}  // namespace tolvane
