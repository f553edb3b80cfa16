// Fuzz target: the world's level-file reader over arbitrary bytes, beside a fixed "entities.xml",
// followed by the build after the parse and a few seconds of the world's frame steps. Anything
// that stops the program is a fault.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzTempFile.h"
#include "audio/RecordingSoundPlayer.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/UserDefaults.h"
#include "world/ScrollingWorld.h"

namespace {

// The temporary stream is flushed and closed at the end of this statement, so the file is complete
// before anything reads it.
void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A bundle of its own: the entity types of a small level and their animation files.
std::string makeBundle() {
  // The root directory is named after a unique temporary file, so two fuzzing processes never
  // share a bundle.
  const std::string root = fuzzTempFile("/tmp/vondrel-fuzz-level-XXXXXX") + ".d";
  // The empty suffix creates the root itself, and parents come before children because each mkdir
  // makes only one level.
  for (const char* dir : {"", "/Levels", "/Levels/Fuzz", "/Anims"}) mkdir((root + dir).c_str(), 0700);
  const char* frame =
      R"(<frame><position x="0" y="0"/><size x="32" y="48"/><anchor x="16" y="0"/></frame>)";
  // Each animation file holds one 32 x 48 frame anchored at 16,0, followed by the body;
  // anim("idle", "") yields a state with only that animation.
  auto anim = [&](const char* name, const char* body) {
    write(root + "/Anims/" + name + ".xml",
          std::string("<state><animation name=\"") + name + "\">" + frame + "</animation>" + body + "</state>");
  };
  anim("idle", "");
  anim("walk", R"(<movespeed x="60" y="0"/>)");
  anim("fly", R"(<movespeed x="60" y="150"/>)");
  // Activating spawns a Walker, a platform and five smoke particles, then moves to walk after 0.2
  // s, so the spawn paths run.
  anim("activate", R"(<spawnentity template="Walker" x="-20" y="0"/><spawnplatform x="0" y="40" rect_x="0" )"
                   R"(rect_y="0" rect_width="128" rect_height="64"/><spawnparticle template="SMOKE" count="5"/>)"
                   R"(<transition to="walk" time="0.2"/>)");
  anim("die", R"(<deleteme delay="0.1"/>)");
  // Seven entity types, and each anim file they list is one of those written above.
  write(root + "/Levels/Fuzz/entities.xml",
        R"(<entities><entitytype name="Player" type="PLAYER" health="100">)"
        R"(<anim file="Anims/idle.xml"/><anim file="Anims/walk.xml"/><anim file="Anims/fly.xml"/><anim file="Anims/die.xml"/>)"
        R"(</entitytype><entitytype name="Walker" type="ENEMY" bounce="true" damage="10">)"
        R"(<anim file="Anims/idle.xml"/><anim file="Anims/activate.xml"/><anim file="Anims/walk.xml"/>)"
        R"(<anim file="Anims/die.xml"/></entitytype><entitytype name="Flyer" type="FLYER">)"
        R"(<anim file="Anims/idle.xml"/><anim file="Anims/fly.xml"/></entitytype>)"
        R"(<entitytype name="Block" type="STATIC"><anim file="Anims/idle.xml"/></entitytype>)"
        R"(<entitytype name="Golden Gnome" type="PICKUP" value="1"><anim file="Anims/idle.xml"/></entitytype>)"
        R"(<entitytype name="Power Orb" type="PICKUP"><anim file="Anims/idle.xml"/></entitytype>)"
        R"(<entitytype name="Dozuv" type="BOSS"><anim file="Anims/idle.xml"/></entitytype></entities>)");
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Runs once per process: logs are silenced, assertions throw, sound only records, and the store
  // and resources point at the bundle.
  static const std::string root = [] {
    logging::setSink([](logging::Severity, const std::string&) {});
    assertion::setMode(assertion::Mode::Throw);
    static RecordingSoundPlayer sound;
    SoundPlayer::setSharedPlayer(&sound);
    std::string bundle = makeBundle();
    UserDefaults::setStorageFolder(bundle + "/store");
    Bundle::setResourceRoot(bundle);
    Bundle::resetMainBundle();
    return bundle;
  }();
  // Each input overwrites the same level.xml, so only the level changes between runs.
  write(root + "/Levels/Fuzz/level.xml", std::string(reinterpret_cast<const char*>(data), size));

  AutoreleasePool pool;
  Ref<ScrollingWorld> world(ScrollingWorld::node());
  if (!world) abort();
  world->loadLevel("Levels/Fuzz/level.xml");
  // Every input, even an empty one, must still yield a world with a player.
  if (!world->getPlayer()) abort();
  // The hero walks through what was read: triggers, collisions, spawns, the strips' recycling.
  world->getPlayer()->setCurrAction(kStateWalk);
  // 300 steps of 1/60 s make five seconds of world time, each running both update passes in this
  // order.
  for (int i = 0; i < 300; i++) {
    world->updateWorld(1.0f / 60);
    world->updateWorld2(1.0f / 60);
  }
  // The world is cleaned up before the pool drains at the end of the scope.
  world->cleanup();
  return 0;
}
