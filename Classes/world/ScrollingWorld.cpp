// The scrolling world: construction and teardown, the level-file reader, the frame steps with the
// camera, strips, shake and shuffle freeze, the powers, projectiles, triggers, collisions and
// spawns, and the level flow from the tutorial pages to the bonus count, the game over or a warp.
#include "world/ScrollingWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "common/DataFileNumbers.h"
#include "common/Events.h"
#include "audio/SoundPlayer.h"
#include "bosses/BossFactory.h"
#include "effects/ParticleEffects.h"
#include "entities/EnemyEntity.h"
#include "entities/FlyingEntity.h"
#include "entities/ProjectileTemplate.h"
#include "entities/StaticEntity.h"
#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "profile/Profile.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/TextureAtlas.h"
#include "tessel2d/TextureMgr.h"
#include "ui/Touch.h"
#include "widgets/PowerButton.h"
#include "world/WorldParent.h"

namespace {

constexpr const char* kBounceSound = "Sounds/bounce.caf";
constexpr const char* kGnomeSound = "Sounds/PickupGnome.caf";
constexpr const char* kScoreRollingSound = "Sounds/score_rolling.caf";
constexpr const char* kDeathMusic = "Sounds/DeathMusic.caf";
constexpr const char* kLevelCompleteMusic = "Sounds/Backgrounds/levelcomplete.caf";
constexpr const char* kBurstSounds[] = {"Sounds/Puzzle/Score_Expl1.caf", "Sounds/Puzzle/Score_Expl2.caf",
                                        "Sounds/Puzzle/Score_Expl3.caf"};

constexpr const char* kShotAchievement = "87373";
constexpr const char* kSecretLevelAchievement = "87073";
constexpr const char* kAllPowersAchievement = "87093";
constexpr int kShotsForAchievement = 1000;

// Tutorial tags of the level file, and the achievement each power tag grants when the level is won.
struct TutorialTag {
  const char* name;
  int bit;
  const char* achievement;
};
constexpr TutorialTag kTutorialTags[] = {
    {"jump", 0x100, "86913"},          {"duck", 0x200, "86923"},     {"shoot", 0x400, "86933"},
    {"invincibility", 0x800, "86943"}, {"stopTime", 0x1000, "86953"}, {"gnome", 0x40000, nullptr},
};

// Hero health by difficulty: easy, medium, hard.
constexpr float kHealthByDifficulty[] = {300, 100, 25};

// The reader's one program-wide value: the strip TILE elements go to (0 midground, 1 foreground).
// A level file is expected to open each strip before its tiles, so it is not reset between levels.
struct StripSelection {
  int current = 0;
};
constinit SharedInstance<StripSelection> gStripSelection{shared::kGame + 21};
StripSelection* stripSelection() {
  return gStripSelection.get([] { return new StripSelection(); });
}

NotificationCenter* center() { return NotificationCenter::defaultCenter(); }
Profile* profile() { return Profile::profileManager(); }
SoundPlayer* sounds() { return SoundPlayer::sharedPlayer(); }

// random() as a fraction in [0, 1).
float random01() { return float(double(tl_random()) * (1.0 / 2147483648.0)); }

template <class Effect>
Effect* makeEffect(int particles) {
  return construct<Effect>([particles](Effect* e) { return e->initWithTotalParticles(particles); });
}

template <class T>
bool listed(const std::vector<Ref<T>>& list, const TesselNode* entity) {
  return std::any_of(list.begin(), list.end(), [entity](const Ref<T>& e) { return e.get() == entity; });
}

bool isTrue(const Dictionary& attributes, const char* key) { return str::upper(attributes.stringForKey(key)) == "TRUE"; }

// The hero is built from the template of this name.
constexpr const char* kHeroTemplate = "Player";

// The level formats need three levels of elements (level, strip, tile; entities, type, animation);
// a wrapping element or two more is let through, not a hundred thousand.
constexpr int kMaxNesting = 8;

// What the numbers of the level files may be. Level units: the longest level is far below a
// million (256 to a tile of 200 points); ledge counts are only a size hint.
constexpr NumberRange kLevelUnits{-1e6, 1e6};
constexpr NumberRange kLedgeCount{0, 1e6};
// Rectangles of a tutorial picture, which is at most 1024 pixels a side.
constexpr NumberRange kPicturePixels{0, double(kTextureMaxImageSide)};
// Entity types: damage and health in hit points (the hero has 25 to 300), a sprite scale that
// keeps a figure between a pixel and a few screens, a pickup's value in gnomes.
constexpr NumberRange kHitPoints{0, 1e6};
constexpr NumberRange kMaxHealth{-1, 1e6};
constexpr NumberRange kSpriteScale{0.01, 100};
constexpr NumberRange kPickupValue{0, 10000};

// The path of the entity-type file beside a level file.
std::string entityTypesPath(const std::string& levelPath) {
  const std::string full = FileUtils::fullPathFromRelativePath(levelPath);
  const std::string folder = std::filesystem::path(full).parent_path().string();
  return folder.empty() ? std::string("entities.xml") : Format("%@/entities.xml", folder);
}

// Looks through an entity-type file for the hero's template, building nothing.
class HeroTemplateFinder : public XMLParserDelegate {
 public:
  bool found = false;
  void didStartElement(const std::string& name, const Dictionary& a) override {
    if (str::upper(name) == "ENTITYTYPE" && a.stringForKey("name") == kHeroTemplate) found = true;
  }
};

// A level needs a file; a world-map level whose path was refused comes without one.
bool namesAFile(const std::string& levelPath) {
  if (levelPath.empty()) Log("A level without a file cannot be played");
  return !levelPath.empty();
}

void logUnbuildable(const std::string& levelPath) {
  Log("Level \"%@\" cannot be played: the entities.xml beside it names no \"%s\" template", levelPath,
      kHeroTemplate);
}

// A path read from a level file names a bundle resource: one that would leave the bundle is
// refused (with the bundle's log line) and reads as none.
std::string dataPath(const Dictionary& attributes, const char* key) {
  std::string path = attributes.stringForKey(key);
  if (path.empty()) return path;
  return Bundle::mainBundle()->containedPath(path).empty() ? std::string() : path;
}

int entityType(const std::string& upperType) {
  static const std::pair<const char*, int> kTypes[] = {{"PLAYER", kEntityPlayer}, {"ENEMY", kEntityEnemy},
                                                       {"FLYER", kEntityFlyer},   {"STATIC", kEntityStatic},
                                                       {"PICKUP", kEntityPickup}, {"BOSS", kEntityBoss}};
  for (const auto& [name, type] : kTypes)
    if (upperType == name) return type;
  return 0;
}

int triggerType(const std::string& upperType) {
  static const std::pair<const char*, int> kTypes[] = {
      {"ACTIVATE", Trigger::kActivate}, {"EXIT", Trigger::kExit},           {"SOUND", Trigger::kSound},
      {"ALERT", Trigger::kAlert},       {"ATTENTION", Trigger::kAttention}, {"TUTORIAL", Trigger::kTutorial},
      {"BONUS", Trigger::kBonus},       {"BOSS", Trigger::kBoss}};
  for (const auto& [name, type] : kTypes)
    if (upperType == name) return type;
  return 0;
}

// The LEVEL unlock attribute's power names; -1 for any other text.
int unlockedPower(const std::string& upperName) {
  static const std::pair<const char*, int> kNames[] = {{"INVINCIBILITY", kPowerInvincibility},
                                                       {"DUCK", kPowerDuck},
                                                       {"JUMP", kPowerJump},
                                                       {"SHOOT", kPowerShoot},
                                                       {"STOPTIME", kPowerStopTime}};
  for (const auto& [name, power] : kNames)
    if (upperName == name) return power;
  return -1;
}

bool isStopTime(int state) {
  return state == kStateFreezeTime || state == kStateFreezeTimeIdle || state == kStateFreezeTimeBoss;
}

}  // namespace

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

