// The payment queue as the store screen uses it: products from the sandbox catalogue, purchases that
// reach the observer only after the call that made them, unfinished ones again after a restart, and
// the scripted outcomes.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "ServicesFixture.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "services/PaymentQueue.h"
#include "services/ProductsRequest.h"

namespace {
// Plays the store screen in these tests: it is both the products request's delegate and the
// queue's observer, and it records every callback so a test can check what arrived, in what order
// and when.
class Shop : public ProductsRequestDelegate, public PaymentTransactionObserver {
 public:
  std::vector<Ref<Product>> products;
  std::vector<std::string> invalid;
  int responses = 0, failures = 0;
  // Each delivery's transactions, as (identifier, state) pairs at the moment they arrived.
  std::vector<std::vector<std::pair<std::string, PaymentTransactionState>>> deliveries;
  // Every transaction from every delivery, in arrival order; seen[2] in the first test is the
  // third one reported, counted across deliveries.
  TransactionList seen;
  // When set, each transaction reported in any state but Purchasing is finished inside the
  // callback; the restart and scripted tests rely on this to leave the queue empty.
  bool finish = false;

  // Counting responses lets the first test show that two start() calls give a single answer, and
  // that none comes before deliver().
  void productsRequest(ProductsRequest*, ProductsResponse* response) override {
    ++responses;
    products = response->products();
    invalid = response->invalidProductIdentifiers();
  }
  void requestDidFail(ProductsRequest*) override { ++failures; }
  // Identifier and state are copied at delivery time because the same transaction objects change
  // later; seen alone would show only their latest state.
  void paymentQueue(PaymentQueue* queue, const TransactionList& updated) override {
    deliveries.emplace_back();
    for (const auto& t : updated) {
      deliveries.back().emplace_back(t->transactionIdentifier(), t->transactionState());
      seen.push_back(t);
      // Transactions still under way are left alone; only those reported in a later state are
      // finished.
      if (finish && t->transactionState() != PaymentTransactionState::Purchasing) queue->finishTransaction(t);
    }
  }
};

// Identifiers are the catalogue's prefix plus a suffix: id(".500gnomes") is
// productIdentifierPrefix() followed by ".500gnomes".
std::string id(const char* suffix) { return productIdentifierPrefix() + suffix; }
}  // namespace

TEST_F(ServicesTest, SandboxSellsItsCatalogueAndAnswersAfterTheCallReturns) {
  Shop shop;
  // Three identifiers, of which the sandbox catalogue knows two; the third must come back among
  // the invalid ones.
  ProductsRequest* request = ProductsRequest::requestWithProductIdentifiers({id(".500gnomes"), id(".2000gnomes"), id(".9000gnomes")});
  request->setDelegate(&shop);
  request->start();
  // A second start on the same request must not bring a second response, as responses == 1 shows
  // below.
  request->start();
  EXPECT_EQ(shop.responses, 0);
  deliver();
  ASSERT_EQ(shop.responses, 1);
  // Known products come back in the order asked for, with the unknown one moved to invalid.
  ASSERT_EQ(shop.products.size(), 2u);
  EXPECT_EQ(shop.products[0]->productIdentifier(), id(".500gnomes"));
  EXPECT_EQ(shop.products[0]->localizedTitle(), "500 Golden Gnomes");
  EXPECT_EQ(shop.products[1]->localizedTitle(), "2000 Golden Gnomes");
  EXPECT_EQ(shop.invalid, std::vector<std::string>{id(".9000gnomes")});

  PaymentQueue* queue = PaymentQueue::defaultQueue();
  queue->addTransactionObserver(&shop);
  queue->addPayment(Payment::paymentWithProduct(shop.products[0]));
  queue->addPayment(Payment::paymentWithProduct(shop.products[0]));  // two taps, two payments
  // Neither addPayment call reports anything before the run loop runs.
  EXPECT_TRUE(shop.deliveries.empty());
  deliver();
  // Each payment is reported under way, then purchased, never inside addPayment.
  ASSERT_EQ(shop.deliveries.size(), 4u);
  // Deliveries 0 and 1 each carry one Purchasing transaction, one per payment, so their
  // identifiers differ; deliveries 2 and 3 must then report the same two identifiers, in the same
  // order, as Purchased.
  std::string first = shop.deliveries[0][0].first, second = shop.deliveries[1][0].first;
  EXPECT_NE(first, second);
  EXPECT_EQ(shop.deliveries[0][0].second, PaymentTransactionState::Purchasing);
  EXPECT_EQ(shop.deliveries[2][0], std::make_pair(first, PaymentTransactionState::Purchased));
  EXPECT_EQ(shop.deliveries[3][0], std::make_pair(second, PaymentTransactionState::Purchased));
  // seen[0] and seen[1] are the Purchasing reports, so seen[2] and seen[3] are the purchased
  // transactions.
  PaymentTransaction* a = shop.seen[2];
  PaymentTransaction* b = shop.seen[3];
  EXPECT_EQ(a->payment()->productIdentifier(), id(".500gnomes"));
  EXPECT_FALSE(a->transactionReceipt().empty());
  // Each purchase gets its own receipt, even for the same product bought twice.
  EXPECT_NE(a->transactionReceipt(), b->transactionReceipt());
  EXPECT_EQ(a->error(), nullptr);
  EXPECT_EQ(a->originalTransaction(), nullptr);

  // Only finished transactions leave transactions(); both must be finished for the list to be
  // empty.
  queue->finishTransaction(a);
  queue->finishTransaction(b);
  EXPECT_TRUE(queue->transactions().empty());
  // The observer is a local of this test, so it is removed before it goes out of scope.
  queue->removeTransactionObserver(&shop);
}

