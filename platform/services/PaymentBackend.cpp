// The sandbox's catalogue and receipts, and the scripted backend of the tests.
#include "services/PaymentBackend.h"

#include <algorithm>

#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"

#ifndef VONDREL_PRODUCT_PREFIX
// The prefix used when the build defines none; parseCatalogue puts it in front of each catalogue
// entry's suffix.
#define VONDREL_PRODUCT_PREFIX "org.vondrel.doviruz"
#endif

namespace {
// The slot current() reads and setCurrent() replaces. It stays empty until the first current()
// call builds a sandbox.
constinit SharedInstance<PaymentBackend> currentBackend{shared::kDevices + 6};

// A receipt names its transaction, product and time, so no two transactions share one.
Data makeReceipt(const std::string& product, const std::string& transaction) {
  // The transaction identifier is in the receipt, so two purchases of one product still get
  // different receipts. The dictionary is serialized as property-list text and copied byte for
  // byte into Data.
  Dictionary receipt{{"transaction-id", transaction},
                     {"product-id", product},
                     {"purchase-date", Date{wallclock::now()}},
                     {"environment", "local sandbox"}};
  std::string text = UserDefaults::serializePropertyList(receipt);
  return Data(text.begin(), text.end());
}

// Linear search on identifier alone; titles are not compared.
bool known(const std::vector<ProductInfo>& products, const std::string& id) {
  return std::any_of(products.begin(), products.end(), [&](const ProductInfo& p) { return p.identifier == id; });
}

// Walks the catalogue rather than `ids`, so results follow catalogue order and a repeated id is
// not added twice. For example, catalogue [a, b, c] and ids [c, a, x] append a, then c. Unknown
// ids are dropped, and `found` is appended to, never cleared.
void select(const std::vector<ProductInfo>& products, const std::vector<std::string>& ids, std::vector<ProductInfo>& found) {
  for (const ProductInfo& p : products)
    if (std::find(ids.begin(), ids.end(), p.identifier) != ids.end()) found.push_back(p);
}
}  // namespace

std::string productIdentifierPrefix() { return VONDREL_PRODUCT_PREFIX; }

PaymentBackend* PaymentBackend::current() {
  // The factory runs only when the slot is empty, so the sandbox is built lazily on first use.
  return currentBackend.get([]() -> PaymentBackend* { return new SandboxPaymentBackend(); });
}

void PaymentBackend::setCurrent(PaymentBackend* backend) { currentBackend.replace(retained(backend)); }

bool SandboxPaymentBackend::parseCatalogue(const char* bytes, size_t length, const std::string& prefix,
                                           std::vector<ProductInfo>& products, std::string* error) {
  Dictionary root;
  // A parse failure returns with `error` as parsePropertyList left it.
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  const Array* list = root["products"].asArray();
  if (!list) {
    if (error) *error = "no \"products\" array";
    return false;
  }
  for (const Value& entry : *list) {
    const Dictionary* d = entry.asDictionary();
    // Bad entries are skipped rather than failing the whole catalogue. A list whose entries are
    // all invalid still returns true with no products.
    if (!d) continue;
    std::string suffix = d->stringForKey("suffix"), title = d->stringForKey("title");
    if (suffix.empty() || title.empty()) continue;
    // The full identifier is prefix plus suffix; prefix "p." and suffix "x" give "p.x".
    products.push_back(ProductInfo{prefix + suffix, title});
  }
  return true;
}

bool SandboxPaymentBackend::loadCatalogue() {
  // Only success is cached. After a failure, every later lookUp or purchase tries to read the file
  // again.
  if (loaded_) return true;
  std::string path = Bundle::mainBundle()->fullPath(kCatalogue), text, error;
  // Reading is capped at 1 << 20 = 1,048,576 bytes.
  if (!files::readFile(path, text, &error, size_t(1) << 20)) {
    LogFault("Store catalogue %s cannot be read: %s", kCatalogue, error);
    return false;
  }
  std::vector<ProductInfo> products;
  if (!parseCatalogue(text.data(), text.size(), productIdentifierPrefix(), products, &error)) {
    LogFault("Store catalogue %s is broken: %s", kCatalogue, error);
    return false;
  }
  // catalogue_ changes only after a complete parse, so a broken file leaves it empty.
  catalogue_ = std::move(products);
  loaded_ = true;
  return true;
}

bool SandboxPaymentBackend::lookUp(const std::vector<std::string>& identifiers, std::vector<ProductInfo>& found) {
  if (!loadCatalogue()) return false;
  select(catalogue_, identifiers, found);
  return true;
}

PurchaseOutcome SandboxPaymentBackend::purchase(const std::string& product, const std::string& transaction) {
  PurchaseOutcome out;
  // A missing catalogue and an unknown product give the same error. The state stays at its
  // default, Failed.
  if (!loadCatalogue() || !known(catalogue_, product)) {
    out.errorCode = PaymentErrorInvalid;
    out.errorDescription = "unknown product";
    return out;
  }
  // For any product in the catalogue, the sandbox always succeeds.
  out.state = PaymentTransactionState::Purchased;
  out.receipt = makeReceipt(product, transaction);
  return out;
}

bool ScriptedPaymentBackend::lookUp(const std::vector<std::string>& identifiers, std::vector<ProductInfo>& found) {
  // A scripted failure returns false and leaves `found` untouched.
  if (requestsFail_) return false;
  select(products_, identifiers, found);
  return true;
}

PurchaseOutcome ScriptedPaymentBackend::purchase(const std::string& product, const std::string& transaction) {
  Outcome o = Outcome::Purchased;
  // Each purchase uses up one queued outcome, in FIFO order. With none left, the purchase
  // succeeds.
  if (!outcomes_.empty()) {
    o = outcomes_.front();
    outcomes_.pop_front();
  }
  // out starts as Failed. Only the Purchased case changes the state, so every other outcome
  // reports Failed with its error code.
  PurchaseOutcome out;
  switch (o) {
    case Outcome::Purchased:
      out.state = PaymentTransactionState::Purchased;
      out.receipt = makeReceipt(product, transaction);
      break;
    case Outcome::Failed:
      out.errorCode = PaymentErrorUnknown;
      out.errorDescription = "the payment failed";
      break;
    case Outcome::Cancelled:
      out.errorCode = PaymentErrorCancelled;
      out.errorDescription = "the player cancelled";
      break;
    case Outcome::UnknownProduct:
      out.errorCode = PaymentErrorInvalid;
      out.errorDescription = "unknown product";
      break;
  }
  return out;
}
