// The scrolling world: construction and teardown. Its reader, frame step, powers and collisions,
// and level flow are in the ScrollingWorld*.cpp files beside this one.
#include "world/ScrollingWorld.h"

#include "common/Events.h"
#include "tessel2d/TextureMgr.h"
#include "world/ScrollingWorldShared.h"

ScrollingWorld* ScrollingWorld::node() { return TesselNode::node<ScrollingWorld>(); }

// ================================================================ construction and teardown

bool ScrollingWorld::init() {
  if (!ColorLayer::initWithColor(tlColor4B{0, 0, 0, 0}, 320, 200)) return false;
  isTouchEnabled_ = true;
  tileSize_ = kTileSize;
  music_.clear();
  levelComplete_ = false;
  tutorial_ = nullptr;
  tutorialTag_ = 0;
  pages_ = nullptr;
  nextTriggerIdx_ = 0;
  loadingPhase_ = kIdle;
  cameraFocalPoint_ = Point(160, 240);
  camera();

  projectileAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kProjectileSheet);
  if (!projectileAtlas_) return false;
  addChild(projectileAtlas_, 20);

  NotificationCenter* c = center();
  c->addObserver(this, SEL(ScrollingWorld::playerDuck), evt::kDuckPushed);
  c->addObserver(this, SEL(ScrollingWorld::playerFreezeTime), evt::kFreezeTimePushed);
  c->addObserver(this, SEL(ScrollingWorld::playerInvincibility), evt::kInvincibilityPushed);
  c->addObserver(this, SEL(ScrollingWorld::playerJump), evt::kJumpPushed);
  c->addObserver(this, SEL(ScrollingWorld::playerShoot), evt::kShootPushed);
  c->addObserver(this, SEL(ScrollingWorld::unfreezeAllSprites), evt::kUnfreezeWorld);
  c->addObserver(this, SEL(ScrollingWorld::processVondrelDeath), evt::kVondrelDied);
  c->addObserver(this, SEL(ScrollingWorld::shakeWorld), evt::kWorldShake);
  c->addObserver(this, SEL(ScrollingWorld::closeTutorial), evt::kCloseTutorial);
  c->addObserver(this, SEL(ScrollingWorld::skipCountdown), evt::kSkipTimer);
  c->addObserver(this, SEL(ScrollingWorld::spawnEntity), evt::kSpawnEntity);
  c->addObserver(this, SEL(ScrollingWorld::spawnParticles), evt::kSpawnParticle);
  c->addObserver(this, SEL(ScrollingWorld::spawnPlatform), evt::kSpawnPlatform);
  c->addObserver(this, SEL(ScrollingWorld::updateDifficulty), evt::kUpdateDifficulty);
  c->addObserver(this, SEL(ScrollingWorld::puzzleShuffleComplete), evt::kPzlShuffleComplete);

  for (const char* s : kBurstSounds) sounds()->preloadEffect(s);
  sounds()->preloadEffect(kBounceSound);
  return true;
}

ScrollingWorld::~ScrollingWorld() {
  center()->removeObserver(this);
  // A figure someone still holds must not reach back into a world that is gone.
  if (player_) player_->setHost(nullptr);
  for (const auto* list : {&enemies_, &statics_, &bosses_})
    for (const Ref<Entity>& e : *list) e->setHost(nullptr);
  for (const Ref<PickupEntity>& p : pickups_) p->setHost(nullptr);
  for (const Ref<Projectile>& p : projectiles_) p->setHost(nullptr);
  for (const char* s : kBurstSounds) sounds()->unloadEffect(s);
  sounds()->unloadEffect(kBounceSound);
  removeAllChildrenWithCleanup(true);
  enemies_.clear();
  statics_.clear();
  projectiles_.clear();
  pickups_.clear();
  platforms_.clear();
  for (const Ref<Trigger>& t : triggers_)
    if (!t->soundFile().empty()) sounds()->unloadEffect(t->soundFile());
  triggers_.clear();
  for (const Ref<EntityTemplate>& t : templates_) t->cleanupSound();
  templates_.clear();
  bosses_.clear();
  player_ = nullptr;
  foreGround_ = nullptr;
  midGround_ = nullptr;
  tutorial_ = nullptr;
  pages_ = nullptr;
  platformAtlas_ = nullptr;
  projectileAtlas_ = nullptr;
  gnomesCollected_.clear();
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void ScrollingWorld::cleanup() {
  // Removed for good (a warp, the scene's end): a world someone still holds for a moment must not
  // answer the next level's events, nor schedule itself again with nothing left to clean it up.
  center()->removeObserver(this);
  ColorLayer::cleanup();
}
