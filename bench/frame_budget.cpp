// frame_budget: plays every shipped story level for a stretch, as a player who keeps the board
// cascading and spends every power, and prints per level the CPU time per frame spent in the game
// and the engine (update and batching, every GL call and the present excluded) and the whole
// frame, each against the 16.7 ms of a 60 Hz frame. The busiest level's line comes last.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "GameBench.h"
#include "support/game/SwapFinder.h"
#include "common/Events.h"
#include "common/GameTypes.h"
#include "app/VondrelAppDelegate.h"
#include "board/Gem.h"
#include "board/GemPuzzle.h"
#include "entities/Entity.h"
#include "entities/FlyingEntity.h"
#include "entities/PlayerEntity.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "frontend/LevelNode.h"
#include "frontend/MapLayer.h"
#include "frontend/RegionMapLayer.h"
#include "frontend/RegionMapScene.h"
#include "frontend/RegionNode.h"
#include "profile/Profile.h"
#include "story/GameScene.h"
#include "story/HUD.h"
#include "tessel2d/Director.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"

namespace {

using frametiming::kFrameBudgetMs;
using frametiming::Times;
using frametiming::timedFrame;
// The first frames of a level load its pictures; they are played but not counted.
constexpr int kWarmup = 120;

// --- the player: swaps that line up gems, and powers spent where they help
// A finger on the key window, as the platform delivers it between frames.
class Finger {
 public:
  void down(Point gl) { send(0, gl); }
  void move(Point gl) { send(1, gl); }
  void up(Point gl) { send(2, gl); }

 private:
  void send(int phase, Point gl) {
    Window* w = Window::keyWindow();
    if (!w) return;
    AutoreleasePool pool;
    Point view{gl.x, 480 - gl.y};
    double now = Clock::current()->now();
    if (phase == 0) w->pointerDown(1, view, now);
    else if (phase == 1) w->pointerMoved(1, view, now);
    else w->pointerUp(1, view, now);
  }
};

class Player {
 public:
  explicit Player(GameScene* game) : game_(game) {}
  int swaps = 0;

  // Before a frame: the next step of a swap under way, or a new one, and the powers.
  void act(long frame) {
    ScrollingWorld* world = game_->world();
    HUD* hud = game_->hud();
    if (world->tutorial()) {
      world->closeTutorial(nullptr);
      return;
    }
    if (MessageBox* box = hud->tutorialBox()) {
      Button* ok = box->okButton();
      Point p = ok->parent()->convertToWorldSpace(ok->position());
      finger_.down(p);
      finger_.up(p);
      return;
    }
    // A lesson's box, once closed, waits for the button it named.
    if (const int awaited = hud->awaitedPower(); awaited >= 0) {
      Point p = hud->powerButton(awaited)->position();
      finger_.down(p);
      finger_.up(p);
      return;
    }
    if (hud->timerSkipBtn() && hud->timerSkipBtn()->visible()) {
      NotificationCenter::defaultCenter()->postNotification(evt::kSkipTimer);
    }
    playBoard(frame);
    usePowers(frame);
  }

 private:
  Point gemAt(int slot) const {
    const Gem* g = game_->puzzle()->pieceAt(slot);
    return g->parent()->convertToWorldSpace(g->position());
  }
  void playBoard(long frame) {
    GemPuzzle* board = game_->puzzle();
    if (step_ == 1) {
      finger_.move(to_);
      step_ = 2;
      return;
    }
    if (step_ == 2) {
      finger_.up(to_);
      step_ = 0;
      return;
    }
    if (board->boardIsMoving() || board->boardIsLocked() || frame % 20 != 0) return;
    if (std::optional<Swap> s = findSwap(board)) {
      from_ = gemAt(s->from);
      to_ = gemAt(s->to);
      finger_.down(from_);
      step_ = 1;
      ++swaps;
    }
  }
  void usePowers(long frame) {
    Profile* profile = Profile::profileManager();
    for (int p = 0; p < kPowerCount; ++p) profile->setAbilityPoints(p, 9);
    ScrollingWorld* world = game_->world();
    PlayerEntity* hero = world->getPlayer();
    if (!hero || hero->dead() || hero->currAction() != kStateWalk) return;
    NotificationCenter* nc = NotificationCenter::defaultCenter();
    const float x = hero->position().x;
    for (const auto& e : world->enemies()) {
      const float ahead = e->position().x - x;
      if (e->dead() || e->currAction() == kStateDie || ahead <= 0 || ahead > 190) continue;
      nc->postNotification(dynamic_cast<FlyingEntity*>(e.get()) ? evt::kInvincibilityPushed : evt::kShootPushed);
      return;
    }
    // Where no enemy is near, a leap now and then carries the hero over what the level holds.
    if (frame % 45 == 0) nc->postNotification(evt::kJumpPushed);
  }

