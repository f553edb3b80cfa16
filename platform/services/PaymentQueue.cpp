// The payment queue: transactions through the backend, deferred delivery to observers, and the
// file of unfinished transactions.
#include "services/PaymentQueue.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"
#include "services/ProductsRequest.h"

namespace {
constinit SharedInstance<PaymentQueue> sharedQueue{shared::kDevices + 5};

std::string newTransactionIdentifier() {
  static std::random_device device;
  std::string id;
  for (int i = 0; i < 4; ++i) {
    char part[9];
    std::snprintf(part, sizeof part, "%08x", unsigned(device()));
    id += part;
  }
  return id;
}
}  // namespace

Payment* Payment::paymentWithProduct(Product* product) {
  return product ? paymentWithProductIdentifier(product->productIdentifier()) : nullptr;
}

Payment* Payment::paymentWithProductIdentifier(const std::string& identifier) {
  Payment* p = new Payment();
  p->product_ = identifier;
  return autoreleased(p);
}

PaymentQueue* PaymentQueue::defaultQueue() {
  return sharedQueue.get([] {
    auto* q = new PaymentQueue();
    q->load();
    return q;
  });
}

void PaymentQueue::resetDefault() { sharedQueue.reset(); }

std::string PaymentQueue::filePath() { return files::join(UserDefaults::storageFolder(), kFileName); }

bool PaymentQueue::parseTransactions(const char* bytes, size_t length, TransactionList& out, std::string* error) {
  Dictionary root;
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  const Array* list = root["transactions"].asArray();
  if (!list) {
    if (error) *error = "no \"transactions\" array";
    return false;
  }
  for (const Value& entry : *list) {
    const Dictionary* d = entry.asDictionary();
    if (!d) continue;
    std::string id = d->stringForKey("id"), product = d->stringForKey("product");
    int64_t state = (*d)["state"].isNumber() ? d->intForKey("state") : -1;
    if (id.empty() || product.empty() || state < 0 || state > 3) continue;
    if (std::any_of(out.begin(), out.end(), [&](const Ref<PaymentTransaction>& t) { return t->id_ == id; })) continue;
    Ref<PaymentTransaction> t = Ref<PaymentTransaction>::adopt(new PaymentTransaction());
    t->id_ = id;
    t->payment_ = Payment::paymentWithProductIdentifier(product);
    t->state_ = PaymentTransactionState(state);
    if (const Data* receipt = (*d)["receipt"].asData()) t->receipt_ = *receipt;
    if (const Date* date = (*d)["date"].asDate()) t->date_ = *date;
    t->error_.code = int(d->intForKey("error-code"));
    t->error_.description = d->stringForKey("error-description");
    out.push_back(t);
  }
  return true;
}

std::string PaymentQueue::serializeTransactions(const TransactionList& list) {
  Array entries;
  for (const auto& t : list) {
    Dictionary d{{"id", t->id_},
                 {"product", t->payment_->productIdentifier()},
                 {"state", int(t->state_)},
                 {"date", t->date_}};
    if (!t->receipt_.empty()) d.set("receipt", t->receipt_);
    if (t->state_ == PaymentTransactionState::Failed) {
      d.set("error-code", t->error_.code);
      d.set("error-description", t->error_.description);
    }
    entries.push_back(std::move(d));
  }
  return UserDefaults::serializePropertyList(Dictionary{{"transactions", std::move(entries)}});
}

void PaymentQueue::load() {
  std::string path = filePath();
  files::removeStaleTemporaries(path);
  if (!files::exists(path)) return;
  std::string text, error;
  TransactionList loaded;
  if (!files::readFile(path, text, &error, UserDefaults::kMaxFileSize) ||
      !parseTransactions(text.data(), text.size(), loaded, &error)) {
    // Kept aside, never dropped: it may hold a purchase the player paid for.
    std::string aside = files::moveAside(path, "unreadable");
    Log("Stored payment transactions cannot be read (%s); the file is kept as %s", error, aside);
    return;
  }
  transactions_ = std::move(loaded);
  for (const auto& t : transactions_)
    if (t->state_ == PaymentTransactionState::Purchasing) {
      Ref<PaymentQueue> keep(this);
      RunLoop::main()->performOnMainThread([keep, t] { keep->process(t); });
    }
}

void PaymentQueue::save() {
  std::string error, folder = UserDefaults::storageFolder();
  if (!files::makeFolders(folder, &error) || !files::writeFileAtomically(filePath(), serializeTransactions(transactions_), &error))
    Log("Payment transactions could not be saved: %s", error);
}

bool PaymentQueue::isObserving(PaymentTransactionObserver* observer) const {
  return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

void PaymentQueue::deliverLater(TransactionList list, PaymentTransactionObserver* only) {
  if (list.empty()) return;
  Ref<PaymentQueue> keep(this);
  RunLoop::main()->performOnMainThread([keep, list, only] {
    auto observers = keep->observers_;
    for (PaymentTransactionObserver* o : observers) {
      if ((only && o != only) || !keep->isObserving(o)) continue;
      o->paymentQueue(keep, list);
    }
  });
}

void PaymentQueue::addPayment(Payment* payment) {
  if (!payment) return;
  Ref<PaymentTransaction> t = Ref<PaymentTransaction>::adopt(new PaymentTransaction());
  t->payment_ = payment;
  t->id_ = newTransactionIdentifier();
  t->date_ = Date{wallclock::now()};
  transactions_.push_back(t);
  save();
  deliverLater({t});
  Ref<PaymentQueue> keep(this);
  RunLoop::main()->performOnMainThread([keep, t] { keep->process(t); });
}

void PaymentQueue::process(Ref<PaymentTransaction> t) {
  if (t->state_ != PaymentTransactionState::Purchasing) return;
  // Finished or dropped meanwhile: nothing to complete.
  if (std::find(transactions_.begin(), transactions_.end(), t) == transactions_.end()) return;
  PurchaseOutcome outcome = PaymentBackend::current()->purchase(t->payment_->productIdentifier(), t->id_);
  t->state_ = outcome.state;
  t->receipt_ = outcome.receipt;
  t->error_ = PaymentError{outcome.errorCode, outcome.errorDescription};
  t->date_ = Date{wallclock::now()};
  save();
  deliverLater({t});
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer) {
  if (!observer || isObserving(observer)) return;
  observers_.push_back(observer);
  deliverLater(transactions_, observer);
}

void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer) { std::erase(observers_, observer); }

void PaymentQueue::finishTransaction(PaymentTransaction* transaction) {
  if (!transaction) return;
  if (transaction->state_ == PaymentTransactionState::Purchasing) {
    Log("A transaction still under way cannot be finished");
    return;
  }
  size_t before = transactions_.size();
  std::erase_if(transactions_, [transaction](const Ref<PaymentTransaction>& t) { return t.get() == transaction; });
  if (transactions_.size() != before) save();
}