WorldParent* ScrollingWorld::worldParent() const { return WorldParent::parentOf(parent()); }

// ================================================================ the level files

bool ScrollingWorld::loadLevel(const std::string& path) {
  // Every level's end has its fireworks: the burst clock starts afresh with the level.
  burstTimer_ = 0;
  burstTag_ = 15;

  if (!namesAFile(path)) return false;
  loadEntityTemplates(entityTypesPath(path));
  // Without the hero nothing can be played: the level is refused before its file can change
  // anything (a power unlocked, a background set).
  if (!getEntityTemplateWithName(kHeroTemplate)) {
    logUnbuildable(path);
    return false;
  }

  loadingPhase_ = kReadingLevel;
  parseFile(path);

  // Strips the file left out, or gave fewer than three tiles, show what they have.
  reportStrip("foreground", foreGround_, path);
  reportStrip("midground", midGround_, path);
  if (foreGround_) foreGround_->loadInitialTiles();
  if (midGround_) midGround_->loadInitialTiles();

  const float foreLength = foreGround_ ? foreGround_->getLayerLength() : 0;
  worldSize_ = int(foreLength);
  if (foreGround_) foreGround_->setScrollRate(0);
  // The midground shows its last screen exactly when the foreground does.
  if (midGround_) midGround_->setScrollRate(1 - (midGround_->getLayerLength() - 320) / (foreLength - 320));

  if (exitType_ == kNormalExit) {
    if (Trigger* exit = Trigger::triggerWithPos(float(worldSize_ - 320), Trigger::kExit, ""))
      triggers_.emplace_back(exit);
  }
  addLedge(Platform::platformWithHeight(kGroundLevel, float(worldSize_), float(worldSize_ + 100)));
  ledgeAtlas();

  loadPlayer();
  loadingPhase_ = kIdle;
  return true;
}

bool ScrollingWorld::levelCanBeBuilt(const std::string& path) {
  if (!namesAFile(path)) return false;
  HeroTemplateFinder finder;
  Ref<XMLParser> parser(XMLParser::parserWithContentsOfFile(
      FileUtils::fullPathFromRelativePath(entityTypesPath(path))));
  parser->setMaxDepth(kMaxNesting);
  parser->setDelegate(&finder);
  parser->parse();
  if (!finder.found) logUnbuildable(path);
  return finder.found;
}

void ScrollingWorld::loadEntityTemplates(const std::string& path) {
  loadingPhase_ = kReadingEntityTypes;
  parseFile(path);
  for (const Ref<EntityTemplate>& t : templates_)
    if (t->type() == kEntityBoss) BossFactory::addBossTemplate(t);
  loadingPhase_ = kIdle;
}

bool ScrollingWorld::parseFile(const std::string& path) {
  const std::string full = FileUtils::fullPathFromRelativePath(path);
  Ref<XMLParser> parser(XMLParser::parserWithContentsOfFile(full));
  if (!parser) {
    Log("Could not read %@", path);
    return false;
  }
  parser->setMaxDepth(kMaxNesting);
  parser->setDelegate(this);
  readingPath_ = path;
  reading_ = parser.get();
  // An assertion of the reader may leave the parse early: the parser is not asked for after it.
  struct Done {
    XMLParser*& parser;
    ~Done() { parser = nullptr; }
  } done{reading_};
  if (parser->parse()) return true;
  Log("Could not read %@ whole: %@ (line %d)", path, parser->parserError(), parser->errorLine());
  return false;
}

void ScrollingWorld::reportStrip(const char* which, ScrollingLayer* strip, const std::string& path) {
  if (!strip)
    Log("Level %@ has no %s strip", path, which);
  else if (strip->numTiles() < ScrollingLayer::kTilesShown)
    Log("Level %@: the %s strip has %d of the three tiles it needs", path, which, strip->numTiles());
}

EntityTemplate* ScrollingWorld::getEntityTemplateWithName(const std::string& name) const {
  for (const Ref<EntityTemplate>& t : templates_)
    if (t->name() == name) return t.get();
  return nullptr;
}

Entity* ScrollingWorld::getStaticByID(const std::string& ID) const {
  for (const auto& e : statics_)
    if (e->ID() == ID) return e.get();
  return nullptr;
}

void ScrollingWorld::setPlayer(PlayerEntity* hero) {
  // A hero replaced (one placed by the level file, replaced by the one built after it) leaves
  // his batch: otherwise he would stay drawn, a sprite no list holds.
  if (player_ && player_ != hero) {
    player_->setHost(nullptr);
    if (player_->parent()) player_->parent()->removeChild(player_, true);
  }
  player_ = hero;
  if (hero) hero->setHost(this);
}

PlayerEntity* ScrollingWorld::loadPlayer() {
  EntityTemplate* t = getEntityTemplateWithName(kHeroTemplate);
  TL_ASSERT(t, "Error - Player template missing");
  PlayerEntity* hero = PlayerEntity::playerWithTemplate(t, "player");
  if (!hero) return nullptr;
  setPlayer(hero);
  playerX_ = kPlayerX;
  hero->setPosition(Point(kPlayerX, platformLevelAtPos(Point(kPlayerX, 640))));
  hero->setCustomCenterFrames(true);
  hero->setCurrAction(kStateIdle);
  center()->postNotification(evt::kHudUpdateHealthBar, this,
                             {{key::kCurrent, t->healthMax()}, {key::kMax, t->healthMax()}});
  cameraFocalPoint_.x = hero->position().x + 160 - playerX_;
  return hero;
}

AtlasSpriteManager* ScrollingWorld::ledgeAtlas() {
  // Made when the level has been read, or earlier when an entity's first state spawns a ledge.
  if (!platformAtlas_) {
    platformAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kLedgeSheet);
    if (platformAtlas_) addChild(platformAtlas_, 2);
  }
  return platformAtlas_;
}

void ScrollingWorld::addLedge(Platform* ledge) {
  // Ledges come before the level's GEOMETRY element, or in a level without one, are dropped.
  if (ledge && hasLedgeList_) platforms_.emplace_back(ledge);
}

// ---------------------------------------------------------------- the reader

void ScrollingWorld::didStartElement(const std::string& name, const Dictionary& attributes) {
  const std::string element = str::upper(name);
  if (loadingPhase_ == kReadingEntityTypes)
    readEntityTypeElement(element, attributes);
  else if (loadingPhase_ == kReadingLevel)
    readLevelElement(element, attributes);
}

