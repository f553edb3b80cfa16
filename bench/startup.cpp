// startup: the game started as the program starts it, on the real clock, headless: the time from
// the start to the splash screen's first presented frame, and to the main menu taking touches
// when the splash is touched the moment it lets the player; the main thread's CPU time for each;
// and the pictures loaded by then, with those the screen on show does not draw named.
#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameBench.h"
#include "app/VondrelAppDelegate.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "frontend/MenuLayer.h"
#include "frontend/MenuScene.h"
#include "frontend/SplashScene.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/Transition.h"
#include "ui/Display.h"

namespace {

using Steady = std::chrono::steady_clock;
const Steady::time_point gStart = Steady::now();

// Every file the bundle holds, as the build lists them.
const std::vector<std::string> kBundleFiles = {
#include "BundleFiles.inc"
};

double msSinceStart() { return std::chrono::duration<double, std::milli>(Steady::now() - gStart).count(); }

double mainThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
}

Scene* shownScene() {
  Scene* s = Director::sharedDirector()->runningScene();
  if (auto* t = dynamic_cast<TransitionScene*>(s); t && t->inScene()) return t->inScene();
  return s;
}

// Runs the real run loop until `done`, or fails after `limit` seconds.
bool runUntil(const std::function<bool()>& done, double limit) {
  const double deadline = msSinceStart() + limit * 1000;
  while (!done()) {
    if (msSinceStart() > deadline) return false;
    RunLoop::main()->runOnce(0.005);
  }
  return true;
}

void tapScreen() {
  SDL_Event e{};
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = 1;
  e.tfinger.x = 0.5f;
  e.tfinger.y = 0.5f;
  e.type = SDL_FINGERDOWN;
  SDL_PushEvent(&e);
  e.type = SDL_FINGERUP;
  SDL_PushEvent(&e);
}

void texturesOfTree(TesselNode* node, std::set<const Texture2D*>& out) {
  if (auto* t = dynamic_cast<TesselNodeTexture*>(node); t && t->texture()) out.insert(t->texture());
  for (const Ref<TesselNode>& child : node->children()) texturesOfTree(child.get(), out);
}

// The pictures in the texture cache, each marked with whether the screen on show draws it.
void printTextures(const char* when) {
  std::set<const Texture2D*> drawn;
  if (Scene* s = Director::sharedDirector()->runningScene()) texturesOfTree(s, drawn);
  TextureMgr* cache = TextureMgr::sharedTextureMgr();
  std::printf("  pictures loaded at %s: %zu\n", when, cache->count());
  for (const std::string& file : kBundleFiles) {
    if (file.size() < 4) continue;
    std::string ext = file.substr(file.size() - 4);
    if (ext != ".png" && ext != ".pvr" && ext != ".jpg") continue;
    Texture2D* t = cache->textureForKey(file);
    if (!t) t = cache->textureForKey(Bundle::mainBundle()->containedPath(file));
    if (!t) continue;
    std::printf("    %-40s %4u x %-4u %s\n", file.c_str(), t->pixelsWide(), t->pixelsHigh(),
                drawn.count(t) ? "drawn" : "NOT DRAWN by this screen");
  }
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::printf(
        "usage: startup\n"
        "  Starts the game headless on the real clock and prints the time from the start to the\n"
        "  splash screen's first frame and to the main menu taking touches, and the pictures loaded.\n");
    return std::string(argv[i]) == "--help" ? 0 : 2;
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string home = gamebench::makeDataHome("vondrel-startup");
  if (home.empty()) return 1;
  setenv("ALSOFT_DRIVERS", "null", 0);
  std::vector<std::string> log;
  logging::setSink([&](logging::Severity, const std::string& line) { log.push_back(line); });

  Ref<VondrelAppDelegate> app = gamebench::launch();
  if (!app) return 1;
  const double launched = msSinceStart(), launchedCpu = mainThreadCpuMs();
  Display* display = Display::shared();
  if (!runUntil([&] { return display->presentedFrames() >= 1; }, 10)) {
    std::fprintf(stderr, "startup: no frame presented\n");
    return 1;
  }
  const double firstFrame = msSinceStart(), firstFrameCpu = mainThreadCpuMs(), firstFrameProcess = processCpuMs();
  std::printf("startup: launched (window, director, catalogue, services, splash built) %8.1f ms  (main thread CPU %6.1f ms)\n",
              launched, launchedCpu);
  std::printf("startup: splash screen's first frame presented         %8.1f ms  (main thread CPU %6.1f ms, all threads %6.1f ms)\n",
              firstFrame, firstFrameCpu, firstFrameProcess);
  {
    AutoreleasePool pool;
    printTextures("the splash's first frame");
  }

  // The logos play for their own eight seconds; the title then takes the touch that leads on.
  auto splashTakesTouches = [] {
    auto* splash = dynamic_cast<SplashScene*>(shownScene());
    return splash && splash->foreground() && splash->foreground()->isTouchEnabled();
  };
  if (!runUntil(splashTakesTouches, 20)) {
    std::fprintf(stderr, "startup: the splash never took touches\n");
    return 1;
  }
  const double touchable = msSinceStart(), touchableCpu = mainThreadCpuMs();
  tapScreen();
  auto menuTakesTouches = [] {
    Scene* running = Director::sharedDirector()->runningScene();
    auto* menu = dynamic_cast<MenuScene*>(running);
    return menu && menu->content() && menu->content()->isTouchEnabled();
  };
  if (!runUntil(menuTakesTouches, 20)) {
    std::fprintf(stderr, "startup: the main menu never took touches\n");
    return 1;
  }
  const double menu = msSinceStart(), menuCpu = mainThreadCpuMs();
  std::printf("startup: splash title takes touches                    %8.1f ms  (main thread CPU %6.1f ms)\n", touchable,
              touchableCpu);
  std::printf("startup: main menu takes touches                       %8.1f ms  (main thread CPU %6.1f ms); touch to menu %.1f ms\n",
              menu, menuCpu, menu - touchable);
  {
    AutoreleasePool pool;
    printTextures("the main menu");
  }
  gamebench::end(app);
  logging::setSink(nullptr);
  gamebench::removeDataHome(home);
  return 0;
}
