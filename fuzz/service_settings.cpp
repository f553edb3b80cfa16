// Fuzz target: the services' settings file reader. Every setting it keeps has a well-formed name,
// and problem lines are reported by number within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "services/ServiceSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int> problems;
  auto values = ServiceSettings::parse(text, &problems);
  for (const auto& [name, value] : values)
    if (name.empty() || name.find('=') != std::string::npos) std::abort();
  for (int line : problems)
    if (line < 1 || size_t(line) > size + 1) std::abort();
  return 0;
}
