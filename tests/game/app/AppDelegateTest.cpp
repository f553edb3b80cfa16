// The application delegate: shake detection, pause kept across an inactive period, portrait
// forced back, and a whole launch and termination through the platform's application.
#include <gtest/gtest.h>

#include <vector>

#include "common/Events.h"
#include "app/VondrelAppDelegate.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "frontend/SplashScene.h"
#include "support/EventRecorder.h"
#include "support/engine/EngineTest.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Scheduler.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/Application.h"
#include "ui/Device.h"
#include "ui/StatusBar.h"
#include "ui/Window.h"

namespace {
// One accelerometer reading, in g on each axis.
struct Sample {
  double x, y, z;
};

class AppDelegateTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
  }
  void TearDown() override {
    // Released before EngineTest::TearDown, so the delegate is gone before the engine is torn
    // down.
    app_ = nullptr;
    EngineTest::TearDown();
  }
  // Feeds the samples in order; returns the 1-based indices of the samples that posted.
  std::vector<int> feed(const std::vector<Sample>& samples) {
    // Comparing the shake count before and after each sample tells which sample caused each post.
    EventRecorder shakes({evt::kDeviceShaking});
    std::vector<int> posted;
    for (size_t i = 0; i < samples.size(); i++) {
      size_t before = shakes.count(evt::kDeviceShaking);
      Ref<Acceleration> a = Ref<Acceleration>::adopt(new Acceleration(samples[i].x, samples[i].y, samples[i].z, 0));
      // The delegate is called directly, so no accelerometer object is passed.
      app_->accelerometer(nullptr, a);
      if (shakes.count(evt::kDeviceShaking) > before) posted.push_back(int(i) + 1);
    }
    return posted;
  }
  Ref<VondrelAppDelegate> app_;
};

// The whole program's way in and out, through the platform's application.
class AppLaunchTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    app_ = Ref<VondrelAppDelegate>::adopt(new VondrelAppDelegate());
  }
  void TearDown() override {
    terminate();  // the delegate hears it terminates while it still exists
    app_ = nullptr;
    GameTest::TearDown();
  }
  Ref<VondrelAppDelegate> app_;
};

// Alternating readings that differ by 1 g on two axes: every sample after the first is strong.
std::vector<Sample> strong(int n, bool startHigh = false) {
  std::vector<Sample> out;
  for (int i = 0; i < n; i++) {
    // With startHigh false, even indices are {1,1,0} and odd ones {0,0,0}: strong(6) is high, low,
    // high, low, high, low, which gives five strong changes.
    bool high = (i % 2 == 0) != startHigh;
    out.push_back(high ? Sample{1, 1, 0} : Sample{0, 0, 0});
  }
  return out;
}
}  // namespace