TEST_F(ServicesTest, AnUnfinishedPurchaseIsDeliveredAgainToTheNextObserverAfterARestart) {
  Shop closed;
  PaymentQueue* queue = PaymentQueue::defaultQueue();
  queue->addTransactionObserver(&closed);
  queue->addPayment(Payment::paymentWithProductIdentifier(id(".2000gnomes")));
  queue->removeTransactionObserver(&closed);  // the store closed while the payment was under way
  // With no observer the purchase still completes, but nobody is told.
  deliver();
  EXPECT_TRUE(closed.deliveries.empty());
  // The transaction stays in the queue because no observer finished it.
  ASSERT_EQ(queue->transactions().size(), 1u);
  std::string transaction = queue->transactions()[0]->transactionIdentifier();
  // Identifier and receipt are kept to show that what comes back after the restart is this same
  // purchase, not a new one.
  Data receipt = queue->transactions()[0]->transactionReceipt();

  // restart drops the shared queue but keeps its file, so the next default queue reloads the
  // unfinished transaction from disk.
  restart();
  Shop reopened;
  reopened.finish = true;
  PaymentQueue::defaultQueue()->addTransactionObserver(&reopened);
  // Adding an observer does not deliver inside the call either; the reloaded transaction waits for
  // the run loop.
  EXPECT_TRUE(reopened.deliveries.empty());
  deliver();
  ASSERT_EQ(reopened.seen.size(), 1u);
  EXPECT_EQ(reopened.seen[0]->transactionIdentifier(), transaction);
  EXPECT_EQ(reopened.seen[0]->transactionState(), PaymentTransactionState::Purchased);
  EXPECT_EQ(reopened.seen[0]->transactionReceipt(), receipt);
  PaymentQueue::defaultQueue()->removeTransactionObserver(&reopened);

  restart();  // finished for good: nothing comes back
  Shop later;
  PaymentQueue::defaultQueue()->addTransactionObserver(&later);
  deliver();
  EXPECT_TRUE(later.seen.empty());
  PaymentQueue::defaultQueue()->removeTransactionObserver(&later);
}

