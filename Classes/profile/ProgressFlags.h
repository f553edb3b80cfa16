// ProgressFlags: the flags of the profile's two progress masks, each defined here once. Stories and
// tutorials seen share one mask (saved as "storiesViewed"); the bosses beaten have their own
// ("bossesDefeated"). Saved profiles hold these values, so none may ever change.
#pragma once

namespace progress {

// Stories and tutorials seen (Profile::markViewedStory and Profile::markViewedTutorial).
inline constexpr int kWorldMapIntroStory = 0x1;
inline constexpr int kForestIntroStory = 0x4;
inline constexpr int kEndOfForestStory = 0x8;
inline constexpr int kEndOfMinesStory = 0x10;
// The tutorials of story levels, named by the tag of their level file.
inline constexpr int kJumpTutorial = 0x100;
inline constexpr int kDuckTutorial = 0x200;
inline constexpr int kShootTutorial = 0x400;
inline constexpr int kInvincibilityTutorial = 0x800;
inline constexpr int kStopTimeTutorial = 0x1000;
inline constexpr int kGnomeTutorial = 0x40000;
inline constexpr int kPuzzleModeTutorial = 0x80000;
inline constexpr int kRanchTutorial = 0x100000;

// Bosses beaten (Profile::markDefeatedBoss).
inline constexpr int kForestBoss = 0x8;  // Devuzar
inline constexpr int kMinesBoss = 0x10;  // the Golem

// Every flag of each mask, for the check that no two of one mask share a bit. A new flag goes into
// its mask's list too.
struct Flag {
  const char* name;
  int bit;
};
inline constexpr Flag kViewedFlags[] = {
    {"world map introduction", kWorldMapIntroStory},
    {"forest introduction", kForestIntroStory},
    {"end of the forest", kEndOfForestStory},
    {"end of the mines", kEndOfMinesStory},
    {"jump tutorial", kJumpTutorial},
    {"duck tutorial", kDuckTutorial},
    {"shoot tutorial", kShootTutorial},
    {"invincibility tutorial", kInvincibilityTutorial},
    {"stop time tutorial", kStopTimeTutorial},
    {"golden gnome tutorial", kGnomeTutorial},
    {"puzzle mode tutorial", kPuzzleModeTutorial},
    {"ranch tutorial", kRanchTutorial},
};
inline constexpr Flag kBossFlags[] = {
    {"forest boss", kForestBoss},
    {"mines boss", kMinesBoss},
};

}  // namespace progress
