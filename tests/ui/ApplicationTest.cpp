// The application on the offscreen display: window-system events injected through SDL reach the
// delegate as the right lifecycle callbacks and the key window's view as touches in points;
// signals end it through its termination, and resource limits do not end it at all.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/Clock.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/UserDefaults.h"
#include "support/TempFolder.h"
#include "ui/Accelerometer.h"
#include "ui/Application.h"
#include "ui/Display.h"
#include "ui/Screen.h"
#include "ui/Window.h"

namespace {
// One touch as a view saw it in one callback, copied out so the test can check it once the touch
// has moved on.
struct Seen {
  TouchPhase phase;
  Touch* touch;  // compared by identity only
  Point location;
  Point previous;
  int taps;
};

// A view that records, in order, every touch of every callback it gets, with locations in its own
// coordinates.
class RecordingView : public View {
 public:
  std::vector<Seen> seen;
  void touchesBegan(const TouchSet& t, Event* e) override { record(TouchPhase::Began, t, e); }
  void touchesMoved(const TouchSet& t, Event* e) override { record(TouchPhase::Moved, t, e); }
  void touchesEnded(const TouchSet& t, Event* e) override { record(TouchPhase::Ended, t, e); }
  void touchesCancelled(const TouchSet& t, Event* e) override { record(TouchPhase::Cancelled, t, e); }

 private:
  // ASSERT_NE returns only from record, so a null event fails the test while later callbacks still
  // run; each touch must carry the phase of the callback it came in.
  void record(TouchPhase phase, const TouchSet& touches, Event* event) {
    ASSERT_NE(event, nullptr);
    for (const auto& t : touches) {
      EXPECT_EQ(t->phase(), phase);
      seen.push_back({phase, t.get(), t->locationInView(this), t->previousLocationInView(this), t->tapCount()});
    }
  }
};

// Logs each lifecycle callback by name and, on launch, builds a key window holding one 320 x 480
// recording view.
class RecordingDelegate : public ApplicationDelegate, public AccelerometerDelegate {
 public:
  std::vector<std::string> calls;
  Ref<Window> window;
  Ref<RecordingView> view;
  std::vector<double> samplesX;

  void applicationDidFinishLaunching(Application*) override {
    calls.push_back("launch");
    window = Window::windowWithFrame(Screen::mainScreen()->bounds());
    view = Ref<RecordingView>::adopt(new RecordingView());
    view->initWithFrame(RectMake(0, 0, 320, 480));
    window->addSubview(view);
    window->makeKeyAndVisible();
  }
  void applicationWillResignActive(Application*) override { calls.push_back("resign"); }
  void applicationDidBecomeActive(Application*) override { calls.push_back("active"); }
  void applicationDidReceiveMemoryWarning(Application*) override { calls.push_back("memory"); }
  void applicationWillTerminate(Application*) override { calls.push_back("terminate"); }
  // Only x is kept: the shake test checks how it swings.
  void accelerometer(Accelerometer*, Acceleration* a) override { samplesX.push_back(a->x()); }
};

class ApplicationTest : public ::testing::Test {
 protected:
  // The display outlives a test, so one opened at another scale is closed first to take the new
  // one.
  void launch(int scale) {
    if (Display::shared() && Display::shared()->scale() != scale) Display::close();
    LaunchOptions options;
    options.headless = true;
    options.scale = scale;
    std::string error;
    ASSERT_TRUE(app()->launch(&delegate, options, error)) << error;
    pump();  // whatever the driver says about the new window
    // The launch's own calls are dropped, so each test sees only what it caused.
    delegate.calls.clear();
  }
  void TearDown() override {
    // What a test pushed and left unread would reach the next one when the display stays open.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    Accelerometer::resetShared();
    Application::resetShared();
    delegate.window = nullptr;
    delegate.view = nullptr;
  }
  static Application* app() { return Application::sharedApplication(); }
  // Three passes of the main run loop, so pushed events and the work they schedule are handled
  // before the checks.
  static void pump() {
    for (int i = 0; i < 3; ++i) RunLoop::main()->runOnce();
  }
  // The assertion returns only from this helper; a full event queue still fails the test with
  // SDL's message.
  static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static void windowEvent(uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = Display::shared()->windowID();
    e.window.event = what;
    push(e);
  }
  static void mouse(uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // Motion carries the left button as held, so it moves the pressed touch; coordinates are
    // window pixels.
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = Display::shared()->windowID();
      e.motion.state = SDL_BUTTON_LMASK;
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = Display::shared()->windowID();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    push(e);
  }

