// The gnome-pack store on the local payment service: the screen as a player sees and taps it,
// purchases granted to the profile and the device-wide count exactly once (a restart between
// the save and the finish, and a save that failed, included), failed and unknown purchases, two
// taps, a purchase that ends after the screen was closed, and the store without a network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Events.h"
#include "foundation/CappedLog.h"
#include "foundation/FileSystem.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "foundation/WeakRef.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "profile/Profile.h"
#include "services/PaymentBackend.h"
#include "services/PaymentQueue.h"
#include "services/Reachability.h"
#include "store/InAppStore.h"
#include "store/InAppStoreObserver.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"
#include "widgets/Button.h"
#include "ui/AlertView.h"

namespace {

void deliver() {
  for (int i = 0; i < 20 && RunLoop::main()->runOnce(); ++i) {
  }
}

UserDefaults* defaults() { return UserDefaults::standardUserDefaults(); }

class InAppStoreTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Reachability::sharedReachability()->setForcedStatus(ReachableViaWiFiNetwork);
    Director::sharedDirector()->runWithScene(Scene::node());
    frame();
    Profile* profile = Profile::profileManager();
    profile->setProfileIndex(1);
    profile->newProfile("Ann");
  }
  void TearDown() override {
    for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    PaymentBackend::setCurrent(nullptr);
    GameTest::TearDown();
  }

  InAppStore* open() {
    InAppStore* store = InAppStore::openStore();
    deliver();
    frame();
    return store;
  }
  // A tap on a point of the store's view (its own coordinates are the screen's).
  void tapScreen(Point viewPoint) {
    tap(Point{viewPoint.x, 480 - viewPoint.y});
    deliver();
    frame();
  }
  void tapRow(InAppStore* store, int row) {
    TableViewCell* cell = store->storeTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0));
    ASSERT_NE(cell, nullptr);
    Rect b = cell->bounds();
    tapScreen(cell->convertPointToView(Point{b.width() / 2, b.height() / 2}, nullptr));
  }
  void tapClose(InAppStore* store) {
    Rect r = store->navBar()->leftButtonRect();
    tapScreen(store->navBar()->convertPointToView(Point{r.minX() + r.width() / 2, r.minY() + r.height() / 2}, nullptr));
  }
  // The saved profile and store, as a restarted program reads them.
  void restart() {
    PaymentQueue::resetDefault();
    UserDefaults::resetStandardUserDefaults();
    Profile::resetProfileManager();
    Profile::profileManager()->loadProfile();
  }
  static int currency() { return Profile::profileManager()->totalCurrency(); }
  static int64_t purchased() { return defaults()->integerForKey("gnomesPurchased"); }
  static bool onScreen(View* v) { return v->superview() != nullptr; }
};

}  // namespace

TEST_F(InAppStoreTest, APackBoughtOnTheScreenIsGrantedAndSaved) {
  recordEvents({evt::kInAppItemPurchasing, evt::kInAppItemPurchased});
  LogCapture log;
  InAppStore* store = InAppStore::openStore();
  frame();
  saveScreenshot("store-1-loading");
  EXPECT_TRUE(onScreen(store->messageView()));
  EXPECT_TRUE(store->spinner()->isAnimating());
  deliver();
  frame();
  expectScreen("store-2-packs");
  EXPECT_EQ(store->storeData(), (std::vector<std::string>{"500 Golden Gnomes", "2000 Golden Gnomes"}));
  EXPECT_FALSE(onScreen(store->messageView()));
  EXPECT_TRUE(log.contains("requestProductData"));
  EXPECT_TRUE(log.contains("RECIEVED RESPONSE"));
  TableViewCell* first = store->storeTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first->backgroundView(), nullptr);
  EXPECT_NE(first->selectedBackgroundView(), nullptr);

  tapRow(store, 0);
  saveScreenshot("store-3-bought");
  EXPECT_EQ(currency(), 500);
  EXPECT_EQ(purchased(), 500);
  EXPECT_TRUE(log.contains("total currency: 500"));
  EXPECT_EQ(events().names(), (std::vector<std::string>{evt::kInAppItemPurchasing, evt::kInAppItemPurchased}));
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
  EXPECT_FALSE(onScreen(store->messageView()));
  const Value receipt = defaults()->objectForKey(InAppStoreObserver::product500Identifier());
  ASSERT_NE(receipt.asData(), nullptr);
  EXPECT_FALSE(receipt.asData()->empty());

  // What was granted is on disk: a restart finds the gnomes in the slot and the count.
  restart();
  EXPECT_EQ(currency(), 500);
  EXPECT_EQ(purchased(), 500);

  WeakRef<InAppStore> closed(store);
  tapClose(store);
  saveScreenshot("store-4-closed");
  // The controller goes with its screen once the tap is over: a long session that opens the
  // store again and again does not keep every screen it ever showed.
  EXPECT_EQ(closed.get(), nullptr);
  EXPECT_TRUE(InAppStore::openedStores().empty());
}

