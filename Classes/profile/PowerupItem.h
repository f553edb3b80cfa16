// PowerupItem: one article of the merchant's catalogue: its name, text, price, picture in the
// catalogue atlas and the effect owning it has on the game.
#pragma once

#include <string>

#include "common/GameTypes.h"
#include "tessel2d/AtlasSprite.h"

class AtlasSpriteManager;
class CappedLog;

// Effect types an item can carry; the numbers are what the profile and the merchant compare.
enum PowerupEffect {
  kEffectNone = 0,
  kEffectTime = 1,
  kEffectStart = 2,
  kEffectCharge = 3,
  kEffectInfinite = 4,
  kEffectCoins = 5,
  kEffectShake = 6,
  kEffectEgg = 7,
  kEffectFood = 8,
};

// Each item is also the sprite the merchant shows: a picture of the catalogue's shared atlas.
class PowerupItem : public AtlasSprite {
 public:
  // Every owned item shows this one shared picture of the catalogue atlas.
  static constexpr Rect kPurchasedRect{400, 400, 80, 80};

  static PowerupItem* node() = delete;
  // Neither adds the item to the batch: the catalogue does.
  static PowerupItem* itemWithRect(Rect rect, AtlasSpriteManager* manager, const std::string& name,
                                   const std::string& desc, int cost);
  using AtlasSprite::initWithRect;
  bool initWithRect(Rect rect, AtlasSpriteManager* manager, const std::string& name, const std::string& desc,
                    int cost);

  // Validates and sets the effect; an unusable combination is said in `refusals` (the log of the
  // catalogue's reading) and leaves the item without effect (it stays sellable).
  void setBonusType(int type, int power, float amount, CappedLog& refusals);

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  // The merchant's text for the item; it is also what "%@" prints.
  std::string description() const override { return desc_; }
  int cost() const { return cost_; }
  const Rect& savedRect() const { return savedRect_; }
  int effectType() const { return effectType_; }
  void setEffectType(int type) { effectType_ = type; }
  int power() const { return power_; }
  float amount() const { return amount_; }
  bool purchased() const { return purchased_; }
  // Owned items swap their picture for the shared "purchased" one, and back when dropped.
  void setPurchased(bool purchased);

 private:
  void clearBonus();

  std::string name_;
  std::string desc_;
  int cost_ = 0;
  Rect savedRect_;
  int effectType_ = kEffectNone;
  int power_ = -1;
  float amount_ = -1.0f;
  bool purchased_ = false;
};
