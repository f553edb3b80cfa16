// Director: the engine's one director. Owns the GL view, drives the frame loop, keeps the scene
// stack and switches scenes at the frame's switch point, sets the projection, converts touch
// coordinates, and pauses, resumes and ends the engine. Four variants differ only in what
// drives the loop; the program runs the timer-driven one.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "graphics/Geometry.h"

class EAGLView;
class LabelAtlas;
class Scene;
class Timer;
class View;
class Window;

// Colour buffer formats.
inline constexpr int kPixelFormatRGB565 = 0;
inline constexpr int kPixelFormatRGBA8 = 1;
// Depth buffer formats.
inline constexpr int kDepthBufferNone = 0;
inline constexpr int kDepthBuffer16 = 1;
inline constexpr int kDepthBuffer24 = 2;
// Device orientations, in the platform's numbering.
inline constexpr int kOrientationPortrait = 1;
inline constexpr int kOrientationPortraitUpsideDown = 2;
inline constexpr int kOrientationLandscapeLeft = 3;
inline constexpr int kOrientationLandscapeRight = 4;
// Director variants.
inline constexpr int kDirectorTypeNSTimer = 0;
inline constexpr int kDirectorTypeMainLoop = 1;
inline constexpr int kDirectorTypeThreadMainLoop = 2;
inline constexpr int kDirectorTypeDisplayLink = 3;
// Projections.
inline constexpr int kProjection2D = 0;
inline constexpr int kProjection3D = 1;

class Director : public Object {
 public:
  // The shared director; the first call makes a TimerDirector.
  static Director* sharedDirector();
  // Picks the variant; must come before anything else makes a director.
  static bool setDirectorType(int type);
  static void useFastDirector();
  static bool hasSharedDirector();
  // Drops the shared director (tests): stops its loop and releases it.
  static void purgeSharedDirector();

  // Fails an assertion when a director exists: the shared one is the only one.
  Director();
  ~Director() override;
  virtual bool init();

  // --- configuration, before attaching ---
  void setPixelFormat(int format);
  int pixelFormat() const { return pixelFormat_; }
  void setDepthBufferFormat(int format);
  int depthBufferFormat() const { return depthBufferFormat_; }
  // The base director ignores it; the variants store it and restart their drivers.
  virtual void setAnimationInterval(double seconds) {}
  double animationInterval() const { return animationInterval_; }
  void setDisplayFPS(bool on) { displayFPS_ = on; }
  bool displayFPS() const { return displayFPS_; }
  void setNextDeltaTimeZero(bool on) { nextDeltaTimeZero_ = on; }
  bool nextDeltaTimeZero() const { return nextDeltaTimeZero_; }
  void setDeviceOrientation(int orientation);
  int deviceOrientation() const { return deviceOrientation_; }
  void setLandscape(bool on);
  bool landscape() const { return deviceOrientation_ == kOrientationLandscapeLeft; }

  // --- the GL view ---
  // Each makes the full-window GL view (the first time) and adds it to the window or view.
  bool attachInWindow(Window* window);
  bool attachInView(View* view);
  bool attachInView(View* view, Rect frame);
  bool initOpenGLViewWithView(View* view, Rect frame);
  bool detach();
  bool isOpenGLAttached() const;
  EAGLView* openGLView() const;

  // --- GL state ---
  void initGLDefaultValues();
  void setAlphaBlending(bool on);
  void setDepthTest(bool on);
  void setTexture2D(bool on);
  void setProjection(int projection);
  void set2Dprojection() { setProjection(kProjection2D); }
  void set3Dprojection() { setProjection(kProjection3D); }
  void setDefaultProjection() { setProjection(kProjection3D); }
  int projection() const { return projection_; }

  // --- frame loop ---
  virtual void startAnimation() {}
  virtual void stopAnimation() {}
  void mainLoop();
  void calculateDeltaTime();
  void showFPS();
  void applyLandscape();
  // The current frame's time step.
  float dt() const { return dt_; }
  float frameRate() const { return frameRate_; }

