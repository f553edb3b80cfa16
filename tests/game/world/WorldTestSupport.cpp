// The world fixture: its bundle of entity types, its level files, the stand-in story scene and
// its helpers.
#include "world/WorldTestSupport.h"

#include <filesystem>
#include <fstream>

#include "common/Events.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Format.h"
#include "foundation/NotificationCenter.h"
#include "foundation/StringUtil.h"
#include "foundation/UserDefaults.h"
#include "profile/Profile.h"
#include "tessel2d/Director.h"
#include "widgets/PowerButton.h"

namespace {

// One animation file: two frames of 32 x 48 with the centre at the feet, then `body`.
std::string animation(const std::string& name, const std::string& body = "", const std::string& attributes = "") {
  // The attributes go inside the animation tag and the body after it, inside the state; the two
  // frames sit side by side in the sheet at x 0 and x 32.
  return Format(
      "<state><animation name=\"%s\" delay=\"0.1\" %s>\n"
      "  <frame><position x=\"0\" y=\"0\"/><size x=\"32\" y=\"48\"/><anchor x=\"16\" y=\"0\"/></frame>\n"
      "  <frame><position x=\"32\" y=\"0\"/><size x=\"32\" y=\"48\"/><anchor x=\"16\" y=\"0\"/></frame>\n"
      "</animation>%s</state>\n",
      name, attributes, body);
}

// The attributes are pasted into the type's entitytype tag; each state becomes one animation file
// named "Anims/<type>_<state>.xml".
struct TypeLine {
  const char* attributes;
  std::vector<std::pair<const char*, std::string>> states;  // state name, body
};

// The fixture's entity types. Scale 0.8333333 shows frames at their own size.
const std::vector<std::pair<const char*, TypeLine>>& entityTypes() {
  // Built once on the first call and shared by every test; the entries' order is the order the
  // types are written into entities.xml.
  static const std::vector<std::pair<const char*, TypeLine>> types = {
      {"Player",
       {R"(type="PLAYER" health="100" scale="0.8333333")",
        {{"idle", ""},
         {"walk", R"(<movespeed x="60" y="0"/>)"},
         {"run", R"(<movespeed x="120" y="0"/>)"},
         {"sneak", R"(<movespeed x="30" y="0"/>)"},
         {"jump", R"(<movespeed x="60" y="300"/><transition to="fly" time="0.25"/>)"},
         {"fly", R"(<movespeed x="60" y="150"/>)"},
         {"crouch", R"(<movespeed x="60" y="0"/><transition to="walk" time="1.5"/>)"},
         {"crouch_boss", ""},
         {"shoot", R"(<transition to="walk" time="0.5"/>)"},
         {"invincible", R"(<movespeed x="60" y="0"/><transition to="walk" time="4"/>)"},
         {"invincible_boss", ""},
         {"invinciblewalk", R"(<movespeed x="60" y="0"/>)"},
         {"freezetime", R"(<transition to="freezetimeidle" time="0.5"/>)"},
         {"freezetime_boss", R"(<transition to="idle" time="2.5"/>)"},
         {"freezetimeidle", R"(<movespeed x="60" y="0"/><transition to="walk" time="2"/>)"},
         {"hurt", R"(<transition to="walk" time="0.5"/>)"},
         {"die", ""}}}},
      {"Beetle",
       {R"(type="ENEMY" bounce="true" damage="10" health="10" scale="0.8333333")",
        {{"idle", ""},
         {"activate", R"(<transition to="walk" time="0.3"/>)"},
         {"walk", R"(<movespeed x="-40" y="0"/>)"},
         {"fly", ""},
         {"bounce", R"(<transition to="walk" time="0.4"/>)"},
         {"hurt", R"(<transition to="walk" time="0.3"/>)"},
         {"die", R"(<deleteme delay="0.5"/>)"}}}},
      {"Bat",
       {R"(type="FLYER" damage="10" health="10" scale="0.8333333")",
        {{"idle", ""},
         {"activate", R"(<transition to="fly" time="0.1"/>)"},
         {"fly", R"(<movespeed x="-50" y="0"/>)"},
         {"jump", ""},
         {"walk", R"(<movespeed x="-50" y="0"/>)"},
         {"die", ""}}}},
      // Hatches a beetle as soon as it stands in the world: its spawn lands in the list being stepped.
      {"Hatcher",
       {R"(type="ENEMY" scale="0.8333333")",
        {{"idle", R"(<transition to="activate" time="0.01"/>)"},
         {"activate", R"(<spawnentity template="Beetle" id="hatched" x="-40" y="0"/><transition to="walk" time="0.1"/>)"},
         {"walk", R"(<movespeed x="-20" y="0"/>)"}}}},
      {"Devuzar", {R"(type="BOSS" health="100" scale="0.8333333")", {{"idle", ""}, {"activate", ""}, {"die", ""}}}},
      {"Stump", {R"(type="STATIC" bounce="true" scale="0.8333333")", {{"idle", ""}, {"bounce", R"(<transition to="idle" time="0.4"/>)"}}}},
      {"Rock", {R"(type="STATIC" scale="0.8333333")", {{"idle", ""}}}},
      {"Golden Gnome", {R"(type="PICKUP" value="2" scale="0.8333333")", {{"idle", ""}}}},
      {"Giant Gnome", {R"(type="PICKUP" value="5" scale="0.8333333")", {{"idle", ""}}}},
      {"Power Orb", {R"(type="PICKUP" scale="0.8333333")", {{"idle", ""}}}},
  };
  return types;
}

}  // namespace

