// Fixture of the profile tests.
#include "profile/ProfileTestSupport.h"

#include "foundation/Format.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"

namespace {
// One item of each kind the profile's rules read.
const char* kCatalogue = R"xml(<items image="Merchant/items.png">
  <item name="Hourglass" cost="150"><rect x="0" y="0" width="100" height="100"/><effect type="TIME" amount="2.5"/></item>
  <item name="Hourglass 2" cost="150"><rect x="0" y="0" width="100" height="100"/><effect type="TIME" amount="2.5"/></item>
  <item name="Jump Charm" cost="200"><rect x="100" y="0" width="100" height="100"/><effect type="START" power="JUMP" amount="2"/></item>
  <item name="Orange Ring" cost="300"><rect x="200" y="0" width="100" height="100"/><effect type="CHARGE" power="ORANGE" amount="0.5"/></item>
  <item name="Endless Quiver" cost="1000"><rect x="300" y="0" width="100" height="100"/><effect type="INFINITE" power="SHOOT"/></item>
  <item name="Trihorn Egg 1" cost="250"><rect x="200" y="100" width="100" height="100"/><effect type="EGG"/></item>
  <item name="Stump Crab Egg 1" cost="200"><rect x="300" y="100" width="100" height="100"/><effect type="EGG"/></item>
  <item name="Sweet Feed Bag (20)" cost="20"><rect x="0" y="200" width="100" height="100"/><effect type="FOOD" amount="20"/></item>
  <item name="Filling Feed Bag (20)" cost="40"><rect x="100" y="200" width="100" height="100"/><effect type="FOOD" amount="20"/></item>
</items>)xml";
}  // namespace

// Clears every shared instance first, so no store, profile or catalogue left by an earlier test
// leaks in. Only then does it point the defaults store at this test's own temporary folder.
void ProfileTest::SetUp() {
  shared::resetAll();
  UserDefaults::setStorageFolder(folder_.path());
  // The catalogue above holds one item of each kind the profile reads. It is built fresh for each
  // test and installed as the shared item manager, which catalogue() then returns.
  Ref<ItemManager> items(construct<ItemManager>([](ItemManager* m) { return m->initWithXML(kCatalogue); }));
  ItemManager::setItemManager(items);
}

void ProfileTest::TearDown() { shared::resetAll(); }

// The store is dropped before the profile, and both go without saving. The catalogue's purchased
// values are cleared too, so no purchase state kept in memory survives the restart.
void ProfileTest::restart() {
  UserDefaults::resetStandardUserDefaults();
  Profile::resetProfileManager();
  catalogue()->resetPurchasedVals();
}

// Reads the key "profile<slot>", so slot 2 reads "profile2". A missing key, or a value that is not
// a dictionary, gives an empty Dictionary, so tests can look up keys without checking for null.
Dictionary ProfileTest::storedSlot(int slot) {
  Value v = UserDefaults::standardUserDefaults()->objectForKey(Format("profile%d", slot));
  return v.asDictionary() ? *v.asDictionary() : Dictionary();
}
