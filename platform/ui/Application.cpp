// The application object: launch, the window system's events between run-loop passes, lifecycle
// callbacks, signals, and the process's one clean way out.
#include "ui/Application.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <iterator>
#include <map>

#include "audio/SoundPlayer.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Bundle.h"
#include "foundation/Clock.h"
#include "foundation/DataFolderLock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/SharedInstance.h"
#include "foundation/UserDefaults.h"
#include "ui/Accelerometer.h"
#include "ui/Display.h"
#include "ui/StatusBar.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {
// First of all: shutting down tells the delegate, which still talks to everything else.
constinit SharedInstance<Application> shared_{shared::kApplication, &Application::resetShared};
volatile std::sig_atomic_t signalled = 0;
void onSignal(int) { signalled = 1; }
// The signals that end the program through its normal termination (and its save): an
// interrupt, a polite kill, and the terminal it ran in going away.
constexpr int kTerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previousTerminating[std::size(kTerminatingSignals)] {};
// A write past the file-size limit would kill the program mid-save; ignored, the write fails with
// EFBIG and the writer reports it like any other failed write.
struct sigaction previousFileSize {};

// The mouse is one pointer; fingers get ids of their own below this bit.
constexpr uint64_t kMousePointer = 1ull << 63;

class SDLEventSource : public EventSource {
 public:
  bool deliverPendingEvents() override;
  void waitForEvents(double seconds) override {
    if (signalled) return;
    SDL_WaitEventTimeout(nullptr, int(seconds * 1000.0 + 0.5));
  }
  void wake() override {
    SDL_Event e{};
    e.type = wakeEvent();
    SDL_PushEvent(&e);
  }
  void closeControllers() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
    controllers_.clear();
    Accelerometer::sharedAccelerometer()->setSensorReader(nullptr);
  }

 private:
  static uint32_t wakeEvent() {
    static uint32_t type = SDL_RegisterEvents(1);
    return type;
  }
  void handle(const SDL_Event& e, Application* app);
  void addController(int index);
  void removeController(SDL_JoystickID id);
  void pointer(int phase, uint64_t id, Point p);

  std::map<SDL_JoystickID, SDL_GameController*> controllers_;
};

SDLEventSource eventSource;

double now() { return Clock::current()->now(); }

void SDLEventSource::pointer(int phase, uint64_t id, Point p) {
  Window* w = Window::keyWindow();
  if (!w) return;
  if (phase == 0) w->pointerDown(id, p, now());
  else if (phase == 1) w->pointerMoved(id, p, now());
  else w->pointerUp(id, p, now());
}

void SDLEventSource::addController(int index) {
  SDL_GameController* c = SDL_GameControllerOpen(index);
  if (!c) return;
  if (!SDL_GameControllerHasSensor(c, SDL_SENSOR_ACCEL) || SDL_GameControllerSetSensorEnabled(c, SDL_SENSOR_ACCEL, SDL_TRUE) != 0) {
    SDL_GameControllerClose(c);
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  controllers_[id] = c;
  Accelerometer::sharedAccelerometer()->setSensorReader([c](double& x, double& y, double& z) {
    float v[3] = {0, 0, 0};
    if (SDL_GameControllerGetSensorData(c, SDL_SENSOR_ACCEL, v, 3) != 0) return false;
    x = v[0] / SDL_STANDARD_GRAVITY;
    y = v[1] / SDL_STANDARD_GRAVITY;
    z = v[2] / SDL_STANDARD_GRAVITY;
    return true;
  });
}

void SDLEventSource::removeController(SDL_JoystickID id) {
  auto it = controllers_.find(id);
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(it->second);
  controllers_.erase(it);
  Accelerometer::sharedAccelerometer()->setSensorReader(nullptr);
  // Another connected controller takes over.
  if (!controllers_.empty()) {
    auto [otherId, other] = *controllers_.begin();
    controllers_.erase(otherId);
    SDL_GameControllerClose(other);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == otherId) addController(i);
  }
}

