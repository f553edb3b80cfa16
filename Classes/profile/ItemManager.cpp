// ItemManager: reads the merchant's catalogue and answers lookups by item name. The file is
// outside data: every entry is validated and a bad one is logged and dropped, never fatal.
#include "profile/ItemManager.h"

#include <charconv>
#include <filesystem>
#include <cmath>
#include <limits>

#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "tessel2d/TextureMgr.h"
#include "ui/GLContext.h"

namespace {
// After the profile, whose rules read the catalogue's items.
constinit SharedInstance<ItemManager> gShared{shared::kGame + 1};

const char* const kPowerAliases[kPowerCount] = {
    "INVINCIBLEINVINCIBILITYORANGE", "CROUCHDUCKYELLOW", "JUMPGREEN", "SHOOTBLUE",
    "STOPTIMEFREEZETIMESTOP TIMEFREEZE TIMERED",
};

const std::string* attribute(const Dictionary& a, const char* key) {
  const Value* v = a.find(key);
  return v ? v->asString() : nullptr;
}

// The whole text as one number of type T, white space around it and a leading '+' allowed.
template <class T>
std::optional<T> wholeText(const std::string& text) {
  std::string t = str::trim(text);
  const char* b = t.data();
  const char* e = b + t.size();
  if (b != e && *b == '+') ++b;
  T v = 0;
  auto [p, ec] = std::from_chars(b, e, v);
  if (ec != std::errc() || p != e || b == e) return std::nullopt;
  return v;
}

// An amount must be a whole number text: "2.5", " 20 ", "1e1". Anything else (words, "inf",
// "nan") is not a number and reads as NaN, which the item's validation refuses.
float strictReal(const std::string& text) {
  std::optional<float> v = wholeText<float>(text);
  return v && std::isfinite(*v) ? *v : std::numeric_limits<float>::quiet_NaN();
}

// A price is a whole number of gnomes, 0 or more, that fits an int: "250", " 30 ". A negative one
// would pay the player for buying; words, fractions and overflows are no price at all.
std::optional<int> strictPrice(const std::string& text) {
  std::optional<int> v = wholeText<int>(text);
  if (v && *v < 0) return std::nullopt;
  return v;
}

float realOr(const std::string* text, float fallback) { return text ? str::floatValue(*text) : fallback; }
}  // namespace

// ---------------------------------------------------------------------------------------------
// The shared catalogue

ItemManager* ItemManager::itemManager() {
  return gShared.get([] { return constructOwned<ItemManager>([](ItemManager* m) { return m->initAndLoadItems(); }); });
}

void ItemManager::releaseItemManager() {
  gShared.reset();
}

void ItemManager::setItemManager(ItemManager* manager) {
  gShared.replace(retained(manager));
}

bool ItemManager::initAndLoadItems() {
  inventoryMgr_ = nullptr;
  inventory_.clear();
  byName_.clear();
  loadItems();
  return true;
}

bool ItemManager::initWithXML(std::string_view xml) {
  inventoryMgr_ = nullptr;
  inventory_.clear();
  byName_.clear();
  parse(XMLParser::parserWithData(std::string(xml)));
  return true;
}

void ItemManager::loadItems() { parse(XMLParser::parserWithContentsOfFile(Bundle::mainBundle()->fullPath("Merchant/items.xml"))); }

void ItemManager::parse(XMLParser* parser) {
  if (!parser) return;
  pending_ = Pending();
  parser->setDelegate(this);
  CappedLog refusals("Item catalogue");
  refusals_ = &refusals;
  // What was read before a fault stands; a file that cannot be read leaves the catalogue empty.
  if (!parser->parse())
    LogFault("Item catalogue: %@ (line %d)", parser->parserError(), parser->errorLine());
  refusals_ = nullptr;
  parser->setDelegate(nullptr);
}

PowerupItem* ItemManager::getItemByName(const std::string& name) const {
  auto it = byName_.find(name);
  return it != byName_.end() ? it->second : nullptr;
}

void ItemManager::resetPurchasedVals() {
  for (const auto& item : inventory_) item->setPurchased(false);
}

AtlasSpriteManager* ItemManager::makeInventoryMgr(const std::string& image, CappedLog& refusals) {
  // The catalogue is read once; the merchant's batch grows as items arrive.
  constexpr uint32_t kInitialCapacity = 1;
  Texture2D* texture = nullptr;
  // Textures live in a GL context: without one (tools, the data checks) the items are records
  // and sprites without a picture.
  if (GLContext::currentContext()) {
    // The name comes from the data file: it may only name a file of the bundle.
    std::string path = Bundle::mainBundle()->containedPath(image);
    std::error_code ec;
    if (!path.empty() && std::filesystem::is_regular_file(path, ec))
      texture = TextureMgr::sharedTextureMgr()->addImage(path);
    if (!texture) refusals.fault("Item catalogue image %@ cannot be loaded", image);
  }
  return AtlasSpriteManager::spriteManagerWithTexture(texture, kInitialCapacity);
}

