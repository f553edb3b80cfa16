// The scrolling world's reader: the entity-type file and the level file, the figures, triggers,
// ledges, strips and tutorial pages they place, and the hero built after them.
#include "world/ScrollingWorld.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "bosses/BossFactory.h"
#include "common/DataFileNumbers.h"
#include "common/Events.h"
#include "entities/EnemyEntity.h"
#include "entities/FlyingEntity.h"
#include "entities/StaticEntity.h"
#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/SharedInstance.h"
#include "foundation/StringUtil.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d/TextureAtlas.h"
#include "world/ScrollingWorldShared.h"
#include "world/WorldParent.h"

namespace {

// The reader's one program-wide value: the strip TILE elements go to (0 midground, 1 foreground).
// A level file is expected to open each strip before its tiles, so it is not reset between levels.
struct StripSelection {
  int current = 0;
};
constinit SharedInstance<StripSelection> gStripSelection{shared::kGame + 21};
StripSelection* stripSelection() {
  return gStripSelection.get([] { return new StripSelection(); });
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
  if (levelPath.empty()) LogFault("A level without a file cannot be played");
  return !levelPath.empty();
}

void logUnbuildable(const std::string& levelPath) {
  LogFault("Level \"%@\" cannot be played: the entities.xml beside it names no \"%s\" template", levelPath,
      kHeroTemplate);
}

// A path read from a level file names a bundle resource: one that would leave the bundle is
// refused (with the bundle's line, among the file's refusals) and reads as none.
std::string dataPath(const Dictionary& attributes, const char* key, CappedLog* refusals) {
  std::string path = attributes.stringForKey(key);
  if (path.empty()) return path;
  std::string refusal;
  if (!Bundle::mainBundle()->containedPath(path, &refusal).empty()) return path;
  if (refusals)
    refusals->warning("%s", refusal);
  else
    LogWarning("%s", refusal);
  return std::string();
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

}  // namespace

template <class... A>
void ScrollingWorld::refuse(const char* fmt, const A&... a) {
  if (refusals_)
    refusals_->fault(fmt, a...);
  else
    LogFault(fmt, a...);
}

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
  // Read in file order, sorted once: by x, and among triggers at one x the later one first.
  std::reverse(triggers_.begin(), triggers_.end());
  std::stable_sort(triggers_.begin(), triggers_.end(),
                   [](const Ref<Trigger>& a, const Ref<Trigger>& b) { return a->xpos() < b->xpos(); });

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
  // The news of each type and animation read has a log of its own, so that it never crowds a
  // refusal out of the few lines the file's refusals show.
  CappedLog news(Format("Entity types of %@", path));
  news_ = &news;
  struct Done {
    ScrollingWorld& world;
    ~Done() { world.news_ = nullptr; }
  } done{*this};
  parseFile(path);
  for (const Ref<EntityTemplate>& t : templates_)
    if (t->type() == kEntityBoss) BossFactory::addBossTemplate(t);
  loadingPhase_ = kIdle;
}

bool ScrollingWorld::parseFile(const std::string& path) {
  const std::string full = FileUtils::fullPathFromRelativePath(path);
  Ref<XMLParser> parser(XMLParser::parserWithContentsOfFile(full));
  if (!parser) {
    LogFault("Could not read %@", path);
    return false;
  }
  parser->setMaxDepth(kMaxNesting);
  parser->setDelegate(this);
  CappedLog refusals(path);
  readingPath_ = path;
  reading_ = parser.get();
  refusals_ = &refusals;
  skippingEntityType_ = false;
  // An assertion of the reader may leave the parse early: the parser is not asked for after it.
  struct Done {
    ScrollingWorld& world;
    ~Done() {
      world.reading_ = nullptr;
      world.refusals_ = nullptr;
    }
  } done{*this};
  if (parser->parse()) return true;
  LogFault("Could not read %@ whole: %@ (line %d)", path, parser->parserError(), parser->errorLine());
  return false;
}