TEST_F(ServicesTest, ScriptedOutcomesAndAFailedRequest) {
  // The scripted backend is made current so each payment's outcome comes from queueOutcome;
  // TearDown sets the current backend back to nullptr.
  Ref<ScriptedPaymentBackend> backend = Ref<ScriptedPaymentBackend>::adopt(new ScriptedPaymentBackend());
  PaymentBackend::setCurrent(backend);
  struct Case {
    const char* name;
    ScriptedPaymentBackend::Outcome outcome;
    PaymentTransactionState state;
    int errorCode;
  };
  // errorCode -1 marks success: no error and a receipt. Every other case expects an error with
  // that code and no receipt; cancelled and unknown product both end as Failed and differ only in
  // the code.
  const Case cases[] = {
      {"purchased", ScriptedPaymentBackend::Outcome::Purchased, PaymentTransactionState::Purchased, -1},
      {"failed", ScriptedPaymentBackend::Outcome::Failed, PaymentTransactionState::Failed, PaymentErrorUnknown},
      {"cancelled", ScriptedPaymentBackend::Outcome::Cancelled, PaymentTransactionState::Failed, PaymentErrorCancelled},
      {"unknown product", ScriptedPaymentBackend::Outcome::UnknownProduct, PaymentTransactionState::Failed, PaymentErrorInvalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Shop shop;
    shop.finish = true;
    // One outcome is queued for the single payment added below.
    backend->queueOutcome(c.outcome);
    PaymentQueue* queue = PaymentQueue::defaultQueue();
    queue->addTransactionObserver(&shop);
    queue->addPayment(Payment::paymentWithProductIdentifier(id(".500gnomes")));
    deliver();
    // Two reports reach the observer: the Purchasing one, then the outcome, so seen[1] is the
    // outcome.
    ASSERT_EQ(shop.seen.size(), 2u);
    PaymentTransaction* t = shop.seen[1];
    EXPECT_EQ(t->transactionState(), c.state);
    if (c.errorCode < 0) {
      EXPECT_EQ(t->error(), nullptr);
      EXPECT_FALSE(t->transactionReceipt().empty());
    } else {
      ASSERT_NE(t->error(), nullptr);
      EXPECT_EQ(t->error()->code, c.errorCode);
      EXPECT_TRUE(t->transactionReceipt().empty());
    }
    // Failed transactions are finished by the observer too, so the queue is empty in every case.
    EXPECT_TRUE(queue->transactions().empty());
    queue->removeTransactionObserver(&shop);
  }

  // The same backend now fails product requests, which must reach requestDidFail and never
  // productsRequest.
  backend->setRequestsFail(true);
  Shop shop;
  ProductsRequest* request = ProductsRequest::requestWithProductIdentifiers({id(".500gnomes")});
  request->setDelegate(&shop);
  request->start();
  deliver();
  EXPECT_EQ(shop.responses, 0);
  EXPECT_EQ(shop.failures, 1);
}

TEST_F(ServicesTest, AnUnreadableOrOversizedTransactionFileIsKeptAsideNotLost) {
  // Past its size the queue does not read a file (its purchases could not be granted in time),
  // and keeps it as it keeps one it cannot read.
  const std::string oversized = "<plist>" + std::string(PaymentQueue::kMaxFileSize, ' ') + "</plist>";
  // One text is not a property list at all; the other is well formed but longer than
  // PaymentQueue::kMaxFileSize by its tags. Both must be handled alike.
  for (const std::string& text : {std::string("not a property list"), oversized}) {
    // Traced by size, since the oversized text would flood the failure output.
    SCOPED_TRACE(text.size());
    // The queue is dropped before the folder is emptied, so the next defaultQueue reads only the
    // file written below.
    PaymentQueue::resetDefault();
    std::vector<std::filesystem::path> earlier;
    // Paths are gathered first and removed afterwards, so the folder is not changed while it is
    // being iterated.
    for (const auto& e : std::filesystem::directory_iterator(folder_)) earlier.push_back(e.path());
    for (const auto& p : earlier) std::filesystem::remove_all(p);
    std::string path = PaymentQueue::filePath();
    ASSERT_TRUE(files::writeFileAtomically(path, text));
    LogCapture log;
    Shop shop;
    PaymentQueue::defaultQueue()->addTransactionObserver(&shop);
    deliver();
    EXPECT_TRUE(shop.seen.empty());
    // The file is gone from its path; the next check shows it was moved, not deleted.
    EXPECT_FALSE(files::exists(path));
    bool keptAside = false;
    for (const auto& e : std::filesystem::directory_iterator(folder_))
      keptAside |= e.path().filename().string().rfind(std::string(PaymentQueue::kFileName) + ".unreadable", 0) == 0;
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(log.contains("Stored payment transactions cannot be read")) << testing::PrintToString(log.lines());
    PaymentQueue::defaultQueue()->removeTransactionObserver(&shop);
  }
}