TEST_F(InAppStoreTest, ARestartBetweenTheSaveAndTheFinishGrantsOnce) {
  struct Case {
    const char* name;
    bool savedBeforeTheEnd;  // the program ended after saving the grant, before finishing
    bool olderStore;         // saved before transaction identifiers were kept: the receipt tells
  };
  for (const Case& c : {Case{"saved, then ended", true, false}, Case{"ended before saving", false, false},
                        Case{"saved by an older version, then ended", true, true}}) {
    SCOPED_TRACE(c.name);
    // The payment completes while no store screen observes the queue: it stays unfinished.
    InAppStore* store = open();
    tapClose(store);
    PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProductIdentifier(InAppStoreObserver::product500Identifier()));
    deliver();
    ASSERT_EQ(PaymentQueue::defaultQueue()->transactions().size(), 1u);
    const int before = currency();
    const int64_t countBefore = purchased();
    if (c.savedBeforeTheEnd) {
      // What the observer does up to its save, as if the program then ended.
      Ref<InAppStoreObserver> observer(InAppStoreObserver::observer());
      PaymentTransaction* t = PaymentQueue::defaultQueue()->transactions().front().get();
      observer->recordTransaction(t);
      observer->provideContent(t->payment()->productIdentifier());
      if (c.olderStore) defaults()->removeObjectForKey(InAppStoreObserver::kGrantedTransactionsKey);
      ASSERT_TRUE(Profile::profileManager()->saveProfile());
    }
    restart();
    EXPECT_EQ(currency(), before + (c.savedBeforeTheEnd ? 500 : 0));
    ASSERT_EQ(PaymentQueue::defaultQueue()->transactions().size(), 1u);

    open();
    EXPECT_EQ(currency(), before + 500);
    EXPECT_EQ(purchased(), countBefore + 500);
    EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
    restart();
    EXPECT_EQ(currency(), before + 500);
  }
}

// The store keeps no more granted identifiers than the payment file can hold unfinished purchases:
// the newest, which hold every purchase that can still come back.
TEST_F(InAppStoreTest, TheStoreKeepsTheNewestGrantedPurchasesOnly) {
  InAppStore* store = open();
  tapClose(store);
  PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProductIdentifier(InAppStoreObserver::product500Identifier()));
  deliver();
  ASSERT_EQ(PaymentQueue::defaultQueue()->transactions().size(), 1u);
  // Granted and saved, then the program ended before finishing it, under a long list of old grants.
  Ref<InAppStoreObserver> observer(InAppStoreObserver::observer());
  PaymentTransaction* t = PaymentQueue::defaultQueue()->transactions().front().get();
  observer->recordTransaction(t);
  observer->provideContent(t->payment()->productIdentifier());
  const size_t cap = InAppStoreObserver::kMaxGrantedTransactions, over = 7;
  Array granted;
  for (size_t i = 0; i < cap + over - 1; ++i) granted.push_back(Value(Format("old%06u", unsigned(i))));
  granted.push_back(Value(t->transactionIdentifier()));
  defaults()->setObject(granted, InAppStoreObserver::kGrantedTransactionsKey);
  ASSERT_TRUE(Profile::profileManager()->saveProfile());
  const int before = currency();
  restart();

  LogCapture log;
  const Array kept = InAppStoreObserver::grantedTransactions();
  EXPECT_EQ(log.lines(), std::vector<std::string>{Format(
                             "The store holds %u granted purchases; it keeps the newest %u (as many as the payment "
                             "file can hold unfinished) and leaves out %u",
                             unsigned(cap + over), unsigned(cap), unsigned(over))});
  ASSERT_EQ(kept.size(), cap);
  EXPECT_TRUE(kept == Array(granted.begin() + std::ptrdiff_t(over), granted.end()));
  EXPECT_TRUE(defaults()->objectForKey(InAppStoreObserver::kGrantedTransactionsKey) == Value(kept));
  EXPECT_EQ(InAppStoreObserver::grantedTransactions().size(), cap);
  EXPECT_EQ(log.lines().size(), 1u);

  // The purchase comes back and is known: finished, not granted again.
  open();
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
  EXPECT_EQ(currency(), before);
}