void ScrollingWorld::readEntityTypeElement(const std::string& element, const Dictionary& a) {
  if (element == "ENTITYTYPE") {
    const std::string name = a.stringForKey("name");
    const std::string type = str::upper(a.stringForKey("type"));
    // A type without a usable image still gets its batch, one that draws nothing.
    const std::string image = dataPath(a, "image");
    AtlasSpriteManager* atlas = image.empty() ? AtlasSpriteManager::spriteManagerWithTexture(nullptr)
                                              : AtlasSpriteManager::spriteManagerWithFile(image);
    if (atlas) addChild(atlas, 3);
    const DataFileNumbers numbers = readNumbers();
    const float damage = numbers.number(a, "damage", kHitPoints);
    const float health = numbers.number(a, "health", kMaxHealth, -1.0f);
    EntityTemplate* t = EntityTemplate::templateWithName(name, atlas, damage, health, entityType(type));
    if (!t) return;
    t->setBounce(isTrue(a, "bounce"));
    t->setIsCollider(a.has("collider") ? isTrue(a, "collider") : true);
    t->setDropsGnomes(isTrue(a, "dropsGnomes"));
    if (a.has("scale")) t->setScale(numbers.number(a, "scale", kSpriteScale, t->getScale()));
    if (a.has("value")) t->setValue(numbers.integer(a, "value", kPickupValue, t->value()));
    Log("Load entity template: %@ (%@)", name, type);
    if (t->type() == kEntityPickup && name == "Golden Gnome") sounds()->preloadEffect(kGnomeSound);
    templates_.emplace_back(t);
  } else if (element == "ANIM") {
    if (templates_.empty()) return;
    Log("Add animation to current entity template");
    const std::string file = dataPath(a, "file");
    if (!file.empty()) templates_.back()->parseAnimationFromFile(file);
  }
}

void ScrollingWorld::readLevelElement(const std::string& element, const Dictionary& a) {
  if (element == "TUTORIAL") {
    pages_ = TutorialPageList::listWithPages();
    tutorialTag_ = 0;
    const std::string tag = a.stringForKey("tag");
    for (const TutorialTag& t : kTutorialTags)
      if (tag == t.name) tutorialTag_ = t.bit;
  } else if (element == "HEADER" || element == "PAGE") {
    // Pages before any TUTORIAL element have no book to go into.
    if (!pages_) return;
    const bool header = element == "HEADER";
    const std::string file = dataPath(a, "file");
    if (file.empty()) {
      Log("A tutorial page without a picture is left out");
      return;
    }
    const DataFileNumbers numbers = readNumbers();
    const Rect rect(numbers.number(a, "x", kPicturePixels), numbers.number(a, "y", kPicturePixels),
                    numbers.number(a, "width", kPicturePixels), numbers.number(a, "height", kPicturePixels));
    TutorialPage* page = TutorialPage::pageWithPage(file, rect, header ? std::string() : a.stringForKey("text"), header);
    if (page) pages_->addPage(page);
  } else if (element == "LEVEL") {
    exitType_ = str::upper(a.stringForKey("overrideExit")) == "DEVUZAR" ? kDevuzarExit : kNormalExit;
    secretLevel_ = a.has("secret");
    const int power = unlockedPower(str::upper(a.stringForKey("unlock")));
    if (power >= 0) profile()->unlockPower(power);
    else if (a.has("unlock")) unknownUnlock_ = a.stringForKey("unlock");
  } else if (element == "BACKGROUNDIMG") {
    const std::string file = dataPath(a, "file");
    if (WorldParent* p = worldParent(); p && !file.empty()) p->applyBackgroundImage(file);
  } else if (element == "MIDGROUND" || element == "FOREGROUND") {
    const bool fore = element == "FOREGROUND";
    Ref<ScrollingLayer>& strip = fore ? foreGround_ : midGround_;
    // A strip opened twice starts again; the first one leaves the world.
    if (strip) removeChild(strip, true);
    strip = ScrollingLayer::layerWithTileSize(tileSize_);
    if (strip) addChild(strip, fore ? 2 : 1);
    stripSelection()->current = fore ? 1 : 0;
  } else if (element == "TILE") {
    ScrollingLayer* strip = stripSelection()->current == 1 ? foreGround_.get() : midGround_.get();
    // Tiles for a strip this level has not opened are dropped; the missing strip is reported.
    const std::string image = dataPath(a, "image");
    if (strip && !image.empty()) strip->addTileToSequence(image);
  } else if (element == "GEOMETRY") {
    // The count is only a size hint: nothing is reserved on its word.
    numPlatforms_ = readNumbers().integer(a, "count", kLedgeCount);
    platforms_.clear();
    hasLedgeList_ = true;
  } else if (element == "PLATFORM") {
    const DataFileNumbers numbers = readNumbers();
    addLedge(Platform::platformWithHeight(numbers.number(a, "y", kLevelUnits) * kLevelUnit + kGroundLevel,
                                          numbers.number(a, "left", kLevelUnits) * kLevelUnit,
                                          numbers.number(a, "right", kLevelUnits) * kLevelUnit));
  } else if (element == "MUSIC") {
    music_ = dataPath(a, "file");
  } else if (element == "ENTITY") {
    readEntity(a);
  } else if (element == "TRIGGER") {
    readTrigger(a);
  }
}

void ScrollingWorld::readEntity(const Dictionary& a) {
  const std::string id = a.stringForKey("id");
  const std::string typeName = a.stringForKey("type");
  EntityTemplate* t = getEntityTemplateWithName(typeName);
  // A level naming a type its folder does not define loses that figure, not the game.
  if (!t) {
    Log("Error - could not find template named %@", typeName);
    return;
  }
  if (!roomFor(t)) return;
  const DataFileNumbers numbers = readNumbers();
  const Point at(std::trunc(numbers.number(a, "x", kLevelUnits) * kLevelUnit),
                 std::trunc(numbers.number(a, "y", kLevelUnits) * kLevelUnit) + kGroundLevel);

  Entity* e = nullptr;
  switch (t->type()) {
    case kEntityPlayer: {
      PlayerEntity* hero = PlayerEntity::playerWithTemplate(t, id);
      if (hero) setPlayer(hero);
      e = hero;
      break;
    }
    case kEntityEnemy:
      e = keep(EnemyEntity::enemyWithTemplate(t, id), enemies_);
      break;
    case kEntityFlyer:
      e = keep(FlyingEntity::flyerWithTemplate(t, id), enemies_);
      break;
    case kEntityStatic:
      e = keep(StaticEntity::staticWithTemplate(t, id), statics_);
      break;
    case kEntityPickup:
      // A gnome collected in an earlier play of the level is never placed again.
      if (profile()->hasGnomeWithID(id)) return;
      e = addPickup(t, id);
      break;
    case kEntityBoss:
      e = keep(BossFactory::makeBoss(t->name(), id), bosses_);
      break;
    default:
      return;
  }
  if (!e) return;
  e->setCurrAction(kStateIdle);
  e->setPosition(at);
  e->setCustomCenterFrames(true);
}

DataFileNumbers ScrollingWorld::readNumbers() const { return DataFileNumbers(readingPath_, reading_); }

bool ScrollingWorld::batchHasRoom(AtlasSpriteManager* batch, uint32_t keepFree) {
  TextureAtlas* quads = batch ? batch->textureAtlas() : nullptr;
  return !quads || quads->totalQuads() + keepFree < TextureAtlas::kMaxQuads;
}

