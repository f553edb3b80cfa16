// The director: singleton and variants, configuration, frame loop, scene switching, pause,
// projection and coordinate conversion.
#include "tessel2d/Director.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <thread>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/Clock.h"
#include "foundation/Log.h"
#include "foundation/RunLoop.h"
#include "foundation/Timer.h"
#include "tessel2d/ActionManager.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/Camera.h"
#include "tessel2d/LabelAtlas.h"
#include "tessel2d/LifetimeObserver.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/Support/glu.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/TouchDispatcher.h"
#include "tessel2d/Transition.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/GLES.h"
#include "ui/Window.h"

namespace {
// First of the engine: its scenes hold the timers, actions and textures of the ones after it.
constinit SharedInstance<Director> gSharedDirector{shared::kEngine + 0, &Director::purgeSharedDirector};

// Compares dotted version strings part by part as numbers ("3.1.3" > "3.1", "3.10" > "3.9").
int compareVersions(const std::string& a, const std::string& b) {
  auto part = [](const std::string& v, size_t& i) {
    long n = 0;
    for (; i < v.size() && v[i] != '.'; i++) {
      if (std::isdigit(static_cast<unsigned char>(v[i]))) n = n * 10 + (v[i] - '0');
    }
    if (i < v.size()) i++;  // the dot
    return n;
  };
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    long x = part(a, i), y = part(b, j);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}
}  // namespace

// ---------------------------------------------------------------- singleton and variants

template <class T>
Director* Director::sharedDirectorOfClass() {
  // The constructor claims the shared place; a director whose init fails gives it up as it goes.
  return gSharedDirector.get([] { return constructOwned<T>([](T* d) { return d->init(); }); });
}

Director* Director::sharedDirector() { return sharedDirectorOfClass<TimerDirector>(); }
Director* TimerDirector::sharedDirector() { return sharedDirectorOfClass<TimerDirector>(); }
Director* FastDirector::sharedDirector() { return sharedDirectorOfClass<FastDirector>(); }
Director* ThreadedFastDirector::sharedDirector() { return sharedDirectorOfClass<ThreadedFastDirector>(); }
Director* DisplayLinkDirector::sharedDirector() { return sharedDirectorOfClass<DisplayLinkDirector>(); }

bool Director::hasSharedDirector() { return gSharedDirector.exists(); }

void Director::purgeSharedDirector() {
  Director* d = gSharedDirector.peek();
  if (!d) return;
  d->stopAnimation();
  // Scenes hold their timers and the timers their scenes: clean every scene up so the cycles
  // break, as `end` does for the running one.
  Ref<Director> keep(d);
  if (Ref<Scene> running = d->runningScene_) {
    if (running->isRunning()) running->onExit();
  }
  for (const Ref<Scene>& s : std::vector<Ref<Scene>>(d->scenesStack_)) s->cleanup();
  if (d->runningScene_) d->runningScene_->cleanup();
  d->runningScene_ = nullptr;
  d->nextScene_ = nullptr;
  d->scenesStack_.clear();
  if (d->isOpenGLAttached()) d->openGLView_->removeFromSuperview();
  // Whoever still holds the view must not reach a dispatcher that is reset after us.
  if (d->openGLView_) d->openGLView_->setTouchDelegate(nullptr);
  d->openGLView_ = nullptr;
  gSharedDirector.reset();
}

bool Director::setDirectorType(int type) {
  TL_ASSERT(!gSharedDirector.exists(), "A Director was alloced. setDirectorType must be the first call to Director");
  switch (type) {
    case kDirectorTypeNSTimer:
      TimerDirector::sharedDirector();
      break;
    case kDirectorTypeMainLoop:
      FastDirector::sharedDirector();
      break;
    case kDirectorTypeThreadMainLoop:
      ThreadedFastDirector::sharedDirector();
      break;
    case kDirectorTypeDisplayLink:
      // Display links came with system 3.1.
      if (compareVersions(Device::currentDevice()->systemVersion(), "3.1") < 0) return false;
      DisplayLinkDirector::sharedDirector();
      break;
    default:
      TL_ASSERT(false, "Unknown director type");
  }
  return true;
}

void Director::useFastDirector() {
  TL_ASSERT(!gSharedDirector.exists(),
            "A Director was alloced. To use Fast Director this must be the first call to Director");
  FastDirector::sharedDirector();
}

Director::Director() {
  bool claimed = gSharedDirector.claim(this);
  TL_ASSERT(claimed, "Attempted to allocate a second instance of a singleton.");
  scenesStack_.reserve(10);
}