void SDLEventSource::handle(const SDL_Event& e, Application* app) {
  Display* d = Display::shared();
  float scale = d ? float(d->scale()) : 1.0f;
  switch (e.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      app->terminate();
      break;
    case SDL_APP_LOWMEMORY:
      app->receiveMemoryWarning();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      app->resignActive();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      app->becomeActive();
      break;
    case SDL_WINDOWEVENT:
      if (d && e.window.windowID != d->windowID()) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          app->resignActive();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          app->becomeActive();
          break;
        case SDL_WINDOWEVENT_CLOSE:
          app->terminate();
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, kMousePointer, PointMake(float(e.button.x) / scale, float(e.button.y) / scale));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
      pointer(1, kMousePointer, PointMake(float(e.motion.x) / scale, float(e.motion.y) / scale));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      uint64_t id = ((uint64_t(e.tfinger.touchId) << 32) ^ uint64_t(e.tfinger.fingerId)) & ~kMousePointer;
      Point p = PointMake(e.tfinger.x * 320.0f, e.tfinger.y * 480.0f);
      pointer(e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2, id, p);
      break;
    }
    case SDL_KEYDOWN:
      // While a text field has the keyboard, keys are text, never the shake.
      if (TextField* field = TextField::firstResponder()) {
        SDL_Keycode key = e.key.keysym.sym;
        if (key == SDLK_BACKSPACE) field->deleteBackward();
        else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) field->returnKey();
        else if (key == SDLK_v && (e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
          char* text = SDL_GetClipboardText();
          if (text) field->insertText(text);
          SDL_free(text);
        }
        break;
      }
      if (e.key.keysym.sym == SDLK_s && !e.key.repeat) Accelerometer::sharedAccelerometer()->injectShake();
      break;
    case SDL_TEXTINPUT:
      if (TextField* field = TextField::firstResponder()) field->insertText(e.text.text);
      break;
    case SDL_CONTROLLERDEVICEADDED:
      addController(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      removeController(e.cdevice.which);
      break;
    default:
      break;
  }
}

bool SDLEventSource::deliverPendingEvents() {
  Application* app = Application::sharedApplication();
  bool any = false;
  if (signalled) {
    signalled = 0;
    app->terminate();
    return true;
  }
  SDL_Event e;
  while (!app->terminationRequested() && SDL_PollEvent(&e)) {
    any = true;
    if (e.type == wakeEvent()) continue;
    handle(e, app);
  }
  if (Window* w = Window::keyWindow()) w->layoutIfNeeded();
  return any;
}
}  // namespace

Application* Application::sharedApplication() {
  return shared_.get([] { return new Application(); });
}

void Application::resetShared() {
  Application* app = shared_.peek();
  if (!app) return;
  app->shutdown();
  shared_.reset();
}

void Application::setStatusBarHidden(bool hidden, bool animated) { StatusBar::sharedStatusBar()->setHidden(hidden, animated); }
bool Application::isStatusBarHidden() const { return StatusBar::sharedStatusBar()->isHidden(); }
void Application::setStatusBarOrientation(InterfaceOrientation o, bool animated) {
  StatusBar::sharedStatusBar()->setOrientation(int(o), animated);
}
InterfaceOrientation Application::statusBarOrientation() const {
  return InterfaceOrientation(StatusBar::sharedStatusBar()->orientation());
}

bool Application::launch(ApplicationDelegate* delegate, const LaunchOptions& options, std::string& error) {
  if (launched_ && !terminated_) {
    error = "the application is already running";
    return false;
  }
  options_ = options;
  delegate_ = delegate;
  if (!options.resources.empty()) {
    Bundle::setResourceRoot(options.resources);
    Bundle::resetMainBundle();
  }
  ownsDisplay_ = Display::shared() == nullptr;
  if (!Display::open(options, error)) return false;
  // Text input runs only while a text field has the keyboard.
  if (!TextField::firstResponder()) SDL_StopTextInput();
  RunLoop::main()->setEventSource(&eventSource);
  signalled = 0;
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  for (size_t i = 0; i < std::size(kTerminatingSignals); ++i) sigaction(kTerminatingSignals[i], &sa, &previousTerminating[i]);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, &previousFileSize);
  launched_ = true;
  terminated_ = false;
  terminateRequested_ = false;
  active_ = false;
  if (delegate_) delegate_->applicationDidFinishLaunching(this);
  becomeActive();
  if (Window* w = Window::keyWindow()) w->layoutIfNeeded();
  if (options.frames == 0) terminate();
  return true;
}

