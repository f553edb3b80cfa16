// Fuzz target: the merchant's catalogue reader over arbitrary bytes. Every item it keeps must
// carry a usable effect (a power within 0..4, a finite amount wherever the game reads them) and
// be a sprite of a catalogue batch. Without a GL context no picture is ever loaded.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "profile/ItemManager.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    logging::setSink([](logging::Severity, const std::string&) {});
    return true;
  }();
  (void)quiet;
  AutoreleasePool pool;
  Ref<ItemManager> m(construct<ItemManager>(
      [&](ItemManager* o) { return o->initWithXML(std::string(reinterpret_cast<const char*>(data), size)); }));
  for (const auto& item : m->inventory()) {
    int type = item->effectType();
    bool needsPower = type == kEffectStart || type == kEffectCharge || type == kEffectInfinite;
    if (needsPower && !isValidPower(item->power())) abort();
    bool usesAmount = type == kEffectTime || type == kEffectStart || type == kEffectCharge || type == kEffectCoins ||
                      type == kEffectFood;
    if (usesAmount && !std::isfinite(item->amount())) abort();
    if (type == kEffectCharge && !(item->amount() > 0)) abort();
    if (!(item->savedRect().size.width >= 0 && item->savedRect().size.height >= 0)) abort();
    // A later items element starts a new batch; items read before it stay in theirs.
    if (!item->parent()) abort();
    item->setPurchased(true);
    m->getItemByName(item->name());
  }
  return 0;
}
