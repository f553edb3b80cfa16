// The scrolling world's level flow: the tutorial pages, the matching phase and its count-down,
// the difficulty, the bosses, the Devuzar ending, the bonus count, the game over and a warp.
#include "world/ScrollingWorld.h"

#include <cmath>

#include "common/Events.h"
#include "foundation/StringUtil.h"
#include "tessel2d/IntervalAction.h"
#include "world/ScrollingWorldShared.h"
#include "world/WorldParent.h"

namespace {

// Loaded by displayPowerBonus for the bonus count and unloaded when the count ends.
constexpr const char* kScoreRollingSound = "Sounds/score_rolling.caf";
constexpr const char* kDeathMusic = "Sounds/DeathMusic.caf";

constexpr const char* kSecretLevelAchievement = "87073";
constexpr const char* kAllPowersAchievement = "87093";

// Hero health by difficulty: easy, medium, hard.
constexpr float kHealthByDifficulty[] = {300, 100, 25};

}  // namespace

// ================================================================ level flow

void ScrollingWorld::startLevelWithTutorial() {
  Profile* prof = profile();
  // The tutorial shows only when the level has pages and the profile has not seen this tag;
  // otherwise the matching phase starts at once with the profile's starting time.
  if (!pages_ || pages_->count() == 0 || prof->viewedTutorialAlready(tutorialTag_)) {
    startLevelWithPause(prof->getStartingTime());
  } else {
    // Touch stays locked until closeTutorial unlocks it; the level does not start until then.
    if (WorldParent* p = worldParent()) p->lockTouch();
    tutorial_ = TutorialLayer::layerWithPages(pages_);
    if (tutorial_) addChild(tutorial_, 5, kTutorialTag);
    // Marked as seen as soon as it is shown, so leaving the level before Done still counts it.
    prof->markViewedTutorial(tutorialTag_);
  }
  // The pages are used once: a later call finds none and goes straight to the matching phase.
  pages_ = nullptr;
}

void ScrollingWorld::closeTutorial(Notification*) {
  // Another viewer's Done (none of this world's) starts nothing here.
  if (!tutorial_) return;
  if (WorldParent* p = worldParent()) p->unlockTouch();
  center()->postNotification(evt::kHudToggle, this);
  removeChildByTag(kTutorialTag, true);
  tutorial_ = nullptr;
  startLevelWithPause(profile()->getStartingTime());
}

// With seconds = 5: the matching phase runs for 3 s, then preCountDown starts countDown, which
// ticks every 0.25 s until its timer passes 5 and the walk begins.
void ScrollingWorld::startLevelWithPause(int seconds) {
  center()->postNotification(evt::kHudUpdate, this);
  if (!music_.empty()) playBackgroundMusic(music_, true);
  beginningLevelPause_ = float(seconds);
  beginningLevelTimer_ = 0;
  // Posted again when the count-down ends, so the two posts pair up around the pause.
  center()->postNotification(evt::kPzlToggleActions);
  center()->postNotification(evt::kHudShowTimer, nullptr, {{key::kToggle, true}, {key::kTime, seconds}});
  // Under a second there is no matching phase: the count-down starts now and ends on its first
  // tick.
  if (seconds < 1) {
    preCountDown(0);
  } else {
    schedule(SEL(ScrollingWorld::preCountDown), 3.0f);
    center()->postNotification(evt::kHudStartMatching);
  }
  if (secretLevel_)
    center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, kSecretLevelAchievement}});
  center()->postNotification(evt::kUpdateDifficulty, this);
}

void ScrollingWorld::preCountDown(float) {
  // Unscheduled first so the 3 s delay fires only once.
  unschedule(SEL(ScrollingWorld::preCountDown));
  schedule(SEL(ScrollingWorld::countDown), 0.25f);
}

void ScrollingWorld::countDown(float dt) {
  beginningLevelTimer_ += dt;
  // A tick posts the timer only when it crosses a whole second. From 0 to 0.25 it posts the full
  // pause (0 > -0.25); from 0.75 to 1.0 it posts pause - 1; from 1.0 to 1.25 it posts nothing.
  const float whole = std::floor(beginningLevelTimer_);
  if (whole > beginningLevelTimer_ - dt)
    center()->postNotification(evt::kHudUpdateTimer, nullptr, {{key::kTime, beginningLevelPause_ - whole}});
  // Strictly greater: with a pause of 5 the tick that reaches 5.0 shows 0, and the next one starts
  // the level.
  if (beginningLevelTimer_ > beginningLevelPause_) {
    unschedule(SEL(ScrollingWorld::countDown));
    if (player_) player_->setCurrAction(kStateWalk);
    center()->postNotification(evt::kPzlToggleActions);
    center()->postNotification(evt::kHudShowTimer, nullptr, {{key::kToggle, false}});
    schedule(SEL(ScrollingWorld::updateWorld), kFrameStep);
    center()->postNotification(evt::kHudStartLevel);
  }
}

