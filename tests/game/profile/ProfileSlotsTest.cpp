// The profile's save slots: creation, a round trip through a reopened store, removal, the
// slot a save writes to, and what a failed or interrupted save leaves behind.
#include "profile/ProfileTestSupport.h"

#include "profile/PowerupItem.h"
#include "audio/RecordingSoundPlayer.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"

namespace {
UserDefaults* store() { return UserDefaults::standardUserDefaults(); }
}  // namespace

TEST_F(ProfileTest, FirstStartHasNoSlotAndSavesNothing) {
  LogCapture log;
  EXPECT_FALSE(profile()->loadProfile());
  EXPECT_FALSE(profile()->profileName());
  EXPECT_EQ(profile()->profileIndex(), 0);
  EXPECT_TRUE(store()->hasObjectForKey("current"));
  EXPECT_EQ(store()->integerForKey("current"), 0);
  EXPECT_FALSE(profile()->saveProfile());
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"** LOADING PROFILE(0) **", "Failed to save profile."}));
  for (int slot = 0; slot <= 3; ++slot) EXPECT_FALSE(store()->hasObjectForKey(Format("profile%d", slot)));
}

TEST_F(ProfileTest, NewProfileStoresTheStartingValues) {
  store()->setInteger(120, "gnomesPurchased");
  catalogue()->getItemByName("Jump Charm")->setPurchased(true);
  profile()->newProfile("Ann");

  EXPECT_EQ(profile()->profileIndex(), 1);
  EXPECT_EQ(store()->integerForKey("current"), 1);
  EXPECT_FALSE(catalogue()->getItemByName("Jump Charm")->purchased());
  Dictionary slot = storedSlot(1);
  int64_t stamp = slot.intForKey("lastRanchTime");
  EXPECT_GT(stamp, 1700000000);
  Dictionary expected{
      {"name", "Ann"},
      {"lvlsLocked", Dictionary{{"1", 1}, {"2", 0}}},
      {"regionsLocked", Dictionary{{"0", false}}},
      {"scores", Dictionary()},
      {"puzzleHighScore", 0},
      {"hintSettings", 7},
      {"powerups", Array()},
      {"storygnomes", Array()},
      {"currency", 120},
      {"gems0", 0}, {"gems1", 0}, {"gems2", 0}, {"gems3", 0}, {"gems4", 0},
      {"merchantUnlocked", false},
      {"puzzleModeUnlocked", false},
      {"ranchUnlocked", false},
      {"critters", Dictionary()},
      {"lastRanchTime", stamp},
      {"feed", Dictionary()},
      {"ranchCoins", 0},
      {"lockedPowers", 31},
      {"storiesViewed", 0},
      {"bossesDefeated", 0},
      {"projectilesFired", 0},
      {"difficulty", 1},
  };
  EXPECT_EQ(slot, expected);
  EXPECT_EQ(slot["regionsLocked"].asDictionary()->find("0")->type(), Value::Type::Bool);
  EXPECT_EQ(slot["merchantUnlocked"].type(), Value::Type::Bool);
  EXPECT_EQ(slot["lockedPowers"].type(), Value::Type::Integer);
}