Director::~Director() {
  FPSLabel_ = nullptr;
  runningScene_ = nullptr;
  scenesStack_.clear();
  gSharedDirector.forget(this);
}

bool Director::init() { return true; }

// ---------------------------------------------------------------- configuration

void Director::setPixelFormat(int format) {
  TL_ASSERT(!isOpenGLAttached(), "Can't change the pixel format after the director was initialized");
  pixelFormat_ = format;
}

void Director::setDepthBufferFormat(int format) {
  TL_ASSERT(!isOpenGLAttached(), "Can't change the depth buffer format after the director was initialized");
  depthBufferFormat_ = format;
}

void Director::setDeviceOrientation(int orientation) {
  if (orientation == deviceOrientation_) return;
  deviceOrientation_ = orientation;
  switch (orientation) {
    case kOrientationPortrait:
    case kOrientationPortraitUpsideDown:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::Portrait, false);
      break;
    case kOrientationLandscapeLeft:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::LandscapeLeft, false);
      break;
    case kOrientationLandscapeRight:
      Application::sharedApplication()->setStatusBarOrientation(InterfaceOrientation::LandscapeRight, false);
      break;
    default:
      LogFault("Director: Unknown device orientation");
      break;
  }
}

void Director::setLandscape(bool on) { setDeviceOrientation(on ? kOrientationLandscapeLeft : kOrientationPortrait); }

// ---------------------------------------------------------------- the GL view

bool Director::attachInWindow(Window* window) { return attachInView(window); }

bool Director::attachInView(View* view) { return initOpenGLViewWithView(view, view->bounds()); }

bool Director::attachInView(View* view, Rect frame) { return initOpenGLViewWithView(view, frame); }

bool Director::initOpenGLViewWithView(View* parent, Rect frame) {
  TL_ASSERT(!isOpenGLAttached(),
            "FATAL: Can't re-attach the OpenGL View, because it is already attached. Detach it first");
  if (openGLView_) {
    openGLView_->setFrame(frame);
  } else {
    // Formats other than RGBA8 get the default RGB565 colour buffer.
    ColorFormat color = pixelFormat_ == kPixelFormatRGBA8 ? ColorFormat::RGBA8 : ColorFormat::RGB565;
    GLenum depth = 0;
    if (depthBufferFormat_ == kDepthBuffer16) depth = GL_DEPTH_COMPONENT16_OES;
    if (depthBufferFormat_ == kDepthBuffer24) depth = GL_DEPTH_COMPONENT24_OES;
    openGLView_ = EAGLView::viewWithFrame(frame, color, depth, false);
    TL_ASSERT(openGLView_ != nullptr, "FATAL: Could not alloc and init the OpenGL view. ");
    openGLView_->setAutoresizesEAGLSurface(true);
  }

  openGLView_->setTouchDelegate(TouchDispatcher::sharedDispatcher());
  bool interactive = parent->isUserInteractionEnabled();
  openGLView_->setUserInteractionEnabled(interactive);
  TouchDispatcher::sharedDispatcher()->setDispatchEvents(interactive);
  openGLView_->setMultipleTouchEnabled(parent->isMultipleTouchEnabled());

  parent->addSubview(openGLView_);
  TL_ASSERT(isOpenGLAttached(), "FATAL: Director: Could not attach OpenGL view");

  initGLDefaultValues();
  return true;
}

bool Director::detach() {
  TL_ASSERT(isOpenGLAttached(),
            "FATAL: Director: Can't detach the OpenGL View, because it is not attached. Attach it first.");
  openGLView_->removeFromSuperview();
  TL_ASSERT(!isOpenGLAttached(),
            "FATAL: Director: Can't detach the OpenGL View, it is still attached to the superview.");
  return true;
}

bool Director::isOpenGLAttached() const { return openGLView_ && openGLView_->superview() != nullptr; }

EAGLView* Director::openGLView() const { return openGLView_.get(); }

Size Director::displaySize() const { return openGLView_ ? openGLView_->frame().size : SizeZero; }

void Director::initGLDefaultValues() {
  TL_ASSERT(openGLView_ != nullptr, "openGLView_ must be initialized");
  setAlphaBlending(true);
  setDepthTest(true);
  setDefaultProjection();
  glClearColor(0, 0, 0, 1);
  if (!FPSLabel_) FPSLabel_ = LabelAtlas::labelAtlasWithString("00.0", "fps_images.png", 16, 24, '.');
}

// ---------------------------------------------------------------- GL state

