// The entity fixture: its folders, its world and its helpers.
#include "entities/EntityTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "art/ArtSheets.h"
#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/CappedLog.h"
#include "foundation/Format.h"
#include "foundation/StringUtil.h"
#include "foundation/XMLParser.h"
#include "foundation/UserDefaults.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Support/FileUtils.h"

namespace {
class TypeReader : public XMLParserDelegate {
 public:
  // Element names are compared in upper case, so any casing matches. The type attribute is
  // upper-cased too.
  void didStartElement(const std::string& name, const Dictionary& a) override {
    const std::string n = str::upper(name);
    if (n == "ENTITYTYPE")
      types.push_back({a.stringForKey("name"), str::upper(a.stringForKey("type")), a.stringForKey("image"), {}});
    // Each anim belongs to the latest ENTITYTYPE. An anim that comes before any type is dropped.
    if (n == "ANIM" && !types.empty()) types.back().anims.push_back(a.stringForKey("file"));
  }
  std::vector<EntityTypeLine> types;
};
}  // namespace

std::vector<EntityTypeLine> readEntityTypes(const std::string& path) {
  TypeReader reader;
  // The bundle-relative path is resolved to a full path before the file is opened.
  Ref<XMLParser> parser(XMLParser::parserWithContentsOfFile(FileUtils::fullPathFromRelativePath(path)));
  parser->setDelegate(&reader);
  // A file that fails to parse yields no types at all, even if some were read before the failure.
  if (!parser->parse()) return {};
  return reader.types;
}

Ref<EntityTemplate> readShippedType(const EntityTypeLine& type, size_t* filled) {
  // The sheet is matched by exact equality between the type's image and the sheet's path.
  auto painted = std::find_if(std::begin(kArtSheets), std::end(kArtSheets),
                              [&](const ArtSheet* s) { return type.image == s->path; });
  if (painted == std::end(kArtSheets)) {
    ADD_FAILURE() << "no sheet painted for " << type.image;
    return nullptr;
  }
  const ArtSheet& sheet = **painted;
  // The template has no atlas, because only the frame rectangles are checked.
  Ref<EntityTemplate> t(EntityTemplate::templateWithName(type.name, nullptr, 0, 100, 0));
  CappedLog refusals(type.name);
  for (const std::string& file : type.anims) t->parseAnimationFromFile(file, refusals);
  size_t states = 0;
  // Every state index is walked, and unfilled slots are skipped and not counted.
  for (int i = 0; i < kEntityStateCount; i++) {
    EntityState* state = t->getState(i);
    if (!state) continue;
    states++;
    SCOPED_TRACE(state->animName());
    EXPECT_FALSE(state->anim()->frames().empty()) << i;
    for (const auto& f : state->anim()->frames()) {
      const Rect r = static_cast<AtlasSpriteFrame*>(f.get())->rect();
      // Each frame must equal some rectangle of the sheet exactly. A frame off by a point fails
      // and prints its rectangle.
      EXPECT_TRUE(std::any_of(sheet.begin(), sheet.end(), [&](const ArtRect& a) { return a.rect == r; }))
          << i << ": " << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height;
    }
  }
  // filled is optional, and nullptr skips the count.
  if (filled) *filled = states;
  return t;
}

void TestWorld::addLedge(float y, float left, float right) {
  platforms_.emplace_back(Platform::platformWithHeight(y, left, right));
}

void TestWorld::removeEntity(Entity* e) {
  // The lists may hold the last reference. keep holds the entity until it has left its parent.
  Ref<Entity> keep(e);
  // The entity is erased from the enemy, static and boss lists alike. The player is never in
  // these.
  for (auto* list : {&enemies_, &statics_, &bosses_}) list->erase(std::remove(list->begin(), list->end(), e), list->end());
  e->setHost(nullptr);
  if (e->parent()) e->parent()->removeChild(e, true);
}

// The bundle, the store and the player hold until the reset that ends the test.
void EntityTest::SetUp() {
  EngineTest::SetUp();
  // Assertions raised in engine code throw during these tests.
  assertion::setMode(assertion::Mode::Throw);
  // Animation files are written into a bundle of the test's own.
  bundle_ = folder_.folder("bundle");
  // Paths written by writeFile and read by parseAnimationFromFile resolve against this bundle.
  Bundle::setResourceRoot(bundle_);
  UserDefaults::setStorageFolder(folder_.folder("store"));
  SoundPlayer::setSharedPlayer(&sound_);
  worldRef_ = TestWorld::node();
  world_ = worldRef_.get();
  // The ground ledge reaches from -100 to 100000, so an entity placed almost anywhere has ground
  // under it.
  world_->addLedge(ScrollingWorld::kGroundLevel, -100, 100000);
  world_->setWorldSize(2000);
  // Running, so that the entities' animations are stepped by the action manager.
  world_->onEnter();
}

