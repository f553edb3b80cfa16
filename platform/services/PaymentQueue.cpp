// The payment queue: transactions through the backend, deferred delivery to observers, and the
// file of unfinished transactions.
#include "services/PaymentQueue.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <random>
#include <unordered_set>

#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"
#include "services/ProductsRequest.h"

namespace {
// The slot defaultQueue() fills and resetDefault() empties.
constinit SharedInstance<PaymentQueue> sharedQueue{shared::kDevices + 5};
// Never 0, never reused: a transaction knows its queue by this, not by an address.
std::atomic<uint64_t> lastSerial{0};

// Four random 32-bit values, each printed as eight zero-padded hex digits, make a 32-character
// identifier. The buffer of 9 leaves room for the terminator.
std::string newTransactionIdentifier() {
  // Static, so one device serves every call.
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
  // A null product gives a null payment, which addPayment then ignores.
  return product ? paymentWithProductIdentifier(product->productIdentifier()) : nullptr;
}

Payment* Payment::paymentWithProductIdentifier(const std::string& identifier) {
  Payment* p = new Payment();
  p->product_ = identifier;
  return autoreleased(p);
}

PaymentQueue* PaymentQueue::defaultQueue() {
  // Built and loaded from the file on first use only. The load may post work that resumes
  // purchases.
  return sharedQueue.get([] {
    auto* q = new PaymentQueue();
    q->load();
    return q;
  });
}

void PaymentQueue::resetDefault() { sharedQueue.reset(); }

// The pre-increment makes the first serial 1, and each new queue gets a fresh one. Transactions
// tagged by a queue that resetDefault dropped are therefore never held by its successor.
PaymentQueue::PaymentQueue() : serial_(++lastSerial) {}

std::string PaymentQueue::filePath() { return files::join(UserDefaults::storageFolder(), kFileName); }

bool PaymentQueue::parseTransactions(const char* bytes, size_t length, TransactionList& out, std::string* error) {
  Dictionary root;
  if (!UserDefaults::parsePropertyList(bytes, length, root, error)) return false;
  const Array* list = root["transactions"].asArray();
  if (!list) {
    if (error) *error = "no \"transactions\" array";
    return false;
  }
  std::unordered_set<std::string> ids;
  // The set is seeded from what `out` already holds, so reading into a non-empty list adds no
  // duplicate identifiers. Within the file, the first entry with a given id wins.
  for (const auto& t : out) ids.insert(t->id_);
  for (const Value& entry : *list) {
    const Dictionary* d = entry.asDictionary();
    if (!d) continue;
    std::string id = d->stringForKey("id"), product = d->stringForKey("product");
    // A missing or non-numeric state becomes -1. That entry is then skipped together with any
    // state outside 0 to 3, the four PaymentTransactionState values.
    int64_t state = (*d)["state"].isNumber() ? d->intForKey("state") : -1;
    if (id.empty() || product.empty() || state < 0 || state > 3) continue;
    if (!ids.insert(id).second) continue;
    // queue_ stays 0 here; load() tags the transactions with its own serial.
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
    // The receipt is written only when non-empty. Error fields are written only for Failed, the
    // one state in which error() exposes them.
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
  // No file simply means an empty queue.
  if (!files::exists(path)) return;
  std::string text, error;
  TransactionList loaded;
  if (!files::readFile(path, text, &error, kMaxFileSize) ||
      !parseTransactions(text.data(), text.size(), loaded, &error)) {
    // Kept aside, never dropped: it may hold a purchase the player paid for.
    std::string aside = files::moveAside(path, "unreadable");
    // The queue stays empty, and the moved file is not read again on later loads.
    LogWarning("Stored payment transactions cannot be read (%s); the file is kept as %s", error, aside);
    return;
  }
  transactions_ = std::move(loaded);
  TransactionList underWay;
  for (const auto& t : transactions_) {
    // Tagging with this queue's serial is what makes holds() accept the loaded transactions.
    t->queue_ = serial_;
    if (t->state_ == PaymentTransactionState::Purchasing) underWay.push_back(t);
  }
  if (underWay.empty()) return;
  // The posted work keeps the queue alive. Purchases left under way at the last run resume only
  // after defaultQueue() has returned.
  Ref<PaymentQueue> keep(this);
  RunLoop::main()->performOnMainThread([keep, underWay] { keep->process(underWay); });
}

const TransactionList& PaymentQueue::transactions() const {
  if (finishedSome_) {
    // One linear pass removes everything finished since the last call. Finishing n transactions
    // one at a time therefore costs O(n) in total, not O(n²).
    std::erase_if(transactions_, [this](const Ref<PaymentTransaction>& t) { return !holds(t.get()); });
    finishedSome_ = false;
  }
  return transactions_;
}

void PaymentQueue::save() {
  // unsaved_ is cleared before writing. A failed write is only logged and not retried until the
  // next save.
  unsaved_ = false;
  std::string error, folder = UserDefaults::storageFolder();
  // Going through transactions() purges finished entries before serialization, so they never reach
  // the file.
  if (!files::makeFolders(folder, &error) || !files::writeFileAtomically(filePath(), serializeTransactions(transactions()), &error))
    LogFault("Payment transactions could not be saved: %s", error);
}

bool PaymentQueue::isObserving(PaymentTransactionObserver* observer) const {
  return std::find(observers_.begin(), observers_.end(), observer) != observers_.end();
}

void PaymentQueue::deliverLater(TransactionList list, PaymentTransactionObserver* only) {
  if (list.empty()) return;
  Ref<PaymentQueue> keep(this);
  RunLoop::main()->performOnMainThread([keep, list, only] {
    // The previous flag is restored afterwards. Only the outermost delivery saves, and only if a
    // finish happened while the flag was set.
    const bool nested = keep->delivering_;
    keep->delivering_ = true;
    // Callbacks may add or remove observers, so iteration runs over a copy. isObserving re-checks
    // each one, so an observer removed mid-delivery is skipped. One added mid-delivery does not
    // get this list.
    auto observers = keep->observers_;
    for (PaymentTransactionObserver* o : observers) {
      if ((only && o != only) || !keep->isObserving(o)) continue;
      o->paymentQueue(keep, list);
    }
    keep->delivering_ = nested;
    // One write covers every finishTransaction call made by the observers during this delivery.
    if (!nested && keep->unsaved_) keep->save();
  });
}

void PaymentQueue::addPayment(Payment* payment) {
  if (!payment) return;
  Ref<PaymentTransaction> t = Ref<PaymentTransaction>::adopt(new PaymentTransaction());
  t->payment_ = payment;
  t->id_ = newTransactionIdentifier();
  t->date_ = Date{wallclock::now()};
  t->queue_ = serial_;
  // Saved before anything is delivered, so the file already holds the under-way transaction if the
  // process stops.
  transactions_.push_back(t);
  save();
  // The under-way delivery is posted before process, and process posts its own delivery only when
  // it runs. Observers therefore see Purchasing first, provided the main run loop runs posted work
  // in order.
  deliverLater({t});
  Ref<PaymentQueue> keep(this);
  RunLoop::main()->performOnMainThread([keep, t] { keep->process({t}); });
}

void PaymentQueue::process(const TransactionList& list) {
  TransactionList completed;
  for (const Ref<PaymentTransaction>& t : list) {
    // Finished or dropped meanwhile: nothing to complete.
    if (t->state_ != PaymentTransactionState::Purchasing || !holds(t.get())) continue;
    // The backend is looked up per transaction, so a setCurrent() call takes effect for purchases
    // still waiting.
    PurchaseOutcome outcome = PaymentBackend::current()->purchase(t->payment_->productIdentifier(), t->id_);
    t->state_ = outcome.state;
    t->receipt_ = outcome.receipt;
    // The error is copied even on success; error() hides it unless the state is Failed.
    t->error_ = PaymentError{outcome.errorCode, outcome.errorDescription};
    t->date_ = Date{wallclock::now()};
    completed.push_back(t);
  }
  if (completed.empty()) return;
  // One save and one delivery cover the whole batch.
  save();
  deliverLater(std::move(completed));
}

void PaymentQueue::addTransactionObserver(PaymentTransactionObserver* observer) {
  if (!observer || isObserving(observer)) return;
  observers_.push_back(observer);
  // A new observer is sent every unfinished transaction, addressed to it alone; other observers
  // are not told again.
  deliverLater(transactions(), observer);
}

// Deliveries already posted re-check isObserving, so a removed observer hears nothing further.
void PaymentQueue::removeTransactionObserver(PaymentTransactionObserver* observer) { std::erase(observers_, observer); }

void PaymentQueue::finishTransaction(PaymentTransaction* transaction) {
  if (!transaction) return;
  if (transaction->state_ == PaymentTransactionState::Purchasing) {
    LogFault("A transaction still under way cannot be finished");
    return;
  }
  // A second finish, or a transaction from another queue, is ignored.
  if (!holds(transaction)) return;
  // Marking is enough here; removal from transactions_ happens lazily in transactions().
  transaction->queue_ = 0;
  finishedSome_ = true;
  // During a delivery the write is deferred to the end of that delivery's callback.
  if (delivering_) unsaved_ = true;
  else save();
}
