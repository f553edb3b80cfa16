// InAppStoreObserver: the gnome-pack store's payment-queue observer. Grants the gnomes of each
// completed or restored purchase to the current profile and to the device-wide count of bought
// gnomes, keeps the receipt, and finishes the transaction only once all of it is saved.
#pragma once

#include <string>

#include "foundation/Object.h"
#include "services/PaymentQueue.h"

class InAppStoreObserver : public Object, public PaymentTransactionObserver {
 public:
  static constexpr const char* k500GnomesSuffix = ".500gnomes";
  static constexpr const char* k2000GnomesSuffix = ".2000gnomes";
  static constexpr const char* kGnomesPurchasedKey = "gnomesPurchased";
  // The full product identifiers, under the build's prefix.
  static std::string product500Identifier();
  static std::string product2000Identifier();

  static InAppStoreObserver* observer();

  void paymentQueue(PaymentQueue* queue, const TransactionList& updatedTransactions) override;

  void completeTransaction(PaymentTransaction* transaction);
  void restoreTransaction(PaymentTransaction* transaction);
  void failedTransaction(PaymentTransaction* transaction);
  // Stores the receipt under the transaction's own product identifier.
  void recordTransaction(PaymentTransaction* transaction);
  // Grants the pack the identifier names; any other identifier grants nothing.
  void provideContent(const std::string& productIdentifier);

 private:
  // Whether this very transaction's receipt is already stored: its gnomes were granted and saved
  // before the program could finish it, and it is being delivered again.
  static bool alreadyGranted(PaymentTransaction* transaction);
  // Records, grants and saves, then finishes; `product` is the pack the transaction pays for.
  void grantAndFinish(PaymentTransaction* transaction, const std::string& product);
  static void postPurchased(InAppStoreObserver* sender);
};