void Director::setAlphaBlending(bool on) {
  if (on) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
}

void Director::setDepthTest(bool on) {
  if (on) {
    glClearDepthf(1.0f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
}

void Director::setTexture2D(bool on) {
  if (on) {
    glEnable(GL_TEXTURE_2D);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
}

void Director::setProjection(int projection) {
  Size size = displaySize();
  switch (projection) {
    case kProjection2D:
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      glOrthof(0, size.width, 0, size.height, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      break;
    case kProjection3D:
      glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
      glMatrixMode(GL_PROJECTION);
      glLoadIdentity();
      gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      gluLookAt(size.width / 2, size.height / 2, Camera::getZEye(), size.width / 2, size.height / 2, 0, 0.0f, 1.0f,
                0.0f);
      break;
    default:
      break;
  }
  projection_ = projection;
}

// ---------------------------------------------------------------- frame loop

void Director::mainLoop() {
  // A scene's callback may end the director (popping the last scene); finish the frame first.
  Ref<Director> self(this);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  calculateDeltaTime();
  if (!isPaused_) Scheduler::sharedScheduler()->tick(dt_);

  if (nextScene_) setNextScene();

  glPushMatrix();
  applyLandscape();
  if (runningScene_) runningScene_->visit();
  if (displayFPS_) showFPS();
  glPopMatrix();

  if (openGLView_) openGLView_->swapBuffers();
}

void Director::calculateDeltaTime() {
  // The monotonic clock: a wall-clock jump must not hand every timer one huge step.
  double now = Clock::current()->now();
  if (nextDeltaTimeZero_) {
    dt_ = 0;
    nextDeltaTimeZero_ = false;
  } else {
    double step = now - lastUpdate_;
    // The frame timer keeps its phase, so a frame that wakes a little late is followed by one a
    // little early. Handed on as measured, the early step falls short of a timer whose interval
    // is the frame's, which then fires only every other frame and carries nothing over: a world
    // stepping every 1/60 s moved at about 60 % of its speed on a real clock. A step within an
    // eighth of the interval is one interval; the jitter evens out over the following frames.
    if (std::fabs(step - animationInterval_) <= animationInterval_ / 8) step = animationInterval_;
    dt_ = static_cast<float>(step);
    if (dt_ < 0) dt_ = 0;
  }
  lastUpdate_ = now;
}

void Director::showFPS() {
  frames_++;
  accumDt_ += dt_;
  if (accumDt_ > 0.1f) {
    frameRate_ = frames_ / accumDt_;
    frames_ = 0;
    accumDt_ = 0;
  }
  if (FPSLabel_) {
    FPSLabel_->setString(Format("%.1f", frameRate_));
    FPSLabel_->draw();
  }
}

// Turns the frame about the centre of the 320 x 480 screen so each orientation reads upright;
// a grid turns its captured picture back with the same call.
void Director::applyLandscape() {
  switch (deviceOrientation_) {
    case kOrientationPortraitUpsideDown:
      glTranslatef(160, 240, 0);
      glRotatef(180, 0, 0, 1);
      glTranslatef(-160, -240, 0);
      break;
    case kOrientationLandscapeLeft:
      glTranslatef(160, 240, 0);
      glRotatef(-90, 0, 0, 1);
      glTranslatef(-240, -160, 0);
      break;
    case kOrientationLandscapeRight:
      glTranslatef(160, 240, 0);
      glRotatef(90, 0, 0, 1);
      glTranslatef(-240, -160, 0);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- scenes

void Director::runWithScene(Scene* scene) {
  TL_ASSERT(scene != nullptr, "Argument must be non-nil");
  TL_ASSERT(runningScene_ == nullptr,
            "You can't run an scene if another Scene is running. Use replaceScene or pushScene instead");
  pushScene(scene);
  startAnimation();
}

void Director::pushScene(Scene* scene) {
  TL_ASSERT(scene != nullptr, "Argument must be non-nil");
  scenesStack_.emplace_back(scene);
  nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
  TL_ASSERT(scene != nullptr, "Argument must be non-nil");
  TL_ASSERT(!scenesStack_.empty(), "A running Scene is needed");
  // The running one goes at the switch point; one that never ran goes now.
  Ref<Scene> replaced = scenesStack_.back();
  scenesStack_.back() = scene;
  nextScene_ = scene;
  letGo(replaced.get());
}

void Director::popScene() {
  TL_ASSERT(runningScene_ != nullptr, "A running Scene is needed");
  // The last one goes with the director, which lets go of everything it held.
  if (scenesStack_.size() == 1) return end();
  Ref<Scene> popped = scenesStack_.back();
  scenesStack_.pop_back();
  nextScene_ = scenesStack_.back().get();
  letGo(popped.get());
}

bool Director::holds(const Scene* scene) const {
  // A transition holds the two scenes it shows.
  auto within = [scene](const Scene* s) {
    if (s == scene) return true;
    auto* t = dynamic_cast<const TransitionScene*>(s);
    return t && (t->inScene() == scene || t->outScene() == scene);
  };
  if (within(runningScene_.get()) || within(nextScene_)) return true;
  return std::any_of(scenesStack_.begin(), scenesStack_.end(), [&](const Ref<Scene>& s) { return within(s.get()); });
}

void Director::letGo(Scene* scene) {
  LifetimeObserver* observer = LifetimeObserver::installed();
  if (!observer || !scene || holds(scene)) return;
  observer->sceneLetGo(scene);
  // The scenes a transition showed go with it, unless the director shows them itself.
  if (auto* t = dynamic_cast<TransitionScene*>(scene)) {
    letGo(t->inScene());
    letGo(t->outScene());
  }
}

void Director::setNextScene() {
  bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_.get()) != nullptr;
  bool newIsTransition = dynamic_cast<TransitionScene*>(nextScene_) != nullptr;

  // Keep the outgoing scene alive through its exit even when the stack has dropped it.
  Ref<Scene> previous = runningScene_;
  if (!newIsTransition && previous) previous->onExit();

  runningScene_ = nextScene_;
  nextScene_ = nullptr;

  if (!runningIsTransition && runningScene_) {
    runningScene_->onEnter();
    runningScene_->onEnterTransitionDidFinish();
  }
  letGo(previous.get());
}

void Director::end() {
  Ref<Director> self(this);
  if (Ref<Scene> running = runningScene_) {
    running->onExit();
    running->cleanup();
  }
  {
    // Gone before the scheduler and the action manager are: the scenes still call them as they go.
    std::vector<Ref<Scene>> held = std::move(scenesStack_);
    for (Scene* s : {runningScene_.get(), nextScene_}) {
      if (s && std::none_of(held.begin(), held.end(), [s](const Ref<Scene>& h) { return h == s; }))
        held.emplace_back(s);
    }
    runningScene_ = nullptr;
    nextScene_ = nullptr;
    scenesStack_.clear();
    for (const Ref<Scene>& s : held) letGo(s.get());
  }

  TouchDispatcher::sharedDispatcher()->removeAllDelegates();
  stopAnimation();
  detach();

  FPSLabel_ = nullptr;
  Scheduler::purgeSharedScheduler();
  ActionManager::purgeSharedManager();
  TextureMgr::purgeSharedTextureMgr();
  openGLView_ = nullptr;
}

// ---------------------------------------------------------------- pause

void Director::pause() {
  if (isPaused_) return;
  oldAnimationInterval_ = animationInterval_;
  setAnimationInterval(1 / 4.0);
  isPaused_ = true;
}

void Director::resume() {
  if (!isPaused_) return;
  setAnimationInterval(oldAnimationInterval_);
  lastUpdate_ = Clock::current()->now();
  isPaused_ = false;
  dt_ = 0;
}

// ---------------------------------------------------------------- geometry

Size Director::winSize() const {
  Size s = displaySize();
  if (deviceOrientation_ == kOrientationLandscapeLeft || deviceOrientation_ == kOrientationLandscapeRight) {
    return Size{s.height, s.width};
  }
  return s;
}

Point Director::convertToGL(Point p) const {
  Size s = displaySize();
  float w = s.width, h = s.height;
  switch (deviceOrientation_) {
    case kOrientationPortrait:
      return Point{p.x, h - p.y};
    case kOrientationPortraitUpsideDown:
      return Point{w - p.x, p.y};
    case kOrientationLandscapeLeft:
      return Point{p.y, p.x};
    case kOrientationLandscapeRight:
      return Point{h - p.y, w - p.x};
    default:
      // An unknown orientation draws without a turn, so touches map as in portrait.
      return Point{p.x, h - p.y};
  }
}

Point Director::convertToUI(Point p) const {
  Size s = winSize();
  float dx = std::trunc(s.width - p.x), dy = std::trunc(s.height - p.y);
  switch (deviceOrientation_) {
    case kOrientationPortraitUpsideDown:
      return Point{dx, dy};
    case kOrientationLandscapeLeft:
      return Point{p.y, dx};
    case kOrientationLandscapeRight:
      return Point{dy, p.x};
    default:
      return p;
  }
}

// ---------------------------------------------------------------- TimerDirector

TimerDirector::~TimerDirector() {
  if (animationTimer_) animationTimer_->invalidate();
}

void TimerDirector::setAnimationInterval(double seconds) {
  storeAnimationInterval(seconds);
  if (animationTimer_) {
    stopAnimation();
    startAnimation();
  }
}

void TimerDirector::startAnimation() {
  TL_ASSERT(animationTimer_ == nullptr, "animationTimer must be nil. Calling startAnimation twice?");
  lastUpdate_ = Clock::current()->now();
  animationTimer_ = ::Timer::scheduledTimer(animationInterval(), this, SEL(Director::mainLoop), true);
}

void TimerDirector::stopAnimation() {
  if (animationTimer_) animationTimer_->invalidate();
  animationTimer_ = nullptr;
}

// ---------------------------------------------------------------- FastDirector

bool FastDirector::init() {
  if (!Director::init()) return false;
  autoreleasePool_ = std::make_unique<AutoreleasePool>();
  return true;
}

void FastDirector::setAnimationInterval(double) { LogFault("FastDirector doesn't support setAnimationInterval, yet"); }

void FastDirector::startAnimation() {
  autoreleasePool_.reset();
  lastUpdate_ = Clock::current()->now();
  isRunning_ = true;
  Ref<FastDirector> self(this);
  RunLoop::main()->performOnMainThread([self] { self->preMainLoop(); });
}

void FastDirector::stopAnimation() { isRunning_ = false; }

void FastDirector::preMainLoop() {
  Ref<FastDirector> self(this);
  while (isRunning_) {
    AutoreleasePool pool;
    while (RunLoop::main()->runOnce(0)) {
    }
    if (isPaused()) std::this_thread::sleep_for(std::chrono::microseconds(250000));
    mainLoop();
    while (RunLoop::main()->runOnce(0)) {
    }
  }
}

// ---------------------------------------------------------------- ThreadedFastDirector

struct ThreadedFastDirector::ThreadState {
  std::atomic<bool> running{false};
  std::atomic<bool> cancelled{false};
  std::atomic<bool> paused{false};
};

ThreadedFastDirector::~ThreadedFastDirector() {
  if (state_) state_->cancelled = true;
}

void ThreadedFastDirector::setAnimationInterval(double) {
  LogFault("FastDirectory doesn't support setAnimationInterval, yet");
}

bool ThreadedFastDirector::isRunning() const { return state_ && state_->running; }

void ThreadedFastDirector::startAnimation() {
  lastUpdate_ = Clock::current()->now();
  if (!state_) {
    state_ = std::make_shared<ThreadState>();
    std::shared_ptr<ThreadState> state = state_;
    // The thread never touches the director itself: it asks the main thread for each frame,
    // and the main thread finds the director (if it still exists) there.
    detachThread([state] {
      while (!state->cancelled) {
        if (state->running) {
          RunLoop::main()->performOnMainThread(
              [state] {
                if (state->cancelled || !Director::hasSharedDirector()) return;
                Director* d = Director::sharedDirector();
                state->paused = d->isPaused();
                d->mainLoop();
              },
              true);
          if (state->paused) std::this_thread::sleep_for(std::chrono::microseconds(250000));
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    });
  }
  state_->running = true;
}

void ThreadedFastDirector::stopAnimation() {
  if (state_) state_->running = false;
}

// ---------------------------------------------------------------- DisplayLinkDirector

DisplayLinkDirector::~DisplayLinkDirector() {
  if (displayLink_) displayLink_->invalidate();
}

void DisplayLinkDirector::setAnimationInterval(double seconds) {
  storeAnimationInterval(seconds);
  if (displayLink_) {
    stopAnimation();
    startAnimation();
  }
}

void DisplayLinkDirector::startAnimation() {
  lastUpdate_ = Clock::current()->now();
  // The display refreshes 60 times a second; the link fires every frameInterval refreshes.
  int frameInterval = static_cast<int>(std::floor(animationInterval() * 60));
  if (frameInterval < 1) frameInterval = 1;
  displayLink_ = ::Timer::scheduledTimer(frameInterval / 60.0, this, SEL(DisplayLinkDirector::preMainLoop), true);
}

void DisplayLinkDirector::stopAnimation() {
  if (displayLink_) displayLink_->invalidate();
  displayLink_ = nullptr;
}

void DisplayLinkDirector::preMainLoop(::Timer*) { mainLoop(); }