// ---------------------------------------------------------------- the stand-in scene

ScrollingWorld* StandInScene::addWorld(const std::string& level) {
  // The world is an OpenWorld so that tests can add bosses to it; the scene's Ref keeps it alive
  // while the raw pointer is returned.
  world_ = OpenWorld::node();
  addChild(world_, 2);
  world_->setWorldParent(this);
  world_->loadLevel(level);
  return world_.get();
}

// The warp target is recorded before the old world goes.
void StandInScene::endSceneInvokeLevel(const std::string& file) {
  warps.push_back(file);
  // The old world's link to this scene is cut before it is removed with cleanup, which stops its
  // timers and actions; dropping the Ref then lets it go.
  world_->setWorldParent(nullptr);
  removeChild(world_, true);
  world_ = nullptr;
  // The new world is started at once with no pause, so a warped level begins without a matching
  // phase.
  addWorld(file);
  world_->startLevelWithPause(0);
}

// ---------------------------------------------------------------- the fixture

// The bundle, the store and the player hold until the reset that ends the test.
void WorldTest::SetUp() {
  // The engine's own setup runs first; the bundle and the store are separate subfolders of the
  // test's temporary folder.
  EngineTest::SetUp();
  bundle_ = folder_.folder("bundle");
  Bundle::setResourceRoot(bundle_);
  UserDefaults::setStorageFolder(folder_.folder("store"));
  // Every sound call goes to the recording player, which the tests read through its call list.
  SoundPlayer::setSharedPlayer(&sound_);
  // Only the names listed here are recorded; a test counting any other event name always sees
  // zero.
  events_ = std::make_unique<EventRecorder>(std::vector<std::string>{
      evt::kHudUpdate, evt::kHudUpdateHealthBar, evt::kHudShowTimer, evt::kHudUpdateTimer, evt::kHudStartMatching,
      evt::kHudStartLevel, evt::kHudToggle, evt::kHudEndLevel, evt::kHudAttention, evt::kHudTutorialPopup,
      evt::kHudShowBonus, evt::kHudHealthBonus, evt::kHudUpdateBonus, evt::kHudFlashScore, evt::kPowerFlash,
      evt::kPzlToggleActions, evt::kPzlDisable, evt::kPzlShuffle, evt::kPzlPowerUnavailable,
      evt::kPzlActivatePowerOrb, evt::kUnlockAchievement, evt::kUpdateDifficulty, evt::kVondrelDied});

  // A catalogue of one item, so that a test can make shooting infinite.
  writeFile("Merchant/items.xml",
            R"(<items image="Merchant/items.png"><item name="Endless Quiver" cost="0">)"
            R"(<rect x="0" y="0" width="10" height="10"/><effect type="INFINITE POWER" power="SHOOT"/></item></items>)");
  // Each type becomes an entitytype naming an image under "Sprites/Test", followed by one anim
  // line for each of its states, in the table's order.
  std::string types = "<entities>\n";
  for (const auto& [name, type] : entityTypes()) {
    types += Format("<entitytype name=\"%s\" image=\"Sprites/Test/%s.png\" %s>\n", name, name, type.attributes);
    for (const auto& [state, body] : type.states) {
      // writeFile returns the path relative to the bundle, which is the form the anim line takes.
      const std::string file = writeFile(Format("Anims/%s_%s.xml", name, state), animation(state, body));
      types += Format("  <anim file=\"%s\"/>\n", file);
    }
    types += "</entitytype>\n";
  }
  // The orb shows the jump row of its sheet.
  writeFile("Anims/Power Orb_idle.xml",
            R"(<state><animation name="idle" delay="0.5"><frame><position x="0" y="84"/><size x="53" y="42"/>)"
            R"(<anchor x="26" y="4"/></frame></animation></state>)");
  // Written after the loop, the orb's single-frame idle file replaces the generated one at the
  // same path, so the types text needs no change; entities.xml is written last.
  writeFile("Levels/Test/entities.xml", types + "</entities>\n");

  Profile::profileManager()->initializeStatsStoryMode();
  // A button with no target; push attaches it to power requests as the HUD's button would.
  button_ = PowerButton::buttonWithPos(Point(40, 40), Rect(0, 0, 40, 40), nullptr);
}