  // --- scenes (switches happen at the frame's switch point, in setNextScene) ---
  void runWithScene(Scene* scene);
  void pushScene(Scene* scene);
  void replaceScene(Scene* scene);
  void popScene();
  Scene* runningScene() const { return runningScene_.get(); }
  Scene* nextScene() const { return nextScene_; }
  const std::vector<Ref<Scene>>& scenesStack() const { return scenesStack_; }
  void setNextScene();
  void end();

  // --- pause ---
  void pause();
  void resume();
  bool isPaused() const { return isPaused_; }

  // --- geometry ---
  // The GL view's frame size; zero before a view exists.
  Size displaySize() const;
  // The display size, turned in the landscape orientations.
  Size winSize() const;
  Point convertToGL(Point viewPoint) const;
  Point convertToUI(Point glPoint) const;
  Point convertCoordinate(Point viewPoint) const { return convertToGL(viewPoint); }

  // The label drawn by showFPS (none until the GL defaults are set).
  LabelAtlas* fpsLabel() const { return FPSLabel_.get(); }

 protected:
  template <class T>
  static Director* sharedDirectorOfClass();
  void storeAnimationInterval(double seconds) { animationInterval_ = seconds; }
  // Monotonic seconds of the previous frame.
  double lastUpdate_ = 0;

 private:
  // Whether the director still shows or keeps `scene` (itself, or through a transition).
  bool holds(const Scene* scene) const;
  // Tells the lifetime observer that `scene`, and the scenes a transition showed, are no longer
  // held; those the director still holds are left out.
  void letGo(Scene* scene);

  Ref<EAGLView> openGLView_;
  double animationInterval_ = 1.0 / 60;
  double oldAnimationInterval_ = 1.0 / 60;
  int pixelFormat_ = kPixelFormatRGB565;
  int depthBufferFormat_ = kDepthBufferNone;
  int deviceOrientation_ = kOrientationPortrait;
  bool displayFPS_ = false;
  int frames_ = 0;
  float accumDt_ = 0;
  float frameRate_ = 0;
  Ref<LabelAtlas> FPSLabel_;
  bool isPaused_ = false;
  Ref<Scene> runningScene_;
  Scene* nextScene_ = nullptr;  // held by the stack
  std::vector<Ref<Scene>> scenesStack_;
  float dt_ = 0;
  bool nextDeltaTimeZero_ = false;
  int projection_ = kProjection3D;
};

// Driven by a repeating run-loop timer (the program's director).
class TimerDirector : public Director {
 public:
  static Director* sharedDirector();
  ~TimerDirector() override;
  void setAnimationInterval(double seconds) override;
  void startAnimation() override;
  void stopAnimation() override;
  ::Timer* animationTimer() const { return animationTimer_.get(); }

 private:
  Ref<::Timer> animationTimer_;
};

// Runs frames back to back inside a loop of its own on the main thread, handling the run
// loop's sources between frames.
class FastDirector : public Director {
 public:
  static Director* sharedDirector();
  bool init() override;
  void setAnimationInterval(double seconds) override;
  void startAnimation() override;
  void stopAnimation() override;
  void preMainLoop();
  bool isRunning() const { return isRunning_; }

 private:
  bool isRunning_ = false;
  std::unique_ptr<class AutoreleasePool> autoreleasePool_;
};

// A background thread asks the main thread for one frame at a time and waits for it.
class ThreadedFastDirector : public Director {
 public:
  static Director* sharedDirector();
  ~ThreadedFastDirector() override;
  void setAnimationInterval(double seconds) override;
  void startAnimation() override;
  void stopAnimation() override;
  bool isRunning() const;

  struct ThreadState;

 private:
  std::shared_ptr<ThreadState> state_;
};

// Driven by the display's refresh, every floor(interval x 60) refreshes.
class DisplayLinkDirector : public Director {
 public:
  static Director* sharedDirector();
  ~DisplayLinkDirector() override;
  void setAnimationInterval(double seconds) override;
  void startAnimation() override;
  void stopAnimation() override;
  void preMainLoop(::Timer* link);
  ::Timer* displayLink() const { return displayLink_.get(); }

 private:
  Ref<::Timer> displayLink_;
};
