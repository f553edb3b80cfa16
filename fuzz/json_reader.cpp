// Fuzz target: the JSON reader that checks feed-story data. It never reads past the text or
// recurses past its depth limit, and whatever it accepts parses the same way twice.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "services/JSONReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Value a, b;
  bool ok = json::parse(text, a);
  if (ok != json::parse(text, b) || (ok && a != b)) std::abort();
  return 0;
}
