// The ranch's stage table and its factories.
#include "ranch/CritterManager.h"

#include "art/CrittersArt.h"
#include "ranch/RanchCritter.h"
#include "ranch/RanchEgg.h"
#include "tessel2d/AtlasSpriteManager.h"

namespace {

// Each idle animation has one frame, so its delay only sets how long that frame lasts per loop.
// Walk and eat frames last 0.1 s: a walk cycle of six frames takes 0.6 s and an eat cycle of four
// takes 0.4 s.
constexpr float kIdleDelay = 1.0f;
constexpr float kFrameDelay = 0.1f;
// Seconds an egg takes to hatch.
constexpr float kHatchSeconds = 60;
// The hunger at which a critter is full.
constexpr float kFullHunger = 50;
// Both kinds move alike: 100 points a second towards food.
constexpr float kSpeed = 10000;
// Mouths, as fractions of the stage's picture from its centre, facing left.
constexpr Point kTrihornMouth{-0.5f, -0.4f};
// A mouth at x 0 stays on the centre line, so turning around moves it only vertically. A trihorn
// mouth at -0.5 sits on the left edge when facing left: with a picture 100 wide at x 200, the
// mouth is at x 150.
constexpr Point kStumpCrabMouth{0, -0.4f};

// One egg: its template key, its single picture and the critter stage it leads to.
struct EggRow {
  const char* name;
  Rect rect;
  const char* next;
};
// initAndLoadCritters uses these rows by index: 0 for the trihorn and 1 for the stump crab.
constexpr EggRow kEggs[] = {
    {"trihornEgg", CrittersArt::kTrihornEgg, "trihornBaby"},
    {"stumpCrabEgg", CrittersArt::kStumpCrabEgg, "stumpCrabBaby"},
};

// One critter stage, with its atlas frames, the scale it is drawn at, how many times it must be
// full, the stage after it, its coin type and its mouth point.
struct StageRow {
  const char* name;
  const CrittersArt::StageFrames* frames;
  float scale;
  int maxFullCount;
  const char* next;  // "" for the last stage
  int coinType;
  Point hotSpot;
};
// The rows run in a fixed order: 0 to 3 are the trihorn stages and 4 to 7 the stump crab stages.
// initAndLoadCritters relies on these index ranges, so any new row must keep them in step.
constexpr StageRow kStages[] = {
    {"trihornBaby", &CrittersArt::kTrihornBaby, 0.8f, 3, "trihornKid", 5, kTrihornMouth},
    {"trihornKid", &CrittersArt::kTrihornKid, 1.0f, 4, "trihornMidage", 10, kTrihornMouth},
    {"trihornMidage", &CrittersArt::kTrihornMidage, 1.2f, 5, "trihornOld", 15, kTrihornMouth},
    {"trihornOld", &CrittersArt::kTrihornOld, 1.5f, 1, "", 20, kTrihornMouth},
    {"stumpCrabBaby", &CrittersArt::kStumpCrabBaby, 0.6f, 3, "stumpCrabKid", 5, kStumpCrabMouth},
    {"stumpCrabKid", &CrittersArt::kStumpCrabKid, 0.8f, 4, "stumpCrabMidage", 10, kStumpCrabMouth},
    {"stumpCrabMidage", &CrittersArt::kStumpCrabMidage, 1.0f, 5, "stumpCrabOld", 15, kStumpCrabMouth},
    {"stumpCrabOld", &CrittersArt::kStumpCrabOld, 1.2f, 1, "", 20, kStumpCrabMouth},
};

// Builds a named animation with `delay` seconds per frame and adds the rects as frames in the
// order given.
AtlasAnimation* animation(const char* name, float delay, std::initializer_list<Rect> frames) {
  AtlasAnimation* a = AtlasAnimation::animationWithName(name, delay);
  for (const Rect& r : frames) a->addFrameWithRect(r);
  return a;
}

}  // namespace

CritterManager* CritterManager::critterManager() {
  return construct<CritterManager>([](CritterManager* m) { return m->initAndLoadCritters(); });
}

