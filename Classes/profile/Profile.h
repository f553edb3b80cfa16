// Profile: the single owner of the player's progress: the three save slots in the user-defaults
// store, the statistics, unlocks, currency and ranch state, and the rules of a running game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "common/GameTypes.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

class PowerupItem;

class Profile : public Object {
 public:
  // Levels a region can unlock: one bit each in the region's unlock mask.
  static constexpr int kLevelsPerRegion = 32;
  static constexpr int kSlotCount = 3;
  // Score keys name the region first, then the level ("score1.3").
  static std::string scoreKey(int region, int level);
  // What a save slot keeps of each list it holds: what the game can use. Every slot in the store is
  // cut to these when the profile reads the store, what the game uses first, with one warning per
  // list saying how many were left out; every save writes the whole store, so a slot holding more
  // (hand-made, damaged, another version's) would otherwise cost each save, whichever slot is played.
  //
  // The ranch animals: as many as the pen shows. Its one batch draws 16,384 quads; each animal and
  // its hunger sign take two, and two stay free for an animal that grows (its next stage joins
  // before it leaves). Kept in the pen's order (by number).
  static constexpr size_t kMaxCritters = 8191;
  // The fields of an animal the ranch reads and writes: its stage, the item it came from, its
  // hunger, its fills and its hunger clock.
  static constexpr size_t kMaxCritterFields = 5;
  // The ranch's two feeds, sweet and filling.
  static constexpr size_t kMaxFeedKinds = 2;
  // Owned items: each catalogue item is owned once, and the catalogue holds no more than this
  // (ItemManager::kMaxItems). The catalogue's own names are kept first, then others in purchase order.
  static constexpr size_t kMaxOwnedItems = 256;
  // The regions a world map holds (MapLayer::kMaxRegions).
  static constexpr size_t kMaxMapRegions = 16;
  // A best score for each level of each region.
  static constexpr size_t kMaxLevelScores = kMaxMapRegions * kLevelsPerRegion;
  // A mask of unlocked levels for each region, numbered from 1, and one for the region after the
  // last, which winning the last one opens.
  static constexpr size_t kMaxRegionMasks = kMaxMapRegions + 1;
  // A lock for each region, by index from 0, and the one winning the last region writes.
  static constexpr size_t kMaxRegionLocks = kMaxMapRegions + 1;
  // The golden gnomes found in story levels, kept so that a level does not place them again: a level
  // places a few (ours three at most), and this keeps sixteen for each level a full map holds. Their
  // worth was paid when they were found; one left out is only placed again, to be found again.
  static constexpr size_t kMaxGnomesPerLevel = 16;
  static constexpr size_t kMaxStoryGnomes = kMaxMapRegions * kLevelsPerRegion * kMaxGnomesPerLevel;
  // The number of a "critter%d" key (the pen's order), or -1 for any other key.
  static long long critterNumber(const std::string& key);

  // The one profile of the program, built on first use and kept for the program's life.
  static Profile* profileManager();
  // Drops the shared profile so the next call builds a fresh one (tests).
  static void resetProfileManager();

  bool init();
  ~Profile() override;

  // Save slots.
  void newProfile(const std::string& name);
  // Fills the profile from the slot "current" names. False when that slot holds no profile.
  bool loadProfile();
  // Writes the profile to the slot "current" names. False, with "Failed to save profile.", when
  // no slot is active or the store could not be written.
  bool saveProfile();
  bool removeProfile(int slot);
  void cleanupOldProfile();
  float getMusicVolume() const;
  float getEffectsVolume() const;
  // Gives the sound player the stored volumes; every screen that starts music calls it first.
  void correctVolumeSettings();
  void dump() {}

  // Starting a game.
  void initializeStatsStoryMode();
  void initializeStatsPuzzleMode();
  int getStartingTime() const;

  // Power points by power index 0..4; other indices read 0 and change nothing.
  float getAbilityPoints(int power) const;
  void setAbilityPoints(int power, float value);
  float getDisplayAbility(int power) const;
  void setDisplayAbility(int power, float points);
  float getAbilityModifer(int power) const;
  bool powerIsInfinite(int power) const;
  void addAbilityPoints(Notification* n);
  void lockPower(int power);
  void unlockPower(int power);
  bool powerIsLocked(int power) const;

