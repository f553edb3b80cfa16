// GameTypes: the game's small vocabularies (powers, game modes, entity kinds and states) as
// enums carrying the values the saved profiles, data files and events use.
#pragma once

// Power index, shared by gems, power buttons, ability points, shop items and the HUD.
enum Power : int {
  kPowerInvincibility = 0,  // orange
  kPowerDuck = 1,           // yellow
  kPowerJump = 2,           // green
  kPowerShoot = 3,          // blue
  kPowerStopTime = 4,       // red
};
inline constexpr int kPowerCount = 5;
inline constexpr bool isValidPower(int power) { return power >= 0 && power < kPowerCount; }

// What the profile's game mode records.
enum GameMode : int {
  kGameModeStory = 1,
  kGameModePuzzle = 2,
};

// Entity kinds, as entity templates and projectile target lists give them.
enum EntityType : int {
  kEntityPlayer = 1,
  kEntityEnemy = 2,
  kEntityFlyer = 3,
  kEntityStatic = 4,
  kEntityPickup = 5,
  kEntityBoss = 6,
};

// Entity states: 0 to 18 are animation states named in the animation files; 19 locks an
// entity, 20 ends it.
enum EntityStateId : int {
  kStateIdle = 0,
  kStateActivate = 1,
  kStateWalk = 2,
  kStateJump = 3,
  kStateFly = 4,
  kStateCrouch = 5,
  kStateCrouchBoss = 6,
  kStateSneak = 7,
  kStateShoot = 8,
  kStateInvincible = 9,
  kStateInvincibleBoss = 10,
  kStateInvincibleWalk = 11,
  kStateFreezeTime = 12,
  kStateFreezeTimeBoss = 13,
  kStateFreezeTimeIdle = 14,
  kStateHurt = 15,
  kStateDie = 16,
  kStateBounce = 17,
  kStateRun = 18,
  kStateLocked = 19,
  kStateEnd = 20,
};
inline constexpr int kEntityStateCount = 21;
