// Events: the names of the game's events and the keys of their payloads. Every poster and
// observer uses these constants, so a misspelt name fails to compile instead of going unheard.
#pragma once

namespace evt {

// The world, the board and the hero.
inline constexpr const char* kEndLevel = "EVT_END_LEVEL";
// The constant names are camel case and the texts are upper case with underscores, so a search for
// a constant's name does not find its text and the reverse.
inline constexpr const char* kSpawnEntity = "EVT_SPAWN_ENTITY";
inline constexpr const char* kSpawnParticle = "EVT_SPAWN_PARTICLE";
inline constexpr const char* kSpawnPlatform = "EVT_SPAWN_PLATFORM";
inline constexpr const char* kUnfreezeWorld = "EVT_UNFREEZE_WORLD";
inline constexpr const char* kWorldShake = "EVT_WORLD_SHAKE";
inline constexpr const char* kVondrelDied = "EVT_VONDREL_DIED";
inline constexpr const char* kUpdateDifficulty = "EVT_UPDATE_DIFFICULTY";
inline constexpr const char* kDeviceShaking = "EVT_DEVICE_SHAKING";

// Power requests, one per power button.
inline constexpr const char* kInvincibilityPushed = "EVT_INVINCIBILITY_PUSHED";
// With kInvincibilityPushed above, the five Pushed events follow the order of the Power enum in
// GameTypes.h. The last is FREEZETIME in its text, for the power the enum calls kPowerStopTime.
inline constexpr const char* kDuckPushed = "EVT_DUCK_PUSHED";
inline constexpr const char* kJumpPushed = "EVT_JUMP_PUSHED";
inline constexpr const char* kShootPushed = "EVT_SHOOT_PUSHED";
inline constexpr const char* kFreezeTimePushed = "EVT_FREEZETIME_PUSHED";
// It has no Pushed suffix, so it is not one of the five per-button requests above it.
inline constexpr const char* kPowerFlash = "EVT_POWER_FLASH";

// The gem board.
inline constexpr const char* kPzlAddAbility = "EVT_PZL_ADDABILITY";
// The gem board's texts use two prefixes, EVT_PZL_ and EVT_PZLMODE_, and neither puts an
// underscore after PZL.
inline constexpr const char* kPzlDisable = "EVT_PZL_DISABLE";
inline constexpr const char* kPzlToggleActions = "EVT_PZL_TOGGLEACTIONS";
inline constexpr const char* kPzlModeMatch = "EVT_PZLMODE_MATCH";
inline constexpr const char* kPzlModeCombo = "EVT_PZLMODE_COMBO";
inline constexpr const char* kPzlModeResume = "EVT_PZLMODE_RESUME";
inline constexpr const char* kPzlModeQuit = "EVT_PZLMODE_QUIT";
// These four texts drop the EVT_ prefix that every other event here carries, so a filter or search
// on EVT_ misses them.
inline constexpr const char* kPzlActivatePowerOrb = "PZL_ACTIVATE_POWER_ORB";
inline constexpr const char* kPzlPowerUnavailable = "PZL_POWER_UNAVAILABLE";
inline constexpr const char* kPzlShuffle = "PZL_SHUFFLE";
inline constexpr const char* kPzlShuffleComplete = "PZL_SHUFFLE_COMPLETE";

// The HUD.
inline constexpr const char* kHudUpdate = "EVT_HUD_UPDATE";
// UPDATETIMER and SHOWTIMER run their words together, while UPDATE_BONUS and UPDATE_HEALTHBAR
// split them. A text rebuilt by hand from the constant's name can therefore come out wrong.
inline constexpr const char* kHudUpdateTimer = "EVT_HUD_UPDATETIMER";
inline constexpr const char* kHudShowTimer = "EVT_HUD_SHOWTIMER";
inline constexpr const char* kHudUpdateBonus = "EVT_HUD_UPDATE_BONUS";
inline constexpr const char* kHudUpdateHealthBar = "EVT_HUD_UPDATE_HEALTHBAR";
inline constexpr const char* kHudFlashScore = "EVT_HUD_FLASH_SCORE";
inline constexpr const char* kHudHealthBonus = "EVT_HUD_HEALTH_BONUS";
inline constexpr const char* kHudShowBonus = "EVT_HUD_SHOW_BONUS";
inline constexpr const char* kHudStartLevel = "EVT_HUD_STARTLEVEL";
inline constexpr const char* kHudStartMatching = "EVT_HUD_STARTMATCHING";
inline constexpr const char* kHudEndLevel = "EVT_HUD_ENDLEVEL";
inline constexpr const char* kHudAttention = "EVT_HUD_ATTENTION";
inline constexpr const char* kHudDisplayShake = "EVT_HUD_DISPLAY_SHAKE";
inline constexpr const char* kHudHideShake = "EVT_HUD_HIDE_SHAKE";
// The text says STOPTIME here, where the power request above says FREEZETIME for the same fifth
// power.
inline constexpr const char* kHudStopTimeTimer = "EVT_HUD_STOPTIME_TIMER";
inline constexpr const char* kHudToggle = "EVT_HUD_TOGGLE";
inline constexpr const char* kHudTutorialPopup = "EVT_HUD_TUTORIAL_POPUP";
// It sits with the HUD events, but its text carries no HUD prefix.
inline constexpr const char* kSkipTimer = "EVT_SKIP_TIMER";

// Page viewers and maps.
inline constexpr const char* kCloseStory = "EVT_CLOSE_STORY";
inline constexpr const char* kCloseTutorial = "EVT_CLOSE_TUTORIAL";
inline constexpr const char* kMapDisableTouch = "EVT_MAP_DISABLE_TOUCH";
inline constexpr const char* kRegionUnlocked = "EVT_REGION_UNLOCKED";
inline constexpr const char* kProfileCreated = "EVT_PROFILE_CREATED";

// The store and the services.
inline constexpr const char* kInAppItemPurchased = "EVT_INAPP_ITEM_PURCHASED";
// PURCHASING and PURCHASED differ only in their last letters, so taking the texts from these
// constants matters most here.
inline constexpr const char* kInAppItemPurchasing = "EVT_INAPP_ITEM_PURCHASING";
inline constexpr const char* kUnlockAchievement = "EVT_UNLOCK_ACHIEVEMENT";
inline constexpr const char* kOpenFeintStoryScore = "EVT_OPENFEINT_STORY_SCORE";
inline constexpr const char* kOpenFeintPuzzleScore = "EVT_OPENFEINT_PUZZLE_SCORE";
inline constexpr const char* kDelegateConfigOpenFeint = "EVT_DELEGATE_CONFIG_OPENFEINT";
inline constexpr const char* kDelegateLaunchOpenFeint = "EVT_DELEGATE_LAUNCH_OPENFEINT";
inline constexpr const char* kDelegateCloseOpenFeint = "EVT_DELEGATE_CLOSE_OPENFEINT";
inline constexpr const char* kDelegateOpenFacebook = "EVT_DELEGATE_OPEN_FACEBOOK";
inline constexpr const char* kDelegateCloseFacebook = "EVT_DELEGATE_CLOSE_FACEBOOK";
inline constexpr const char* kDelegateLogoutFacebook = "EVT_DELEGATE_LOGOUT_FACEBOOK";

}  // namespace evt

