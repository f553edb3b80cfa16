// ScrollingWorld: the story mode's world layer, the band above the gem board in which the hero
// walks through a level. It reads the level's entity types and level file, steps the hero, the
// other figures, the camera and the background strips every frame, turns power requests into the
// hero's actions, fires triggers, collides, spawns, and runs the level from its opening to its end.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/DataFileNumbers.h"
#include "entities/Entity.h"
#include "entities/EntityHost.h"
#include "entities/EntityTemplate.h"
#include "entities/PickupEntity.h"
#include "entities/Platform.h"
#include "entities/PlayerEntity.h"
#include "entities/Projectile.h"
#include "entities/Trigger.h"
#include "foundation/CappedLog.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Ref.h"
#include "foundation/XMLParser.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Layer.h"
#include "tessel2d/TextureAtlas.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingLayer.h"

class WorldParent;

// The world is the host of every figure it holds (its ground line is EntityHost::kGroundLevel).
class ScrollingWorld : public ColorLayer, public EntityHost, private XMLParserDelegate {
 public:
  // What the ledge query answers over a gap.
  static constexpr float kNoLedge = -320.0f;
  // Width of one background tile in world points; a level unit is tileSize / 256 of a point.
  static constexpr int kTileSize = 200;
  static constexpr float kLevelUnit = 200.0f / 256.0f;
  // The hero's start x, and the screen x the camera keeps him at.
  static constexpr float kPlayerX = 30.0f;
  static constexpr float kFrameStep = 1.0f / 60;
  // The tag of the tutorial viewer among the world's children.
  static constexpr int kTutorialTag = 1;
  static constexpr const char* kProjectileSheet = "Sprites/Projectiles/projectiles.png";
  static constexpr const char* kLedgeSheet = "Levels/platforms.pvr";
  // What one level holds, read or spawned; more is refused with a log line. Every figure steps,
  // collides and is drawn each frame: as many in all as one batch draws. The rest is far beyond
  // what any level needs and still fits a frame: each walking figure asks every ledge where the
  // ground is, each entity type is a batch drawn every frame, and the triggers the hero reaches in
  // one frame fire together.
  static constexpr size_t kMaxFigures = TextureAtlas::kMaxQuads;
  static constexpr size_t kMaxEntityTypes = 256;
  static constexpr size_t kMaxLedges = 256;
  static constexpr size_t kMaxTriggers = TextureAtlas::kMaxQuads;

  // What reading a level is doing.
  enum LoadingPhase : int { kIdle = 0, kReadingEntityTypes = 1, kReadingLevel = 2 };
  // How the level ends: normally, walking off the right edge, or through the Devuzar ending.
  enum ExitType : int { kNormalExit = 0, kDevuzarExit = 1 };

  static ScrollingWorld* node();
  // A transparent 320 x 200 layer that takes touches, with the projectile batch at z 20 and its
  // observers registered.
  bool init() override;
  ~ScrollingWorld() override;
  // Also stops observing: a world removed with clean-up is done.
  void cleanup() override;

  // ---------------------------------------------------------------- the level files
  // Reads "entities.xml" of the level file's folder, then the level file (a bundle path), and
  // builds the strips, the exit, the end ledge and the hero. A file that cannot be read leaves
  // the world with what was read of it. A level without a file, or whose entity types name no
  // hero, cannot be played: it is refused with a log line before the level file is read, and
  // the answer is false.
  bool loadLevel(const std::string& path);
  // Whether loadLevel would build the level, asked without building anything (a warp asks before
  // its world lets go of the level it leaves). Says why not in the log.
  static bool levelCanBeBuilt(const std::string& path);
  // Reads the entity types and registers the boss templates with the boss factory.
  void loadEntityTemplates(const std::string& path);
  EntityTemplate* getEntityTemplateWithName(const std::string& name) const;
  Entity* getStaticByID(const std::string& ID) const override;
  // Builds the hero from the "Player" template on the highest ledge at x 30 and points the
  // camera at him. A hero placed by the level file is replaced.
  PlayerEntity* loadPlayer();

  float groundLevel() const override { return kGroundLevel; }
  PlayerEntity* getPlayer() const override { return player_.get(); }
  int worldSize() const override { return worldSize_; }
  const std::vector<Ref<Trigger>>& triggers() const { return triggers_; }
  // The level's tutorial pages, or nothing.
  TutorialPageList* pages() const { return pages_.get(); }
  void setPages(TutorialPageList* pages) { pages_ = pages; }
  bool levelComplete() const { return levelComplete_; }
  Point cameraFocalPoint() const { return cameraFocalPoint_; }
  void setCameraFocalPoint(Point p) { cameraFocalPoint_ = p; }