  RecordingDelegate delegate;
};
}  // namespace

TEST_F(ApplicationTest, LaunchLifecycleAndTerminationReachTheDelegateOnce) {
  LaunchOptions options;
  options.headless = true;
  std::string error;
  // Launched directly instead of through launch(), so the calls made during the launch itself
  // remain to be checked.
  ASSERT_TRUE(app()->launch(&delegate, options, error)) << error;
  ASSERT_GE(delegate.calls.size(), 2u);
  EXPECT_EQ(delegate.calls[0], "launch");
  EXPECT_EQ(delegate.calls[1], "active");
  pump();
  delegate.calls.clear();

  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already inactive: nothing more
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  SDL_Event low{};
  low.type = SDL_APP_LOWMEMORY;
  push(low);
  pump();
  // Trace: FOCUS_LOST resigns, the first MINIMIZED adds nothing, RESTORED reactivates, the
  // FOCUS_GAINED after it adds nothing, the second MINIMIZED resigns, the last FOCUS_GAINED
  // reactivates, then low memory.
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resign", "active", "resign", "active", "memory"}));
  EXPECT_FALSE(app()->terminationRequested());

  // Closing the window, SDL_QUIT and a signal all end the application; the delegate hears once.
  windowEvent(SDL_WINDOWEVENT_CLOSE);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  pump();
  EXPECT_TRUE(app()->terminationRequested());
  // A second shutdown must not tell the delegate again.
  app()->shutdown();
  app()->shutdown();
  EXPECT_EQ(std::count(delegate.calls.begin(), delegate.calls.end(), "terminate"), 1);
}

TEST_F(ApplicationTest, SignalRequestsTermination) {
  // Each signal gets its own launch, which clears the previous round's calls, so the delegate must
  // hear terminate alone.
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    launch(1);
    // The handler runs before raise returns, but the termination request only shows once the run
    // loop has run.
    std::raise(signal);
    pump();
    EXPECT_TRUE(app()->terminationRequested());
    app()->shutdown();
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"terminate"}));
  }
}

TEST_F(ApplicationTest, SaveBeyondTheFileSizeLimitFailsInsteadOfKillingTheProgram) {
  launch(1);
  TempFolder temp("vondrel-fsize");
  const std::string& folder = temp.path();
  // The limit is set in a child so this test process keeps writing files without it; the child
  // inherits the launched application's state.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The running program under `ulimit -f`: a small store saves, one past the limit is refused.
    UserDefaults::setStorageFolder(folder);
    UserDefaults::resetStandardUserDefaults();
    UserDefaults* d = UserDefaults::standardUserDefaults();
    d->setInteger(1, "current");
    // Exit codes tell the steps apart: 2 the small save failed, 3 the limit could not be set, 4
    // the large save was not refused with the log line, 0 all as expected.
    if (!d->synchronize()) _exit(2);
    // 4096 bytes, soft and hard: a store holding the 8192-byte value below cannot fit.
    rlimit limit{4096, 4096};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    d->setObject(Data(8192, 1), "receipt");
    d->setInteger(2, "current");
    LogCapture log;
    bool refused = !d->synchronize() && log.contains("failed to save");
    // _exit skips the atexit handlers and stdio flushing the child shares with the parent's test
    // runner.
    _exit(refused ? 0 : 4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal, such as SIGXFSZ from writing past the limit, fails here with that
  // signal's number.
  EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0);
  std::string bytes;
  Dictionary stored;
  ASSERT_TRUE(files::readFile(folder + "/defaults.plist", bytes));
  ASSERT_TRUE(UserDefaults::parsePropertyList(bytes.data(), bytes.size(), stored));
  // The refused save left the earlier file whole: it still parses, with the first value of
  // current.
  EXPECT_EQ(stored.intForKey("current"), 1);
  app()->shutdown();
}