  GameScene* game_;
  Finger finger_;
  int step_ = 0;
  Point from_, to_;
};

struct Level {
  std::string name;
  RegionMapLayer* region;
  int index;
};

struct Result {
  std::string name;
  Times times;
  std::string outcome;
};

Result playLevel(VirtualClock& clock, const Level& level, int frames) {
  Result result{level.name, {}, "played"};
  Profile* profile = Profile::profileManager();
  profile->markViewedTutorial(0x7fffffff);
  // A region's map comes up once; each of its levels is pushed over it and popped again.
  Director* director = Director::sharedDirector();
  auto* map = dynamic_cast<RegionMapScene*>(director->runningScene());
  if (!map || map->layer() != level.region) {
    AutoreleasePool pool;
    director->replaceScene(RegionMapScene::sceneWithLayer(level.region));
  }
  timedFrame(clock, nullptr);
  {
    AutoreleasePool pool;
    level.region->setLvlindex(level.index);
    level.region->loadLevelPhase2(0);
  }
  timedFrame(clock, nullptr);
  auto* game = dynamic_cast<GameScene*>(Director::sharedDirector()->runningScene());
  if (!game) {
    result.outcome = "not started";
    return result;
  }
  Ref<GameScene> keep(game);
  Player player(game);
  for (long f = 0; f < kWarmup + frames; ++f) {
    {
      AutoreleasePool pool;
      player.act(f);
    }
    timedFrame(clock, f >= kWarmup ? &result.times : nullptr);
    PlayerEntity* hero = game->world()->getPlayer();
    if (game->world()->levelComplete()) {
      result.outcome = "reached its end";
      break;
    }
    if (hero && hero->dead()) {
      result.outcome = "hero died";
      break;
    }
  }
  {
    AutoreleasePool pool;
    director->popScene();
    // A level left at its game-over panel leaves the director paused, as the panel's own button
    // would not.
    if (director->isPaused()) director->resume();
  }
  timedFrame(clock, nullptr);
  char buf[160];
  PlayerEntity* hero = game->world()->getPlayer();
  std::snprintf(buf, sizeof buf, " after %.1f s (hero at x %.0f, state %d, %d swaps)", double(result.times.frames) / 60,
                hero ? hero->position().x : -1.0f, hero ? hero->currAction() : -1, player.swaps);
  result.outcome += buf;
  return result;
}

void print(const Result& r) {
  const Times& t = r.times;
  const double n = double(std::max(1L, t.frames));
  const double cpu = (t.update + t.draw) / n * 1000, whole = t.whole / n * 1000;
  std::printf("%-34s %6.3f ms (%4.1f %%)  update %6.3f  batch %6.3f  GL %6.3f  present %6.3f  frame %6.3f ms (%5.1f %%)  %s\n",
              r.name.c_str(), cpu, cpu / kFrameBudgetMs * 100, t.update / n * 1000, t.draw / n * 1000, t.gl / n * 1000,
              t.present / n * 1000, whole, whole / kFrameBudgetMs * 100, r.outcome.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  int frames = 3600, cores = 2;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    else if (a == "--cores" && i + 1 < argc) cores = std::atoi(argv[++i]);
    else if (a == "--level" && i + 1 < argc) only = argv[++i];
    else {
      std::printf(
          "usage: frame_budget [--frames N] [--cores N] [--level NAME]\n"
          "  Plays each shipped story level (or the one named as the table names it) for N frames\n"
          "  (default 3600, a minute) on N processors (default 2; 0 = as many as the machine gives) and prints\n"
          "  the game and engine's CPU time per frame (GL and the present excluded) and the whole\n"
          "  frame, against the 16.7 ms of a 60 Hz frame.\n");
      return a == "--help" ? 0 : 2;
    }
  }
  gamebench::useCores(cores);
  std::string home = gamebench::makeDataHome("vondrel-frame-budget");
  if (home.empty()) return 1;
  setenv("ALSOFT_DRIVERS", "null", 0);
  VirtualClock clock;
  Clock::setCurrent(&clock);
  Ref<VondrelAppDelegate> app = gamebench::launch();
  if (!app) return 1;

  {
    // What the levels let go goes before the display closes.
    AutoreleasePool pool;
    Profile* profile = Profile::profileManager();
    profile->setProfileIndex(1);
    profile->newProfile("Bench");
    Ref<MapLayer> map(MapLayer::node());
    std::vector<Level> levels;
    for (const Ref<RegionNode>& region : map->regionNodes()) {
      RegionMapLayer* layer = region->layer();
      for (size_t i = 0; i < layer->levelNodes().size(); ++i) {
        std::string name = "region " + std::to_string(layer->regionID()) + " level " + std::to_string(i + 1);
        if (!only.empty() && only != name) continue;
        // The level's folder tells the boss levels from the others.
        const std::string& file = layer->levelNodes()[i]->lvlfile();
        const size_t slash = file.rfind('/'), folder = file.rfind('/', slash - 1);
        if (slash != std::string::npos && folder != std::string::npos) name += " (" + file.substr(folder + 1, slash - folder - 1) + ")";
        levels.push_back(Level{name, layer, int(i)});
      }
    }
    std::printf("frame_budget: %zu levels, %d frames each after %d to warm up, on %s; a 60 Hz frame is %.1f ms\n",
                levels.size(), frames, kWarmup, cores > 0 ? (std::to_string(cores) + " cores").c_str() : "every core",
                kFrameBudgetMs);
    std::printf("%-34s %-18s  %-40s  %s\n", "level", "game + engine CPU", "of which (ms per frame)", "whole frame");
    std::optional<Result> busiest;
    for (const Level& level : levels) {
      Result r = playLevel(clock, level, frames);
      print(r);
      auto cpu = [](const Result& x) { return (x.times.update + x.times.draw) / double(std::max(1L, x.times.frames)); };
      if (r.times.frames > 0 && (!busiest || cpu(r) > cpu(*busiest))) busiest = r;
    }
    if (busiest) {
      std::printf("busiest: ");
      print(*busiest);
    }
    map = nullptr;
  }
  gamebench::end(app);
  gamebench::removeDataHome(home);
  return 0;
}
