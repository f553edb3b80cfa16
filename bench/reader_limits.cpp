// reader_limits: for each reader of the game's outside data, the largest count it accepts and a
// quarter of it: the time to open the screen that shows it, and the game and engine's CPU time per
// frame on it (update and batching, GL and the present excluded; the mean and the worst frame). A
// frame that grows linearly in what was read takes about four times as long with four times as
// much; one that grows quadratically, sixteen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "GameBench.h"
#include "app/VondrelAppDelegate.h"
#include "common/Events.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "frontend/WorldMapScene.h"
#include "profile/ItemManager.h"
#include "profile/Profile.h"
#include "ranch/RanchScene.h"
#include "services/PaymentQueue.h"
#include "services/Reachability.h"
#include "store/InAppStore.h"
#include "store/InAppStoreObserver.h"
#include "store/MerchantScene.h"
#include "story/GameScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "world/ScrollingWorld.h"

namespace {

using Steady = std::chrono::steady_clock;
using frametiming::Times;

double msSince(Steady::time_point t) { return std::chrono::duration<double, std::milli>(Steady::now() - t).count(); }

struct Run {
  double openMs = 0;
  Times times;
};

struct Context {
  VirtualClock* clock = nullptr;
  std::string bundle;
  int frames = 300;
};
Context gContext;

void frame(Times* times = nullptr) { frametiming::timedFrame(*gContext.clock, times); }

void writeFile(const std::string& bundlePath, const std::string& text) {
  const std::filesystem::path full = std::filesystem::path(gContext.bundle) / bundlePath;
  std::filesystem::create_directories(full.parent_path());
  std::ofstream(full, std::ios::binary) << text;
}

// An empty scene in place of whatever ran, and frames until what it held has gone.
void clearScreen() {
  {
    AutoreleasePool pool;
    Director::sharedDirector()->replaceScene(Scene::node());
  }
  for (int i = 0; i < 5; ++i) frame();
}

// Opens the screen `open` makes (its first frame included), plays `warmup` frames and times the
// next ones; `each` runs before every frame.
Run play(const std::function<void()>& open, int warmup, const std::function<void()>& each = {}) {
  Run run;
  const Steady::time_point t0 = Steady::now();
  {
    AutoreleasePool pool;
    open();
  }
  frame();
  run.openMs = msSince(t0);
  for (int f = 0; f < warmup + gContext.frames; ++f) {
    if (each) {
      AutoreleasePool pool;
      each();
    }
    frame(f >= warmup ? &run.times : nullptr);
  }
  return run;
}

// ---------------------------------------------------------------- story levels

// A level of the forest edge's pictures, in `folder` beside its entity types, with `figures` forest
// beetles, stumps and gnomes ahead of the hero, the beetles all woken as he starts; `ledges` ledges
// high above everything, which every walking beetle still asks where the ground is; and `triggers`
// triggers where he starts, firing all at once.
std::string forestLevel(const std::string& name, size_t figures, size_t ledges, size_t triggers,
                        const std::string& folder = "Levels/Forest1") {
  std::string text = "<level>\n<backgroundimg file=\"Levels/Forest1/sky.png\"/>\n<midground>";
  const char* hills[] = {"hills_a", "hills_b", "hills_c"};
  const char* forest[] = {"forest_a", "forest_b", "forest_c"};
  for (int i = 0; i < 20; ++i) text += Format("<tile image=\"Levels/Forest1/%s.png\"/>", hills[i % 3]);
  text += "</midground>\n<foreground>";
  for (int i = 0; i < 40; ++i) text += Format("<tile image=\"Levels/Forest1/%s.png\"/>", forest[i % 3]);
  text += "</foreground>\n<geometry count=\"1\">\n<platform left=\"-256\" right=\"10240\" y=\"0\"/>\n";
  for (size_t i = 0; i < ledges; ++i)
    text += Format("<platform left=\"%u\" right=\"%u\" y=\"4000\"/>\n", unsigned(i * 30), unsigned(i * 30 + 20));
  text += "</geometry>\n";
  // Half beetles, a quarter stumps and a quarter gnomes, between 1,500 and 4,000 units.
  for (size_t i = 0; i < figures; ++i) {
    const unsigned x = unsigned(1500 + (i * 7) % 2500);
    if (i % 4 < 2)
      text += Format("<entity id=\"b\" type=\"Forest Beetle\" x=\"%u\" y=\"0\"/>\n", x);
    else if (i % 4 == 2)
      text += Format("<entity id=\"s%u\" type=\"Tree Stump\" x=\"%u\" y=\"0\"/>\n", unsigned(i), x);
    else
      text += Format("<entity id=\"g%u\" type=\"Golden Gnome\" x=\"%u\" y=\"0\"/>\n", unsigned(i), x);
  }
  text += "<trigger type=\"ACTIVATE\" id=\"b\" x=\"0\"/>\n";
  for (size_t i = 0; i < triggers; ++i)
    text += i % 2 ? Format("<trigger type=\"ACTIVATE\" id=\"t%u\" x=\"0\"/>\n", unsigned(i))
                  : std::string("<trigger type=\"SOUND\" x=\"0\"/>\n");
  text += "</level>\n";
  const std::string path = folder + "/" + name;
  writeFile(path, text);
  return path;
}

Run playLevel(const std::string& path) {
  Profile::profileManager()->markViewedTutorial(0x7fffffff);
  Ref<AtlasSpriteManager> icons(AtlasSpriteManager::spriteManagerWithTexture(nullptr));
  Ref<LevelNode> node(LevelNode::levelNodeWithRect(Rect{0, 0, 1, 1}, icons.get(), path, Point{0, 0}, 1));
  node->setRegionID(1);
  node->setLevelID(1);
  Run run = play(
      [&] {
        GameScene* game = GameScene::sceneWithLevel(node.get());
        if (!game) {
          std::fprintf(stderr, "reader_limits: %s cannot be played\n", path.c_str());
          std::exit(1);
        }
        Director::sharedDirector()->replaceScene(game);
      },
      // Past the matching phase, which the first frame skips, and the count-down.
      240, [] { NotificationCenter::defaultCenter()->postNotification(evt::kSkipTimer); });
  clearScreen();
  return run;
}

Run levelFigures(size_t n) { return playLevel(forestLevel("bench-figures.xml", n, 0, 0)); }
Run levelLedges(size_t n) { return playLevel(forestLevel("bench-ledges.xml", ScrollingWorld::kMaxFigures, n, 0)); }
Run levelTriggers(size_t n) { return playLevel(forestLevel("bench-triggers.xml", ScrollingWorld::kMaxFigures, 0, n)); }

// As many entity types as `n`, each a beetle of its own batch with one figure in the level.
Run entityTypes(size_t n) {
  std::string types = "<entities>\n";
  std::string player =
      R"(<entitytype name="Player" type="PLAYER" image="Sprites/Vondrel/vondrel.png" health="100" scale="0.8">)"
      "\n";
  for (const char* s : {"idle", "walk", "jump", "fly", "crouch", "crouch_boss", "shoot", "invincible",
                        "invincible_boss", "freezetime", "freezetimeidle", "freezetime_boss", "hurt", "die"})
    player += Format("  <anim file=\"Entities/Vondrel/%s.xml\"/>\n", s);
  types += player + "</entitytype>\n";
  for (size_t i = 0; i + 1 < n; ++i) {
    types += Format(R"(<entitytype name="Beetle %u" type="ENEMY" image="Sprites/Creatures/beetle.png" damage="10")"
                    R"( health="10" scale="0.7">)"
                    "\n",
                    unsigned(i));
    for (const char* s : {"idle", "activate", "walk", "fly", "bounce", "hurt", "die"})
      types += Format("  <anim file=\"Entities/Beetle/%s.xml\"/>\n", s);
    types += "</entitytype>\n";
  }
  types += "</entities>\n";
  writeFile("Levels/BenchTypes/entities.xml", types);
  std::string figures;
  for (size_t i = 0; i + 1 < n; ++i)
    figures +=
        Format("<entity id=\"b\" type=\"Beetle %u\" x=\"%u\" y=\"0\"/>\n", unsigned(i), unsigned(1500 + i * 7 % 2500));
  std::string level = forestLevel("level.xml", 0, 0, 0, "Levels/BenchTypes");
  std::string text;
  {
    std::ifstream in(std::filesystem::path(gContext.bundle) / level);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  text.insert(text.rfind("</level>"), figures);
  writeFile(level, text);
  return playLevel(level);
}

// ---------------------------------------------------------------- maps

// A world map of `regions` regions with `levels` levels in each, on the shipped pictures.
void writeMap(size_t regions, size_t levels) {
  std::string text = "<map>\n<atlas file=\"WorldMap/world.png\"/>\n";
  for (size_t r = 0; r < regions; ++r)
    text += Format("<region name=\"R%u\" regionID=\"%u\" color=\"%u\"><regionposition x=\"%u\" y=\"%u\"/>"
                   "<background file=\"WorldMap/meadows.png\"/></region>\n",
                   unsigned(r), unsigned(100 + r), unsigned(r % 6), unsigned(20 + r % 280), unsigned(100 + r % 300));
  for (size_t r = 0; r < regions; ++r)
    for (size_t l = 0; l < levels; ++l)
      text += Format("<level name=\"L%u\" file=\"Levels/Forest1/level1.xml\" regionID=\"%u\" color=\"%u\">"
                     "<levelposition x=\"%u\" y=\"%u\"/></level>\n",
                     unsigned(l), unsigned(r), unsigned(l % 6), unsigned(20 + l * 9 % 280),
                     unsigned(100 + l * 9 % 300));
  text += "</map>\n";
  writeFile(MapLayer::kMapFile, text);
}

Run worldMapRegions(size_t n) {
  writeMap(n, MapLayer::kMaxLevelsPerRegion);
  Run run = play([] { Director::sharedDirector()->replaceScene(WorldMapScene::node()); }, 30);
  clearScreen();
  return run;
}

Run regionMapLevels(size_t n) {
  writeMap(1, n);
  // Every level of the region open, so that each shows its icon and number.
  Profile* profile = Profile::profileManager();
  for (int l = 1; l <= Profile::kLevelsPerRegion; ++l) profile->unlockLevel(l, "1");
  Ref<MapLayer> map;
  Run run = play(
      [&] {
        map = MapLayer::node();
        Director::sharedDirector()->replaceScene(RegionMapScene::sceneWithLayer(map->regionNodes()[0]->layer()));
      },
      30);
  clearScreen();
  return run;
}

// ---------------------------------------------------------------- the ranch, the merchant, the store

Run ranchAnimals(size_t n) {
  Profile* profile = Profile::profileManager();
  profile->critters() = Dictionary();
  const char* kinds[] = {"trihornBaby", "stumpCrabKid", "trihornEgg", "stumpCrabMidage"};
  for (size_t i = 0; i < n; ++i)
    profile->critters().set(Format("critter%u", unsigned(i)),
                            Dictionary{{"templateName", kinds[i % 4]},
                                       {"hunger", 20.0},
                                       {"fullCount", 0.0},
                                       {"hungerTimer", 0.0}});
  profile->markViewedTutorial(RanchLayer::kTutorialBit);
  Run run = play([] { Director::sharedDirector()->replaceScene(RanchScene::node()); }, 30);
  clearScreen();
  profile->critters() = Dictionary();
  return run;
}

Run merchantItems(size_t n) {
  std::string text = "<items image=\"Merchant/items.png\">\n";
  for (size_t i = 0; i < n; ++i)
    text += Format("<item name=\"Item %u\" description=\"An item.\" cost=\"%u\">"
                   "<rect x=\"0\" y=\"0\" width=\"64\" height=\"64\"/>"
                   "<effect type=\"COINS\" amount=\"5\"/></item>\n",
                   unsigned(i), unsigned(10 + i % 90));
  text += "</items>\n";
  writeFile("Merchant/items.xml", text);
  Run run = play(
      [] {
        ItemManager::releaseItemManager();
        Director::sharedDirector()->replaceScene(MerchantScene::node());
      },
      30);
  clearScreen();
  ItemManager::releaseItemManager();
  return run;
}

std::string paymentFile(size_t n) {
  Array entries;
  for (size_t i = 0; i < n; ++i)
    entries.push_back(Value(Dictionary{{"id", Format("t%08u", unsigned(i))},
                                       {"product", InAppStoreObserver::product500Identifier()},
                                       {"state", int(PaymentTransactionState::Purchased)},
                                       {"receipt", Data(8, uint8_t(i))}}));
  return UserDefaults::serializePropertyList(Dictionary{{"transactions", entries}});
}

// As many purchases as a payment file the queue still reads holds.
size_t largestPaymentFile() {
  const size_t sample = 1000, bytes = paymentFile(sample).size();
  return size_t(double(PaymentQueue::kMaxFileSize) * 0.98 / double(bytes) * double(sample));
}

// `n` purchases left unfinished in the payment file, granted when the store opens.
Run storeTransactions(size_t n) {
  files::writeFileAtomically(PaymentQueue::filePath(), paymentFile(n));
  PaymentQueue::resetDefault();
  InAppStore* store = nullptr;
  Run run = play(
      [&] {
        store = InAppStore::openStore();
        while (RunLoop::main()->runOnce()) {
        }
      },
      30);
  if (!PaymentQueue::defaultQueue()->transactions().empty())
    std::fprintf(stderr, "reader_limits: the store left purchases unfinished\n");
  store->closeStore();
  PaymentQueue::resetDefault();
  clearScreen();
  return run;
}

// ---------------------------------------------------------------- the table

struct Case {
  const char* name;
  size_t full;
  std::function<Run(size_t)> run;
};

void print(const char* name, size_t n, const Run& r) {
  const Times& t = r.times;
  std::printf("%-22s %7zu  open %9.1f ms   frame %7.3f ms  worst %8.3f ms  (%ld frames)\n", name, n, r.openMs,
              t.cpuMs(), t.worstCpu * 1000, t.frames);
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int cores = 2;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) gContext.frames = std::atoi(argv[++i]);
    else if (a == "--cores" && i + 1 < argc) cores = std::atoi(argv[++i]);
    else if (a == "--only" && i + 1 < argc) only = argv[++i];
    else {
      std::printf(
          "usage: reader_limits [--frames N] [--cores N] [--only NAME]\n"
          "  For each reader of the game's data, with the largest count it accepts and a quarter of it,\n"
          "  prints the time to open the screen and the game and engine's CPU time per frame over N frames\n"
          "  (default 300) on N processors (default 2), and the ratio of the two; --only runs the readers\n"
          "  whose name starts with NAME.\n");
      return a == "--help" ? 0 : 2;
    }
  }
  gamebench::useCores(cores);
  std::string home = gamebench::makeDataHome("vondrel-reader-limits");
  if (home.empty()) return 1;
  setenv("ALSOFT_DRIVERS", "null", 0);
  // The benchmark writes its data files into a copy of the bundle.
  gContext.bundle = home + "/bundle";
  std::filesystem::copy(Bundle::mainBundle()->resourcePath(), gContext.bundle,
                        std::filesystem::copy_options::recursive);
  Bundle::setResourceRoot(gContext.bundle);
  Bundle::resetMainBundle();
  // What the readers refuse is counted, not printed.
  size_t logged = 0;
  logging::setSink([&logged](logging::Severity, const std::string&) { ++logged; });

