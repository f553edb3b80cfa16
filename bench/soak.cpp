// soak: plays the game from its splash screen for a stretch of virtual time with random touches,
// drags and shakes, and reports crashes, assertion failures, fault log lines, scenes and layers kept
// alive after the game let them go, and the resident memory at every virtual minute.
#include <SDL.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameBench.h"
#include "app/VondrelAppDelegate.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/Random.h"
#include "foundation/RunLoop.h"
#include "frontend/LevelNode.h"
#include "frontend/RegionNode.h"
#include "profile/PowerupItem.h"
#include "puzzle/Coin.h"
#include "tessel2d/Director.h"
#include "tessel2d/LifetimeWatch.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Transition.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Control.h"
#include "ui/Display.h"
#include "ui/NavigationBar.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/Window.h"
#include "widgets/Button.h"
#include "widgets/PowerButton.h"
#include "story/EndLevelLayer.h"
#include "story/PauseLayer.h"
#include "widgets/CheckBox.h"
#include "widgets/MessageBox.h"
#include "widgets/StoryLayer.h"
#include "widgets/TutorialLayer.h"

namespace {

constexpr double kFrame = 1.0 / 60;
// A scene or layer still alive this long after the game let it go is kept by something else.
constexpr long kLetGoFrames = long(10.0 / kFrame);
// Memory is judged from this minute on: the first minutes fill the caches.
constexpr int kSettledMinute = 10;
constexpr double kFlatShare = 0.05;

const char* kUsage =
    "usage: soak [--seed N] [--minutes M] [--verbose] [--screens DIR] [--window]\n"
    "  Plays the game headless from its splash screen for M virtual minutes (default 60) with random\n"
    "  touches, drags and shakes drawn from seed N (default: from the time, printed), and reports\n"
    "  crashes, assertion failures, log lines naming faults, scenes and layers kept alive after the game\n"
    "  let them go, and the resident memory every virtual minute. Exits 1 when anything went wrong.\n"
    "  --verbose also prints every log line and every input; --screens DIR saves the frame shown at\n"
    "  each virtual minute as DIR/minute-M.png; --window plays in a window of the display instead of\n"
    "  headless.";

// --- crashes: say when and with which seed before the default handling (or the sanitizer's) runs
volatile std::sig_atomic_t gVirtualSecond = 0;
unsigned gSeed = 0;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction gPrevious[std::size(kCrashSignals)];

void writeNumber(long n) {
  char buf[24];
  int i = sizeof buf;
  bool neg = n < 0;
  unsigned long u = neg ? 0ul - static_cast<unsigned long>(n) : static_cast<unsigned long>(n);
  do {
    buf[--i] = char('0' + u % 10);
    u /= 10;
  } while (u && i > 1);
  if (neg) buf[--i] = '-';
  ssize_t ignored = write(STDOUT_FILENO, buf + i, sizeof buf - size_t(i));
  (void)ignored;
}

void writeText(const char* s) {
  ssize_t ignored = write(STDOUT_FILENO, s, std::strlen(s));
  (void)ignored;
}

void onCrash(int sig) {
  writeText("soak: CRASH (signal ");
  writeNumber(sig);
  writeText(") at virtual second ");
  writeNumber(gVirtualSecond);
  writeText(", seed ");
  writeNumber(long(gSeed));
  writeText("\n");
  for (size_t i = 0; i < std::size(kCrashSignals); ++i)
    if (kCrashSignals[i] == sig) sigaction(sig, &gPrevious[i], nullptr);
  // A fault repeats on return and meets the previous handler; a raised signal is raised again.
  if (sig == SIGABRT) raise(sig);
}

void installCrashReport() {
  struct sigaction sa {};
  sa.sa_handler = onCrash;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < std::size(kCrashSignals); ++i) sigaction(kCrashSignals[i], &sa, &gPrevious[i]);
}

std::string clockText(double seconds) {
  char buf[32];
  long s = long(seconds);
  std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
  return buf;
}

std::string screenName();
std::string sceneClass();