  // ---------------------------------------------------------------- frame step, camera, strips
  // The frame step while the camera travels.
  void updateWorld(float dt);
  // The frame step once the camera has reached the level's end: the hero walks off the screen.
  void updateWorld2(float dt);
  float platformLevelAtPos(Point point) const override;
  // Shakes the world layer for 0.49 s; a request during a shake is ignored.
  void shakeWorld(Notification* n);
  void turnOffWorldShake();
  // Pauses (and resumes) the animations of every figure but the hero, and of the projectiles.
  void freezeAllSprites(Notification* n);
  void unfreezeAllSprites(Notification* n);
  // A touch on the world band while the hero walks asks the board to shuffle and freezes the
  // world until it is done. Touches are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override { return false; }
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override { return false; }
  void puzzleShuffleComplete(Notification* n);
  void reorderEntity(Entity* entity, float withNewZ) override;
  void addWorldChild(TesselNode* child, int z) override { addChild(child, z); }
  void runWorldAction(Action* action) override { runAction(action); }
  // Game over: the strips and figures fade, the hero grows.
  void fadeOut();
  // The story scene that holds the world, or nothing: set by that scene when it adds the world,
  // cleared when it lets the world go or ends.
  void setWorldParent(WorldParent* parent) { worldParent_ = parent; }
  WorldParent* worldParent() const { return worldParent_; }

  // ---------------------------------------------------------------- powers
  // Power requests from the HUD's buttons (the button comes in the payload).
  void playerInvincibility(Notification* n);
  void playerDuck(Notification* n);
  void playerJump(Notification* n);
  void playerShoot(Notification* n);
  void playerFreezeTime(Notification* n);
  // Whether the hero may use the power now; spends one point of it when he may.
  bool useAbilityPoints(int power);
  // The hero's shot, 0.4 s after an accepted shoot request.
  void fireProjectile(float dt);