void EntityTest::TearDown() {
  if (world_) {
    // onExit pairs with the onEnter in SetUp before cleanup runs.
    world_->onExit();
    world_->cleanup();
  }
  // The world and its figures are released first, then the templates and batches they were built
  // from.
  worldRef_ = nullptr;
  templates_.clear();
  looseBatches_.clear();
  world_ = nullptr;
  EngineTest::TearDown();
}

std::string EntityTest::writeFile(const std::string& path, const std::string& text) {
  std::filesystem::path full = std::filesystem::path(bundle_) / path;
  std::filesystem::create_directories(full.parent_path());
  // The returned path is the bundle-relative one, which is the form parseAnimationFromFile takes.
  std::ofstream(full) << text;
  return path;
}

std::string EntityTest::animation(const std::string& name, const std::string& body, const std::string& attributes) {
  // Both frames have the same size and anchor. The second starts at x 32, which is how tests can
  // tell the frames apart.
  return Format(
      "<animation name=\"%s\" %s>\n"
      "  <frame><position x=\"0\" y=\"0\"/><size x=\"32\" y=\"48\"/><anchor x=\"16\" y=\"0\"/></frame>\n"
      "  <frame><position x=\"32\" y=\"0\"/><size x=\"32\" y=\"48\"/><anchor x=\"16\" y=\"0\"/></frame>\n"
      "</animation>\n%s",
      name, attributes, body);
}

EntityTemplate* EntityTest::makeTemplate(const std::string& name, int type, const std::vector<std::string>& states) {
  EntityTemplate* t = makeLooseTemplate(name, type, states);
  // The batch goes into the world at z 3 so the entities are drawn.
  world_->addChild(t->atlas(), 3);
  return t;
}

EntityTemplate* EntityTest::makeLooseTemplate(const std::string& name, int type,
                                              const std::vector<std::string>& states) {
  // The batch has no texture, since test frames are never drawn from an image.
  AtlasSpriteManager* atlas = AtlasSpriteManager::spriteManagerWithTexture(nullptr);
  looseBatches_.emplace_back(atlas);
  EntityTemplate* t = EntityTemplate::templateWithName(name, atlas, 10, 100, type);
  t->setIsCollider(true);
  templates_.emplace_back(t);
  CappedLog refusals(name);
  for (const std::string& xml : states) {
    // The counter keeps file names unique, for example Anims/Crab3.xml, so templates that share a
    // name never overwrite each other's files.
    std::string file = writeFile(Format("Anims/%s%d.xml", name, ++files_), "<state>" + xml + "</state>");
    t->parseAnimationFromFile(file, refusals);
  }
  return t;
}

// Steps every action the shared manager runs, not only those of the world.
void EntityTest::tickActions(float dt) { ActionManager::sharedManager()->tick(dt); }

PlayerEntity* EntityTest::makeHero(Point at, float hurtTime) {
  EntityTemplate* t = makeTemplate(
      "Player", kEntityPlayer,
      {animation("idle", R"(<movespeed x="20" y="0"/>)"), animation("walk", R"(<movespeed x="60" y="0"/>)"),
       animation("fly", R"(<movespeed x="60" y="0"/>)"),
       animation("jump", R"(<movespeed x="60" y="300"/><transition to="fly" time="0.25"/>)"),
       animation("hurt", Format(R"(<transition to="walk" time="%g"/>)", hurtTime)), animation("die"),
       animation("crouch"), animation("crouch_boss"), animation("invincible"), animation("invincible_boss"),
       animation("shoot", R"(<transition to="walk" time="0.5"/>)"),
       animation("freezetime", R"(<transition to="freezetimeidle" time="1"/>)"),
       animation("freezetime_boss", R"(<transition to="idle" time="2.5"/>)"),
       animation("freezetimeidle", R"(<transition to="walk" time="2"/>)")});
  // At this scale the hero's frames show at their own 32 x 48.
  t->setScale(1 / EntityTemplate::kScaleFactor);
  PlayerEntity* hero = place(PlayerEntity::playerWithTemplate(t, "player"), at);
  world_->setPlayer(hero);
  return hero;
}
