// Fuzz target: the sandbox store's catalogue reader. Every product it keeps has an identifier under
// the prefix and a title.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/Log.h"
#include "services/PaymentBackend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    logging::setSink([](logging::Severity, const std::string&) {});
    return true;
  }();
  (void)quiet;
  std::vector<ProductInfo> products;
  if (!SandboxPaymentBackend::parseCatalogue(reinterpret_cast<const char*>(data), size, "p", products)) return 0;
  for (const ProductInfo& p : products)
    if (p.identifier.size() < 2 || p.identifier[0] != 'p' || p.title.empty()) std::abort();
  return 0;
}