// If the sheet does not load, this fails before any template exists. The hard-coded ranges 0–3 and
// 4–7 must match the layout of kStages.
bool CritterManager::initAndLoadCritters() {
  critterAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kCritterSheet);
  if (!critterAtlas_) return false;
  // In the order of the stage table: each egg before its kind's critters.
  addEggTemplate(kEggs[0].name, 0);
  for (int s = 0; s < 4; ++s) addCritterTemplate(kStages[s].name, s);
  addEggTemplate(kEggs[1].name, 1);
  for (int s = 4; s < 8; ++s) addCritterTemplate(kStages[s].name, s);
  return true;
}

// The egg idles on its one picture. Its max hunger holds the hatch seconds, and it needs to be
// full only once. A second call with the same name replaces the earlier template.
void CritterManager::addEggTemplate(const std::string& name, int egg) {
  const EggRow& row = kEggs[egg];
  RanchEgg* t = RanchEgg::ranchEgg(critterAtlas_.get(), row.rect, animation("idle", kIdleDelay, {row.rect}));
  t->setMaxHunger(kHatchSeconds);
  t->setMaxFullCount(1);
  t->setNextCritterTemplate(row.next);
  critterTemplates_[name] = t;
}

// Every stage shares the table's speed and the full-hunger mark of 50. It also gets the scale,
// full count, next stage, coin type and mouth point of its row. The picture is the stage's texture
// rect, which also becomes its critterRect.
void CritterManager::addCritterTemplate(const std::string& name, int stage) {
  const StageRow& row = kStages[stage];
  const CrittersArt::StageFrames& f = *row.frames;
  RanchCritter* t = RanchCritter::ranchCritter(
      critterAtlas_.get(), f.texture, animation("idle", kIdleDelay, {f.texture}),
      animation("walk", kFrameDelay, {f.walk[0], f.walk[1], f.walk[2], f.walk[3], f.walk[4], f.walk[5]}),
      animation("eat", kFrameDelay, {f.eat[0], f.eat[1], f.eat[2], f.eat[3]}), kSpeed);
  t->setScale(row.scale);
  t->setMaxHunger(kFullHunger);
  t->setMaxFullCount(row.maxFullCount);
  t->setNextCritterTemplate(row.next);
  t->setCoinType(row.coinType);
  t->setHotSpot(row.hotSpot);
  critterTemplates_[name] = t;
}

CritterManager::~CritterManager() {
  // Templates idle and rock like any animal; their actions would keep them alive.
  for (auto& [name, t] : critterTemplates_) t->stopAllActions();
}

// Egg templates are RanchCritters as well, so the dynamic_cast keeps them out, and they get null
// here. The new critter shares the template's animations but builds its own actions in its init.
// Hunger, fullness and timers are not copied, so it starts at their defaults, idle.
RanchCritter* CritterManager::createNewCritterByTemplateName(const std::string& name) {
  auto it = critterTemplates_.find(name);
  if (it == critterTemplates_.end() || dynamic_cast<RanchEgg*>(it->second.get())) return nullptr;
  RanchCritter* t = it->second.get();
  RanchCritter* c = RanchCritter::ranchCritter(critterAtlas_.get(), t->critterRect(), t->idleAnim(), t->walkAnim(),
                                               t->eatAnim(), t->speed());
  if (!c) return nullptr;
  // scaleY gives the plain size, because scaleX also carries the facing sign.
  c->setScale(t->scaleY());
  c->setMaxHunger(t->maxHunger());
  c->setMaxFullCount(t->maxFullCount());
  c->setNextCritterTemplate(t->nextCritterTemplate());
  c->setCoinType(t->coinType());
  c->setHotSpot(t->hotSpot());
  return c;
}

// Only egg templates pass. The copy gets the scale, max hunger, full count and next stage, but not
// the coin type or mouth point.
RanchEgg* CritterManager::createNewEggByTemplateName(const std::string& name) {
  auto it = critterTemplates_.find(name);
  auto* t = it == critterTemplates_.end() ? nullptr : dynamic_cast<RanchEgg*>(it->second.get());
  if (!t) return nullptr;
  RanchEgg* e = RanchEgg::ranchEgg(critterAtlas_.get(), Rect{0, 0, 0, 0}, t->idleAnim());
  if (!e) return nullptr;
  e->setScale(t->scaleY());
  e->setMaxHunger(t->maxHunger());
  e->setMaxFullCount(t->maxFullCount());
  e->setNextCritterTemplate(t->nextCritterTemplate());
  return e;
}