  // End-of-level bonuses.
  void addPowerBonusPointsForType(int power);
  void applyPowerBonusPoints();
  void setHealthBonusMultiplier(float m);
  void applyHealthBonusPoints();

  // Gem counts.
  void setTotalGemMatches(int power, unsigned gems);
  void resetRoundGemMatches();
  unsigned getRoundGemMatches(int power) const;
  unsigned getTotalGemMatches(int power) const;

  // Level scores and unlocks; levels run 1..32 within a region.
  int getScoreForLevel(int level, int region) const;
  bool insertScoreForLevel(int level, int region);
  bool isLevelUnlocked(int level, const std::string& region) const;
  void unlockLevel(int level, const std::string& region);

  // Bit sets. Stories and tutorials share one set, the bosses have theirs; the flags of both are
  // in profile/ProgressFlags.h.
  void markViewedStory(int bits) { storiesTutsViewed_ |= bits; }
  void markViewedTutorial(int bits) { storiesTutsViewed_ |= bits; }
  bool viewedStoryAlready(int bits) const { return (storiesTutsViewed_ & bits) != 0; }
  bool viewedTutorialAlready(int bits) const { return (storiesTutsViewed_ & bits) != 0; }
  void markDefeatedBoss(int bits) { bossesDefeated_ |= bits; }
  bool defeatedBossAlready(int bits) const { return (bossesDefeated_ & bits) != 0; }
  void setHintPowerFlash(bool on) { setHintBit(1, on); }
  void setHintAlertSound(bool on) { setHintBit(2, on); }
  void setHintBoardFlash(bool on) { setHintBit(4, on); }
  int getHintPowerFlash() const { return (showHints_ & 1) ? 1 : 0; }
  int getHintAlertSound() const { return (showHints_ & 2) ? 1 : 0; }
  int getHintBoardFlash() const { return (showHints_ & 4) ? 1 : 0; }

  // Golden gnomes found in story levels.
  bool hasGnomeWithID(const std::string& id) const;
  void addGnomeByID(const std::string& id, int value);

  // Shop items. Buying adds the item to the owned ones and charges its price; false, with nothing
  // bought or charged, when it is owned already or the profile has no room for it.
  bool addPowerupItemAndChargePlayer(PowerupItem* item);
  // False for an egg while the pen holds as many animals as a slot keeps: bought, it would be
  // charged and then left out when the slot is next read.
  bool hasRoomFor(const PowerupItem* item) const;
  void removeItemFromInventory(const std::string& name);

  // Accessors. The containers are the profile's own. Callers change the dictionaries and the
  // owned items in place; the collected gnomes are read only, and grow through addGnomeByID, which
  // keeps the list and its lookup in step.
  const std::optional<std::string>& profileName() const { return profileName_; }
  // The GameMode of the game being played; 0 until one starts.
  int mode() const { return mode_; }
  int score() const { return score_; }
  void setScore(int v) { score_ = v; }
  int nextLevel() const { return nextLevel_; }
  void setNextLevel(int v) { nextLevel_ = v; }
  int puzzleLevel() const { return puzzleLevel_; }
  void setPuzzleLevel(int v) { puzzleLevel_ = v; }
  int currencyFound() const { return currencyFound_; }
  void setCurrencyFound(int v) { currencyFound_ = v; }
  int puzzleHighScore() const { return puzzleHighScore_; }
  void setPuzzleHighScore(int v) { puzzleHighScore_ = v; }
  bool newHighScore() const { return newHighScore_; }
  void setNewHighScore(bool v) { newHighScore_ = v; }
  int totalCurrency() const { return totalCurrency_; }
  void setTotalCurrency(int v) { totalCurrency_ = v; }
  unsigned roundGnomes() const { return roundGnomes_; }
  void setRoundGnomes(unsigned v) { roundGnomes_ = v; }
  int profileIndex() const { return profileIndex_; }
  void setProfileIndex(int v) { profileIndex_ = v; }
  bool merchantUnlocked() const { return merchantUnlocked_; }
  void setMerchantUnlocked(bool v) { merchantUnlocked_ = v; }
  bool puzzleModeUnlocked() const { return puzzleModeUnlocked_; }
  void setPuzzleModeUnlocked(bool v) { puzzleModeUnlocked_ = v; }
  bool ranchUnlocked() const { return ranchUnlocked_; }
  void setRanchUnlocked(bool v) { ranchUnlocked_ = v; }
  int difficulty() const { return difficulty_; }
  void setDifficulty(int v) { difficulty_ = v; }
  int projectilesFired() const { return projectilesFired_; }
  void setProjectilesFired(int v) { projectilesFired_ = v; }
  int ranchCoins() const { return ranchCoins_; }
  void setRanchCoins(int v) { ranchCoins_ = v; }
  int64_t lastRanchTime() const { return lastRanchTime_; }
  void setLastRanchTime(int64_t v) { lastRanchTime_ = v; }
  int powerBonusPoints() const { return powerBonusPoints_; }
  int healthBonusPoints() const { return healthBonusPoints_; }
  int lockedPowers() const { return lockedPowers_; }
  int storiesTutsViewed() const { return storiesTutsViewed_; }
  int bossesDefeated() const { return bossesDefeated_; }
  int showHints() const { return showHints_; }

