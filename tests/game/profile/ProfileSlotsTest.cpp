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
// The keys a new profile's slot holds (NewProfileStoresTheStartingValues lists them): all a slot keeps.
constexpr size_t kSlotKeys = 26;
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

// Each list a slot keeps, stored past what the game can use, in the slot being played and in one
// that is not: the reading keeps what the game uses first, says once how many went, and leaves the
// rest of the slot as it was; the next save writes what was kept.
TEST_F(ProfileTest, EverySlotKeepsWhatTheGameCanUseOfEachList) {
  const size_t pen = Profile::kMaxCritters;
  auto animal = [](size_t i) {
    return Dictionary{{"templateName", "trihornKid"}, {"hunger", double(i % 50)}, {"fullCount", 2.0}};
  };
  // Besides the numbered animals, one under a key the pen never shows; past the cap, that key and
  // then the highest numbers go, taken as numbers ("critter999" is kept though it sorts late as text).
  Dictionary animals{{"pet", Dictionary{{"templateName", "dragonEgg"}}}}, penful;
  for (size_t i = 0; i <= pen; ++i) {
    animals.set(Format("critter%u", unsigned(i)), animal(i));
    if (i < pen) penful.set(Format("critter%u", unsigned(i)), animal(i));
  }
  Dictionary wideAnimal = animal(0), narrowAnimal = animal(0);
  wideAnimal.set("itemName", "Trihorn Egg 1");
  wideAnimal.set("hungerTimer", 4.0);
  narrowAnimal = wideAnimal;
  wideAnimal.set("colour", "green");
  wideAnimal.set("age", 3);
  // Every level of every region a map holds, and scores past them: region 0, level 33, region 17.
  Dictionary scores, usedScores;
  for (int r = 1; r <= int(Profile::kMaxMapRegions); ++r)
    for (int l = 1; l <= Profile::kLevelsPerRegion; ++l) {
      scores.set(Profile::scoreKey(r, l), r * 100 + l);
      usedScores.set(Profile::scoreKey(r, l), r * 100 + l);
    }
  for (const char* k : {"score0.1", "score1.33", "score17.1", "scoreboard"}) scores.set(k, 5);
  // Masks for regions 1 to 17 (the one after the last), locks for 0 to 16.
  Dictionary masks, usedMasks, locks, usedLocks;
  for (int r = 0; r <= 18; ++r) {
    masks.set(Format("%d", r), 1);
    locks.set(Format("%d", r), true);
    if (r >= 1 && r <= 17) usedMasks.set(Format("%d", r), 1);
    if (r <= 16) usedLocks.set(Format("%d", r), true);
  }
  masks.set("01", 1);
  locks.set("first", false);
  // Names the catalogue never sold, then one it sells, then a repeat: the item it sells is kept.
  Array owned, usedOwned;
  for (size_t i = 0; i < Profile::kMaxOwnedItems + 10; ++i) owned.push_back(Value(Format("Old %u", unsigned(i))));
  owned.push_back(Value("Endless Quiver"));
  owned.push_back(Value("Old 0"));
  usedOwned.assign(owned.begin(), owned.begin() + std::ptrdiff_t(Profile::kMaxOwnedItems - 1));
  usedOwned.push_back(Value("Endless Quiver"));
  // Gnomes past the cap, one found twice: the first of each, in the order found, up to the cap.
  const size_t gnomeCap = Profile::kMaxStoryGnomes;
  Array gnomes, usedGnomes;
  for (size_t i = 0; i < gnomeCap + 2; ++i) gnomes.push_back(Value(Format("level%u_gnome", unsigned(i))));
  gnomes.insert(gnomes.begin() + 1, Value("level0_gnome"));
  usedGnomes.push_back(Value("level0_gnome"));
  usedGnomes.insert(usedGnomes.end(), gnomes.begin() + 2, gnomes.begin() + std::ptrdiff_t(gnomeCap + 1));

  struct Case {
    const char* what;
    const char* key;  // "" for a key of the slot's own
    Value stored;
    Value kept;
    std::string warning;  // "%d" stands for the slot
  };
  const Case cases[] = {
      {"ranch animals", "critters", animals, penful,
       Format("Profile: slot %%d holds %u ranch animals; the game keeps %u (as many as the pen shows) and leaves out 2",
              unsigned(pen + 2), unsigned(pen))},
      {"an animal's fields", "critters", Dictionary{{"critter0", wideAnimal}, {"critter1", animal(1)}},
       Dictionary{{"critter0", narrowAnimal}, {"critter1", animal(1)}},
       "Profile: slot %d holds 1 ranch animals with 7 fields in all; the ranch keeps 5 of each and leaves out 2"},
      {"feed", "feed", Dictionary{{"sweetFeed", 7}, {"fillingFeed", 3}, {"acorns", 9}},
       Dictionary{{"sweetFeed", 7}, {"fillingFeed", 3}},
       "Profile: slot %d holds 3 kinds of feed; the game keeps 2 (the ranch's feeds) and leaves out 1"},
      {"scores", "scores", scores, usedScores,
       "Profile: slot %d holds 516 level scores; the game keeps 512 (one for each level a world map holds) and leaves "
       "out 4"},
      {"level masks", "lvlsLocked", masks, usedMasks,
       "Profile: slot %d holds 20 regions' unlocked levels; the game keeps 17 (one for each region a world map holds, "
       "and the next) and leaves out 3"},
      {"region locks", "regionsLocked", locks, usedLocks,
       "Profile: slot %d holds 20 region locks; the game keeps 17 (one for each region a world map holds, and the "
       "next) and leaves out 3"},
      {"owned items", "powerups", owned, usedOwned,
       "Profile: slot %d holds 268 owned items; the game keeps 256 (the catalogue's items first, as many as it can "
       "sell) and leaves out 12"},
      {"collected gnomes", "storygnomes", gnomes, usedGnomes,
       Format("Profile: slot %%d holds %u collected gnomes; the game keeps %u (sixteen for each level a world map "
              "holds) and leaves out 3",
              unsigned(gnomeCap + 3), unsigned(gnomeCap))},
      {"the slot's keys", "", Value("from a later version"), Value(),
       Format("Profile: slot %%d holds %u keys; the game keeps %u (those a slot holds) and leaves out 1",
              unsigned(kSlotKeys + 1), unsigned(kSlotKeys))},
  };
  for (const Case& c : cases) {
    for (int played : {1, 2}) {
      SCOPED_TRACE(Format("%s, in the slot %s", c.what, played == 1 ? "played" : "not played"));
      restart();
      for (int slot = 2; slot >= 1; --slot) {
        profile()->setProfileIndex(slot);
        profile()->newProfile(Format("P%d", slot));
      }
      // Slot 1 holds the list; slot 2 is played or not.
      Dictionary slot = storedSlot(1);
      const std::string key = *c.key ? c.key : "outlook";
      slot.set(key, c.stored);
      store()->setObject(slot, "profile1");
      store()->setInteger(played, "current");
      ASSERT_TRUE(store()->synchronize());
      restart();

      LogCapture log;
      ASSERT_TRUE(profile()->loadProfile());
      std::vector<std::string> warnings;
      for (size_t i = 0; i < log.lines().size(); ++i)
        if (log.severities()[i] == logging::Severity::Warning) warnings.push_back(log.lines()[i]);
      EXPECT_EQ(warnings, std::vector<std::string>{Format(c.warning.c_str(), 1)});
      if (played == 1) {
        ASSERT_TRUE(profile()->saveProfile());
      }
      // Named, not printed whole: a failure would list thousands of entries.
      Dictionary expected = slot;
      expected.remove(key);
      if (!c.kept.isNone()) expected.set(key, c.kept);
      for (int reading = 0; reading < 2; ++reading) {
        Dictionary now = storedSlot(1);
        EXPECT_TRUE(now[key] == expected[key]) << now[key].description().substr(0, 400);
        EXPECT_TRUE(now == expected) << "the rest of the slot changed";
        if (reading > 0) break;
        // The next save writes what was kept to disk.
        ASSERT_TRUE(profile()->saveProfile());
        restart();
      }
    }
  }
}