void ScrollingWorld::reportStrip(const char* which, ScrollingLayer* strip, const std::string& path) {
  if (!strip)
    LogFault("Level %@ has no %s strip", path, which);
  else if (strip->numTiles() < ScrollingLayer::kTilesShown)
    LogFault("Level %@: the %s strip has %d of the three tiles it needs", path, which, strip->numTiles());
}

EntityTemplate* ScrollingWorld::getEntityTemplateWithName(const std::string& name) const {
  for (const Ref<EntityTemplate>& t : templates_)
    if (t->name() == name) return t.get();
  return nullptr;
}

Entity* ScrollingWorld::getStaticByID(const std::string& ID) const {
  for (const auto& e : statics_)
    if (e->ID() == ID && holds(e.get())) return e.get();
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

bool ScrollingWorld::roomForLedge(size_t keepFree) {
  // Those the level stands on and those shown: a level without a ledge list still shows its
  // spawned ledges.
  TextureAtlas* shown = platformAtlas_ ? platformAtlas_->textureAtlas() : nullptr;
  const size_t ledges = std::max(platforms_.size(), size_t(shown ? shown->totalQuads() : 0));
  if (ledges + keepFree < kMaxLedges) return true;
  if (reading_) {
    refuse("%@ line %d: more ledges than a level holds (%u); the rest are refused", readingPath_,
        reading_->lineNumber(), unsigned(kMaxLedges));
  } else if (!ledgesFullReported_) {
    LogWarning("More ledges than a level holds (%u); no more are made", unsigned(kMaxLedges));
    ledgesFullReported_ = true;
  }
  return false;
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
    // Its animations go with a type that is refused, not to the type before it.
    skippingEntityType_ = true;
    if (templates_.size() >= kMaxEntityTypes) {
      refuse("%@ line %d: entity type \"%@\" is refused: a level has at most %u", readingPath_, reading_->lineNumber(),
          name, unsigned(kMaxEntityTypes));
      return;
    }
    const std::string type = str::upper(a.stringForKey("type"));
    // A type without a usable image still gets its batch, one that draws nothing.
    const std::string image = dataPath(a, "image", refusals_);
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
    news_->info("Load entity template: %@ (%@)", name, type);
    if (t->type() == kEntityPickup && name == "Golden Gnome") sounds()->preloadEffect(kGnomeSound);
    templates_.emplace_back(t);
    skippingEntityType_ = false;
  } else if (element == "ANIM") {
    if (templates_.empty() || skippingEntityType_) return;
    news_->info("Add animation to current entity template");
    const std::string file = dataPath(a, "file", refusals_);
    if (!file.empty()) templates_.back()->parseAnimationFromFile(file, *refusals_);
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
    const std::string file = dataPath(a, "file", refusals_);
    if (file.empty()) {
      refuse("%@ line %d: a tutorial page without a picture is left out", readingPath_, reading_->lineNumber());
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
    const std::string file = dataPath(a, "file", refusals_);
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
    const std::string image = dataPath(a, "image", refusals_);
    if (strip && !image.empty()) strip->addTileToSequence(image);
  } else if (element == "GEOMETRY") {
    // The count is only a size hint: nothing is reserved on its word.
    numPlatforms_ = readNumbers().integer(a, "count", kLedgeCount);
    platforms_.clear();
    hasLedgeList_ = true;
  } else if (element == "PLATFORM") {
    // One place stays for the ledge past the level's end.
    if (!hasLedgeList_ || !roomForLedge(1)) return;
    const DataFileNumbers numbers = readNumbers();
    addLedge(Platform::platformWithHeight(numbers.number(a, "y", kLevelUnits) * kLevelUnit + kGroundLevel,
                                          numbers.number(a, "left", kLevelUnits) * kLevelUnit,
                                          numbers.number(a, "right", kLevelUnits) * kLevelUnit));
  } else if (element == "MUSIC") {
    music_ = dataPath(a, "file", refusals_);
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
    refuse("Error - could not find template named %@", typeName);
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

DataFileNumbers ScrollingWorld::readNumbers() const { return DataFileNumbers(readingPath_, reading_, *refusals_); }

bool ScrollingWorld::batchHasRoom(AtlasSpriteManager* batch, uint32_t keepFree) {
  TextureAtlas* quads = batch ? batch->textureAtlas() : nullptr;
  return !quads || quads->totalQuads() + keepFree < TextureAtlas::kMaxQuads;
}

bool ScrollingWorld::roomFor(EntityTemplate* t) {
  // While the level is read, one place of the hero's batch stays free for the hero built after it.
  const uint32_t keepFree = loadingPhase_ != kIdle && t->name() == kHeroTemplate ? 1 : 0;
  const bool batchFull = !batchHasRoom(t->atlas(), keepFree);
  if (!batchFull && figureCount() < kMaxFigures) return true;
  // The file says each refusal (its log keeps them few). At run time each limit is said once, and
  // not after the file said it: a spawning loop would otherwise say it every frame.
  bool firstTime;
  if (batchFull) {
    firstTime = std::find(fullTemplates_.begin(), fullTemplates_.end(), t) == fullTemplates_.end();
    if (firstTime) fullTemplates_.push_back(t);
  } else {
    firstTime = !std::exchange(figuresFullReported_, true);
  }
  if (reading_) {
    if (batchFull)
      refuse("%@ line %d: more \"%@\" figures than one batch draws (%u); the rest are refused", readingPath_,
          reading_->lineNumber(), t->name(), TextureAtlas::kMaxQuads - keepFree);
    else
      refuse("%@ line %d: more figures than a level holds (%u); the rest are refused", readingPath_,
          reading_->lineNumber(), unsigned(kMaxFigures));
  } else if (firstTime) {
    if (batchFull)
      LogWarning("More \"%@\" figures than one batch draws (%u); no more are spawned", t->name(),
          TextureAtlas::kMaxQuads);
    else
      LogWarning("More figures than a level holds (%u); no more are spawned", unsigned(kMaxFigures));
  }
  return false;
}

Entity* ScrollingWorld::keep(Entity* e, std::vector<Ref<Entity>>& list) {
  if (!e) return nullptr;
  list.emplace_back(e);
  e->setHost(this);
  // Triggers firing now see it among the figures of its name.
  if (triggerPass_ && triggerPass_->gathered) {
    TriggerPass::Named& named = triggerPass_->byID[e->ID()];
    (&list == &bosses_ ? named.bosses : &list == &statics_ ? named.statics : named.enemies).emplace_back(e);
  }
  return e;
}

PickupEntity* ScrollingWorld::addPickup(EntityTemplate* t, const std::string& id) {
  PickupEntity* p = PickupEntity::pickupWithTemplate(t, id);
  if (!p) return nullptr;
  p->setValue(t->value());
  pickups_.emplace_back(p);
  p->setHost(this);
  if (triggerPass_ && triggerPass_->gathered) triggerPass_->byID[id].pickups.emplace_back(p);
  return p;
}

void ScrollingWorld::readTrigger(const Dictionary& a) {
  // One place stays for the level's exit.
  if (triggers_.size() + 1 >= kMaxTriggers) {
    refuse("%@ line %d: more triggers than a level holds (%u); the rest are refused", readingPath_,
        reading_->lineNumber(), unsigned(kMaxTriggers));
    return;
  }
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
    t = Trigger::triggerWithPos(x, ymin, ymax, type, id, *refusals_);
  }
  if (!t) return;
  const std::string file = dataPath(a, "file", refusals_);
  if (!file.empty()) t->setSound(file, isTrue(a, "loop"));
  if (a.has("power")) t->setPowerFlash(a.stringForKey("power"));
  if (type == Trigger::kTutorial && a.has("text")) t->setTutorialText(a.stringForKey("text"));
  if (type == Trigger::kTutorial && a.has("button")) t->setButton(a.stringForKey("button"));
  if (type == Trigger::kTutorial) t->setWaitsForButton(isTrue(a, "wait"));
  if (type == Trigger::kExit && a.has("warpTo")) t->setLevelWarp(dataPath(a, "warpTo", refusals_));
  // Sorted once the file is read.
  triggers_.emplace_back(t);
}