void Application::terminate() {
  terminateRequested_ = true;
  RunLoop::main()->stop();
}

void Application::shutdown() {
  if (!launched_) return;
  if (!terminated_) {
    terminated_ = true;
    Ref<Application> keep(this);
    if (delegate_) delegate_->applicationWillTerminate(this);
  }
  // The sound library's own clean-up at exit closes a device left open and can abort doing so.
  SoundPlayer::resetShared();
  launched_ = false;
  active_ = false;
  if (Window* w = Window::keyWindow()) w->cancelAllTouches(Clock::current()->now());
  eventSource.closeControllers();
  if (RunLoop::main()->eventSource() == &eventSource) RunLoop::main()->setEventSource(nullptr);
  for (size_t i = 0; i < std::size(kTerminatingSignals); ++i) sigaction(kTerminatingSignals[i], &previousTerminating[i], nullptr);
  sigaction(SIGXFSZ, &previousFileSize, nullptr);
  if (ownsDisplay_) Display::close();
  ownsDisplay_ = false;
}

void Application::resignActive() {
  if (!launched_ || !active_) return;
  active_ = false;
  if (Window* w = Window::keyWindow()) w->cancelAllTouches(Clock::current()->now());
  if (delegate_) delegate_->applicationWillResignActive(this);
}

void Application::becomeActive() {
  if (!launched_ || active_ || terminated_) return;
  active_ = true;
  if (delegate_) delegate_->applicationDidBecomeActive(this);
}

void Application::receiveMemoryWarning() {
  if (!launched_) return;
  if (delegate_) delegate_->applicationDidReceiveMemoryWarning(this);
}

int ApplicationMain(int argc, char** argv, std::function<ApplicationDelegate*()> makeDelegate) {
  std::string error;
  auto options = LaunchOptions::parse(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "vondrel: %s\n%s\n", error.c_str(), LaunchOptions::usage());
    return 2;
  }
  // Two programs on one store would each save it whole as they hold it, losing what the other
  // saved; the second is refused before it reads anything, and so is a start that cannot have the
  // lock where the store can be saved: playing on would let the next one in.
  if (!DataFolderLock::acquire(UserDefaults::storageFolder(), error)) {
    std::fprintf(stderr, "vondrel: %s\n", error.c_str());
    return 1;
  }
  // However the program returns from here (a window closed, an interrupt, a polite kill, its terminal
  // gone, a failed launch), it is after its last save: the locks go, and no lock file of ours stays
  // in a folder of the player's.
  struct ReleaseAtEnd {
    ~ReleaseAtEnd() { DataFolderLock::release(); }
  } releaseAtEnd;
  Application* app = Application::sharedApplication();
  {
    AutoreleasePool pool;
    // The delegate lives as long as the process.
    ApplicationDelegate* delegate = makeDelegate ? makeDelegate() : nullptr;
    if (!app->launch(delegate, *options, error)) {
      std::fprintf(stderr, "vondrel: %s\n", error.c_str());
      return 1;
    }
  }
  while (!app->terminationRequested()) RunLoop::main()->run();
  // An end-to-end run that asked for a picture fails when it did not get one.
  Display* display = Display::shared();
  bool missing = display && display->screenshotMissing();
  long frames = display ? display->presentedFrames() : 0;
  {
    AutoreleasePool pool;
    app->shutdown();
  }
  if (missing) {
    std::fprintf(stderr, "vondrel: no screenshot of frame %ld was written (%ld frames presented)\n", options->screenshotAt, frames);
    return 1;
  }
  return 0;
}