// As the cases show, a sample is strong when it differs from the previous one by more than 0.5 on
// two axes. Five strong samples post a shake and start the count again, so eleven samples post at
// 6 and 11. A change on one axis alone resets the count. In the weak case, the strong changes are
// samples 2, 4, 5, 6 and 7, so the post comes at 7.
TEST_F(AppDelegateTest, ShakeDetection) {
  struct Case {
    const char* what;
    std::vector<Sample> samples;
    std::vector<int> posted;
  };
  std::vector<Case> cases = {
      {"first sample only becomes the previous one", {{5, 5, 5}}, {}},
      {"five strong samples post once, on the fifth", strong(6), {6}},
      {"ten strong samples post twice", strong(11), {6, 11}},
      {"exactly 0.5 g on two axes is not strong", {{0, 0, 0}, {0.5, 0.5, 0}, {0, 0, 0}, {0.5, 0.5, 0}, {0, 0, 0},
                                                      {0.5, 0.5, 0}}, {}},
      // strong, weak (two axes moved, not both by more than 0.5), then four strong: posted on the 6th
      // change, i.e. the 7th sample.
      {"weak samples neither count nor reset", {{0, 0, 0}, {1, 1, 0}, {1.6, 1.2, 0}, {0.6, 0.2, 0}, {1.6, 1.2, 0},
                                                {0.6, 0.2, 0}, {1.6, 1.2, 0}}, {7}},
      {"one axis moving resets the count", {{0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 3}, {0, 0, 3},
                                            {1, 1, 3}, {0, 0, 3}, {1, 1, 3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The shake count is reset through the class and the last reading on the instance; both are
    // cleared so that no case carries over into the next.
    VondrelAppDelegate::resetShakeCount();
    app_->setLastAcceleration(nullptr);
    EXPECT_EQ(feed(c.samples), c.posted);
  }
}

TEST_F(AppDelegateTest, ResigningActiveKeepsAPauseTheGameMadeItself) {
  Director* director = Director::sharedDirector();
  director->runWithScene(Scene::node());
  stepper_.frame();

  app_->applicationWillResignActive(nullptr);
  EXPECT_TRUE(director->isPaused());
  app_->applicationDidBecomeActive(nullptr);
  EXPECT_FALSE(director->isPaused());

  // Once the game has paused the director itself, becoming active again leaves it paused; the
  // delegate resumes only the pause it made when resigning.
  director->pause();  // the game's pause panel
  app_->applicationWillResignActive(nullptr);
  app_->applicationDidBecomeActive(nullptr);
  EXPECT_TRUE(director->isPaused());
}

TEST_F(AppDelegateTest, AnOrientationNoticeLeavesTheScreenInPortrait) {
  Director* director = Director::sharedDirector();
  director->setDeviceOrientation(kOrientationLandscapeLeft);
  // Registered here directly, so the notice reaches orientationChanged without a launch.
  NotificationCenter::defaultCenter()->addObserver(app_.get(), SEL(VondrelAppDelegate::orientationChanged),
                                                   DeviceOrientationDidChangeNotification);
  // The orientation is changed while notifications are being generated, so the observer is told of
  // it.
  Device::currentDevice()->beginGeneratingDeviceOrientationNotifications();
  Device::currentDevice()->setOrientation(DeviceOrientation::LandscapeLeft);
  Device::currentDevice()->endGeneratingDeviceOrientationNotifications();
  EXPECT_EQ(director->deviceOrientation(), kOrientationPortrait);
  EXPECT_EQ(StatusBar::sharedStatusBar()->orientation(), 1);
}

TEST_F(AppLaunchTest, LaunchConfiguresTheDirectorAndOpensOnTheSplashScreen) {
  ASSERT_TRUE(launch(app_.get()));
  Director* director = Director::sharedDirector();
  EXPECT_FALSE(director->displayFPS());
  // 1/60 is computed as a float and then widened, so the test expects a float interval, not the
  // exact double.
  EXPECT_EQ(director->animationInterval(), static_cast<double>(1.0f / 60.0f));
  EXPECT_EQ(director->deviceOrientation(), kOrientationPortrait);
  EXPECT_TRUE(director->isOpenGLAttached());
  EXPECT_EQ(director->openGLView()->superview(), app_->window());
  EXPECT_EQ(Window::keyWindow(), app_->window());
  EXPECT_FALSE(app_->window()->isMultipleTouchEnabled());
  EXPECT_TRUE(Application::sharedApplication()->isStatusBarHidden());
  EXPECT_EQ(Accelerometer::sharedAccelerometer()->delegate(), app_.get());
  EXPECT_NE(app_->fbDelegate(), nullptr);
  EXPECT_NE(app_->socialGamingDelegate(), nullptr);
  // The player's store is this test's, never the runner's own.
  EXPECT_EQ(UserDefaults::standardUserDefaults()->filePath().rfind(dataFolder() + "/", 0), 0u);

  // The first frame enters the first scene.
  frame();
  EXPECT_NE(dynamic_cast<SplashScene*>(director->runningScene()), nullptr);
  EXPECT_TRUE(director->runningScene()->isRunning());
  saveScreenshot("app-launch-splash");
}

TEST_F(AppLaunchTest, AnInactivePeriodPausesAndTerminationEndsTheDirector) {
  // Recording starts before launch, so every logout posted during the run is counted and exactly
  // one can be required.
  recordEvents({evt::kDelegateLogoutFacebook});
  ASSERT_TRUE(launch(app_.get()));
  Director* director = Director::sharedDirector();
  frame();
  Application* application = Application::sharedApplication();
  application->resignActive();
  EXPECT_TRUE(director->isPaused());
  application->becomeActive();
  EXPECT_FALSE(director->isPaused());
  step(0.5);
  saveScreenshot("app-before-termination");

  // Termination must leave exactly one Facebook logout, no running scene, no attached GL view and
  // no shared scheduler.
  terminate();
  EXPECT_EQ(events().count(evt::kDelegateLogoutFacebook), 1u);
  EXPECT_EQ(director->runningScene(), nullptr);
  EXPECT_FALSE(director->isOpenGLAttached());
  EXPECT_FALSE(Scheduler::hasSharedScheduler());
}
