// The program entry: the dialogue on the process's console, seeded from the
// clock's whole seconds.
#include <cstdint>
#include <ctime>

#include "console.h"
#include "dialogue.h"

int main() {
  tolvane::use_standard_console();
  tolvane::run_dialogue(static_cast<std::uint32_t>(std::time(nullptr)));
  return 0;
}
