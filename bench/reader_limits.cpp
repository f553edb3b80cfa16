// reader_limits: for each reader of the game's outside data, the largest count it accepts and a
// quarter of it: the time to open the screen that shows it, and the game and engine's CPU time per
// frame on it (update and batching, GL and the present excluded; the mean and the worst frame), with
// the figures a reader has of its own (the frame in which a level's triggers fire, the ranch's
// saves). A frame that grows linearly in what was read takes about four times as long with four
// times as much; one that grows quadratically, sixteen.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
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
  // False where the screen's frames do not depend on what was read: no frame figures then.
  bool framed = true;
  Times times;
  // Each timed frame's CPU time (update and batching), in milliseconds.
  std::vector<double> frameMs;
  // Figures of the reader's own, in milliseconds, by name.
  std::vector<std::pair<const char*, double>> extras;
};

struct Context {
  VirtualClock* clock = nullptr;
  std::string bundle;
  int frames = 300;
  // Lines logged since the row began: what the readers refuse is counted, not printed.
  size_t logged = 0;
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
// next `frames`; `each` runs before every frame, given its number (the first after the opening is 0).
Run play(const std::function<void()>& open, int warmup, const std::function<void(int)>& each = {},
         std::optional<int> frames = std::nullopt) {
  Run run;
  const Steady::time_point t0 = Steady::now();
  {
    AutoreleasePool pool;
    open();
  }
  frame();
  run.openMs = msSince(t0);
  const int timed = frames.value_or(gContext.frames);
  for (int f = 0; f < warmup + timed; ++f) {
    if (each) {
      AutoreleasePool pool;
      each(f);
    }
    if (f < warmup) {
      frame();
      continue;
    }
    const double before = run.times.update + run.times.draw;
    frame(&run.times);
    run.frameMs.push_back((run.times.update + run.times.draw - before) * 1000);
  }
  return run;
}

// ---------------------------------------------------------------- story levels

// A level of the forest edge's pictures, in `folder` beside its entity types, with `figures` forest
// beetles, stumps and gnomes ahead of the hero, the beetles all woken as he starts; `ledges` ledges
// high above everything, which every walking beetle still asks where the ground is; and `triggers`
// triggers at `triggerX` (in the file's units), firing all at once when he gets there.
std::string forestLevel(const std::string& name, size_t figures, size_t ledges, size_t triggers,
                        const std::string& folder = "Levels/Forest1", unsigned triggerX = 0) {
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
    text += i % 2 ? Format("<trigger type=\"ACTIVATE\" id=\"t%u\" x=\"%u\"/>\n", unsigned(i), triggerX)
                  : Format("<trigger type=\"SOUND\" x=\"%u\"/>\n", triggerX);
  text += "</level>\n";
  const std::string path = folder + "/" + name;
  writeFile(path, text);
  return path;
}

// Past the matching phase, which the first frame skips, and the count-down: the hero walks.
constexpr int kLevelWarmup = 240;

ScrollingWorld* runningWorld() {
  auto* game = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
  return game ? game->world() : nullptr;
}

Run playLevel(const std::string& path, const std::function<void(int)>& each = {}) {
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
      kLevelWarmup, [&](int f) {
        NotificationCenter::defaultCenter()->postNotification(evt::kSkipTimer);
        if (each) each(f);
      });
  clearScreen();
  return run;
}

// The ledge and trigger rows carry the same figures at both sizes: the figures row's smaller level,
// which walks beetles to ask the ledges and gives the triggers figures to look through.
constexpr size_t kLevelFigures = ScrollingWorld::kMaxFigures / 4;

Run levelFigures(size_t n) { return playLevel(forestLevel("bench-figures.xml", n, 0, 0)); }
Run levelLedges(size_t n) { return playLevel(forestLevel("bench-ledges.xml", kLevelFigures, n, 0)); }

// Where the hero stands halfway through the timed frames of the triggers' level, in the level
// file's units.
unsigned heroHalfway() {
  static std::optional<unsigned> x;
  if (x) return *x;
  // Its lines are no row's.
  const size_t logged = gContext.logged;
  playLevel(forestLevel("bench-walk.xml", kLevelFigures, 0, 0), [](int f) {
    if (f == kLevelWarmup + gContext.frames / 2)
      x = unsigned(std::ceil(runningWorld()->getPlayer()->position().x / ScrollingWorld::kLevelUnit));
  });
  gContext.logged = logged;
  return x.value_or(0);
}

