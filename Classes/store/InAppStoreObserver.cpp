// The store's transaction handling: receipts, granting a pack's gnomes, and finishing each
// transaction once what it granted is safely stored.
#include "store/InAppStoreObserver.h"

#include <algorithm>
#include <climits>

#include "common/Events.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "services/PaymentBackend.h"

namespace {
UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }

// Saves the grant and the receipt together: the profile's slot when one is loaded (its save
// writes the whole store), else the store alone.
bool saveGrant() {
  Profile* profile = Profile::profileManager();
  if (profile->profileName() && profile->saveProfile()) return true;
  return defaults()->synchronize();
}
}  // namespace

std::string InAppStoreObserver::product500Identifier() { return productIdentifierPrefix() + k500GnomesSuffix; }

std::string InAppStoreObserver::product2000Identifier() { return productIdentifierPrefix() + k2000GnomesSuffix; }

InAppStoreObserver* InAppStoreObserver::observer() { return autoreleased(new InAppStoreObserver()); }

void InAppStoreObserver::postPurchased(InAppStoreObserver* sender) {
  NotificationCenter::defaultCenter()->postNotification(evt::kInAppItemPurchased, sender);
}

void InAppStoreObserver::paymentQueue(PaymentQueue*, const TransactionList& updatedTransactions) {
  Ref<InAppStoreObserver> keep(this);
  inDelivery([&] {
    for (const Ref<PaymentTransaction>& t : updatedTransactions) {
      switch (t->transactionState()) {
        case PaymentTransactionState::Purchased: completeTransaction(t.get()); break;
        case PaymentTransactionState::Failed: failedTransaction(t.get()); break;
        case PaymentTransactionState::Restored: restoreTransaction(t.get()); break;
        default: break;
      }
    }
  });
}

template <class Work>
void InAppStoreObserver::inDelivery(Work work) {
  if (delivery_) {
    work();
    return;
  }
  Delivery delivery;
  openDelivery(delivery);
  work();
  closeDelivery();
}

Array InAppStoreObserver::grantedTransactions() {
  Value stored = defaults()->objectForKey(kGrantedTransactionsKey);
  Array* list = stored.asArray();
  if (!list) return {};
  if (list->size() > kMaxGrantedTransactions) {
    const size_t held = list->size();
    list->erase(list->begin(), list->end() - std::ptrdiff_t(kMaxGrantedTransactions));
    defaults()->setObject(stored, kGrantedTransactionsKey);
    LogWarning("The store holds %u granted purchases; it keeps the newest %u (as many as the payment file can hold "
        "unfinished) and leaves out %u", unsigned(held), unsigned(kMaxGrantedTransactions),
        unsigned(held - kMaxGrantedTransactions));
  }
  return std::move(*list);
}

void InAppStoreObserver::openDelivery(Delivery& delivery) {
  // Read once for the whole delivery: a long queue is checked against a set, not a list.
  delivery.stored = grantedTransactions();
  for (const Value& id : delivery.stored)
    if (const std::string* s = id.asString()) delivery.granted.insert(*s);
  delivery_ = &delivery;
}

void InAppStoreObserver::closeDelivery() {
  Delivery& delivery = *delivery_;
  delivery_ = nullptr;
  if (delivery.added) defaults()->setObject(delivery.stored, kGrantedTransactionsKey);
  if (delivery.toFinish.empty()) return;
  // A finished transaction never comes back, so it is finished only after its gnomes, receipt and
  // identifier are saved; one that comes back after that save (the program ended first) is known.
  if (!saveGrant()) {
    LogFault("A purchase could not be saved; its transaction is kept to be granted again");
    return;
  }
  for (const Ref<PaymentTransaction>& t : delivery.toFinish) PaymentQueue::defaultQueue()->finishTransaction(t.get());
}

void InAppStoreObserver::completeTransaction(PaymentTransaction* transaction) {
  NotificationCenter::defaultCenter()->postNotification(evt::kInAppItemPurchasing, this);
  inDelivery([&] { grant(transaction, transaction->payment()->productIdentifier()); });
}

void InAppStoreObserver::restoreTransaction(PaymentTransaction* transaction) {
  PaymentTransaction* original = transaction->originalTransaction();
  inDelivery([&] { grant(transaction, original ? original->payment()->productIdentifier() : std::string()); });
}

void InAppStoreObserver::failedTransaction(PaymentTransaction* transaction) {
  // The player is told nothing; the reason only matters to the payment service.
  (void)transaction->error();
  PaymentQueue::defaultQueue()->finishTransaction(transaction);
  postPurchased(this);
}

bool InAppStoreObserver::alreadyGranted(PaymentTransaction* transaction) const {
  if (delivery_->granted.count(transaction->transactionIdentifier())) return true;
  const Data& receipt = transaction->transactionReceipt();
  if (receipt.empty()) return false;
  Value stored = defaults()->objectForKey(transaction->payment()->productIdentifier());
  const Data* data = stored.asData();
  return data && *data == receipt;
}

void InAppStoreObserver::grant(PaymentTransaction* transaction, const std::string& product) {
  if (alreadyGranted(transaction)) {
    postPurchased(this);
  } else {
    recordTransaction(transaction);
    provideContent(product);
  }
  delivery_->toFinish.push_back(Ref<PaymentTransaction>(transaction));
}

void InAppStoreObserver::recordTransaction(PaymentTransaction* transaction) {
  // Stored with the grant, in the one save that precedes finishing the transaction.
  const std::string& product = transaction->payment()->productIdentifier();
  inDelivery([&] {
    if (product.find('.') != std::string::npos)
      defaults()->setObject(transaction->transactionReceipt(), product);
    else
      delivery_->log.warning("The receipt of a purchase of \"%s\" is not kept: that is no store product identifier",
          product);
    const std::string& id = transaction->transactionIdentifier();
    if (!delivery_->granted.insert(id).second) return;
    delivery_->stored.push_back(Value(id));
    delivery_->added = true;
  });
}

void InAppStoreObserver::provideContent(const std::string& productIdentifier) {
  int gnomes = 0;
  if (productIdentifier == product500Identifier()) gnomes = 500;
  else if (productIdentifier == product2000Identifier()) gnomes = 2000;
  if (gnomes == 0) {
    postPurchased(this);
    return;
  }
  Profile* profile = Profile::profileManager();
  const int total = int(std::min<int64_t>(int64_t(profile->totalCurrency()) + gnomes, INT_MAX));
  profile->setTotalCurrency(total);
  if (delivery_)
    delivery_->log.info("total currency: %d", total);
  else
    LogInfo("total currency: %d", total);
  defaults()->setInteger(defaults()->integerForKey(kGnomesPurchasedKey) + gnomes, kGnomesPurchasedKey);
  postPurchased(this);
}