bool ScrollingWorld::roomFor(EntityTemplate* t) {
  // While the level is read, one place of the hero's batch stays free for the hero built after it.
  const uint32_t keepFree = loadingPhase_ != kIdle && t->name() == kHeroTemplate ? 1 : 0;
  if (batchHasRoom(t->atlas(), keepFree)) return true;
  // Said once per batch: a spawning loop would otherwise say it every frame.
  if (std::find(fullTemplates_.begin(), fullTemplates_.end(), t) == fullTemplates_.end()) {
    fullTemplates_.push_back(t);
    if (reading_)
      Log("%@ line %d: more \"%@\" figures than one batch draws (%u); the rest are refused", readingPath_,
          reading_->lineNumber(), t->name(), TextureAtlas::kMaxQuads - keepFree);
    else
      Log("More \"%@\" figures than one batch draws (%u); no more are spawned", t->name(), TextureAtlas::kMaxQuads);
  }
  return false;
}

Entity* ScrollingWorld::keep(Entity* e, std::vector<Ref<Entity>>& list) {
  if (!e) return nullptr;
  list.emplace_back(e);
  e->setHost(this);
  return e;
}

PickupEntity* ScrollingWorld::addPickup(EntityTemplate* t, const std::string& id) {
  PickupEntity* p = PickupEntity::pickupWithTemplate(t, id);
  if (!p) return nullptr;
  p->setValue(t->value());
  pickups_.emplace_back(p);
  p->setHost(this);
  return p;
}

void ScrollingWorld::readTrigger(const Dictionary& a) {
  const DataFileNumbers numbers = readNumbers();
  const float x = numbers.number(a, "x", kLevelUnits) * kLevelUnit;
  const std::string id = a.stringForKey("id");
  const int type = triggerType(str::upper(a.stringForKey("type")));
  Trigger* t = nullptr;
  if (!a.has("ymin") && !a.has("ymax")) {
    t = Trigger::triggerWithPos(x, type, id);
  } else {
    // Bounds are only offset to the ground line, not scaled.
    // A bound that is missing, or refused, stands at its default.
    const float ymin = numbers.number(a, "ymin", kLevelUnits, -480.0f - kGroundLevel) + kGroundLevel;
    const float ymax = numbers.number(a, "ymax", kLevelUnits, 960.0f - kGroundLevel) + kGroundLevel;
    t = Trigger::triggerWithPos(x, ymin, ymax, type, id);
  }
  if (!t) return;
  const std::string file = dataPath(a, "file");
  if (!file.empty()) t->setSound(file, isTrue(a, "loop"));
  if (a.has("power")) t->setPowerFlash(a.stringForKey("power"));
  if (type == Trigger::kTutorial && a.has("text")) t->setTutorialText(a.stringForKey("text"));
  if (type == Trigger::kExit && a.has("warpTo")) t->setLevelWarp(dataPath(a, "warpTo"));
  // Before the first trigger at or beyond its x: among triggers at one x, the later one first.
  auto at = std::find_if(triggers_.begin(), triggers_.end(), [x](const Ref<Trigger>& o) { return o->xpos() >= x; });
  triggers_.emplace(at, t);
}

// ================================================================ frame step, camera, strips

bool ScrollingWorld::heroInStopTime() const { return player_ && isStopTime(player_->currAction()); }

float ScrollingWorld::moveCamera() {
  // The camera follows only a hero walking forward; it never moves while he stands, walks
  // backwards or is dead.
  if (!player_ || !(player_->currSpeed().x > 1) || player_->dead()) return 0;
  float focalX = player_->position().x + 160 - playerX_;
  float dx = 0;
  if (focalX > float(worldSize_) - 160) {
    focalX = float(worldSize_) - 160;
  } else {
    dx = focalX - cameraFocalPoint_.x;
  }
  cameraFocalPoint_.x = focalX;
  return dx;
}

void ScrollingWorld::applyCamera() {
  Camera* c = camera();
  c->setCenterX(cameraFocalPoint_.x, cameraFocalPoint_.y, 0);
  c->setEyeX(cameraFocalPoint_.x, cameraFocalPoint_.y, Camera::getZEye());
}

void ScrollingWorld::updateWorld(float dt) {
  if (puzzleIsShuffling_ || leftLevel_ || !player_) return;
  // A warp may have the scene let go of this world during the step.
  Ref<ScrollingWorld> self(this);
  Ref<PlayerEntity> hero(player_);
  hero->update(dt);
  const float dx = moveCamera();
  applyCamera();
  // In stop time nothing but the hero and the camera moves.
  if (hero->dead() || heroInStopTime()) return;

  updateEntities(enemies_, dt, true);
  updateEntities(statics_, dt, false);
  updateBosses(dt);
  processTriggers();
  if (leftLevel_) return;
  processCollisions();
  updateProjectiles(dt);

  if (foreGround_) foreGround_->update(dx, cameraFocalPoint_.x);
  if (midGround_) midGround_->update(dx, cameraFocalPoint_.x);

  // Unless the Devuzar ending stopped the steps during this one: it must not start the end phase.
  if (cameraFocalPoint_.x > float(worldSize_) - 161 && isScheduled(SEL(ScrollingWorld::updateWorld))) {
    unschedule(SEL(ScrollingWorld::updateWorld));
    schedule(SEL(ScrollingWorld::updateWorld2), kFrameStep);
  }
}

void ScrollingWorld::updateWorld2(float dt) {
  if (leftLevel_ || !player_) return;
  Ref<ScrollingWorld> self(this);
  Ref<PlayerEntity> hero(player_);
  // A shuffle no longer holds the world once its end is in sight.
  if (puzzleIsShuffling_) {
    puzzleIsShuffling_ = false;
    unfreezeAllSprites(nullptr);
    hero->unpauseAnimation();
  }
  hero->update(dt);
  if (hero->dead() || heroInStopTime()) return;

  updateBosses(dt);
  processTriggers();
  if (leftLevel_) return;
  processCollisions();
  updateProjectiles(dt);

  burstTimer_ += dt;
  if (exitType_ == kNormalExit && burstTimer_ >= 0.5f) burstFireworks();

  if (hero->position().x > float(worldSize_ + 40)) {
    hero->stopAllActions();
    unschedule(SEL(ScrollingWorld::updateWorld2));
    endLevel();
  }
}

void ScrollingWorld::burstFireworks() {
  // The burst made two bursts ago goes.
  removeChildByTag(burstTag_, true);
  if (Fireworks* f = makeEffect<Fireworks>(35)) {
    const float r = random01(), g = random01(), b = random01();
    f->resetRGBA(r, g, b, 1.0f);
    const Point hero = player_->position();
    f->setPosition(Point(hero.x - 50, hero.y + 75 + random01() * 50));
    addChild(f, 2, burstTag_);
  }
  burstTag_ = 31 - burstTag_;
  burstTimer_ = 0;
  sounds()->playEffect(kBurstSounds[tl_random() % 3]);
  // A hero who has stopped ends the show.
  if (player_->currAction() == kStateIdle) burstTimer_ = std::numeric_limits<float>::lowest();
}

void ScrollingWorld::updateEntities(std::vector<Ref<Entity>>& list, float dt, bool dropBehind) {
  // An update may spawn into the list or take an entity out of it: walk a snapshot, last to
  // first, kept alive, and pass over what has left the list meanwhile.
  const std::vector<Ref<Entity>> pass(list.rbegin(), list.rend());
  for (const Ref<Entity>& e : pass) {
    if (!listed(list, e.get())) continue;
    e->update(dt);
    if (e->flagDeleted() || (dropBehind && e->position().x < cameraFocalPoint_.x - 220)) removeEntity(list, e.get());
  }
}