  std::vector<std::string>& powerUps() { return powerUps_; }
  const std::vector<std::string>& gnomes() const { return gnomes_; }
  Dictionary& regionsLocked() { return regionsLocked_; }
  Dictionary& lvlsLocked() { return lvlsLocked_; }
  Dictionary& lvlsScore() { return lvlsScore_; }
  Dictionary& critters() { return critters_; }
  Dictionary& feed() { return feed_; }

 private:
  // The keys of a save slot and the fields they hold.
  struct SlotKeys;

  void setHintBit(int bit, bool on) { showHints_ = on ? (showHints_ | bit) : (showHints_ & ~bit); }
  void readSlot(const Dictionary& slot);
  // Cuts every slot in the store to the caps above (the store keeps the cut slots), and returns the
  // slot `current` names as it now stands.
  Value readBoundedSlots(int current) const;
  // Cuts `slot`, the store's slot `number`, to the caps; true when anything was left out.
  bool boundSlot(Dictionary& slot, int number) const;
  Dictionary slotDictionary() const;
  void markOwnedItems();

  std::optional<std::string> profileName_;
  int mode_ = 0;
  Dictionary lvlsScore_;
  Dictionary lvlsLocked_;
  Dictionary regionsLocked_;
  bool merchantUnlocked_ = false;
  bool puzzleModeUnlocked_ = false;
  bool ranchUnlocked_ = false;
  unsigned totalGemMatches_[kPowerCount] = {};
  unsigned roundGemMatches_[kPowerCount] = {};
  unsigned roundGnomes_ = 0;
  int profileIndex_ = 0;
  int showHints_ = 0;
  std::vector<std::string> powerUps_;
  std::vector<std::string> gnomes_;
  // The same, to look up: a level asks for each gnome it places, and a profile may hold thousands.
  std::unordered_set<std::string> gnomeSet_;
  int score_ = 0;
  int nextLevel_ = 0;
  int puzzleLevel_ = 0;
  int currencyFound_ = 0;
  int puzzleHighScore_ = 0;
  bool infinitePower_[kPowerCount] = {};
  float abilityModifiers_[kPowerCount] = {};
  float abilityPoints_[kPowerCount] = {};
  float abilityPointsDisplay_[kPowerCount] = {};
  int powerBonusPoints_ = 0;
  int healthBonusPoints_ = 0;
  int totalCurrency_ = 0;
  bool newHighScore_ = false;
  Dictionary critters_;
  // Whole seconds since 1970; 64 bits so the ranch clock survives 2038.
  int64_t lastRanchTime_ = 0;
  Dictionary feed_;
  int ranchCoins_ = 0;
  int lockedPowers_ = 0;
  int storiesTutsViewed_ = 0;
  int bossesDefeated_ = 0;
  int projectilesFired_ = 0;
  int difficulty_ = 0;
};