  // ---------------------------------------------------------------- projectiles
  // With the hit effect and trail its template names.
  Projectile* spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner) override;
  void removeProjectile(Projectile* projectile) override;
  // Ends projectiles that are too old, steps the others and lets each hit its first target.
  void updateProjectiles(float dt);

  // ---------------------------------------------------------------- triggers, collisions, spawns
  // Fires, in order, the triggers the hero has reached since the last frame.
  void processTriggers();
  // The hero's contacts with enemies, statics and pickups.
  void processCollisions();
  // The hero walks again after a hurt.
  void transitionToWalking(float dt);
  void spawnEntity(Notification* n);
  void spawnPlatform(Notification* n);
  void spawnParticles(Notification* n);

  // ---------------------------------------------------------------- level flow
  // Shows the tutorial pages unless the player has seen them, then the matching phase.
  void startLevelWithTutorial();
  void closeTutorial(Notification* n);
  // The matching phase of `seconds` before the count-down; under a second, straight to it.
  void startLevelWithPause(int seconds);
  void preCountDown(float dt);
  void countDown(float dt);
  void skipCountdown(Notification* n);
  // The hero's maximum health for the profile's difficulty, keeping his share of it.
  void updateDifficulty(Notification* n);
  void updateBosses(float dt);
  void jumpToDevuzarEnd(float dt);
  void updateWorldDevuzarEnd(float dt);
  void finishDevuzarEnd(float dt);
  // The level is won: gnomes booked, achievements, bonuses, and the bonus count.
  void endLevel();
  void displayPowerBonus(float dt);
  void bonusCountdown(float dt);
  // An exit to another level file: the parent scene replaces this world.
  void changeToLevel(const std::string& path);
  void processVondrelDeath(Notification* n);
  void gameOver(float dt);

  // ---------------------------------------------------------------- what the level holds
  const std::vector<Ref<EntityTemplate>>& templates() const { return templates_; }
  const std::vector<Ref<Entity>>& enemies() const { return enemies_; }
  const std::vector<Ref<Entity>>& statics() const { return statics_; }
  const std::vector<Ref<PickupEntity>>& pickups() const { return pickups_; }
  const std::vector<Ref<Entity>>& bosses() const { return bosses_; }
  const std::vector<Ref<Platform>>& platforms() const { return platforms_; }
  const std::vector<Ref<Projectile>>& projectiles() const { return projectiles_; }
  const std::vector<Ref<PickupEntity>>& gnomesCollected() const { return gnomesCollected_; }
  ScrollingLayer* foreGround() const { return foreGround_.get(); }
  ScrollingLayer* midGround() const { return midGround_.get(); }
  TutorialLayer* tutorial() const { return tutorial_.get(); }
  AtlasSpriteManager* projectileAtlas() const { return projectileAtlas_; }
  AtlasSpriteManager* platformAtlas() const { return platformAtlas_; }
  int tileSize() const { return tileSize_; }
  int numPlatforms() const { return numPlatforms_; }
  int nextTriggerIdx() const { return nextTriggerIdx_; }
  float playerX() const { return playerX_; }
  const std::string& music() const { return music_; }
  int loadingPhase() const { return loadingPhase_; }
  int tutorialTag() const { return tutorialTag_; }
  float beginningLevelPause() const { return beginningLevelPause_; }
  float beginningLevelTimer() const { return beginningLevelTimer_; }
  bool worldIsShaking() const { return worldIsShaking_; }
  int exitType() const { return exitType_; }
  bool secretLevel() const { return secretLevel_; }
  // The LEVEL element's unlock text when it names no power (it opens nothing), else nothing.
  const std::optional<std::string>& unknownUnlock() const { return unknownUnlock_; }
  bool puzzleIsShuffling() const { return puzzleIsShuffling_; }
  float burstTimer() const { return burstTimer_; }
  int burstTag() const { return burstTag_; }

 protected:
  // Tests each target kind of the projectile's template in order; true at the first hit.
  bool processTargets(Projectile* projectile);

  // Fields the tests and the bosses' levels lay out directly.
  int tileSize_ = kTileSize;
  Ref<ScrollingLayer> foreGround_;
  Ref<ScrollingLayer> midGround_;
  Ref<TutorialLayer> tutorial_;
  // The level's length: the foreground strip's.
  int worldSize_ = 0;
  int numPlatforms_ = 0;
  int nextTriggerIdx_ = 0;
  float playerX_ = kPlayerX;
  std::string music_;
  int loadingPhase_ = kIdle;
  std::vector<Ref<EntityTemplate>> templates_;
  // The hero, and the other figures by kind; each list holds one reference per entity, whose
  // sprite is also a child of its template's batch.
  Ref<PlayerEntity> player_;
  std::vector<Ref<Entity>> enemies_;  // walking and flying enemies
  std::vector<Ref<Entity>> statics_;
  // Sorted by x; among triggers at one x, the one read later comes first.
  std::vector<Ref<Trigger>> triggers_;
  // Ledges of the level, the world's end and those spawned by entities. A level file starts the
  // list with its GEOMETRY element: without one the level has no ledges at all.
  std::vector<Ref<Platform>> platforms_;
  bool hasLedgeList_ = false;
  // Live projectiles, children of the projectile batch.
  std::vector<Ref<Projectile>> projectiles_;
  std::vector<Ref<PickupEntity>> pickups_;
  std::vector<Ref<Entity>> bosses_;
  Point cameraFocalPoint_{160, 240};
  Ref<TutorialPageList> pages_;
  int tutorialTag_ = 0;
  // In order of collection; booked into the profile when the level is left.
  std::vector<Ref<PickupEntity>> gnomesCollected_;
  AtlasSpriteManager* platformAtlas_ = nullptr;    // a child of the world at z 2
  AtlasSpriteManager* projectileAtlas_ = nullptr;  // a child of the world at z 20
  float beginningLevelPause_ = 0;
  float beginningLevelTimer_ = 0;
  bool levelComplete_ = false;
  bool worldIsShaking_ = false;
  int exitType_ = kNormalExit;
  bool secretLevel_ = false;
  std::optional<std::string> unknownUnlock_;
  bool puzzleIsShuffling_ = false;
  // The end phase's fireworks: seconds since the last burst, and the tag of the burst to clear
  // next (15 and 16 in turn).
  float burstTimer_ = 0;
  int burstTag_ = 15;
  // Set once an exit has warped away: the scene drops this world, and whatever the step that
  // fired the exit had left to do is not done.
  bool leftLevel_ = false;
  // Templates, the level's figures, ledges and projectiles already reported full, each said once.
  std::vector<const EntityTemplate*> fullTemplates_;
  bool figuresFullReported_ = false;
  bool ledgesFullReported_ = false;
  bool projectilesFullReported_ = false;

 private:
  // The reader.
  void didStartElement(const std::string& name, const Dictionary& attributes) override;
  void readEntityTypeElement(const std::string& element, const Dictionary& attributes);
  void readLevelElement(const std::string& element, const Dictionary& attributes);
  void readEntity(const Dictionary& attributes);
  // A figure made from a template, filed in its list with this world as its host; nothing when it
  // could not be made.
  Entity* keep(Entity* e, std::vector<Ref<Entity>>& list);
  // A pickup of the template, worth the template's value, filed with the pickups.
  PickupEntity* addPickup(EntityTemplate* t, const std::string& id);
  void readTrigger(const Dictionary& attributes);
  // Parses one file with this world as the delegate; false when it could not be read whole.
  bool parseFile(const std::string& path);
  // The numbers of the element being read, refused with its file and line.
  DataFileNumbers readNumbers() const;
  // Refuses the element being read (or, outside a reading, something asked at run time, once).
  template <class... A>
  void refuse(const char* fmt, const A&... a);
  size_t figureCount() const { return enemies_.size() + statics_.size() + pickups_.size() + bosses_.size(); }
  // Whether a batch can take one more sprite and still keep `keepFree` places: one atlas holds at
  // most 16,384 quads.
  static bool batchHasRoom(AtlasSpriteManager* batch, uint32_t keepFree = 0);
  // Whether one more figure of the template can be drawn and the level hold it; a refusal is
  // logged once per template, and once for the level.
  bool roomFor(EntityTemplate* t);
  // Whether the level holds one more ledge and still keeps `keepFree` places; a refusal is
  // logged while reading, and once at run time.
  bool roomForLedge(size_t keepFree);
  // Logs a strip the level file left out or gave fewer than three tiles.
  void reportStrip(const char* which, ScrollingLayer* strip, const std::string& path);
  AtlasSpriteManager* ledgeAtlas();
  void addLedge(Platform* ledge);
  void setPlayer(PlayerEntity* hero);

  // The frame step's parts.
  float moveCamera();
  void applyCamera();
  bool heroInStopTime() const;
  // Steps a list from its last entry to its first, removing those flagged deleted and, when
  // `dropBehind` is set, those more than 60 points off the screen's left edge.
  void updateEntities(std::vector<Ref<Entity>>& list, float dt, bool dropBehind);
  // Whether the figure is still one of the world's: every figure of its lists has the world as its
  // host, and one taken out of them has none.
  bool holds(const Entity* e) const { return e && e->host() == this; }
  // A figure leaving during a pass over its list: it leaves its host at once, its list and batch
  // with the others when the pass ends (removeEntities), so that a pass stays linear however many go.
  void letGo(Entity* entity, std::vector<Ref<Entity>>& leaving);
  // Takes the figures out of their list and their sprites out of their batches, and lets go of them.
  template <class List>
  void removeEntities(List& list, const std::vector<Ref<Entity>>& leaving);
  void burstFireworks();

  // Power requests: the accepted state and what follows it.
  void requestPower(Notification* n, int power, int state);
  struct TriggerPass;
  void fireTrigger(Trigger* trigger, TriggerPass& pass);
  // Takes the projectiles out of the list, their sprites out of the batch and their trails away.
  void removeProjectiles(const std::vector<Ref<Projectile>>& leaving);
  void playBackgroundMusic(const std::string& file, bool loop);
  void bookGnomes();

  // The file being read, its parser and the log of its refusals, while a parse is under way.
  std::string readingPath_;
  XMLParser* reading_ = nullptr;
  CappedLog* refusals_ = nullptr;
  // While the entity types are read: the log of what each type and animation read says.
  CappedLog* news_ = nullptr;
  // An entity type refused while reading: its ANIM elements go with it.
  bool skippingEntityType_ = false;
  // While triggers fire: what their pass has gathered, told of figures made meanwhile.
  TriggerPass* triggerPass_ = nullptr;
  // While projectiles are stepped: those that have left, taken out when the step ends.
  std::vector<Ref<Projectile>>* projectilesLeaving_ = nullptr;
  WorldParent* worldParent_ = nullptr;
};
