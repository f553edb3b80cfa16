// The boss fixture: its arena bundle, levels, scripted draws and timed frames.
#include "bosses/BossTestSupport.h"

#include <algorithm>

#include "foundation/Format.h"
#include "foundation/StringUtil.h"

namespace {

// One animation file of a 32 x 48 frame (two when `frames` is 2) pivoted at its feet, then `body`.
std::string animation(const std::string& state, const std::string& body = "", int frames = 1) {
  std::string text = Format("<state><animation name=\"%s\" delay=\"0.1\">", state);
  // Each state file opens its state and one animation at 0.1 s per frame; `body` is appended after
  // the animation closes but still inside the state, so transitions and move speeds sit beside the
  // frames.
  for (int i = 0; i < frames; i++)
    text += Format(R"(<frame><position x="%d" y="0"/><size x="32" y="48"/><anchor x="16" y="0"/></frame>)", 32 * i);
  return text + "</animation>" + body + "</state>\n";
}

// One arena entity type: its name is also the stem of its sprite and animation files, `attributes`
// is pasted as written into the entitytype tag, and each state pairs a state name with the XML
// placed after its animation.
struct ArenaType {
  const char* name;
  const char* attributes;
  std::vector<std::pair<const char*, std::string>> states;
};

// The arena's figures besides the hero, whose animation files the world fixture has written.
const std::vector<ArenaType>& arenaTypes() {
  // Built on the first call and kept afterwards; every SetUp reads the same list.
  static const std::vector<ArenaType> types = {
      {"Dozuv", R"(type="BOSS" health="30" scale="0.8333333")",
       {{"idle", ""}, {"activate", ""}, {"shoot", ""}, {"hurt", R"(<transition to="idle" time="0.3"/>)"}, {"die", ""}}},
      {"Devuzar", R"(type="BOSS" health="100" scale="0.8333333")",
       {{"idle", ""},
        {"activate", ""},
        {"jump", R"(<transition to="fly" time="0.2"/>)"},
        {"fly", R"(<movespeed x="0" y="450"/>)"},
        {"crouch", R"(<transition to="idle" time="0.5"/>)"},
        {"sneak", R"(<transition to="idle" time="0.5"/>)"},
        {"shoot", R"(<transition to="sneak" time="0.4"/>)"},
        {"run", R"(<transition to="idle" time="1.2"/>)"},
        {"hurt", R"(<transition to="idle" time="0.3"/>)"},
        {"die", ""}}},
      {"GnarcissusPlant", R"(type="BOSS" damage="5" health="10" scale="0.8333333")",
       {{"idle", ""}, {"activate", ""}, {"hurt", R"(<transition to="idle" time="0.5"/>)"}, {"die", ""}}},
      {"CaveEater", R"(type="BOSS" damage="5" health="10" scale="0.8333333")",
       {{"idle", ""}, {"activate", ""}, {"hurt", R"(<transition to="idle" time="0.5"/>)"}, {"die", ""}}},
      {"TreeBoss", R"(type="BOSS" health="40" scale="0.8333333")",
       {{"idle", ""},
        {"activate", R"(<transition to="idle" time="0.5"/>)"},
        {"shoot", R"(<transition to="idle" time="0.8"/>)"},
        {"crouch", R"(<transition to="idle" time="2.4"/>)"},
        {"hurt", R"(<transition to="idle" time="0.3"/>)"},
        {"die", ""}}},
      {"Golem", R"(type="BOSS" health="60" scale="0.8333333")",
       {{"idle", ""},
        {"activate", ""},
        {"crouch", R"(<transition to="sneak" time="1.5"/>)"},
        {"sneak", R"(<transition to="idle" time="0.5"/>)"},
        {"shoot", R"(<transition to="idle" time="0.6"/>)"},
        {"hurt", R"(<transition to="idle" time="0.3"/>)"},
        {"die", ""}}},
      {"Crystal Crab", R"(type="ENEMY" damage="10" health="10" scale="0.8333333")",
       {{"idle", ""}, {"fly", ""}, {"walk", R"(<movespeed x="-40" y="0"/>)"}, {"die", ""}}},
      // The Devuzar arena's floor: cracks by state 1 to 3, falls away in state 4.
      {"Arena Floor", R"(type="STATIC" collider="false" scale="0.8333333")",
       {{"idle", ""}, {"activate", ""}, {"walk", ""}, {"jump", ""}, {"fly", R"(<movespeed x="0" y="-300"/>)"}}},
  };
  return types;
}

// The hero's states, as the world fixture wrote them.
constexpr const char* kHeroStates[] = {"idle",          "walk",           "run",        "sneak",     "jump",
                                       "fly",           "crouch",         "crouch_boss", "shoot",     "invincible",
                                       "invincible_boss", "invinciblewalk", "freezetime", "freezetime_boss",
                                       "freezetimeidle", "hurt",           "die"};

}  // namespace

int32_t BossDraws::next() {
  // Queued values are returned first, in order; once the queue is empty, every draw returns the
  // fallback, kFail unless always() changed it.
  if (queue_.empty()) return fallback_;
  const int32_t v = queue_.front();
  queue_.pop_front();
  return v;
}