void WorldTest::TearDown() {
  // The recorder goes first, before the engine's teardown, because the events it holds keep their
  // senders alive.
  events_.reset();
  button_ = nullptr;
  // scene_ is not owned here; it is cleared so that world() and hero() return null after the test.
  scene_ = nullptr;
  EngineTest::TearDown();
}

Profile* WorldTest::profile() const { return Profile::profileManager(); }

// Missing parent folders are created; the temporary stream writes the text and closes at the end
// of the statement, and the path is returned as given, relative to the bundle.
std::string WorldTest::writeFile(const std::string& path, const std::string& text) {
  const std::filesystem::path full = std::filesystem::path(bundle_) / path;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full) << text;
  return path;
}

std::string WorldTest::writeLevel(const std::string& body, int foreTiles, const std::string& levelAttributes,
                                  const std::string& name) {
  std::string text = Format("<level %s>\n", levelAttributes);
  // Default strips are added only when the body has neither a foreground nor a midground; with the
  // default 6 tiles, that is fg0 to fg5 and mg0 to mg2, and with 5 tiles the integer half gives 2
  // midground tiles.
  if (!str::contains(body, "<foreground") && !str::contains(body, "<midground")) {
    text += "<foreground>";
    for (int i = 0; i < foreTiles; i++) text += Format("<tile image=\"Levels/Test/fg%d.png\"/>", i);
    text += "</foreground>\n<midground>";
    for (int i = 0; i < foreTiles / 2; i++) text += Format("<tile image=\"Levels/Test/mg%d.png\"/>", i);
    text += "</midground>\n";
  }
  // Without geometry of its own, the level gets one ground platform from -256 to foreTiles times
  // 256, so from -256 to 1536 for 6 tiles.
  if (!str::contains(body, "<geometry"))
    text += Format("<geometry count=\"1\"><platform left=\"-256\" right=\"%d\" y=\"0\"/></geometry>\n", foreTiles * 256);
  text += body + "\n</level>\n";
  return writeFile("Levels/Test/" + name, text);
}

ScrollingWorld* WorldTest::load(const std::string& levelPath) {
  // The scene and world of an earlier load go as soon as the director lets go of them (the
  // recorded events hold their senders).
  events().clear();
  // Objects autoreleased during loading are released when the pool ends on return.
  AutoreleasePool pool;
  scene_ = StandInScene::node();
  // A test may read several levels: each comes in a scene of its own.
  Director* director = Director::sharedDirector();
  // When a scene is already running it is replaced; otherwise the director starts with this one.
  if (director->runningScene())
    director->replaceScene(scene_);
  else
    director->runWithScene(scene_);
  // The scene enters; the world entering it runs its timers and actions from then on.
  frame(0);
  scene_->addWorld(levelPath);
  // The entities show their first frames.
  frame(0);
  return world();
}

ScrollingWorld* WorldTest::walking(const std::string& body, int foreTiles) {
  ScrollingWorld* w = load(writeLevel(body, foreTiles));
  w->startLevelWithPause(0);
  stepUntil([&] { return w->isScheduled(SEL(ScrollingWorld::updateWorld)); }, 1);
  return w;
}

void WorldTest::push(const char* event, bool withButton) {
  Dictionary payload;
  if (withButton) payload.set(key::kPowerButton, static_cast<Object*>(button_.get()));
  NotificationCenter::defaultCenter()->postNotification(event, nullptr, payload);
}

// A linear search that returns the first entity with the identifier; dead entities still in the
// list are found, and an absent identifier gives null.
Entity* WorldTest::enemy(const std::string& id) const {
  for (const auto& e : world()->enemies())
    if (e->ID() == id) return e.get();
  return nullptr;
}

// The same search over the pickups: the first match, or null.
PickupEntity* WorldTest::pickup(const std::string& id) const {
  for (const auto& p : world()->pickups())
    if (p->ID() == id) return p.get();
  return nullptr;
}
