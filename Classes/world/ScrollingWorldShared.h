// What the scrolling world's source files share: the sounds and tutorial tags more than one of
// them uses, the centre, profile and sound player they all reach, and helpers for effects and
// the figure lists. Included by those files only.
#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "audio/SoundPlayer.h"
#include "foundation/Random.h"
#include "profile/Profile.h"
#include "profile/ProgressFlags.h"
#include "world/ScrollingWorld.h"

// Private to the world's source files, which each keep their own copy.
namespace {

constexpr const char* kBounceSound = "Sounds/bounce.caf";
constexpr const char* kGnomeSound = "Sounds/PickupGnome.caf";
constexpr const char* kBurstSounds[] = {"Sounds/Puzzle/Score_Expl1.caf", "Sounds/Puzzle/Score_Expl2.caf",
                                        "Sounds/Puzzle/Score_Expl3.caf"};

// Tutorial tags of the level file, and the achievement each power tag grants when the level is won.
struct TutorialTag {
  const char* name;
  int bit;
  const char* achievement;
};
constexpr TutorialTag kTutorialTags[] = {
    {"jump", progress::kJumpTutorial, "86913"},
    {"duck", progress::kDuckTutorial, "86923"},
    {"shoot", progress::kShootTutorial, "86933"},
    {"invincibility", progress::kInvincibilityTutorial, "86943"},
    {"stopTime", progress::kStopTimeTutorial, "86953"},
    {"gnome", progress::kGnomeTutorial, nullptr},
};

inline NotificationCenter* center() { return NotificationCenter::defaultCenter(); }
inline Profile* profile() { return Profile::profileManager(); }
inline SoundPlayer* sounds() { return SoundPlayer::sharedPlayer(); }

// random() as a fraction in [0, 1).
inline float random01() { return float(double(tl_random()) * (1.0 / 2147483648.0)); }

template <class Effect>
Effect* makeEffect(int particles) {
  return construct<Effect>([particles](Effect* e) { return e->initWithTotalParticles(particles); });
}

}  // namespace

// What one pass over the triggers the hero has reached finds out once, however many of its
// triggers ask: the figures of each identifier (gathered at the first question, in list order, and
// told of figures made during the pass), which identifiers the pass has woken or looked for, and
// which levels it may warp to. A level may stand thousands of triggers at one spot.
struct ScrollingWorld::TriggerPass {
  struct Named {
    std::vector<Ref<Entity>> enemies, statics, pickups, bosses;
  };
  bool gathered = false;
  std::unordered_map<std::string, Named> byID;
  std::set<std::pair<int, std::string>> acted;
  std::unordered_map<std::string, bool> bonusPresent, warpPlayable;

  Named& named(const ScrollingWorld& w, const std::string& ID) {
    if (!gathered) {
      gathered = true;
      for (const auto& e : w.enemies_) byID[e->ID()].enemies.push_back(e);
      for (const auto& e : w.statics_) byID[e->ID()].statics.push_back(e);
      for (const auto& e : w.pickups_) byID[e->ID()].pickups.emplace_back(e.get());
      for (const auto& e : w.bosses_) byID[e->ID()].bosses.push_back(e);
    }
    return byID[ID];
  }
  // Whether this is the pass's first trigger of the type for the identifier.
  bool first(int type, const std::string& ID) { return acted.emplace(type, ID).second; }
};

template <class List>
void ScrollingWorld::removeEntities(List& list, const std::vector<Ref<Entity>>& leaving) {
  if (leaving.empty()) return;
  std::unordered_set<const Entity*> gone;
  for (const Ref<Entity>& e : leaving) gone.insert(e.get());
  std::erase_if(list, [&gone](const auto& e) { return gone.count(e.get()) > 0; });
  // Each batch closes up once: the figures of one type share one.
  std::vector<std::pair<TesselNode*, std::vector<TesselNode*>>> byBatch;
  for (const Ref<Entity>& e : leaving) {
    e->setHost(nullptr);
    TesselNode* batch = e->parent();
    if (!batch) continue;
    auto it = std::find_if(byBatch.begin(), byBatch.end(), [batch](const auto& b) { return b.first == batch; });
    if (it == byBatch.end()) it = byBatch.insert(byBatch.end(), {batch, {}});
    it->second.push_back(e.get());
  }
  for (const auto& [batch, sprites] : byBatch) batch->removeChildren(sprites, true);
}