// The triggers all stand where the hero gets halfway through the timed frames, so the frame in
// which they fire together is timed: "fire" is that frame.
Run levelTriggers(size_t n) {
  const unsigned at = heroHalfway();
  int last = -1;
  std::optional<int> firedIn;
  Run run = playLevel(forestLevel("bench-triggers.xml", kLevelFigures, 0, n, "Levels/Forest1", at), [&](int f) {
    const int next = runningWorld()->nextTriggerIdx();
    if (f > kLevelWarmup && next - last == int(n)) firedIn = f - 1 - kLevelWarmup;
    last = next;
  });
  if (!firedIn) {
    std::fprintf(stderr, "reader_limits: the %zu triggers did not fire together in a timed frame\n", n);
    std::exit(1);
  }
  run.extras.emplace_back("fire", run.frameMs[size_t(*firedIn)]);
  return run;
}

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

// `n` animals in a save slot on disk (the one played, or another), of four kinds, and the store
// dropped: the ranch's opening reads them with the game's own readers, the store's and the profile's.
void writeRanch(size_t n, int slotNumber = 0) {
  Profile* profile = Profile::profileManager();
  profile->critters() = Dictionary();
  profile->markViewedTutorial(RanchLayer::kTutorialBit);
  profile->saveProfile();
  UserDefaults* store = UserDefaults::standardUserDefaults();
  const std::string key = Format("profile%d", slotNumber ? slotNumber : profile->profileIndex());
  Dictionary slot = *store->objectForKey(Format("profile%d", profile->profileIndex())).asDictionary();
  Dictionary critters;
  const char* kinds[] = {"trihornBaby", "stumpCrabKid", "trihornEgg", "stumpCrabMidage"};
  for (size_t i = 0; i < n; ++i)
    critters.set(Format("critter%u", unsigned(i)), Dictionary{{"templateName", kinds[i % 4]},
                                                              {"itemName", "Trihorn Egg 1"},
                                                              {"hunger", 20.0},
                                                              {"fullCount", 0.0},
                                                              {"hungerTimer", 0.0}});
  slot.set("critters", std::move(critters));
  store->setObject(slot, key);
  store->synchronize();
  UserDefaults::resetStandardUserDefaults();
}

// "save" is the first save of the profile so read, as every save point makes it (a won level, a
// purchase, leaving the ranch), which also keeps the file it was read from as the store's backup;
// "next save", the one after it. Each has a gnome more to write: a slot that has not changed is not
// written again.
Run ranchAnimals(size_t n) {
  writeRanch(n);
  Profile* profile = Profile::profileManager();
  Run run = play(
      [profile] {
        profile->loadProfile();
        Director::sharedDirector()->replaceScene(RanchScene::node());
      },
      30);
  for (const char* save : {"save", "next save"}) {
    profile->setTotalCurrency(profile->totalCurrency() + 1);
    const Steady::time_point t0 = Steady::now();
    profile->saveProfile();
    run.extras.emplace_back(save, msSince(t0));
  }
  clearScreen();
  profile->critters() = Dictionary();
  profile->saveProfile();
  return run;
}

// `n` animals in a slot that is not played: reading the profile ("open") cuts that slot too, so
// the saves after it write no more of it than of a slot at the cap. No screen: no frame figures.
Run otherSlotAnimals(size_t n) {
  Profile* profile = Profile::profileManager();
  const int other = profile->profileIndex() % Profile::kSlotCount + 1;
  writeRanch(n, other);
  Run run = play([profile] { profile->loadProfile(); }, 0, {}, 0);
  run.framed = false;
  for (const char* save : {"save", "next save"}) {
    profile->setTotalCurrency(profile->totalCurrency() + 1);
    const Steady::time_point t0 = Steady::now();
    profile->saveProfile();
    run.extras.emplace_back(save, msSince(t0));
  }
  UserDefaults::standardUserDefaults()->removeObjectForKey(Format("profile%d", other));
  profile->saveProfile();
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

// `n` purchases left unfinished in the payment file, granted while the store opens. The store's
// screen lists its two packs whatever the file held: its frames are not timed.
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
      0, {}, 0);
  run.framed = false;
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
  // A count past the cap, for a reader that keeps what it can use of more: timed too, against the cap.
  size_t beyond = 0;
};