// The draws hold until the reset that ends the test.
void BossTest::SetUp() {
  // The world fixture sets up first; the arena files below are then written alongside its bundle.
  WorldTest::SetUp();
  // From here on, every random draw comes from draws_, so tests script the outcomes through then()
  // and always().
  rnd::setRandomGenerator(&draws_);
  // Medium: the hero has 100 health.
  profile()->setDifficulty(1);
  // The hero's entry only names animation files the world fixture already wrote; the arena types
  // below get theirs written here.
  std::string types = "<entities>\n<entitytype name=\"Player\" type=\"PLAYER\" health=\"100\" scale=\"0.8333333\">\n";
  for (const char* state : kHeroStates) types += Format("  <anim file=\"Anims/Player_%s.xml\"/>\n", state);
  types += "</entitytype>\n";
  for (const ArenaType& type : arenaTypes()) {
    types += Format("<entitytype name=\"%s\" image=\"Sprites/Arena/%s.png\" %s>\n", type.name, type.name, type.attributes);
    for (const auto& [state, body] : type.states) {
      // Each state gets its own file, for example Anims/Arena/Golem_crouch.xml, and the entity
      // type names the path writeFile returns.
      const std::string file = writeFile(Format("Anims/Arena/%s_%s.xml", type.name, state), animation(state, body));
      types += Format("  <anim file=\"%s\"/>\n", file);
    }
    types += "</entitytype>\n";
  }
  writeFile("Levels/Arena/entities.xml", types + "</entities>\n");
  // Starts observing these events so tests can count them and inspect their senders.
  for (const char* name : {evt::kWorldShake, evt::kHudDisplayShake, evt::kHudHideShake, evt::kSpawnEntity,
                           evt::kDeviceShaking})
    events().observe(name);
}

ScrollingWorld* BossTest::arena(const std::string& body, int tiles, const std::string& levelAttributes) {
  std::string text = Format("<level %s>\n<foreground>", levelAttributes);
  for (int i = 0; i < tiles; i++) text += Format("<tile image=\"Levels/Arena/fg%d.png\"/>", i);
  text += "</foreground>\n<midground>";
  // The midground has at least three tiles, or half the foreground's count: 6 tiles give 3, and 10
  // give 5.
  for (int i = 0; i < std::max(3, tiles / 2); i++) text += Format("<tile image=\"Levels/Arena/mg%d.png\"/>", i);
  // A single platform at y=0 runs from 256 points before the start to the foreground's end; 6
  // tiles of 256 reach 1536.
  text += Format("</midground>\n<geometry count=\"1\"><platform left=\"-256\" right=\"%d\" y=\"0\"/></geometry>\n",
                 tiles * 256);
  // The body follows the geometry inside the level; each call overwrites the same level file.
  ScrollingWorld* w = load(writeFile("Levels/Arena/level.xml", text + body + "\n</level>\n"));
  // The clock restarts so now() counts from the freshly loaded level.
  now_ = 0;
  return w;
}

ScrollingWorld* BossTest::startedArena(const std::string& body, int tiles, const std::string& levelAttributes) {
  ScrollingWorld* w = arena(body, tiles, levelAttributes);
  // Starting with a pause of 0 does not schedule updateWorld at once; frames are stepped for up to
  // one second until it is.
  w->startLevelWithPause(0);
  runUntil([w] { return w->isScheduled(SEL(ScrollingWorld::updateWorld)); }, 1);
  // The clock is reset again, so a test's times start once the world is running.
  now_ = 0;
  return w;
}

void BossTest::run(double seconds, const std::function<void(double)>& each) {
  // The frame count is rounded: 0.9 s at 1/60 s gives 54 frames, and 2 * kFrame gives exactly 2.
  const int frames = int(seconds / double(kFrame) + 0.5);
  for (int i = 0; i < frames; i++) {
    frame();
    now_ += double(kFrame);
    // `each` gets the time after the frame, so its first call sees one frame's length.
    if (each) each(now_);
  }
}

bool BossTest::runUntil(const std::function<bool()>& done, double limit) {
  // The condition is checked before each frame, so a condition that already holds runs no frames;
  // the limit is truncated, so 1 s allows at most 60.
  for (int i = 0; i < int(limit / double(kFrame)) && !done(); i++) {
    frame();
    now_ += double(kFrame);
  }
  // The condition is checked once more, so one that became true on the last allowed frame still
  // counts.
  return done();
}

size_t BossTest::played(const std::string& effect) const {
  // Counts exact matches of the sound mock's recorded call text, so the effect path must match
  // exactly.
  return size_t(std::count(sound_.calls.begin(), sound_.calls.end(), "playEffect " + effect));
}

size_t BossTest::postedBy(const std::string& name, const Object* sender) const {
  size_t n = 0;
  // The cast is needed because events() is not const; an event counts only when both its name and
  // its sender pointer match.
  for (const auto& e : const_cast<BossTest*>(this)->events().events())
    if (e->name() == name && e->object() == sender) n++;
  return n;
}