template <class List>
void ScrollingWorld::removeEntity(List& list, Entity* entity) {
  Ref<Entity> keep(entity);
  auto it = std::find_if(list.begin(), list.end(), [entity](const auto& e) { return e.get() == entity; });
  if (it != list.end()) list.erase(it);
  entity->setHost(nullptr);
  if (TesselNode* atlas = entity->parent()) atlas->removeChild(entity, true);
}

float ScrollingWorld::platformLevelAtPos(Point point) const {
  float h = kNoLedge;
  for (const auto& ledge : platforms_) {
    const float y = ledge->y();
    if (ledge->left() < point.x && point.x < ledge->right() && double(point.y) > double(y) - 0.1 && y > h) h = y;
  }
  return h;
}

void ScrollingWorld::shakeWorld(Notification*) {
  if (worldIsShaking_) return;
  const Point home = position();
  std::vector<FiniteTimeAction*> steps;
  for (int i = 0; i < 6; i++) {
    const float x = float(tl_rand() % 10 - 5);
    const float y = float(tl_rand() % 10 - 5);
    steps.push_back(MoveBy::actionWithDuration(0.07f, Point(x, y)));
  }
  steps.push_back(MoveTo::actionWithDuration(0.07f, home));
  steps.push_back(CallFunc::actionWithTarget(this, SEL(ScrollingWorld::turnOffWorldShake)));
  FiniteTimeAction* shake = steps[0];
  for (size_t i = 1; i < steps.size(); i++) shake = Sequence::actionOne(shake, steps[i]);
  runAction(shake);
  worldIsShaking_ = true;
}

void ScrollingWorld::turnOffWorldShake() { worldIsShaking_ = false; }

void ScrollingWorld::freezeAllSprites(Notification*) {
  for (const auto& e : enemies_) e->pauseAnimation();
  for (const auto& e : bosses_) e->pauseAnimation();
  for (const auto& e : statics_) e->pauseAnimation();
  for (const auto& e : pickups_) e->pauseAnimation();
  for (const auto& p : projectiles_) p->pauseAnimation();
}

void ScrollingWorld::unfreezeAllSprites(Notification*) {
  for (const auto& e : enemies_) e->unpauseAnimation();
  for (const auto& e : bosses_) e->unpauseAnimation();
  for (const auto& e : statics_) e->unpauseAnimation();
  for (const auto& e : pickups_) e->unpauseAnimation();
  for (const auto& p : projectiles_) p->unpauseAnimation();
}

bool ScrollingWorld::tlTouchesBegan(const TouchSet& touches, Event*) {
  Touch* touch = touches.anyObject();
  if (!touch || !player_) return false;
  const Point p = Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
  if (p.y < 280) return false;
  const int state = player_->currAction();
  if (state == kStateRun || state == kStateWalk) {
    puzzleIsShuffling_ = true;
    freezeAllSprites(nullptr);
    player_->pauseAnimation();
    center()->postNotification(evt::kPzlShuffle, this);
  }
  // Never claimed: the board and the HUD see the touch too.
  return false;
}

void ScrollingWorld::puzzleShuffleComplete(Notification*) {
  Log("puzzleShuffleComplete");
  puzzleIsShuffling_ = false;
  unfreezeAllSprites(nullptr);
  if (player_) player_->unpauseAnimation();
}

void ScrollingWorld::reorderEntity(Entity* entity, float withNewZ) {
  AtlasSpriteManager* atlas = entity && entity->eTemplate() ? entity->eTemplate()->atlas() : nullptr;
  if (atlas && atlas->parent() == this) reorderChild(atlas, int(withNewZ));
}

void ScrollingWorld::fadeOut() {
  if (foreGround_) foreGround_->fadeOut();
  if (midGround_) midGround_->fadeOut();
  for (const auto& e : enemies_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  for (const auto& e : statics_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  for (const auto& e : pickups_) e->runAction(FadeTo::actionWithDuration(1.0f, 0));
  if (player_ && player_->scaleY() != 0) player_->runAction(ScaleBy::actionWithDuration(1.0f, 1.6f / player_->scaleY()));
}

// ================================================================ powers

void ScrollingWorld::playerInvincibility(Notification* n) { requestPower(n, kPowerInvincibility, kStateInvincible); }
void ScrollingWorld::playerDuck(Notification* n) { requestPower(n, kPowerDuck, kStateCrouch); }
void ScrollingWorld::playerJump(Notification* n) { requestPower(n, kPowerJump, kStateJump); }
void ScrollingWorld::playerShoot(Notification* n) { requestPower(n, kPowerShoot, kStateShoot); }
void ScrollingWorld::playerFreezeTime(Notification* n) { requestPower(n, kPowerStopTime, kStateFreezeTime); }

void ScrollingWorld::requestPower(Notification* n, int power, int state) {
  PowerButton* button = n ? dynamic_cast<PowerButton*>(n->userInfo().objectForKey(key::kPowerButton)) : nullptr;
  if (useAbilityPoints(power)) {
    if (button) button->setScale(0.8f);
    player_->setCurrAction(state);
    if (power == kPowerShoot) schedule(SEL(ScrollingWorld::fireProjectile), 0.4f);
    if (power == kPowerStopTime) freezeAllSprites(nullptr);
  } else if (button && !profile()->powerIsLocked(power)) {
    center()->postNotification(evt::kPzlPowerUnavailable, this, {{key::kPowerButton, static_cast<Object*>(button)}});
    sounds()->playEffect(kBounceSound);
  }
}

bool ScrollingWorld::useAbilityPoints(int power) {
  if (!player_ || !isValidPower(power)) return false;
  Profile* prof = profile();
  const int state = player_->currAction();
  if (state == kStateLocked || prof->powerIsLocked(power) || puzzleIsShuffling_) return false;
  switch (state) {
    case kStateIdle:
    case kStateWalk:
    case kStateRun:
      break;
    case kStateSneak:
    case kStateCrouchBoss:
      if (power == kPowerDuck) return false;
      break;
    case kStateFly:
      if (power != kPowerShoot) return false;
      break;
    default:
      return false;
  }
  // Less than one point, and not infinite.
  const float points = prof->getAbilityPoints(power);
  if (points > -0.1f && points < 1) return false;
  prof->setAbilityPoints(power, points - 1);
  prof->setDisplayAbility(power, points - 1);
  center()->postNotification(evt::kHudUpdate);
  return true;
}

void ScrollingWorld::fireProjectile(float) {
  unschedule(SEL(ScrollingWorld::fireProjectile));
  if (!player_) return;
  const Point at(player_->position().x + player_->scaleX() * 60, player_->position().y);
  spawnProjectile(player_->projTemplate(), at, player_);
  Profile* prof = profile();
  prof->setProjectilesFired(prof->projectilesFired() + 1);
  if (prof->projectilesFired() == kShotsForAchievement)
    center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, kShotAchievement}});
}

// ================================================================ projectiles