// --- the player's hand: SDL events, as the window system would deliver them
struct Target {
  Point view;  // view point, origin top-left
  std::string what;
  bool back = false;    // a page viewer's Back
  bool paging = false;  // a button of a page viewer
};

class Hand {
 public:
  explicit Hand(std::mt19937& rng, bool verbose) : rng_(rng), verbose_(verbose) {}

  // Called once per frame before the run loop's pass.
  void act(long frame, double now) {
    watchScreen(frame);
    while (!pending_.empty() && pending_.front().frame <= frame) {
      SDL_Event e = pending_.front().event;
      pending_.erase(pending_.begin());
      SDL_PushEvent(&e);
    }
    if (!pending_.empty() || frame < nextGesture_) return;
    gesture(frame, now);
    nextGesture_ = frame + 6 + long(rng_() % 80);
  }

  long taps = 0, drags = 0, shakes = 0, typed = 0;

 private:
  struct Timed {
    long frame;
    SDL_Event event;
  };
  int uniform(int lo, int hi) { return lo + int(rng_() % unsigned(hi - lo + 1)); }
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }

  void at(long frame, const SDL_Event& e) {
    auto it = std::upper_bound(pending_.begin(), pending_.end(), frame,
                               [](long f, const Timed& t) { return f < t.frame; });
    pending_.insert(it, Timed{frame, e});
  }
  void finger(long frame, Uint32 type, Point p) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId_;
    e.tfinger.x = std::clamp(p.x, 0.0f, 319.0f) / 320.0f;
    e.tfinger.y = std::clamp(p.y, 0.0f, 479.0f) / 480.0f;
    at(frame, e);
  }
  void key(long frame, SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    at(frame, e);
    e.type = SDL_KEYUP;
    at(frame + 1, e);
  }
  void text(long frame, const std::string& s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", s.c_str());
    at(frame, e);
  }

  void tap(long frame, Point p, int hold) {
    ++fingerId_;
    finger(frame, SDL_FINGERDOWN, p);
    finger(frame + hold, SDL_FINGERUP, p);
    ++taps;
  }
  void drag(long frame, Point from, Point to, int steps) {
    ++fingerId_;
    finger(frame, SDL_FINGERDOWN, from);
    for (int i = 1; i <= steps; ++i) {
      float t = float(i) / float(steps);
      finger(frame + i, SDL_FINGERMOTION, Point{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    finger(frame + steps + 1, SDL_FINGERUP, to);
    ++drags;
  }

  // A panel or a page viewer shown over a screen hides the buttons beneath it; the last one drawn
  // (children go in drawing order) is the one on top.
  static bool isPanel(TesselNode* node) {
    return dynamic_cast<StoryLayer*>(node) || dynamic_cast<TutorialLayer*>(node) || dynamic_cast<MessageBox*>(node) ||
           dynamic_cast<PauseLayer*>(node) || dynamic_cast<EndLevelLayer*>(node);
  }
  static void topPanel(TesselNode* node, TesselNode*& top) {
    if (!node->visible()) return;
    if (isPanel(node)) top = node;
    for (const Ref<TesselNode>& child : node->children()) topPanel(child.get(), top);
  }
  // Page viewers are leafed forward more often than back, as a reader does.
  static void pagingRole(TesselNode* node, Target& target) {
    for (TesselNode* n = node->parent(); n; n = n->parent()) {
      if (auto* s = dynamic_cast<StoryLayer*>(n)) {
        target.paging = true;
        target.back = s->backBtn() == node;
        return;
      }
      if (auto* t = dynamic_cast<TutorialLayer*>(n)) {
        target.paging = true;
        target.back = t->backBtn() == node;
        return;
      }
    }
  }
  static void collectNodes(TesselNode* node, std::vector<Target>& out) {
    if (!node->visible()) return;
    const char* what = nullptr;
    if (dynamic_cast<Button*>(node)) what = "button";
    else if (dynamic_cast<CheckBox*>(node)) what = "check box";
    else if (dynamic_cast<PowerButton*>(node)) what = "power button";
    else if (dynamic_cast<LevelNode*>(node)) what = "level";
    else if (dynamic_cast<RegionNode*>(node)) what = "region";
    else if (dynamic_cast<Coin*>(node)) what = "coin";
    else if (dynamic_cast<PowerupItem*>(node)) what = "item";
    if (what) {
      Point gl = node->convertToWorldSpaceAR(Point{0, 0});
      if (gl.x >= 0 && gl.x < 320 && gl.y >= 0 && gl.y < 480) {
        Target target{Point{gl.x, 480 - gl.y}, what};
        pagingRole(node, target);
        out.push_back(target);
      }
    }
    for (const Ref<TesselNode>& child : node->children()) collectNodes(child.get(), out);
  }
  static void collectViews(View* view, std::vector<Target>& out) {
    if (view->isHidden() || !view->isUserInteractionEnabled()) return;
    if (auto* bar = dynamic_cast<NavigationBar*>(view); bar && bar->topItem() && bar->topItem()->leftBarButtonItem()) {
      Rect r = bar->leftButtonRect();
      out.push_back(Target{view->convertPointToView(Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr),
                           "bar button"});
    }
    auto* control = dynamic_cast<Control*>(view);
    if ((control && control->isEnabled()) || dynamic_cast<TableViewCell*>(view)) {
      Rect b = view->bounds();
      Point centre = view->convertPointToView(Point{b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2}, nullptr);
      out.push_back(Target{centre, control ? "control" : "table row"});
    }
    for (const Ref<View>& sub : view->subviews()) collectViews(sub.get(), out);
  }
  // What a player's eye falls on: an open alert's buttons, else the controls over the game and the
  // game's own buttons and icons.
  static std::vector<Target> targets(std::mt19937& rng) {
    std::vector<Target> out;
    std::vector<AlertView*> alerts = AlertView::visibleAlerts();
    if (!alerts.empty()) {
      AlertView* alert = alerts.back();
      for (int i = 0; i < alert->numberOfButtons(); ++i) {
        Rect r = alert->buttonRectAtIndex(i);
        out.push_back(Target{alert->convertPointToView(Point{r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr),
                             "alert button"});
      }
      return out;
    }
    // Views over the game (the store, the dashboard, the social panel) hide what lies beneath them.
    if (Window* w = Window::keyWindow()) collectViews(w, out);
    if (!out.empty() && std::uniform_real_distribution<double>(0, 1)(rng) < 0.8) return out;
    if (Director::hasSharedDirector()) {
      if (Scene* scene = Director::sharedDirector()->runningScene()) {
        TesselNode* top = nullptr;
        topPanel(scene, top);
        collectNodes(top ? top : scene, out);
      }
    }
    return out;
  }

  Point anywhere() { return Point{float(uniform(0, 319)), float(uniform(0, 479))}; }

  void gesture(long frame, double now) {
    // A text field with the keyboard gets a name typed, sometimes corrected, and confirmed.
    if (TextField::firstResponder() && chance(0.7)) {
      static const char* kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
      std::string name;
      for (int i = uniform(0, 10); i > 0; --i) name += kLetters[uniform(0, int(std::strlen(kLetters)) - 1)];
      text(frame, name);
      if (chance(0.3)) key(frame + 1, SDLK_BACKSPACE);
      if (chance(0.8)) key(frame + 3, SDLK_RETURN);
      ++typed;
      log(now, "type \"" + name + "\"");
      return;
    }
    double roll = std::uniform_real_distribution<double>(0, 1)(rng_);
    if (roll < 0.60) {
      std::vector<Target> t = targets(rng_);
      if (!t.empty()) {
        // Buttons tapped less often on this screen draw the eye more, so a screen of many buttons
        // (How to Play's topics) is left through its one way out instead of holding the hand for
        // half the run. Pages are read forward: a page viewer's Next keeps its weight, and its Back
        // stays rarer.
        // A player tired of a screen looks for the way out: after twenty seconds there, a button that
        // once led elsewhere stands out.
        const std::string screen = sceneClass();
        const bool tired = frame - screenSince_ > 20 * 60;
        std::vector<double> weights;
        for (const Target& target : t) {
          const std::string key = tapKey(screen, target.view);
          double w = target.paging ? (target.back ? 0.1 : 1.0) : 1.0 / (1.0 + tapsOn_[key]);
          if (tired && exits_.count(key)) w *= 20;
          weights.push_back(w);
        }
        const Target& pick = t[std::discrete_distribution<size_t>(weights.begin(), weights.end())(rng_)];
        const std::string picked = tapKey(screen, pick.view);
        ++tapsOn_[picked];
        lastTap_ = picked;
        lastTapFrame_ = frame;
        tap(frame, pick.view, uniform(1, 12));
        log(now, "tap " + pick.what + " at " + pointText(pick.view));
        return;
      }
    }
    if (roll < 0.75) {
      Point p = anywhere();
      tap(frame, p, uniform(1, 30));
      log(now, "tap at " + pointText(p));
    } else if (roll < 0.95) {
      // Half the drags swap neighbours on the board's part of the screen; the rest go anywhere.
      Point from = anywhere(), to = anywhere();
      if (chance(0.5)) {
        from = Point{float(uniform(20, 300)), float(uniform(250, 470))};
        int dir = uniform(0, 3);
        to = Point{from.x + (dir == 0 ? 45.0f : dir == 1 ? -45.0f : 0), from.y + (dir == 2 ? 45.0f : dir == 3 ? -45.0f : 0)};
      }
      drag(frame, from, to, uniform(2, 20));
      log(now, "drag " + pointText(from) + " to " + pointText(to));
    } else {
      key(frame, SDLK_s);
      ++shakes;
      log(now, "shake");
    }
  }

  // Targets are told apart by screen and by a 16-point cell of where they stand.
  static std::string tapKey(const std::string& screen, Point p) {
    return screen + "@" + std::to_string(int(p.x) / 16) + "," + std::to_string(int(p.y) / 16);
  }
  std::map<std::string, int> tapsOn_;

  // Learns which buttons leave their screen: one the screen changed within two seconds of.
  void watchScreen(long frame) {
    std::string screen = sceneClass();
    if (screen == screen_) return;
    if (!lastTap_.empty() && frame - lastTapFrame_ < 120 && lastTap_.starts_with(screen_ + "@")) exits_.insert(lastTap_);
    screen_ = screen;
    screenSince_ = frame;
    lastTap_.clear();
  }
  std::string screen_, lastTap_;
  long screenSince_ = 0, lastTapFrame_ = 0;
  std::set<std::string> exits_;

  static std::string pointText(Point p) { return "(" + std::to_string(int(p.x)) + ", " + std::to_string(int(p.y)) + ")"; }
  void log(double now, const std::string& what) {
    if (verbose_) std::printf("  %s %s  [%s]\n", clockText(now).c_str(), what.c_str(), screenName().c_str());
  }

  std::mt19937& rng_;
  bool verbose_;
  std::vector<Timed> pending_;
  long nextGesture_ = 9 * 60;  // the splash asks for a tap once its pictures are done
  Sint64 fingerId_ = 0;
};

// The frame the director drew last, as a picture for a person to look at.
void saveFrame(const std::string& path) {
  Display* display = Display::shared();
  EAGLView* view = Director::hasSharedDirector() ? Director::sharedDirector()->openGLView() : nullptr;
  if (!display || !view) return;
  Size size = view->surfaceSize();
  std::vector<uint8_t> rgba;
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!display->readRenderbuffer(view->renderbuffer(), int(size.width), int(size.height), rgba) ||
      !writePNG(path, rgba.data(), int(size.width), int(size.height)))
    std::printf("soak: cannot save the frame as %s\n", path.c_str());
}

// The screen being played: a transition counts as the screen it leads to.
Scene* shownScene() {
  if (!Director::hasSharedDirector()) return nullptr;
  Scene* s = Director::sharedDirector()->runningScene();
  if (auto* t = dynamic_cast<TransitionScene*>(s); t && t->inScene()) return t->inScene();
  return s;
}

std::string sceneClass() {
  Scene* s = shownScene();
  return s ? gamebench::className(s) : "-";
}

std::string screenName() {
  if (!Director::hasSharedDirector() || !Director::sharedDirector()->runningScene()) return "-";
  Director* d = Director::sharedDirector();
  Scene* s = d->runningScene();
  std::string name = gamebench::className(s);
  if (auto* t = dynamic_cast<TransitionScene*>(s); t && t->inScene())
    name += " from " + (t->outScene() ? gamebench::className(t->outScene()) : "-") + " to " + gamebench::className(t->inScene());
  if (d->isPaused()) name += " (paused)";
  return name;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = unsigned(std::time(nullptr));
  double minutes = 60;
  bool verbose = false;
  std::string screens;
  bool window = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--seed" && i + 1 < argc) seed = unsigned(std::strtoul(argv[++i], nullptr, 10));
    else if (a == "--minutes" && i + 1 < argc) minutes = std::strtod(argv[++i], nullptr);
    else if (a == "--verbose") verbose = true;
    else if (a == "--screens" && i + 1 < argc) screens = argv[++i];
    else if (a == "--window") window = true;
    else {
      std::fprintf(a == "--help" ? stdout : stderr, "%s\n", kUsage);
      return a == "--help" ? 0 : 2;
    }
  }
  if (!(minutes > 0)) {
    std::fprintf(stderr, "%s\n", kUsage);
    return 2;
  }
  gSeed = seed;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("soak: seed %u, %g virtual minutes\n", seed, minutes);

  // The player's store, documents and services live in a folder of this run, never the user's.
  std::string home = gamebench::makeDataHome("vondrel-soak");
  if (home.empty()) return 1;
  setenv("ALSOFT_DRIVERS", "null", 0);
  installCrashReport();
  assertion::setMode(assertion::Mode::Throw);

  int assertions = 0;
  std::map<logging::Severity, int> linesOf;
  std::map<std::string, int> faultCounts;
  double now = 0;
  logging::setSink([&](logging::Severity severity, const std::string& line) {
    if (verbose) std::printf("  log %s %s: %s\n", logging::severityName(severity), clockText(now).c_str(), line.c_str());
    ++linesOf[severity];
    if (severity == logging::Severity::Fault && faultCounts[line]++ == 0)
      std::printf("soak: FAULT logged at %s: %s\n", clockText(now).c_str(), line.c_str());
  });

  VirtualClock clock;
  Clock::setCurrent(&clock);
  const double start = clock.now();
  // The calendar follows the virtual clock from a fixed day, so the ranch's time away and the
  // game's seed from the time repeat with the seed.
  constexpr double kFirstDay = 1600000000;
  wallclock::setSource([&clock, start] { return kFirstDay + (clock.now() - start); });
  std::mt19937 rng(seed);
  Hand hand(rng, verbose);
  // What the game lets go (scenes the director gives up, layers taken off the screen) must go.
  LifetimeWatch lifetimes(kLetGoFrames);
  lifetimes.install();
  int keptAlive = 0;
  Ref<VondrelAppDelegate> app = gamebench::launch(!window);
  if (!app) return 1;
  // The game's own dice follow the seed too, so a run can be played again.
  tl_srandom(seed);
  tl_srand(seed);

  const long frames = long(minutes * 60 * 60);
  std::vector<double> rss;
  // Frames spent on each screen, to show the run went everywhere it could.
  std::map<const char*, std::string> screenNames;
  std::map<std::string, long> framesOn;
  bool stopped = false;
  for (long f = 0; f < frames && !stopped; ++f) {
    now = clock.now() - start;
    gVirtualSecond = std::sig_atomic_t(now);
    try {
      {
        // The hand looks at the screen as the game's own code would, inside a pool.
        AutoreleasePool pool;
        hand.act(f, now);
      }
      RunLoop::main()->runUntil(start + now + kFrame);
      for (const LifetimeWatch::Kept& k : lifetimes.tick()) {
        ++keptAlive;
        std::printf("soak: FAULT still alive ten seconds after it was let go: %s (at %s, seed %u)\n", k.text().c_str(),
                    clockText(now - double(k.ticks) * kFrame).c_str(), seed);
      }
      if (Scene* shown = shownScene()) {
        const char* type = typeid(*shown).name();
        auto it = screenNames.find(type);
        if (it == screenNames.end()) it = screenNames.emplace(type, gamebench::className(shown)).first;
        ++framesOn[it->second];
      }
    } catch (const std::exception& e) {
      ++assertions;
      std::printf("soak: FAULT assertion at %s: %s (seed %u)\n", clockText(now).c_str(), e.what(), seed);
      stopped = true;
    }
    if (Application::sharedApplication()->terminationRequested()) {
      std::printf("soak: the game ended itself at %s\n", clockText(now).c_str());
      stopped = true;
    }
    if ((f + 1) % 3600 == 0) {
      // The allocator keeps freed memory mapped up to its high-water mark (a paused game beneath the
      // options beneath How to Play); handing it back first makes the figure what the game holds.
      malloc_trim(0);
      rss.push_back(gamebench::residentMB());
      if (!screens.empty()) saveFrame(screens + "/minute-" + std::to_string(rss.size()) + ".png");
      const struct mallinfo2 heap = mallinfo2();
      const size_t textures = TextureMgr::sharedTextureMgr()->count();
      constexpr double kMB = 1024.0 * 1024.0;
      std::printf("minute %3zu  rss %7.1f MB  heap %6.1f MB in use of %6.1f  textures %3zu  let go, alive %zu  taps %ld drags %ld shakes %ld typed %ld  on %s\n",
                  rss.size(), rss.back(), double(heap.uordblks + heap.hblkhd) / kMB, double(heap.arena + heap.hblkhd) / kMB,
                  textures, lifetimes.alive(),
                  hand.taps, hand.drags, hand.shakes, hand.typed, screenName().c_str());
    }
  }

  gamebench::end(app);
  logging::setSink(nullptr);
  gamebench::removeDataHome(home);

  // Screens differ in what they hold, so the highest of each half of the settled minutes is
  // compared: memory that grows shows as a later half above the earlier one.
  bool memoryFlat = true;
  std::string memory = "memory not judged (the run is shorter than " + std::to_string(2 * kSettledMinute) + " minutes)";
  if (rss.size() >= size_t(2 * kSettledMinute)) {
    auto settled = rss.begin() + kSettledMinute - 1, half = settled + (rss.end() - settled) / 2;
    double early = *std::max_element(settled, half), late = *std::max_element(half, rss.end());
    double growth = (late - early) / early;
    memoryFlat = growth <= kFlatShare;
    char buf[200];
    std::snprintf(buf, sizeof buf, "memory after minute %d: at most %.1f MB in the earlier half, %.1f MB in the later (%+.1f %%), %s",
                  kSettledMinute, early, late, growth * 100, memoryFlat ? "flat" : "GROWING");
    memory = buf;
  }
  std::vector<std::pair<std::string, long>> visited(framesOn.begin(), framesOn.end());
  std::sort(visited.begin(), visited.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string spent;
  for (const auto& [name, n] : visited) spent += (spent.empty() ? "" : ", ") + name + " " + clockText(double(n) / 60);
  std::printf("soak: time on each screen: %s\n", spent.c_str());
  const int faultLines = linesOf[logging::Severity::Fault];
  bool ok = assertions == 0 && faultLines == 0 && keptAlive == 0 && memoryFlat;
  std::printf("soak: %s after %s: %d assertion failures, %d fault lines (%d warnings, %d info), %d kept alive; %s\n",
              ok ? "passed" : "FAILED", clockText(now).c_str(), assertions, faultLines,
              linesOf[logging::Severity::Warning], linesOf[logging::Severity::Info], keptAlive, memory.c_str());
  if (!ok) std::printf("soak: play it again with --seed %u\n", seed);
  return ok ? 0 : 1;
}