TEST_F(InAppStoreTest, APurchaseWhoseSaveFailedIsGrantedOnce) {
  // The first pack is granted while the store cannot be written: its gnomes stay in memory and its
  // transaction unfinished, to come back when the store next opens.
  struct Case {
    const char* name;
    int secondRow;  // the pack bought after the failed save
    bool restartBetween;
  };
  const Case cases[] = {
      {"the same pack bought again", 0, false},
      {"two packs", 1, false},
      {"a restart between", 0, true},
  };
  expectFault("UserDefaults: failed to save");
  expectFault("Failed to save profile.");
  expectFault("A purchase could not be saved");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = currency();
    const int64_t countBefore = purchased();
    const int second = c.secondRow == 0 ? 500 : 2000;
    InAppStore* store = open();
    files::setInterruptBeforeRenameForTesting(defaults()->filePath());
    tapRow(store, 0);
    files::setInterruptBeforeRenameForTesting("");
    EXPECT_EQ(currency(), before + 500);
    ASSERT_EQ(PaymentQueue::defaultQueue()->transactions().size(), 1u);
    if (c.restartBetween) {
      // The gnomes never reached the store; the transaction brings them.
      tapClose(store);
      restart();
      EXPECT_EQ(currency(), before);
      store = open();
      EXPECT_EQ(currency(), before + 500);
    }
    tapRow(store, c.secondRow);
    EXPECT_EQ(currency(), before + 500 + second);
    tapClose(store);
    restart();
    open();
    EXPECT_EQ(currency(), before + 500 + second);
    EXPECT_EQ(purchased(), countBefore + 500 + second);
    EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
    tapClose(InAppStore::openedStores().front());
    restart();
    EXPECT_EQ(currency(), before + 500 + second);
  }
}

TEST_F(InAppStoreTest, ALongQueueIsGrantedWithAsManyWritesAsAShortOne) {
  // Unfinished transactions left in the payment file, half completed and half still under way,
  // are all granted at the next opening; the files are written a fixed number of times, not once
  // (or, for the payment file, once and whole) per transaction.
  std::vector<int> paymentWrites, storeWrites;
  for (int n : {4, 200}) {
    SCOPED_TRACE(n);
    const int before = currency();
    Array entries;
    for (int i = 0; i < n; ++i) {
      Dictionary t{{"id", "t" + std::to_string(n) + "-" + std::to_string(i)},
                   {"product", InAppStoreObserver::product500Identifier()},
                   {"state", int(i % 2 ? PaymentTransactionState::Purchasing : PaymentTransactionState::Purchased)}};
      if (i % 2 == 0) t.set("receipt", Data(8, uint8_t(i)));
      entries.push_back(Value(std::move(t)));
    }
    ASSERT_TRUE(files::writeFileAtomically(PaymentQueue::filePath(),
                                           UserDefaults::serializePropertyList(Dictionary{{"transactions", entries}})));
    restart();
    int payment = 0, store = 0;
    files::setBeforeRenameForTesting([&](const std::string& path) {
      payment += path == PaymentQueue::filePath();
      store += path == defaults()->filePath();
    });
    tapClose(open());
    files::setBeforeRenameForTesting(nullptr);
    EXPECT_EQ(currency(), before + 500 * n);
    EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
    paymentWrites.push_back(payment);
    storeWrites.push_back(store);
    restart();
    EXPECT_EQ(currency(), before + 500 * n);
  }
  EXPECT_EQ(paymentWrites[0], paymentWrites[1]);
  EXPECT_EQ(storeWrites[0], storeWrites[1]);
}

TEST_F(InAppStoreTest, AThousandPurchasesAreGrantedAtOnceInAFewLines) {
  // A delivery's lines are a few and a count, not one per purchase.
  const int n = 1000;
  const int before = currency();
  Array entries;
  for (int i = 0; i < n; ++i)
    entries.push_back(Value(Dictionary{{"id", "t" + std::to_string(i)},
                                       {"product", InAppStoreObserver::product500Identifier()},
                                       {"state", int(PaymentTransactionState::Purchased)}}));
  ASSERT_TRUE(files::writeFileAtomically(PaymentQueue::filePath(),
                                         UserDefaults::serializePropertyList(Dictionary{{"transactions", entries}})));
  restart();
  LogCapture log;
  tapClose(open());
  EXPECT_EQ(currency(), before + 500 * n);
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
  EXPECT_EQ(log.count("total currency: "), CappedLog::kShownLines);
  EXPECT_TRUE(log.contains(Format("The store's delivery: %d more lines like these were left out",
                                  n - int(CappedLog::kShownLines))))
      << testing::PrintToString(log.lines());
}

