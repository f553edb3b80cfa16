// What the scrolling world's source files share: the sounds and tutorial tags more than one of
// them uses, the centre, profile and sound player they all reach, and helpers for effects and
// the figure lists. Included by those files only.
#pragma once

#include <algorithm>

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

template <class T>
bool listed(const std::vector<Ref<T>>& list, const TesselNode* entity) {
  return std::any_of(list.begin(), list.end(), [entity](const Ref<T>& e) { return e.get() == entity; });
}

}  // namespace

template <class List>
void ScrollingWorld::removeEntity(List& list, Entity* entity) {
  Ref<Entity> keep(entity);
  auto it = std::find_if(list.begin(), list.end(), [entity](const auto& e) { return e.get() == entity; });
  if (it != list.end()) list.erase(it);
  entity->setHost(nullptr);
  if (TesselNode* atlas = entity->parent()) atlas->removeChild(entity, true);
}