// ---------------------------------------------------------------------------------------------
// Reading the file

void ItemManager::didStartElement(const std::string& rawName, const Dictionary& a) {
  std::string name = str::upper(rawName);
  if (name == "ITEMS") {
    const std::string* image = attribute(a, "image");
    if (!image || image->empty()) {
      // Without a picture atlas no item can be shown; the items that follow are refused.
      refusals_->fault("Item catalogue has no image");
      return;
    }
    atlasFile_ = *image;
    inventoryMgr_ = makeInventoryMgr(*image, *refusals_);
  } else if (name == "ITEM") {
    const std::string* itemName = attribute(a, "name");
    const std::string* desc = attribute(a, "description");
    const std::string* cost = attribute(a, "cost");
    pending_.name = itemName ? *itemName : std::string();
    pending_.desc = desc ? *desc : std::string();
    pending_.cost = 0;
    pending_.badCost.reset();
    if (cost) {
      if (std::optional<int> price = strictPrice(*cost))
        pending_.cost = *price;
      else
        pending_.badCost = *cost;
    }
  } else if (name == "RECT") {
    pending_.rect = {realOr(attribute(a, "x"), 0), realOr(attribute(a, "y"), 0), realOr(attribute(a, "width"), 0),
                     realOr(attribute(a, "height"), 0)};
  } else if (name == "EFFECT") {
    readEffect(a);
  }
}

void ItemManager::readEffect(const Dictionary& a) {
  const std::string* typeText = attribute(a, "type");
  const std::string* powerText = attribute(a, "power");
  const std::string* amountText = attribute(a, "amount");
  std::string type = typeText ? str::upper(*typeText) : std::string();
  std::string power = powerText ? str::upper(*powerText) : std::string();
  float amount = amountText ? strictReal(*amountText) : 0.0f;

  auto setPower = [&] {
    for (int i = 0; i < kPowerCount; ++i)
      if (str::contains(kPowerAliases[i], power)) {
        pending_.power = i;
        return;
      }
  };

  if (type == "TIME") {
    if (!amountText) return;
    pending_.effectType = kEffectTime;
    pending_.amount = amount;
  } else if (type == "START" || type == "STARTPOWER" || type == "START POWER") {
    if (!powerText) return;
    pending_.effectType = kEffectStart;
    setPower();
    pending_.amount = amount;
  } else if (type == "CHARGE" || type == "CHARGEPOWER" || type == "CHARGE POWER") {
    if (!amountText || !powerText) return;
    pending_.effectType = kEffectCharge;
    setPower();
    pending_.amount = amount;
  } else if (type == "INFINITE" || type == "INFINITEPOWER" || type == "INFINITE POWER") {
    if (!powerText) return;
    pending_.effectType = kEffectInfinite;
    setPower();
  } else if (type == "COINS") {
    if (!amountText) return;
    pending_.effectType = kEffectCoins;
    pending_.amount = amount;
  } else if (type == "SHAKE") {
    pending_.effectType = kEffectShake;
  } else if (type == "EGG") {
    pending_.effectType = kEffectEgg;
  } else if (type == "FOOD") {
    pending_.effectType = kEffectFood;
    pending_.amount = amount;
  }
}

void ItemManager::didEndElement(const std::string& rawName) {
  if (str::upper(rawName) != "ITEM") return;
  // An item needs a usable picture rectangle and an atlas declared before it.
  const Size& size = pending_.rect.size;
  if (!inventoryMgr_ || size.width < 0 || size.height < 0 || !std::isfinite(size.width) ||
      !std::isfinite(size.height)) {
    refusals_->fault("Invalid definition for item %@", pending_.name);
  } else if (pending_.badCost) {
    refusals_->fault("Invalid price for item %@: \"%@\"", pending_.name, *pending_.badCost);
  } else if (inventory_.size() >= kMaxItems) {
    refusals_->fault("Item catalogue: item %@ is refused: the merchant shows at most %u", pending_.name,
        unsigned(kMaxItems));
  } else {
    PowerupItem* item =
        PowerupItem::itemWithRect(pending_.rect, inventoryMgr_.get(), pending_.name, pending_.desc, pending_.cost);
    if (pending_.effectType != kEffectNone)
      item->setBonusType(pending_.effectType, pending_.power, pending_.amount, *refusals_);
    inventory_.emplace_back(item);
    byName_.try_emplace(item->name(), item);
    inventoryMgr_->addChild(item);
  }
  pending_ = Pending();
}
