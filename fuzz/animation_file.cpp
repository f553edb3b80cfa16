// Fuzz target: the animation-file reader over arbitrary bytes. Whatever it keeps must be safe to
// play: frames only with full rectangles, a transition to a real state number, an action only
// over the state's own animation; and a copy of the state must start and run on an entity.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzTempFile.h"
#include "audio/RecordingSoundPlayer.h"
#include "entities/EntityState.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/IntervalAction.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] {
    logging::setSink([](logging::Severity, const std::string&) {});
    // A start asks the profile about gnomes: keep it off the player's own store, and play nothing.
    static std::string store = fuzzTempFile("/tmp/vondrel-fuzz-anim-XXXXXX");
    UserDefaults::setStorageFolder(store + ".d");
    static RecordingSoundPlayer sound;
    SoundPlayer::setSharedPlayer(&sound);
    return true;
  }();
  (void)quiet;
  AutoreleasePool pool;
  Ref<EntityState> state(EntityState::parseAnimationFromData(std::string(reinterpret_cast<const char*>(data), size)));
  if (!state) abort();
  if (state->transition() < 0 || state->transition() >= kEntityStateCount) abort();
  if (state->action() && !state->anim()) abort();
  if (AtlasAnimation* anim = state->anim()) {
    for (const auto& f : anim->frames()) {
      Rect r = static_cast<AtlasSpriteFrame*>(f.get())->rect();
      if (r.origin.x < 0 || r.origin.y < 0 || r.size.width < 0 || r.size.height < 0) abort();
    }
  }
  Ref<EntityState> copy = Ref<EntityState>::adopt(state->copyWithZone());
  if (copy->spawnInfo().size() != state->spawnInfo().size()) abort();
  if (!copy->action()) return 0;
  Ref<AtlasSprite> sprite(AtlasSprite::spriteWithRect(Rect(0, 0, 1, 1), nullptr));
  sprite->setCustomCenterFrames(true);
  copy->setMyEntity(sprite);
  copy->onStart();
  copy->action()->startWithTarget(sprite);
  for (int i = 0; i < 4 && !copy->action()->isDone(); i++) copy->action()->step(0.25f);
  copy->action()->stop();
  return 0;
}
