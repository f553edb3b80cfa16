// InAppStoreObserver: the gnome-pack store's payment-queue observer. Grants the gnomes of each
// completed or restored purchase to the current profile and to the device-wide count of bought
// gnomes, keeps the receipt, and finishes the transaction only once all of it is saved.
#pragma once

#include <string>
#include <unordered_set>

#include "foundation/CappedLog.h"
#include "foundation/Object.h"
#include "foundation/Value.h"
#include "services/PaymentQueue.h"

class InAppStoreObserver : public Object, public PaymentTransactionObserver {
 public:
  static constexpr const char* k500GnomesSuffix = ".500gnomes";
  static constexpr const char* k2000GnomesSuffix = ".2000gnomes";
  static constexpr const char* kGnomesPurchasedKey = "gnomesPurchased";
  // The identifiers of every transaction whose grant was stored, saved with the grant. No dot in
  // it, so no receipt (kept under a reverse-domain product identifier) can ever land on it.
  static constexpr const char* kGrantedTransactionsKey = "grantedTransactions";
  // Only a transaction still in the payment file can come back, and the file holds no more than
  // this many: the store keeps the newest identifiers, up to it.
  static constexpr size_t kMaxGrantedTransactions = PaymentQueue::kMaxTransactions;
  // The granted identifiers in the store, cut to the newest kMaxGrantedTransactions (the store keeps
  // the cut list, and a warning says how many went). Read at launch, so that no save writes more.
  static Array grantedTransactions();
  // The full product identifiers, under the build's prefix.
  static std::string product500Identifier();
  static std::string product2000Identifier();

  static InAppStoreObserver* observer();

  // Grants the whole delivery, saves once, then finishes what the save covers.
  void paymentQueue(PaymentQueue* queue, const TransactionList& updatedTransactions) override;

  void completeTransaction(PaymentTransaction* transaction);
  void restoreTransaction(PaymentTransaction* transaction);
  void failedTransaction(PaymentTransaction* transaction);
  // Stores the receipt under the transaction's own product identifier (a reverse-domain one only:
  // any other name could be one of the store's own keys), and the transaction's identifier among
  // the granted ones.
  void recordTransaction(PaymentTransaction* transaction);
  // Grants the pack the identifier names; any other identifier grants nothing.
  void provideContent(const std::string& productIdentifier);

 private:
  // One delivery's work: the granted identifiers as stored, with this delivery's added, and the
  // transactions to finish once the grants are saved.
  struct Delivery {
    Array stored;
    std::unordered_set<std::string> granted;
    bool added = false;
    TransactionList toFinish;
    // What the grants say, a few lines however many there are.
    CappedLog log{"The store's delivery"};
  };
  // Runs `work` inside the open delivery, or inside one of its own that it then closes.
  template <class Work>
  void inDelivery(Work work);
  void openDelivery(Delivery& delivery);
  void closeDelivery();
  // Whether this very transaction was granted before: its identifier is known, or (for a store
  // saved before identifiers were kept) its receipt is the one stored for its product.
  bool alreadyGranted(PaymentTransaction* transaction) const;
  // Records and grants (unless granted before); the finish waits for the delivery's save.
  void grant(PaymentTransaction* transaction, const std::string& product);
  static void postPurchased(InAppStoreObserver* sender);

  Delivery* delivery_ = nullptr;
};