Projectile* ScrollingWorld::spawnProjectile(ProjectileTemplate* pTemplate, Point andPosition, Entity* andOwner) {
  Projectile* p = Projectile::projectileWithTemplate(pTemplate, projectileAtlas_, andPosition, andOwner);
  if (!p) return nullptr;
  p->setPosition(andPosition);
  projectileAtlas_->addChild(p, 6);
  p->setHost(this);

  const std::string hit = str::upper(pTemplate->collisionEmitter());
  ParticleSystem* effect = nullptr;
  if (hit == "EXPLOSIONEFFECT")
    effect = makeEffect<ExplosionEffect>(20);
  else if (hit == "SHOOTEXPLOSION")
    effect = makeEffect<ShootExplosion>(50);
  if (effect) {
    addChild(effect, 6);
    // It waits, stopped, for the hit that moves and restarts it.
    effect->stopSystem();
    p->setCollisionEffect(effect);
  }
  if (str::upper(pTemplate->emitterEffect()) == "SHOOTTRAIL") {
    if (ShootTrail* trail = makeEffect<ShootTrail>(50)) {
      trail->setPosition(andPosition);
      addChild(trail, 6);
      p->setEmitterEffect(trail);
    }
  }
  projectiles_.emplace_back(p);
  return p;
}

void ScrollingWorld::removeProjectile(Projectile* projectile) {
  auto it = std::find(projectiles_.begin(), projectiles_.end(), projectile);
  // Removed already (it hit, or aged out, earlier in this pass): nothing is left to take away.
  if (it == projectiles_.end()) return;
  Ref<Projectile> keep(projectile);
  projectiles_.erase(it);
  projectile->setHost(nullptr);
  if (ParticleSystem* trail = projectile->emitterEffect()) {
    projectile->setEmitterEffect(nullptr);
    removeChild(trail, true);
  }
  projectileAtlas_->removeChild(projectile, true);
}

void ScrollingWorld::updateProjectiles(float dt) {
  // A hit removes its projectile and may spawn others (a damaged target's state starts): walk a
  // snapshot, kept alive, and skip what left the list meanwhile. New ones wait for the next frame.
  const std::vector<Ref<Projectile>> pass = projectiles_;
  for (const auto& p : pass) {
    if (std::find(projectiles_.begin(), projectiles_.end(), p) == projectiles_.end()) continue;
    if (p->currentAge() >= p->pTemplate()->age()) {
      removeProjectile(p);
      continue;
    }
    p->update(dt);
    processTargets(p);
  }
}

bool ScrollingWorld::processTargets(Projectile* projectile) {
  // Targets are walked by index and held while tested: a target's state start may append to the
  // list being walked, and the first hit ends the tests. The boss list holds only what the boss
  // factory made, so each of its members is a boss target.
  auto hitAny = [projectile](const auto& list) {
    for (size_t i = 0; i < list.size(); i++) {
      Ref<Entity> target(list[i].get());
      if (projectile->processCollision(target)) return true;
    }
    return false;
  };
  Ref<ProjectileTemplate> pTemplate(projectile->pTemplate());
  for (int type : pTemplate->getCollidableTypes()) {
    switch (type) {
      case kEntityPlayer:
        if (player_ && projectile->processCollision(Ref<PlayerEntity>(player_))) return true;
        break;
      case kEntityEnemy:
        if (hitAny(enemies_)) return true;
        break;
      case kEntityStatic:
        if (hitAny(statics_)) return true;
        break;
      case kEntityBoss:
        if (hitAny(bosses_)) return true;
        break;
      default:
        break;
    }
  }
  return false;
}

// ================================================================ triggers

void ScrollingWorld::processTriggers() {
  if (!player_) return;
  const Point hero = player_->position();
  while (size_t(nextTriggerIdx_) < triggers_.size() && hero.x >= triggers_[size_t(nextTriggerIdx_)]->xpos()) {
    Ref<Trigger> t = triggers_[size_t(nextTriggerIdx_)];
    // Used up whether it acts or not: a trigger whose band the hero misses is passed for good.
    nextTriggerIdx_++;
    if (t->ymin() < hero.y && hero.y < t->ymax()) fireTrigger(t);
    if (leftLevel_) return;
  }
}

void ScrollingWorld::playBackgroundMusic(const std::string& file, bool loop) {
  sounds()->playBackgroundMusic(file, loop);
  profile()->correctVolumeSettings();
}

bool ScrollingWorld::bonusTargetPresent(const std::string& ID) const {
  for (const auto& e : enemies_)
    if (e->ID() == ID && !e->dead()) return true;
  for (const auto& e : statics_)
    if (e->ID() == ID && !e->dead()) return true;
  for (const auto& e : pickups_)
    if (e->ID() == ID) return true;
  for (const auto& e : bosses_)
    if (e->ID() == ID) return true;
  return false;
}

void ScrollingWorld::fireTrigger(Trigger* t) {
  Ref<PlayerEntity> hero(player_);
  switch (t->type()) {
    case Trigger::kActivate: {
      // A state's start may spawn into the lists: walk snapshots.
      const std::vector<Ref<Entity>> enemies = enemies_, bosses = bosses_;
      for (const auto& e : enemies)
        if (e->ID() == t->ID() && !e->dead() && listed(enemies_, e.get())) e->setCurrAction(kStateActivate);
      for (const auto& b : bosses)
        if (b->ID() == t->ID() && listed(bosses_, b.get())) b->setCurrAction(kStateActivate);
      break;
    }
    case Trigger::kExit:
      if (hero->dead()) break;
      // A warp to a level that cannot be played is refused: the hero stays in this one, whose
      // exit then acts as a plain one.
      if (!t->levelWarp().empty() && levelCanBeBuilt(t->levelWarp())) {
        changeToLevel(t->levelWarp());
        break;
      }
      if (exitType_ == kNormalExit) center()->postNotification(evt::kHudEndLevel);
      sounds()->stopBackgroundMusic();
      playBackgroundMusic(kLevelCompleteMusic, false);
      break;
    case Trigger::kSound:
      if (t->soundFile().empty()) break;
      if (t->bgSound())
        playBackgroundMusic(t->soundFile(), true);
      else
        sounds()->playEffect(t->soundFile());
      break;
    case Trigger::kAlert:
      if (profile()->getHintAlertSound() && !t->soundFile().empty()) sounds()->playEffect(t->soundFile());
      if (profile()->getHintPowerFlash())
        center()->postNotification(evt::kPowerFlash, this, {{key::kPieceType, t->powerFlash()}});
      break;
    case Trigger::kAttention:
      center()->postNotification(evt::kHudAttention, this);
      break;
    case Trigger::kTutorial:
      center()->postNotification(evt::kHudTutorialPopup, this,
                                 {{key::kText, t->tutorialText()}, {key::kPower, t->powerFlash()}});
      break;
    case Trigger::kBonus:
      if (t->ID().empty() || bonusTargetPresent(t->ID())) center()->postNotification(evt::kHudShowBonus, this);
      break;
    case Trigger::kBoss: {
      const std::vector<Ref<Entity>> bosses = bosses_;
      for (const auto& b : bosses) {
        if (b->ID() != t->ID() || !listed(bosses_, b.get())) continue;
        b->setCurrAction(kStateActivate);
        hero->stopForBoss(b);
      }
      if (!t->soundFile().empty()) playBackgroundMusic(t->soundFile(), true);
      break;
    }
    default:
      break;
  }
}

// ================================================================ collisions

