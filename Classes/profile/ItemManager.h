// ItemManager: the merchant's catalogue, read once from the bundle's "Merchant/items.xml" and
// kept for the program's life. Owns every PowerupItem, in file order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "profile/PowerupItem.h"
#include "profile/Profile.h"
#include "foundation/CappedLog.h"
#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/XMLParser.h"
#include "tessel2d/AtlasSpriteManager.h"

class ItemManager : public Object, public XMLParserDelegate {
 public:
  // Items past this are refused with a log line: the merchant shows each with a price of its own,
  // drawn every frame, and no shop needs a tenth of them.
  static constexpr size_t kMaxItems = 256;
  static_assert(kMaxItems <= Profile::kMaxOwnedItems, "a save slot keeps every item the merchant sells");

  // The catalogue, read from the bundle on the first call.
  static ItemManager* itemManager();
  // Destroys the shared catalogue (at termination); a later call reads the file again.
  static void releaseItemManager();
  // Makes `manager` the shared catalogue, retained (tests, and readers of other sources).
  static void setItemManager(ItemManager* manager);

  bool initAndLoadItems();
  // The same reader over bytes already in memory.
  bool initWithXML(std::string_view xml);
  void loadItems();

  // The first item of that name in the file.
  PowerupItem* getItemByName(const std::string& name) const;
  void resetPurchasedVals();

  const std::vector<Ref<PowerupItem>>& inventory() const { return inventory_; }
  const std::string& atlasFile() const { return atlasFile_; }
  // The batch of every item's sprite; the merchant adds it to its scene to show them.
  AtlasSpriteManager* inventoryMgr() const { return inventoryMgr_.get(); }
  void setInventoryMgr(AtlasSpriteManager* manager) { inventoryMgr_ = manager; }

  // Reader events, one per element of the file.
  void didStartElement(const std::string& name, const Dictionary& attributes) override;
  void didEndElement(const std::string& name) override;

 private:
  // The item being read; put back to these values after every ITEM end tag.
  struct Pending {
    std::string name;
    std::string desc;
    int cost = -1;
    // The price text when it is no whole number of gnomes from 0 up: the item is refused.
    std::optional<std::string> badCost;
    Rect rect{-1, -1, -1, -1};
    float amount = -1.0f;
    int power = -1;
    int effectType = kEffectNone;
  };

  void parse(XMLParser* parser);
  void readEffect(const Dictionary& attributes);
  // A batch on the catalogue image, loaded from the bundle when a GL context is current (the
  // texture lives in it); otherwise, or when the image cannot be had (said in `refusals`), a batch
  // without a picture.
  static AtlasSpriteManager* makeInventoryMgr(const std::string& image, CappedLog& refusals);

  std::string atlasFile_;
  Ref<AtlasSpriteManager> inventoryMgr_;
  std::vector<Ref<PowerupItem>> inventory_;
  // The items by name, the first of each: a profile may own thousands of things to look up.
  std::unordered_map<std::string, PowerupItem*> byName_;
  Pending pending_;
  // The refusals of the reading under way.
  CappedLog* refusals_ = nullptr;
};