// A slot within the caps is read and saved again as it is, however it is ordered, and says nothing.
TEST_F(ProfileTest, ASlotAtTheCapsIsKeptWhole) {
  profile()->setProfileIndex(1);
  profile()->newProfile("Cal");
  Dictionary slot = storedSlot(1);
  Dictionary critters;
  for (size_t i = 0; i < Profile::kMaxCritters; ++i)
    critters.set(Format("critter%u", unsigned(i * 3)), Dictionary{{"templateName", "stumpCrabKid"}});
  slot.set("critters", critters);
  Array owned;
  for (size_t i = 0; i < Profile::kMaxOwnedItems; ++i) owned.push_back(Value(Format("Old %u", unsigned(i % 7))));
  slot.set("powerups", owned);
  slot.set("feed", Dictionary{{"acorns", 4}, {"sweetFeed", 2}});
  store()->setObject(slot, "profile1");
  store()->setObject(slot, "profile3");
  ASSERT_TRUE(store()->synchronize());
  restart();
  LogCapture log;
  ASSERT_TRUE(profile()->loadProfile());
  EXPECT_EQ(log.count("left out"), 0u);
  EXPECT_EQ(profile()->critters().size(), Profile::kMaxCritters);
  EXPECT_EQ(profile()->powerUps().size(), Profile::kMaxOwnedItems);
  EXPECT_TRUE(storedSlot(3) == slot);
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
