// Fuzzes the defaults store's property-list reader, and checks that whatever it accepts is
// written back in a form it accepts again (a store that saves what it cannot reload loses data).
#include <cstdint>
#include <cstdlib>

#include "foundation/UserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Dictionary values;
  if (!UserDefaults::parsePropertyList(reinterpret_cast<const char*>(data), size, values)) return 0;
  std::string xml = UserDefaults::serializePropertyList(values);
  Dictionary again;
  if (!UserDefaults::parsePropertyList(xml.data(), xml.size(), again)) std::abort();
  return 0;
}