void ScrollingWorld::skipCountdown(Notification*) {
  // Once the timer has reached the pause the request is ignored, so a skip during play restarts
  // nothing.
  if (beginningLevelTimer_ >= beginningLevelPause_) return;
  // Setting the timer to the pause makes countDown's next tick end the count-down.
  beginningLevelTimer_ = beginningLevelPause_;
  preCountDown(0);
}

void ScrollingWorld::updateDifficulty(Notification*) {
  const int difficulty = profile()->difficulty();
  // The difficulty indexes the three-entry table, so any other value leaves the hero unchanged.
  if (difficulty < 0 || difficulty > 2 || !player_ || !player_->eTemplate()) return;
  EntityTemplate* t = player_->eTemplate();
  const float newMax = kHealthByDifficulty[difficulty];
  const float oldMax = t->healthMax();
  t->setHealthMax(newMax);
  // The hero keeps his share of health; a maximum that was never above 0 gives no share to
  // keep (and would make it NaN): he starts full.
  player_->setHealth(oldMax > 0 ? player_->health() / oldMax * newMax : newMax);
  center()->postNotification(evt::kHudUpdateHealthBar, this,
                             {{key::kCurrent, player_->health()}, {key::kMax, newMax}});
}

void ScrollingWorld::updateBosses(float dt) {
  // A boss's update may spawn, and removing one may start the hero's walk: snapshots throughout.
  const std::vector<Ref<Entity>> pass = bosses_;
  for (const Ref<Entity>& b : pass) {
    if (!holds(b.get())) continue;
    if (b->position().x < cameraFocalPoint_.x - 220)
      b->flagAsDeleted();
    else
      b->update(dt);
  }
  // The removal pass runs over a reversed snapshot, and skips bosses an earlier step has already
  // let go.
  const std::vector<Ref<Entity>> backwards(bosses_.rbegin(), bosses_.rend());
  std::vector<Ref<Entity>> leaving;
  for (const Ref<Entity>& b : backwards) {
    if (!holds(b.get())) continue;
    // The name is compared in upper case, so any spelling of the name counts.
    const bool devuzar = b->eTemplate() && str::upper(b->eTemplate()->name()) == "DEVUZAR";
    // The ending starts once, however often the dead beast is stepped past.
    if (devuzar && b->dead() && !isScheduled(SEL(ScrollingWorld::jumpToDevuzarEnd)) &&
        !isScheduled(SEL(ScrollingWorld::updateWorldDevuzarEnd))) {
      center()->postNotification(evt::kPzlDisable, this);
      center()->postNotification(evt::kPzlToggleActions, this);
      if (player_) player_->resumeAfterBoss(b);
      // Both frame steps stop: from here the ending is driven by jumpToDevuzarEnd, 0.75 s later.
      unschedule(SEL(ScrollingWorld::updateWorld));
      unschedule(SEL(ScrollingWorld::updateWorld2));
      schedule(SEL(ScrollingWorld::jumpToDevuzarEnd), 0.75f);
    }
    if (b->flagDeleted()) {
      if (player_) player_->resumeAfterBoss(b);
      letGo(b.get(), leaving);
    }
  }
  removeEntities(bosses_, leaving);
}

void ScrollingWorld::jumpToDevuzarEnd(float) {
  unschedule(SEL(ScrollingWorld::jumpToDevuzarEnd));
  if (player_) {
    player_->setCurrAction(kStateWalk);
    // A hero moving right is turned round, keeping his vertical speed.
    Point speed = player_->currSpeed();
    if (speed.x > 0) player_->setCurrSpeed(Point(-speed.x, speed.y));
  }
  schedule(SEL(ScrollingWorld::updateWorldDevuzarEnd), kFrameStep);
}

void ScrollingWorld::updateWorldDevuzarEnd(float dt) {
  if (!player_) return;
  // Held so the hero outlives anything his own update releases.
  Ref<PlayerEntity> hero(player_);
  // A level without the "ground" static plays the ending without the ground giving way.
  Ref<Entity> ground(getStaticByID("ground"));
  hero->update(dt);
  if (ground) ground->update(dt);
  // Switching to fly makes this branch run once; finishDevuzarEnd, 1.2 s later, stops this step.
  if (hero->distToBoss() < 10 && hero->currAction() != kStateFly) {
    if (ground) ground->setCurrAction(kStateFly);
    hero->setAllowFallThroughGround(true);
    hero->setPosition(Point(hero->position().x, 319));
    hero->setCurrAction(kStateFly);
    hero->setCurrSpeed(PointZero);
    if (!bosses_.empty()) {
      Entity* boss = bosses_.front();
      // The boss sinks 500 points and turns 60 degrees over 1.3 s, so the level ends just before
      // the fall completes.
      boss->runAction(MoveBy::actionWithDuration(1.3f, Point(0, -500)));
      boss->runAction(RotateBy::actionWithDuration(1.3f, 60));
    }
    schedule(SEL(ScrollingWorld::finishDevuzarEnd), 1.2f);
  }
}