TEST_F(InAppStoreTest, FailedUnknownAndRepeatedPurchases) {
  Ref<ScriptedPaymentBackend> backend = Ref<ScriptedPaymentBackend>::adopt(new ScriptedPaymentBackend());
  backend->setProducts({{InAppStoreObserver::product500Identifier(), "500 Golden Gnomes"},
                        {InAppStoreObserver::product2000Identifier(), "2000 Golden Gnomes"},
                        {"org.elsewhere.shield", "Shield"}});
  PaymentBackend::setCurrent(backend.get());
  recordEvents({evt::kInAppItemPurchased});
  InAppStore* store = open();
  ASSERT_EQ(store->storeData().size(), 2u);

  // A failed payment: finished, announced, nothing granted, no receipt.
  backend->queueOutcome(ScriptedPaymentBackend::Outcome::Failed);
  tapRow(store, 1);
  EXPECT_EQ(currency(), 0);
  EXPECT_EQ(events().count(evt::kInAppItemPurchased), 1u);
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
  EXPECT_FALSE(defaults()->hasObjectForKey(InAppStoreObserver::product2000Identifier()));

  // A purchase of a product the store does not sell: its receipt kept, nothing granted.
  PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProductIdentifier("org.elsewhere.shield"));
  deliver();
  EXPECT_EQ(currency(), 0);
  EXPECT_EQ(purchased(), 0);
  EXPECT_TRUE(defaults()->hasObjectForKey("org.elsewhere.shield"));
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
  // One named like a key of the store's own (a forged payment file): the key keeps its value.
  PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProductIdentifier("profile1"));
  deliver();
  EXPECT_NE(defaults()->objectForKey("profile1").asDictionary(), nullptr);
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());

  // Two taps queue two payments, granted twice.
  const std::string id = InAppStoreObserver::product2000Identifier();
  TableViewCell* row = store->storeTableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0));
  Rect b = row->bounds();
  Point centre = row->convertPointToView(Point{b.width() / 2, b.height() / 2}, nullptr);
  tap(Point{centre.x, 480 - centre.y});
  tap(Point{centre.x, 480 - centre.y});
  deliver();
  EXPECT_EQ(currency(), 4000);
  EXPECT_EQ(purchased(), 4000);
}

TEST_F(InAppStoreTest, APurchaseEndingAfterCloseIsGrantedAtTheNextOpening) {
  InAppStore* first = open();
  tapRow(first, 0);  // the payment's outcome comes on a later pass
  EXPECT_EQ(currency(), 500);
  PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProduct(first->content()[1].get()));
  tapClose(first);
  deliver();
  EXPECT_EQ(currency(), 500);
  ASSERT_EQ(PaymentQueue::defaultQueue()->transactions().size(), 1u);

  open();
  EXPECT_EQ(currency(), 2500);
  EXPECT_EQ(purchased(), 2500);
  EXPECT_TRUE(PaymentQueue::defaultQueue()->transactions().empty());
}

TEST_F(InAppStoreTest, WithoutANetworkOnlyCloseWorks) {
  Reachability::sharedReachability()->setForcedStatus(NotReachable);
  LogCapture log;
  InAppStore* store = open();
  EXPECT_TRUE(log.contains("Failed to launch store - connection not open"));
  EXPECT_FALSE(log.contains("requestProductData"));
  std::vector<AlertView*> alerts = AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0]->title(), "Network Status");
  EXPECT_EQ(alerts[0]->message(), "Sorry, a network connection is not available. Please try again later.");
  EXPECT_EQ(alerts[0]->buttonTitleAtIndex(0), "OK");
  EXPECT_EQ(store->internetConnectionStatus(), 0);
  frame();
  saveScreenshot("store-offline");
  EXPECT_FALSE(onScreen(store->messageView()));
  EXPECT_TRUE(store->storeData().empty());
  Rect ok = alerts[0]->buttonRectAtIndex(0);
  tapScreen(alerts[0]->convertPointToView(Point{ok.minX() + ok.width() / 2, ok.minY() + ok.height() / 2}, nullptr));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  Ref<View> screen(store->view());
  tapClose(store);
  EXPECT_FALSE(onScreen(screen.get()));
}

TEST_F(InAppStoreTest, TheMainMenuOpensItOverTheGame) {
  MenuScene* menu = MenuScene::node();
  Director::sharedDirector()->replaceScene(menu);
  frame();
  tap(menu->content()->buttons()[MenuLayer::kStore]->position());
  deliver();
  frame();
  saveScreenshot("store-over-the-menu");
  std::vector<InAppStore*> stores = InAppStore::openedStores();
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0]->view()->superview(), Director::sharedDirector()->openGLView());
  EXPECT_EQ(stores[0]->storeData().size(), 2u);
  // The menu runs on beneath; Close gives it back.
  EXPECT_EQ(Director::sharedDirector()->runningScene(), menu);
  Ref<View> screen(stores[0]->view());
  tapClose(stores[0]);
  EXPECT_EQ(screen->superview(), nullptr);
  EXPECT_TRUE(InAppStore::openedStores().empty());
}