void appendf(std::string& line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& line, const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  line += buffer;
}

void print(const char* name, size_t n, const Run& r) {
  std::string line;
  appendf(line, "%-22s %7zu  open %9.1f ms", name, n, r.openMs);
  if (r.framed)
    appendf(line, "   frame %7.3f ms  worst %8.3f ms", r.times.cpuMs(), r.times.worstCpu * 1000);
  for (const auto& [what, ms] : r.extras) appendf(line, "   %s %8.1f ms", what, ms);
  if (r.framed) appendf(line, "  (%ld frames)", r.times.frames);
  std::puts(line.c_str());
}

void printRatio(const char* label, const Run& large, const Run& small, size_t largeLines, size_t smallLines) {
  auto ratio = [](double a, double b) { return a / std::max(b, 1e-12); };
  std::string line;
  appendf(line, "%-22s %7s  open %8.1fx", "", label, ratio(large.openMs, small.openMs));
  if (large.framed)
    appendf(line, "    frame %7.1fx   worst %7.1fx", ratio(large.times.cpuMs(), small.times.cpuMs()),
            ratio(large.times.worstCpu, small.times.worstCpu));
  for (size_t i = 0; i < large.extras.size() && i < small.extras.size(); ++i)
    appendf(line, "    %s %7.1fx", large.extras[i].first, ratio(large.extras[i].second, small.extras[i].second));
  appendf(line, "    log lines %zu and %zu", smallLines, largeLines);
  std::puts(line.c_str());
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
          "  whose name starts with NAME.\n"
          "  The ledge and trigger rows carry the figures row's smaller level at both sizes; \"fire\" is the\n"
          "  frame in which all the triggers fire. The ranch opens by reading the profile from the store on\n"
          "  disk; \"save\" is the first save of that profile, which also keeps the file read as the store's\n"
          "  backup, and \"next save\" the one after. Its last row holds far more animals than the ranch\n"
          "  shows, \"to cap\" against the cap. The other slot's animals are in a slot not played: \"open\"\n"
          "  reads the profile, and the saves are timed as the ranch's. The store's row has no frame figures:\n"
          "  its screen lists its two packs whatever the payment file held, and the purchases are granted\n"
          "  while it opens.\n");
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
  logging::setSink([](logging::Severity, const std::string&) { ++gContext.logged; });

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
        // The level's ground and the ledge past its end take two of its ledges' places; the exit
        // and the trigger that wakes the beetles, two of its triggers'.
        {"level ledges", ScrollingWorld::kMaxLedges - 2, levelLedges},
        {"level triggers", ScrollingWorld::kMaxTriggers - 2, levelTriggers},
        {"entity types", ScrollingWorld::kMaxEntityTypes, entityTypes},
        {"world map regions", MapLayer::kMaxRegions, worldMapRegions},
        {"region map levels", MapLayer::kMaxLevelsPerRegion, regionMapLevels},
        {"ranch animals", Profile::kMaxCritters, ranchAnimals, 100000},
        {"other slot animals", Profile::kMaxCritters, otherSlotAnimals, 100000},
        {"merchant items", ItemManager::kMaxItems, merchantItems},
        {"store purchases", largestPaymentFile(), storeTransactions},
    };
    std::printf("reader_limits: %d frames after a warm-up, on %d cores; a 60 Hz frame is %.1f ms\n", gContext.frames,
                cores, frametiming::kFrameBudgetMs);
    for (const Case& c : cases) {
      if (!only.empty() && std::string(c.name).rfind(only, 0) != 0) continue;
      const size_t quarter = c.full / 4;
      // What the game does once in a run is no row's: each reader first runs once on one entry.
      c.run(1);
      gContext.logged = 0;
      const Run small = c.run(quarter);
      print(c.name, quarter, small);
      const size_t smallLines = gContext.logged;
      gContext.logged = 0;
      const Run large = c.run(c.full);
      print(c.name, c.full, large);
      const size_t largeLines = gContext.logged;
      printRatio("ratio", large, small, largeLines, smallLines);
      if (!c.beyond) continue;
      gContext.logged = 0;
      const Run beyond = c.run(c.beyond);
      print(c.name, c.beyond, beyond);
      printRatio("to cap", beyond, large, gContext.logged, largeLines);
    }
  }
  gamebench::end(app);
  gamebench::removeDataHome(home);
  return 0;
}