void ScrollingWorld::finishDevuzarEnd(float) {
  unschedule(SEL(ScrollingWorld::updateWorldDevuzarEnd));
  unschedule(SEL(ScrollingWorld::finishDevuzarEnd));
  endLevel();
}

// The round's count is the number collected; each gnome is then added with its ID and value. Both
// endLevel and changeToLevel book them.
void ScrollingWorld::bookGnomes() {
  Profile* prof = profile();
  prof->setRoundGnomes(unsigned(gnomesCollected_.size()));
  for (const Ref<PickupEntity>& g : gnomesCollected_) prof->addGnomeByID(g->ID(), g->value());
}

void ScrollingWorld::endLevel() {
  levelComplete_ = true;
  bookGnomes();
  center()->postNotification(evt::kPzlToggleActions, this);
  center()->postNotification(evt::kPzlDisable, this);

  Profile* prof = profile();
  // Only a tutorial entry with an achievement whose bit equals this level's tag unlocks one.
  for (const TutorialTag& t : kTutorialTags)
    if (t.achievement && tutorialTag_ == t.bit)
      center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, t.achievement}});
  bool allPowers = true;
  // Every power must be unlocked and hold at least 9 points.
  for (int p = 0; p < kPowerCount; p++)
    if (prof->powerIsLocked(p) || !(prof->getAbilityPoints(p) >= 9)) allPowers = false;
  if (allPowers) center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, kAllPowersAchievement}});

  float multiplier = 0;
  if (player_ && player_->eTemplate()) {
    const float health = player_->health(), max = player_->eTemplate()->healthMax();
    // Health over 100, not over the maximum: on easy a hero short of full can earn more.
    multiplier = health / max > 0.999f ? 2.0f : health / 100;
  }
  prof->setHealthBonusMultiplier(multiplier);
  center()->postNotification(evt::kHudHealthBonus);
  // The power bonus follows 2 s after the health bonus.
  schedule(SEL(ScrollingWorld::displayPowerBonus), 2.0f);
}

void ScrollingWorld::displayPowerBonus(float) {
  unschedule(SEL(ScrollingWorld::displayPowerBonus));
  sounds()->preloadEffect(kScoreRollingSound);
  profile()->applyHealthBonusPoints();
  // Counted in ticks of 0.2 s by bonusCountdown.
  schedule(SEL(ScrollingWorld::bonusCountdown), 0.2f);
}

void ScrollingWorld::bonusCountdown(float) {
  Profile* prof = profile();
  // One whole point a tick, from the first power that has one; infinite powers never count.
  for (int p = 0; p < kPowerCount; p++) {
    // Only whole points count: a power at 0.7 is passed over.
    if (std::trunc(prof->getAbilityPoints(p)) > 0) {
      prof->addPowerBonusPointsForType(p);
      sounds()->playEffect(kScoreRollingSound);
      return;
    }
  }
  // Reached on a tick that found no power with a whole point left.
  unschedule(SEL(ScrollingWorld::bonusCountdown));
  prof->applyPowerBonusPoints();
  sounds()->unloadEffect(kScoreRollingSound);
  // Without a parent scene the count ends here and nothing follows.
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeFacebook();
}

void ScrollingWorld::changeToLevel(const std::string& path) {
  center()->postNotification(evt::kHudUpdate);
  bookGnomes();
  // The scene removes and releases this world before it returns: nothing of the step that fired
  // the exit may run after it.
  leftLevel_ = true;
  // Keeps this world alive until the call returns, though the scene releases it inside.
  Ref<ScrollingWorld> self(this);
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeLevel(path);
}

void ScrollingWorld::processVondrelDeath(Notification*) {
  // The death music plays once, then the game over follows 1 s later.
  sounds()->stopBackgroundMusic();
  playBackgroundMusic(kDeathMusic, false);
  schedule(SEL(ScrollingWorld::gameOver), 1.0f);
}

void ScrollingWorld::gameOver(float) {
  // Unscheduled first so the game over runs once.
  unschedule(SEL(ScrollingWorld::gameOver));
  center()->postNotification(evt::kHudUpdate);
  center()->postNotification(evt::kPzlToggleActions, this);
  center()->postNotification(evt::kPzlDisable, this);
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeGameOver();
}