void ScrollingWorld::processCollisions() {
  if (!player_ || player_->currAction() == kStateDie) return;
  Ref<PlayerEntity> hero(player_);
  const Rect heroRect = hero->getCollider();
  Ref<Entity> hitEnemy;

  const int heroState = hero->currAction();
  if (heroState != kStateInvincible && heroState != kStateInvincibleWalk && heroState != kStateInvincibleBoss) {
    const std::vector<Ref<Entity>> enemies = enemies_;
    for (const Ref<Entity>& enemy : enemies) {
      if (!listed(enemies_, enemy.get()) || !enemy->isCollider() || !hero->isCollider()) continue;
      const COLL_INFO c = enemy->collidesWithRect(heroRect);
      if (!c.collided) continue;
      if (hero->currAction() == kStateHurt) {
        hitEnemy = enemy;
        continue;
      }
      const bool bounce = c.side == COLL_INFO::kAbove && c.bounce;
      hero->setBouncing(bounce);
      hero->setFalling(false);
      hero->setCurrAction(bounce ? kStateFly : kStateHurt);
      if (bounce) {
        enemy->setCurrAction(kStateBounce);
        const float lifted = enemy->position().y + (heroRect.size.height + enemy->textureRect().size.height) * 0.5f;
        if (lifted > hero->position().y) hero->setPosition(Point(hero->position().x, lifted));
      } else {
        if (StarEffect* star = makeEffect<StarEffect>(25)) {
          star->setPosition(enemy->position());
          addChild(star, 2);
        }
        if (OuchEffect* ouch = makeEffect<OuchEffect>(1)) {
          ouch->setPosition(enemy->position());
          addChild(ouch, 2);
        }
        enemy->flagAsDeleted();
      }
      hitEnemy = enemy;
    }
  }

  if (hero->currAction() == kStateShoot || hero->currAction() == kStateCrouch) return;

  const std::vector<Ref<Entity>> statics = statics_;
  for (const Ref<Entity>& s : statics) {
    if (!listed(statics_, s.get()) || !s->isCollider()) continue;
    const COLL_INFO c = s->collidesWithRect(heroRect);
    if (!c.collided) continue;
    if (c.side == COLL_INFO::kAbove && c.bounce) {
      hero->setBouncing(true);
      hero->setFalling(false);
      hero->setCurrAction(kStateFly);
      s->setCurrAction(kStateBounce);
    } else {
      hero->setBouncing(false);
      hero->setFalling(true);
    }
  }

  const std::vector<Ref<PickupEntity>> pickups = pickups_;
  for (const Ref<PickupEntity>& p : pickups) {
    if (!listed(pickups_, p.get()) || !p->collidesWithRect(heroRect).collided) continue;
    const std::string& name = p->eTemplate() ? p->eTemplate()->name() : std::string();
    if (name == "Golden Gnome" || name == "Giant Gnome") {
      sounds()->playEffect(kGnomeSound);
      if (Fireworks* f = makeEffect<Fireworks>(35)) {
        const float r = random01(), g = random01(), b = random01();
        f->resetRGBA(r, g, b, 0.7f);
        f->setPosition(p->position());
        addChild(f, 2);
      }
      gnomesCollected_.push_back(p);
      takePickup(p);
    } else if (name == "Power Orb" && !p->pickedUp()) {
      // The orb sheet holds one row per power: the row is the power. A frame that names no row
      // wakes no power.
      const Rect frame = p->textureRect();
      const float row = frame.size.height != 0 ? std::trunc(frame.origin.y / frame.size.height) : -1.0f;
      if (row >= 0 && row < kPowerCount) {
        center()->postNotification(evt::kPzlActivatePowerOrb, this,
                                   {{key::kPower, int(row)},
                                    {key::kX, p->position().x - cameraFocalPoint_.x},
                                    {key::kY, p->position().y}});
      } else {
        Log("Power orb %@ shows no power row (frame y %g, height %g)", p->ID(), frame.origin.y, frame.size.height);
      }
      p->setPickedUp(true);
      takePickup(p);
    }
  }

  if (hitEnemy) {
    hero->setCollidingDamage(hitEnemy->eTemplate() ? hitEnemy->eTemplate()->damage() : 0);
  } else if (hero->currAction() == kStateHurt) {
    schedule(SEL(ScrollingWorld::transitionToWalking), 0.5f);
  }
}

void ScrollingWorld::takePickup(PickupEntity* pickup) { removeEntity(pickups_, pickup); }

void ScrollingWorld::transitionToWalking(float) {
  unschedule(SEL(ScrollingWorld::transitionToWalking));
  if (player_ && !player_->dead()) player_->setCurrAction(kStateWalk);
}

// ================================================================ spawns

void ScrollingWorld::spawnEntity(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  EntityTemplate* t = getEntityTemplateWithName(info.stringForKey(key::kName));
  if (!t || !roomFor(t)) return;
  const std::string id = info.stringForKey(key::kId);
  Entity* e = nullptr;
  switch (t->type()) {
    // A spawned flyer walks: only the level file builds flying enemies.
    case kEntityEnemy:
    case kEntityFlyer:
      e = keep(EnemyEntity::enemyWithTemplate(t, id), enemies_);
      break;
    case kEntityStatic:
      e = keep(StaticEntity::staticWithTemplate(t, id), statics_);
      break;
    case kEntityPickup:
      e = addPickup(t, id);
      break;
    default:
      // Only the level file places heroes and bosses; an animation asking for one spawns nothing.
      Log("Entity type not found.");
      return;
  }
  if (!e) return;
  e->setPosition(Point(info.floatForKey(key::kX), info.floatForKey(key::kY)));
  e->setCustomCenterFrames(true);
  e->setCurrAction(int(info.intForKey(key::kAction)));
}

void ScrollingWorld::spawnPlatform(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  const float x = info.floatForKey(key::kX), y = info.floatForKey(key::kY);
  const Rect rect(info.floatForKey(key::kRectX), info.floatForKey(key::kRectY), info.floatForKey(key::kRectWidth),
                  info.floatForKey(key::kRectHeight));
  const float unit = float(tileSize_) / 256.0f;
  const float half = rect.size.width * 0.5f * unit;
  AtlasSpriteManager* atlas = ledgeAtlas();
  if (!batchHasRoom(atlas)) {
    if (!ledgesFullReported_) Log("More spawned ledges than one batch draws (%u); no more are made", TextureAtlas::kMaxQuads);
    ledgesFullReported_ = true;
    return;
  }
  Platform* ledge = Platform::platformWithAtlas(y, x - half, x + half, atlas, rect);
  if (!ledge) return;
  // It grows from nothing to its size, its top at y once grown; it holds entities up at once.
  ledge->setScale(0);
  ledge->setPosition(Point(x, y - rect.size.height * 0.5f * unit));
  if (atlas) atlas->addChild(ledge);
  addLedge(ledge);
  ledge->runAction(ScaleTo::actionWithDuration(0.5f, unit));
}

