// PaymentBackend: where the payment queue's products and purchases come from. The local sandbox
// (the default) sells the products of a catalogue in the bundle, under the identifier prefix the
// build sets, and completes every purchase with a receipt of its own; the scripted backend answers
// as a test tells it to.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Value.h"

// The reverse-domain prefix of the store's product identifiers (a build setting).
std::string productIdentifierPrefix();

enum class PaymentTransactionState { Purchasing = 0, Purchased = 1, Failed = 2, Restored = 3 };

enum PaymentErrorCode { PaymentErrorUnknown = 0, PaymentErrorClientInvalid = 1, PaymentErrorCancelled = 2, PaymentErrorInvalid = 3, PaymentErrorNotAllowed = 4 };

struct ProductInfo {
  std::string identifier;
  std::string title;
  bool operator==(const ProductInfo&) const = default;
};

// How a purchase ended.
struct PurchaseOutcome {
  PaymentTransactionState state = PaymentTransactionState::Failed;
  int errorCode = PaymentErrorUnknown;
  std::string errorDescription;
  Data receipt;
};

class PaymentBackend : public Object {
 public:
  // The backend the store uses now: the sandbox unless one was set.
  static PaymentBackend* current();
  // nullptr goes back to the sandbox.
  static void setCurrent(PaymentBackend* backend);

  // The known products among `identifiers`, in the catalogue's order. NO when the request fails.
  virtual bool lookUp(const std::vector<std::string>& identifiers, std::vector<ProductInfo>& found) = 0;
  virtual PurchaseOutcome purchase(const std::string& productIdentifier, const std::string& transactionIdentifier) = 0;
};

class SandboxPaymentBackend : public PaymentBackend {
 public:
  static constexpr const char* kCatalogue = "Store/products.plist";

  bool lookUp(const std::vector<std::string>& identifiers, std::vector<ProductInfo>& found) override;
  PurchaseOutcome purchase(const std::string& productIdentifier, const std::string& transactionIdentifier) override;

  // Reads a catalogue: a property list whose "products" array holds dictionaries with an
  // identifier "suffix" and a "title". Entries without both are skipped. NO with `error` when the
  // text is no such list.
  static bool parseCatalogue(const char* bytes, size_t length, const std::string& prefix,
                             std::vector<ProductInfo>& products, std::string* error = nullptr);

 private:
  bool loadCatalogue();
  bool loaded_ = false;
  std::vector<ProductInfo> catalogue_;
};

class ScriptedPaymentBackend : public PaymentBackend {
 public:
  enum class Outcome { Purchased, Failed, Cancelled, UnknownProduct };

  void setProducts(std::vector<ProductInfo> products) { products_ = std::move(products); }
  void setRequestsFail(bool fail) { requestsFail_ = fail; }
  // Outcomes handed to the next purchases in order; once used up, purchases succeed.
  void queueOutcome(Outcome outcome) { outcomes_.push_back(outcome); }

  bool lookUp(const std::vector<std::string>& identifiers, std::vector<ProductInfo>& found) override;
  PurchaseOutcome purchase(const std::string& productIdentifier, const std::string& transactionIdentifier) override;

 private:
  std::vector<ProductInfo> products_;
  std::deque<Outcome> outcomes_;
  bool requestsFail_ = false;
};
