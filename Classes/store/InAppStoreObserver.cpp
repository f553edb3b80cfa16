// The store's transaction handling: receipts, granting a pack's gnomes, and finishing each
// transaction once what it granted is safely stored.
#include "store/InAppStoreObserver.h"

#include <algorithm>
#include <climits>

#include "app/Events.h"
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
  for (const Ref<PaymentTransaction>& t : updatedTransactions) {
    switch (t->transactionState()) {
      case PaymentTransactionState::Purchased: completeTransaction(t.get()); break;
      case PaymentTransactionState::Failed: failedTransaction(t.get()); break;
      case PaymentTransactionState::Restored: restoreTransaction(t.get()); break;
      default: break;
    }
  }
}

void InAppStoreObserver::completeTransaction(PaymentTransaction* transaction) {
  NotificationCenter::defaultCenter()->postNotification(evt::kInAppItemPurchasing, this);
  grantAndFinish(transaction, transaction->payment()->productIdentifier());
}

void InAppStoreObserver::restoreTransaction(PaymentTransaction* transaction) {
  PaymentTransaction* original = transaction->originalTransaction();
  grantAndFinish(transaction, original ? original->payment()->productIdentifier() : std::string());
}

void InAppStoreObserver::failedTransaction(PaymentTransaction* transaction) {
  // The player is told nothing; the reason only matters to the payment service.
  (void)transaction->error();
  PaymentQueue::defaultQueue()->finishTransaction(transaction);
  postPurchased(this);
}

bool InAppStoreObserver::alreadyGranted(PaymentTransaction* transaction) {
  const Data& receipt = transaction->transactionReceipt();
  if (receipt.empty()) return false;
  Value stored = defaults()->objectForKey(transaction->payment()->productIdentifier());
  const Data* data = stored.asData();
  return data && *data == receipt;
}

void InAppStoreObserver::grantAndFinish(PaymentTransaction* transaction, const std::string& product) {
  // A finished transaction never comes back, so it is finished only after its gnomes are saved;
  // one that comes back after that save (the program ended first) is not granted twice.
  if (alreadyGranted(transaction)) {
    if (defaults()->synchronize()) PaymentQueue::defaultQueue()->finishTransaction(transaction);
    postPurchased(this);
    return;
  }
  recordTransaction(transaction);
  provideContent(product);
  if (!saveGrant()) {
    Log("A purchase could not be saved; its transaction is kept to be granted again");
    return;
  }
  PaymentQueue::defaultQueue()->finishTransaction(transaction);
}

void InAppStoreObserver::recordTransaction(PaymentTransaction* transaction) {
  // Stored with the grant, in the one save that precedes finishing the transaction.
  defaults()->setObject(transaction->transactionReceipt(), transaction->payment()->productIdentifier());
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
  Log("total currency: %d", total);
  defaults()->setInteger(defaults()->integerForKey(kGnomesPurchasedKey) + gnomes, kGnomesPurchasedKey);
  postPurchased(this);
}