void ScrollingWorld::spawnParticles(Notification* n) {
  if (!n) return;
  const Dictionary& info = n->userInfo();
  const std::string type = str::upper(info.stringForKey(key::kType));
  const int64_t count = info.intForKey(key::kCount);
  // The count comes from an animation file: one the particle systems cannot hold is refused.
  if (count < 0 || count > QuadParticleSystem::kMaxParticles) {
    Log("Spawned effect %@ of %lld particles refused", type, static_cast<long long>(count));
    return;
  }
  const int particles = int(count);
  ParticleSystem* effect = nullptr;
  int z = 0;
  if (type == "FIREWORKS") {
    if (Fireworks* f = makeEffect<Fireworks>(particles)) {
      const float r = random01(), g = random01(), b = random01();
      f->resetRGBA(r, g, b, 1.0f);
      effect = f;
    }
    z = 5;
  } else if (type == "SMOKE") {
    effect = makeEffect<SmokeEffect>(particles);
    z = 5;
  } else if (type == "TURTLEOFFINDISTANCE") {
    effect = makeEffect<TurtleOffInDistance>(particles);
    z = 1;
  } else if (type == "EXPLOSION") {
    effect = makeEffect<ExplosionEffect>(particles);
    z = 10;
  } else if (type == "FALLINGLEMONS") {
    effect = makeEffect<FallingLemonEffect>(particles);
    z = 10;
  }
  if (!effect) return;
  effect->setPosition(Point(info.floatForKey(key::kX), info.floatForKey(key::kY)));
  addChild(effect, z);
}

// ================================================================ level flow

void ScrollingWorld::startLevelWithTutorial() {
  Profile* prof = profile();
  if (!pages_ || pages_->count() == 0 || prof->viewedTutorialAlready(tutorialTag_)) {
    startLevelWithPause(prof->getStartingTime());
  } else {
    if (WorldParent* p = worldParent()) p->lockTouch();
    tutorial_ = TutorialLayer::layerWithPages(pages_);
    if (tutorial_) addChild(tutorial_, 5, kTutorialTag);
    prof->markViewedTutorial(tutorialTag_);
  }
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

void ScrollingWorld::startLevelWithPause(int seconds) {
  center()->postNotification(evt::kHudUpdate, this);
  if (!music_.empty()) playBackgroundMusic(music_, true);
  beginningLevelPause_ = float(seconds);
  beginningLevelTimer_ = 0;
  center()->postNotification(evt::kPzlToggleActions);
  center()->postNotification(evt::kHudShowTimer, nullptr, {{key::kToggle, true}, {key::kTime, seconds}});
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
  unschedule(SEL(ScrollingWorld::preCountDown));
  schedule(SEL(ScrollingWorld::countDown), 0.25f);
}

void ScrollingWorld::countDown(float dt) {
  beginningLevelTimer_ += dt;
  const float whole = std::floor(beginningLevelTimer_);
  if (whole > beginningLevelTimer_ - dt)
    center()->postNotification(evt::kHudUpdateTimer, nullptr, {{key::kTime, beginningLevelPause_ - whole}});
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
  if (beginningLevelTimer_ >= beginningLevelPause_) return;
  beginningLevelTimer_ = beginningLevelPause_;
  preCountDown(0);
}

void ScrollingWorld::updateDifficulty(Notification*) {
  const int difficulty = profile()->difficulty();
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
    if (!listed(bosses_, b.get())) continue;
    if (b->position().x < cameraFocalPoint_.x - 220)
      b->flagAsDeleted();
    else
      b->update(dt);
  }
  const std::vector<Ref<Entity>> backwards(bosses_.rbegin(), bosses_.rend());
  for (const Ref<Entity>& b : backwards) {
    if (!listed(bosses_, b.get())) continue;
    const bool devuzar = b->eTemplate() && str::upper(b->eTemplate()->name()) == "DEVUZAR";
    // The ending starts once, however often the dead beast is stepped past.
    if (devuzar && b->dead() && !isScheduled(SEL(ScrollingWorld::jumpToDevuzarEnd)) &&
        !isScheduled(SEL(ScrollingWorld::updateWorldDevuzarEnd))) {
      center()->postNotification(evt::kPzlDisable, this);
      center()->postNotification(evt::kPzlToggleActions, this);
      if (player_) player_->resumeAfterBoss(b);
      unschedule(SEL(ScrollingWorld::updateWorld));
      unschedule(SEL(ScrollingWorld::updateWorld2));
      schedule(SEL(ScrollingWorld::jumpToDevuzarEnd), 0.75f);
    }
    if (b->flagDeleted()) {
      if (player_) player_->resumeAfterBoss(b);
      removeEntity(bosses_, b.get());
    }
  }
}

void ScrollingWorld::jumpToDevuzarEnd(float) {
  unschedule(SEL(ScrollingWorld::jumpToDevuzarEnd));
  if (player_) {
    player_->setCurrAction(kStateWalk);
    Point speed = player_->currSpeed();
    if (speed.x > 0) player_->setCurrSpeed(Point(-speed.x, speed.y));
  }
  schedule(SEL(ScrollingWorld::updateWorldDevuzarEnd), kFrameStep);
}

void ScrollingWorld::updateWorldDevuzarEnd(float dt) {
  if (!player_) return;
  Ref<PlayerEntity> hero(player_);
  // A level without the "ground" static plays the ending without the ground giving way.
  Ref<Entity> ground(getStaticByID("ground"));
  hero->update(dt);
  if (ground) ground->update(dt);
  if (hero->distToBoss() < 10 && hero->currAction() != kStateFly) {
    if (ground) ground->setCurrAction(kStateFly);
    hero->setAllowFallThroughGround(true);
    hero->setPosition(Point(hero->position().x, 319));
    hero->setCurrAction(kStateFly);
    hero->setCurrSpeed(PointZero);
    if (!bosses_.empty()) {
      Entity* boss = bosses_.front();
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
  for (const TutorialTag& t : kTutorialTags)
    if (t.achievement && tutorialTag_ == t.bit)
      center()->postNotification(evt::kUnlockAchievement, this, {{key::kAchievement, t.achievement}});
  bool allPowers = true;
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
  schedule(SEL(ScrollingWorld::displayPowerBonus), 2.0f);
}

void ScrollingWorld::displayPowerBonus(float) {
  unschedule(SEL(ScrollingWorld::displayPowerBonus));
  sounds()->preloadEffect(kScoreRollingSound);
  profile()->applyHealthBonusPoints();
  schedule(SEL(ScrollingWorld::bonusCountdown), 0.2f);
}

void ScrollingWorld::bonusCountdown(float) {
  Profile* prof = profile();
  // One whole point a tick, from the first power that has one; infinite powers never count.
  for (int p = 0; p < kPowerCount; p++) {
    if (std::trunc(prof->getAbilityPoints(p)) > 0) {
      prof->addPowerBonusPointsForType(p);
      sounds()->playEffect(kScoreRollingSound);
      return;
    }
  }
  unschedule(SEL(ScrollingWorld::bonusCountdown));
  prof->applyPowerBonusPoints();
  sounds()->unloadEffect(kScoreRollingSound);
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeFacebook();
}

void ScrollingWorld::changeToLevel(const std::string& path) {
  center()->postNotification(evt::kHudUpdate);
  bookGnomes();
  // The scene removes and releases this world before it returns: nothing of the step that fired
  // the exit may run after it.
  leftLevel_ = true;
  Ref<ScrollingWorld> self(this);
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeLevel(path);
}

void ScrollingWorld::processVondrelDeath(Notification*) {
  sounds()->stopBackgroundMusic();
  playBackgroundMusic(kDeathMusic, false);
  schedule(SEL(ScrollingWorld::gameOver), 1.0f);
}

void ScrollingWorld::gameOver(float) {
  unschedule(SEL(ScrollingWorld::gameOver));
  center()->postNotification(evt::kHudUpdate);
  center()->postNotification(evt::kPzlToggleActions, this);
  center()->postNotification(evt::kPzlDisable, this);
  if (WorldParent* parent = worldParent()) parent->endSceneInvokeGameOver();
}
