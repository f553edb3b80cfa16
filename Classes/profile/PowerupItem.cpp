// PowerupItem: price, picture and effect of one catalogue article, with the validation that
// keeps an unusable effect from reaching the game's rules.
#include "profile/PowerupItem.h"

#include <cmath>

#include "foundation/CappedLog.h"

PowerupItem* PowerupItem::itemWithRect(Rect rect, AtlasSpriteManager* manager, const std::string& name,
                                       const std::string& desc, int cost) {
  return construct<PowerupItem>(
      [&](PowerupItem* o) { return o->initWithRect(rect, manager, name, desc, cost); });
}

bool PowerupItem::initWithRect(Rect rect, AtlasSpriteManager* manager, const std::string& name,
                               const std::string& desc, int cost) {
  if (!AtlasSprite::initWithRect(rect, manager)) return false;
  name_ = name;
  desc_ = desc;
  cost_ = cost;
  savedRect_ = rect;
  clearBonus();
  purchased_ = false;
  return true;
}

void PowerupItem::clearBonus() {
  effectType_ = kEffectNone;
  power_ = -1;
  amount_ = -1.0f;
}

void PowerupItem::setBonusType(int type, int power, float amount, CappedLog& refusals) {
  // Amounts feed divisions and whole-number conversions in the profile: a rate divided by a
  // zero charge, or a NaN added to the feed count, would poison the player's saved numbers.
  bool usesAmount = type == kEffectTime || type == kEffectStart || type == kEffectCharge ||
                    type == kEffectCoins || type == kEffectFood;
  bool badAmount = false;
  if (usesAmount && !std::isfinite(amount)) badAmount = true;
  if ((type == kEffectTime || type == kEffectStart || type == kEffectCharge || type == kEffectCoins) && amount < 0)
    badAmount = true;
  if (type == kEffectCharge && amount == 0) badAmount = true;
  if (badAmount) {
    refusals.fault("  Invalid effect bonus (amount), powerup=%@", name_);
    clearBonus();
    return;
  }
  if ((type == kEffectStart || type == kEffectCharge || type == kEffectInfinite) && !isValidPower(power)) {
    refusals.fault("  Invalid effect bonus (power), powerup=%@", name_);
    clearBonus();
    return;
  }
  effectType_ = type;
  power_ = power;
  amount_ = amount;
}

void PowerupItem::setPurchased(bool purchased) {
  purchased_ = purchased;
  setTextureRect(purchased ? kPurchasedRect : savedRect_);
}