TEST_F(ApplicationTest, MouseBecomesTouchesInPointsWithOneIdentityPerPress) {
  // Scale 2 halves window pixels into points: 100, 60 becomes 50, 30 and 110, 81 becomes 55, 40.5.
  launch(2);
  mouse(SDL_MOUSEBUTTONDOWN, 100, 60);
  mouse(SDL_MOUSEMOTION, 110, 81);
  mouse(SDL_MOUSEBUTTONUP, 110, 81);
  mouse(SDL_MOUSEBUTTONDOWN, 111, 82);  // a second tap close by, soon after
  mouse(SDL_MOUSEBUTTONUP, 111, 82);
  pump();
  auto& seen = delegate.view->seen;
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0].phase, TouchPhase::Began);
  EXPECT_EQ(seen[0].location, PointMake(50, 30));
  EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
  EXPECT_EQ(seen[1].location, PointMake(55, 40.5f));
  EXPECT_EQ(seen[1].previous, PointMake(50, 30));
  EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
  EXPECT_EQ(seen[0].touch, seen[1].touch);
  EXPECT_EQ(seen[0].touch, seen[2].touch);
  EXPECT_EQ(seen[0].taps, 1);
  // A new press is a new touch even when it counts as a second tap.
  EXPECT_NE(seen[3].touch, seen[0].touch);
  EXPECT_EQ(seen[3].location, PointMake(55.5f, 41));
  EXPECT_EQ(seen[3].taps, 2);
  EXPECT_EQ(seen[4].touch, seen[3].touch);
}

TEST_F(ApplicationTest, TouchGoesToTheViewItBeganInAndEndsCancelledWhenResigning) {
  launch(1);
  Ref<RecordingView> left = Ref<RecordingView>::adopt(new RecordingView());
  left->initWithFrame(RectMake(0, 0, 160, 480));
  delegate.view->addSubview(left);
  Ref<RecordingView> hidden = Ref<RecordingView>::adopt(new RecordingView());
  hidden->initWithFrame(RectMake(0, 0, 320, 100));
  hidden->setUserInteractionEnabled(false);
  delegate.view->addSubview(hidden);

  mouse(SDL_MOUSEBUTTONDOWN, 20, 50);  // under the non-interactive view: goes to `left`
  mouse(SDL_MOUSEMOTION, 300, 200);    // leaves `left` but stays with it
  pump();
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  pump();
  // Neither the non-interactive view over the press nor the parent beneath `left` gets any
  // callback, the cancel included.
  EXPECT_TRUE(hidden->seen.empty());
  EXPECT_TRUE(delegate.view->seen.empty());
  ASSERT_EQ(left->seen.size(), 3u);
  EXPECT_EQ(left->seen[0].location, PointMake(20, 50));
  EXPECT_EQ(left->seen[1].location, PointMake(300, 200));
  // Losing focus cancels the live touch as well as resigning.
  EXPECT_EQ(left->seen[2].phase, TouchPhase::Cancelled);
  EXPECT_EQ(delegate.calls, (std::vector<std::string>{"resign"}));
}

TEST_F(ApplicationTest, ShakeKeyPlaysAStrongAlternatingBurst) {
  launch(1);
  VirtualClock clock;
  Clock::setCurrent(&clock);
  Accelerometer::sharedAccelerometer()->setDelegate(&delegate);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_s;
  push(key);
  pump();
  RunLoop::main()->runUntil(clock.now() + 2.0);
  auto& x = delegate.samplesX;
  ASSERT_GE(x.size(), 6u);
  int strong = 0;
  // Counts neighbouring samples whose x jumps by more than 0.5; the burst needs at least five such
  // jumps.
  for (size_t i = 1; i < x.size(); ++i) strong += std::abs(x[i] - x[i - 1]) > 0.5;
  EXPECT_GE(strong, 5);
  EXPECT_EQ(x.back(), 0.0);  // back at rest
  Accelerometer::sharedAccelerometer()->setDelegate(nullptr);
}

TEST_F(ApplicationTest, FingersFollowTheViewsMultipleTouchSetting) {
  launch(1);
  // Finger events name a touch device and a finger id; positions are fractions of the window,
  // scaled to points.
  auto finger = [](uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;  // fractions of the window
    e.tfinger.y = y;
    push(e);
  };
  auto& seen = delegate.view->seen;
  for (bool multiple : {false, true}) {
    SCOPED_TRACE(multiple ? "multiple touch" : "single touch");
    seen.clear();
    delegate.view->setMultipleTouchEnabled(multiple);
    // Trace on 320 x 480 points: finger 1 at 0.5, 0.25 lands at 160, 120, and finger 2 at 0.25,
    // 0.5 at 80, 240.
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 2, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 2, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.25f);
    pump();
    // With single touch the second finger is dropped entirely, so only finger 1's began and ended
    // arrive.
    ASSERT_EQ(seen.size(), multiple ? 4u : 2u);
    EXPECT_EQ(seen[0].location, PointMake(160, 120));
    // The last record is finger 1's end in both modes, so it shares the first touch.
    EXPECT_EQ(seen.back().touch, seen[0].touch);
    if (multiple) {
      EXPECT_EQ(seen[1].location, PointMake(80, 240));
      EXPECT_NE(seen[1].touch, seen[0].touch);
    }
  }
}
