// frame_budget: plays every shipped story level for a stretch, as a player who keeps the board
// cascading and spends every power, and prints per level the CPU time per frame spent in the game
// and the engine (update and batching, every GL call and the present excluded) and the whole
// frame, each against the 16.7 ms of a 60 Hz frame. The busiest level's line comes last.
#include <GLES/gl.h>
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/TutorialLayer.h"
#include "world/ScrollingWorld.h"

namespace {

using Steady = std::chrono::steady_clock;
constexpr double kFrameBudgetMs = 1000.0 / 60;
// The first frames of a level load its pictures; they are played but not counted.
constexpr int kWarmup = 120;

// --- time spent inside GL. The engine's GL calls bind to these definitions in this program, which
// time them and forward to the driver's own.
double gGLSeconds = 0;

struct GLTimer {
  Steady::time_point t0 = Steady::now();
  ~GLTimer() { gGLSeconds += std::chrono::duration<double>(Steady::now() - t0).count(); }
};

template <class F>
F real(const char* name) {
  void* p = dlsym(RTLD_NEXT, name);
  if (!p) {
    std::fprintf(stderr, "frame_budget: no %s in the GL library\n", name);
    std::abort();
  }
  return reinterpret_cast<F>(p);
}

#define TIMED_GL(ret, name, params, args)                                   \
  extern "C" ret GL_APIENTRY name params {                                  \
    static auto fn = real<ret(GL_APIENTRY*) params>(#name);                 \
    GLTimer timer;                                                          \
    return fn args;                                                         \
  }

}  // namespace

TIMED_GL(void, glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
TIMED_GL(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))
TIMED_GL(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))
TIMED_GL(void, glTexImage2D,
         (GLenum target, GLint level, GLint internalformat, GLsizei width, GLsizei height, GLint border, GLenum format,
          GLenum type, const void* pixels),
         (target, level, internalformat, width, height, border, format, type, pixels))
TIMED_GL(void, glTexParameteri, (GLenum target, GLenum pname, GLint param), (target, pname, param))
TIMED_GL(void, glTexEnvi, (GLenum target, GLenum pname, GLint param), (target, pname, param))
TIMED_GL(void, glVertexPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glColorPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glTexCoordPointer, (GLint size, GLenum type, GLsizei stride, const void* pointer), (size, type, stride, pointer))
TIMED_GL(void, glEnableClientState, (GLenum array), (array))
TIMED_GL(void, glDisableClientState, (GLenum array), (array))
TIMED_GL(void, glEnable, (GLenum cap), (cap))
TIMED_GL(void, glDisable, (GLenum cap), (cap))
TIMED_GL(void, glBlendFunc, (GLenum sfactor, GLenum dfactor), (sfactor, dfactor))
TIMED_GL(void, glPushMatrix, (void), ())
TIMED_GL(void, glPopMatrix, (void), ())
TIMED_GL(void, glLoadIdentity, (void), ())
TIMED_GL(void, glMatrixMode, (GLenum mode), (mode))
TIMED_GL(void, glTranslatef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
TIMED_GL(void, glRotatef, (GLfloat angle, GLfloat x, GLfloat y, GLfloat z), (angle, x, y, z))
TIMED_GL(void, glScalef, (GLfloat x, GLfloat y, GLfloat z), (x, y, z))
TIMED_GL(void, glMultMatrixf, (const GLfloat* m), (m))
TIMED_GL(void, glColor4ub, (GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha), (red, green, blue, alpha))
TIMED_GL(void, glClear, (GLbitfield mask), (mask))
TIMED_GL(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
TIMED_GL(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage), (target, size, data, usage))
TIMED_GL(void, glGenTextures, (GLsizei n, GLuint* textures), (n, textures))
TIMED_GL(void, glDeleteTextures, (GLsizei n, const GLuint* textures), (n, textures))
TIMED_GL(void, glPixelStorei, (GLenum pname, GLint param), (pname, param))
TIMED_GL(void, glGetIntegerv, (GLenum pname, GLint* data), (pname, data))
TIMED_GL(void, glPointSize, (GLfloat size), (size))

namespace {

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

// --- one frame, as the director's main loop runs it, with its parts timed
struct Times {
  double update = 0, draw = 0, gl = 0, present = 0, whole = 0;
  long frames = 0;
};

double since(Steady::time_point t) { return std::chrono::duration<double>(Steady::now() - t).count(); }

void timedFrame(VirtualClock& clock, Times* times) {
  clock.advance(1.0 / 60);
  AutoreleasePool pool;
  Director* d = Director::sharedDirector();
  Ref<Director> keep(d);
  const double gl0 = gGLSeconds;
  Steady::time_point t0 = Steady::now();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  d->calculateDeltaTime();
  if (!d->isPaused()) Scheduler::sharedScheduler()->tick(d->dt());
  if (d->nextScene()) d->setNextScene();
  const double update = since(t0);
  const double glUpdate = gGLSeconds - gl0;

  Steady::time_point t1 = Steady::now();
  glPushMatrix();
  d->applyLandscape();
  if (Scene* s = d->runningScene()) s->visit();
  glPopMatrix();
  const double draw = since(t1);
  const double glDraw = gGLSeconds - gl0 - glUpdate;

  Steady::time_point t2 = Steady::now();
  if (EAGLView* view = d->openGLView()) view->swapBuffers();
  // The frame is done when the renderer's threads are.
  glFinish();
  const double present = since(t2);
  if (!times) return;
  times->update += update - glUpdate;
  times->draw += draw - glDraw;
  times->gl += glUpdate + glDraw;
  times->present += present;
  times->whole += since(t0);
  times->frames++;
}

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