TEST_F(ProfileTest, SlotSurvivesAReopenedStore) {
  Profile* p = profile();
  p->setProfileIndex(2);
  p->newProfile("Bea");
  p->setTotalCurrency(5000);
  for (const char* name : {"Endless Quiver", "Trihorn Egg 1", "Sweet Feed Bag (20)", "Unknown Old Item"}) {
    if (PowerupItem* item = catalogue()->getItemByName(name))
      p->addPowerupItemAndChargePlayer(item);
    else
      p->powerUps().push_back(name);
  }
  p->setScore(1234);
  p->insertScoreForLevel(3, 1);
  p->unlockLevel(32, "2");
  p->regionsLocked().set("1", true);
  p->addGnomeByID("g7", 3);
  p->setTotalGemMatches(kPowerStopTime, 77);
  p->markViewedStory(8);
  p->markDefeatedBoss(16);
  p->unlockPower(kPowerJump);
  p->setHintAlertSound(false);
  p->setPuzzleHighScore(900);
  p->setMerchantUnlocked(true);
  p->setRanchUnlocked(true);
  p->setRanchCoins(12);
  p->setProjectilesFired(999);
  p->setDifficulty(2);
  p->setLastRanchTime(int64_t(1) << 33);  // past 2038
  ASSERT_TRUE(p->saveProfile());
  Dictionary saved = storedSlot(2);

  restart();
  p = profile();
  EXPECT_EQ(p->profileIndex(), 2);
  ASSERT_TRUE(p->loadProfile());
  EXPECT_EQ(*p->profileName(), "Bea");
  EXPECT_EQ(p->totalCurrency(), 5000 - 1000 - 250 - 20 + 3);
  EXPECT_EQ(p->powerUps(), (std::vector<std::string>{"Endless Quiver", "Trihorn Egg 1", "Sweet Feed Bag (20)",
                                                     "Unknown Old Item"}));
  EXPECT_EQ(p->getScoreForLevel(3, 1), 1234);
  EXPECT_TRUE(p->isLevelUnlocked(32, "2"));
  EXPECT_TRUE(p->regionsLocked().boolForKey("1"));
  EXPECT_TRUE(p->hasGnomeWithID("g7"));
  EXPECT_EQ(p->getTotalGemMatches(kPowerStopTime), 77u);
  EXPECT_TRUE(p->viewedStoryAlready(8));
  EXPECT_TRUE(p->defeatedBossAlready(16));
  EXPECT_FALSE(p->powerIsLocked(kPowerJump));
  EXPECT_TRUE(p->powerIsLocked(kPowerShoot));
  EXPECT_EQ(p->showHints(), 5);
  EXPECT_EQ(p->puzzleHighScore(), 900);
  EXPECT_TRUE(p->merchantUnlocked());
  EXPECT_FALSE(p->puzzleModeUnlocked());
  EXPECT_TRUE(p->ranchUnlocked());
  EXPECT_EQ(p->ranchCoins(), 12);
  EXPECT_EQ(p->projectilesFired(), 999);
  EXPECT_EQ(p->difficulty(), 2);
  EXPECT_EQ(p->lastRanchTime(), int64_t(1) << 33);
  EXPECT_EQ(p->critters().size(), 1u);
  EXPECT_EQ(p->feed().intForKey("sweetFeed"), 20);
  // Owned items are marked, and only the INFINITE one makes a power infinite.
  EXPECT_TRUE(catalogue()->getItemByName("Endless Quiver")->purchased());
  EXPECT_FALSE(catalogue()->getItemByName("Jump Charm")->purchased());
  p->initializeStatsStoryMode();
  for (int power = 0; power < kPowerCount; ++power) EXPECT_EQ(p->powerIsInfinite(power), power == kPowerShoot) << power;

  p->saveProfile();
  EXPECT_EQ(storedSlot(2), saved);  // nothing lost or retyped by the trip
}

TEST_F(ProfileTest, ASlotKeepsAsManyRanchAnimalsAsThePenShows) {
  const size_t cap = Profile::kMaxCritters;
  struct Case {
    const char* what;
    size_t numbered;
    std::vector<std::string> leftOut;
  };
  // Besides the numbered entries, one under a key the pen never shows. At the cap nothing goes;
  // past it, that key and then the highest numbers, taken as numbers ("critter999" is kept though
  // it sorts last as text).
  const Case cases[] = {
      {"at the cap", cap - 1, {}},
      {"past the cap", cap + 1, {Format("critter%u", unsigned(cap)), "pet"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restart();
    profile()->setProfileIndex(1);
    profile()->newProfile("Cal");
    Dictionary critters{{"pet", Dictionary{{"templateName", "dragonEgg"}}}};
    for (size_t i = 0; i < c.numbered; ++i)
      critters.set(Format("critter%u", unsigned(i)),
                   Dictionary{{"templateName", "trihornKid"}, {"hunger", double(i % 50)}, {"fullCount", 2.0}});
    Dictionary slot = storedSlot(1);
    slot.set("critters", critters);
    slot.set("feed", Dictionary{{"sweetFeed", 7}, {"fillingFeed", 3}});
    slot.set("ranchCoins", 24);
    slot.set("currency", 900);
    store()->setObject(slot, "profile1");
    ASSERT_TRUE(store()->synchronize());
    restart();

    LogCapture log;
    ASSERT_TRUE(profile()->loadProfile());
    // Named, not printed whole: a failure would list thousands of entries.
    std::vector<std::string> missing;
    for (const auto& [key, entry] : critters) {
      const Value* read = profile()->critters().find(key);
      if (!read)
        missing.push_back(key);
      else if (!(*read == entry))
        ADD_FAILURE() << key << " was read as " << read->description();
    }
    EXPECT_EQ(missing, c.leftOut);
    EXPECT_EQ(profile()->critters().size(), critters.size() - c.leftOut.size());
    EXPECT_EQ(profile()->feed(), (Dictionary{{"sweetFeed", 7}, {"fillingFeed", 3}}));
    EXPECT_EQ(profile()->ranchCoins(), 24);
    EXPECT_EQ(profile()->totalCurrency(), 900);
    std::vector<std::string> warnings;
    for (size_t i = 0; i < log.lines().size(); ++i)
      if (log.severities()[i] == logging::Severity::Warning) warnings.push_back(log.lines()[i]);
    if (c.leftOut.empty())
      EXPECT_EQ(warnings, std::vector<std::string>{});
    else
      EXPECT_EQ(warnings, std::vector<std::string>{Format(
                              "Profile: the slot holds %u ranch animals; the pen shows %u, and the %u others are left out",
                              unsigned(critters.size()), unsigned(cap), unsigned(c.leftOut.size()))});

    // The next save writes what was kept, and nothing else of the slot changes.
    ASSERT_TRUE(profile()->saveProfile());
    Dictionary saved = storedSlot(1);
    const Dictionary* savedCritters = saved["critters"].asDictionary();
    ASSERT_NE(savedCritters, nullptr);
    EXPECT_TRUE(*savedCritters == profile()->critters());
    saved.remove("critters");
    slot.remove("critters");
    EXPECT_EQ(saved, slot);
  }
}

TEST_F(ProfileTest, RemovingSlots) {
  Profile* p = profile();
  for (int slot = 1; slot <= 3; ++slot) {
    p->setProfileIndex(slot);
    p->newProfile(Format("P%d", slot));
  }
  store()->setInteger(2, "current");
  ASSERT_TRUE(p->loadProfile());

  // Another slot: the loaded one stays.
  EXPECT_TRUE(p->removeProfile(3));
  EXPECT_EQ(*p->profileName(), "P2");
  EXPECT_EQ(store()->integerForKey("current"), 2);
  EXPECT_FALSE(store()->hasObjectForKey("profile3"));

  // The active slot: the first remaining one is loaded.
  EXPECT_TRUE(p->removeProfile(2));
  EXPECT_EQ(*p->profileName(), "P1");
  EXPECT_EQ(p->profileIndex(), 1);
  EXPECT_EQ(store()->integerForKey("current"), 1);

  // The last slot: no slot is active and nothing can be saved until a new profile exists.
  EXPECT_FALSE(p->removeProfile(1));
  EXPECT_EQ(p->profileIndex(), 0);
  EXPECT_EQ(store()->integerForKey("current"), 0);
  LogCapture log;
  EXPECT_FALSE(p->saveProfile());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"Failed to save profile."});
  for (int slot = 0; slot <= 3; ++slot) EXPECT_FALSE(store()->hasObjectForKey(Format("profile%d", slot)));
}

