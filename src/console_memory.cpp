// The memory console of the tests: output appended to a string. It lives
// apart from the console so that the program itself carries no string code.
#include <string>

#include "console.h"

namespace tolvane {
namespace {

std::string* memory_output = nullptr;

void append_to_memory(const char* data, std::size_t size) {
  memory_output->append(data, size);
}

}  // namespace

void use_memory_console(std::string_view input, std::string* output,
                        bool terminal) {
  memory_output = output;
  use_console(input, append_to_memory, terminal);
}

}  // namespace tolvane
