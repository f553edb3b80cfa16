// PaymentQueue: the store's queue of payments. A payment becomes a transaction that is reported to
// every transaction observer on the main thread, always after the call that caused it has returned:
// first as under way, then purchased or failed. Transactions stay in the queue, and in a file beside
// the defaults store, until they are finished; each observer added is told of all of them again,
// also after a restart. Payment, PaymentTransaction and the observer protocol belong with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "services/PaymentBackend.h"

class Product;

class Payment : public Object {
 public:
  static Payment* paymentWithProduct(Product* product);
  static Payment* paymentWithProductIdentifier(const std::string& identifier);
  const std::string& productIdentifier() const { return product_; }
  int quantity() const { return 1; }

 private:
  std::string product_;
};

struct PaymentError {
  int code = PaymentErrorUnknown;
  std::string description;
};

class PaymentTransaction : public Object {
 public:
  PaymentTransactionState transactionState() const { return state_; }
  Payment* payment() const { return payment_.get(); }
  const std::string& transactionIdentifier() const { return id_; }
  // Empty until the purchase completed.
  const Data& transactionReceipt() const { return receipt_; }
  Date transactionDate() const { return date_; }
  // The purchase a restore brings back; this queue offers no restores, so always none.
  PaymentTransaction* originalTransaction() const { return nullptr; }
  // Set for a failed transaction only.
  const PaymentError* error() const { return state_ == PaymentTransactionState::Failed ? &error_ : nullptr; }

 private:
  friend class PaymentQueue;
  PaymentTransactionState state_ = PaymentTransactionState::Purchasing;
  // The serial number of the queue that holds it unfinished; 0 once finished (or never queued).
  uint64_t queue_ = 0;
  Ref<Payment> payment_;
  std::string id_;
  Data receipt_;
  Date date_;
  PaymentError error_;
};

using TransactionList = std::vector<Ref<PaymentTransaction>>;

class PaymentQueue;

class PaymentTransactionObserver {
 public:
  virtual ~PaymentTransactionObserver() = default;
  virtual void paymentQueue(PaymentQueue* queue, const TransactionList& updatedTransactions) = 0;
};

class PaymentQueue : public Object {
 public:
  static constexpr const char* kFileName = "payment-transactions.plist";
  // A larger file is kept aside unread, as an unreadable one is. Unfinished purchases are a
  // handful; this holds some 17,000, which the store still grants, and saves the queue after, in
  // a fraction of a second.
  static constexpr size_t kMaxFileSize = size_t(4) << 20;
  // The most transactions a file it reads can hold: each takes at least this entry's bytes (an
  // identifier, a product and a state, one character each).
  static constexpr std::string_view kSmallestEntry =
      "<dict><key>id</key><string>i</string><key>product</key><string>p</string><key>state</key><true/></dict>";
  static constexpr size_t kMaxTransactions = kMaxFileSize / kSmallestEntry.size();

  // Loaded from its file on first use; purchases left under way are carried on.
  static PaymentQueue* defaultQueue();
  // Drops the queue as a restart would (tests); its file stays.
  static void resetDefault();
  static std::string filePath();

  void addPayment(Payment* payment);
  // Observers are not owned; an observer added twice is told once.
  void addTransactionObserver(PaymentTransactionObserver* observer);
  void removeTransactionObserver(PaymentTransactionObserver* observer);
  // Takes a completed transaction out of the queue for good. One still under way stays. While the
  // observers are being told, the file is written once when they are done, not once per finish.
  void finishTransaction(PaymentTransaction* transaction);
  // The unfinished transactions, oldest first.
  const TransactionList& transactions() const;

  // The file's reader: entries without an identifier, a product or a known state are skipped.
  static bool parseTransactions(const char* bytes, size_t length, TransactionList& out, std::string* error = nullptr);
  static std::string serializeTransactions(const TransactionList& list);

 private:
  PaymentQueue();
  void load();
  void save();
  // Completes the purchases still under way among `list` with the backend, saves once and tells
  // the observers of them in one delivery.
  void process(const TransactionList& list);
  // Tells the observers (or one of them) on a later pass, if they are still observing then.
  void deliverLater(TransactionList list, PaymentTransactionObserver* only = nullptr);
  bool isObserving(PaymentTransactionObserver* observer) const;
  bool holds(const PaymentTransaction* transaction) const { return transaction->queue_ == serial_; }

  const uint64_t serial_;
  // Finished transactions leave it lazily (finishing a long queue one by one stays linear).
  mutable TransactionList transactions_;
  mutable bool finishedSome_ = false;
  // Inside a delivery to the observers: finishes mark the file for one write at its end.
  bool delivering_ = false;
  bool unsaved_ = false;
  std::vector<PaymentTransactionObserver*> observers_;
};