TEST_F(ProfileTest, SaveWritesOnlyTheSlotCurrentNames) {
  Profile* p = profile();
  p->newProfile("Cat");
  // A name dialog for slot 3 was cancelled: the index moved, the loaded profile did not.
  p->setProfileIndex(3);
  p->setTotalCurrency(77);
  LogCapture log;
  EXPECT_TRUE(p->saveProfile());
  EXPECT_EQ(log.lines(), std::vector<std::string>{"** SAVING PROFILE(1) **"});
  EXPECT_FALSE(store()->hasObjectForKey("profile3"));
  EXPECT_EQ(storedSlot(1).intForKey("currency"), 77);
  EXPECT_EQ(p->profileIndex(), 1);
  EXPECT_EQ(store()->integerForKey("current"), 1);

  // A slot that does not exist loads as a failure and leaves no name to save under.
  store()->setInteger(2, "current");
  EXPECT_FALSE(p->loadProfile());
  EXPECT_FALSE(p->profileName());
  EXPECT_FALSE(p->saveProfile());
  EXPECT_FALSE(store()->hasObjectForKey("profile2"));
}

TEST_F(ProfileTest, ProgressSurvivesACrashDuringASave) {
  Profile* p = profile();
  p->newProfile("Dee");
  p->setTotalCurrency(10);
  ASSERT_TRUE(p->saveProfile());

  // The write of the next save stops where a crash before the rename would leave it.
  p->setTotalCurrency(20);
  files::setInterruptBeforeRenameForTesting(store()->filePath());
  LogCapture log;
  EXPECT_FALSE(p->saveProfile());
  files::setInterruptBeforeRenameForTesting("");
  EXPECT_TRUE(log.contains("Failed to save profile."));

  restart();
  ASSERT_TRUE(profile()->loadProfile());
  EXPECT_EQ(*profile()->profileName(), "Dee");
  EXPECT_EQ(profile()->totalCurrency(), 10);
}

TEST_F(ProfileTest, Volumes) {
  EXPECT_FLOAT_EQ(profile()->getMusicVolume(), 1.0f);
  EXPECT_FLOAT_EQ(profile()->getEffectsVolume(), 1.0f);
  store()->setFloat(0.0f, "MusicVolume");
  store()->setFloat(0.25f, "EffectsVolume");
  EXPECT_FLOAT_EQ(profile()->getMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(profile()->getEffectsVolume(), 0.25f);

  // The player takes both stored volumes, a silenced music one included.
  RecordingSoundPlayer player;
  SoundPlayer::setSharedPlayer(&player);
  profile()->correctVolumeSettings();
  SoundPlayer::setSharedPlayer(nullptr);
  EXPECT_FLOAT_EQ(player.backgroundMusicVolume(), 0.0f);
  EXPECT_FLOAT_EQ(player.effectsVolume(), 0.25f);
}
