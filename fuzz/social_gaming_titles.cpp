// Fuzz target: the reader of the social-gaming dashboard's titles. Every entry it keeps has an
// identifier and a title.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "services/SocialGamingClient.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ServiceTitles titles;
  if (!SocialGamingClient::parseTitles(reinterpret_cast<const char*>(data), size, titles)) return 0;
  for (const auto& [id, t] : titles)
    if (id.empty() || t.title.empty()) std::abort();
  return 0;
}