// Payload keys.
namespace key {

// The key texts mix camel case (pieceType, abilityMod) with snake case (pos_x, rect_width), so
// their exact casing has to come from these constants.
inline constexpr const char* kAchievement = "achievement";
inline constexpr const char* kPieceType = "pieceType";
inline constexpr const char* kAbilityMod = "abilityMod";
inline constexpr const char* kPowerButton = "powerButton";
inline constexpr const char* kMatchCount = "matchCount";
inline constexpr const char* kPoints = "points";
// pos_x and pos_y are different texts from x and y below, so one pair cannot stand in for the
// other.
inline constexpr const char* kPosX = "pos_x";
inline constexpr const char* kPosY = "pos_y";
inline constexpr const char* kType = "type";
inline constexpr const char* kPasses = "passes";
inline constexpr const char* kScore = "score";
inline constexpr const char* kLevel = "level";
inline constexpr const char* kRegion = "region";
inline constexpr const char* kWon = "won";
inline constexpr const char* kName = "name";
inline constexpr const char* kId = "id";
inline constexpr const char* kX = "x";
inline constexpr const char* kY = "y";
inline constexpr const char* kAction = "action";
inline constexpr const char* kTime = "time";
inline constexpr const char* kCurrent = "current";
inline constexpr const char* kMax = "max";
inline constexpr const char* kMode = "mode";
inline constexpr const char* kPower = "power";
inline constexpr const char* kCount = "count";
// The rect keys are a third set of coordinates, separate from pos_x, pos_y, x and y.
inline constexpr const char* kRectX = "rect_x";
inline constexpr const char* kRectY = "rect_y";
inline constexpr const char* kRectWidth = "rect_width";
inline constexpr const char* kRectHeight = "rect_height";
inline constexpr const char* kToggle = "toggle";
inline constexpr const char* kText = "text";
inline constexpr const char* kButton = "button";
inline constexpr const char* kWait = "wait";

}  // namespace key