  VirtualClock clock;
  Clock::setCurrent(&clock);
  gContext.clock = &clock;
  Ref<VondrelAppDelegate> app = gamebench::launch();
  if (!app) return 1;
  {
    AutoreleasePool pool;
    Reachability::sharedReachability()->setForcedStatus(ReachableViaWiFiNetwork);
    Profile* profile = Profile::profileManager();
    profile->setProfileIndex(1);
    profile->newProfile("Bench");
    clearScreen();

    const std::vector<Case> cases = {
        {"level figures", ScrollingWorld::kMaxFigures, levelFigures},
        // The level's ground and the ledge past its end take two of its ledges' places, and the
        // exit one of its triggers'.
        {"level ledges", ScrollingWorld::kMaxLedges - 2, levelLedges},
        {"level triggers", ScrollingWorld::kMaxTriggers - 1, levelTriggers},
        {"entity types", ScrollingWorld::kMaxEntityTypes, entityTypes},
        {"world map regions", MapLayer::kMaxRegions, worldMapRegions},
        {"region map levels", MapLayer::kMaxLevelsPerRegion, regionMapLevels},
        {"ranch animals", RanchLayer::kMaxAnimals, ranchAnimals},
        {"merchant items", ItemManager::kMaxItems, merchantItems},
        {"store purchases", largestPaymentFile(), storeTransactions},
    };
    std::printf("reader_limits: %d frames after a warm-up, on %d cores; a 60 Hz frame is %.1f ms\n", gContext.frames,
                cores, frametiming::kFrameBudgetMs);
    for (const Case& c : cases) {
      if (!only.empty() && std::string(c.name).rfind(only, 0) != 0) continue;
      const size_t quarter = c.full / 4;
      logged = 0;
      const Run small = c.run(quarter);
      print(c.name, quarter, small);
      const size_t smallLines = logged;
      logged = 0;
      const Run large = c.run(c.full);
      print(c.name, c.full, large);
      auto ratio = [](double a, double b) { return a / std::max(b, 1e-12); };
      std::printf("%-22s %7s  open %8.1fx    frame %7.1fx   worst %7.1fx    log lines %zu and %zu\n", "", "ratio",
                  ratio(large.openMs, small.openMs), ratio(large.times.cpuMs(), small.times.cpuMs()),
                  ratio(large.times.worstCpu, small.times.worstCpu), smallLines, logged);
    }
  }
  gamebench::end(app);
  gamebench::removeDataHome(home);
  return 0;
}
