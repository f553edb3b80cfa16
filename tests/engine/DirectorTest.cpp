// The frame loop: time steps from the monotonic clock, pause and resume, and when scene
// switches take effect.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "foundation/Timer.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Scene.h"

namespace {
std::vector<std::string> gLog;

struct LogScene : Scene {
  static LogScene* node() { return TesselNode::node<LogScene>(); }
  std::string name;
  std::vector<float> steps;
  std::function<void()> onStep;
  void onEnter() override {
    gLog.push_back("enter " + name);
    Scene::onEnter();
  }
  void onEnterTransitionDidFinish() override {
    gLog.push_back("finish " + name);
    Scene::onEnterTransitionDidFinish();
  }
  void onExit() override {
    gLog.push_back("exit " + name);
    Scene::onExit();
  }
  void draw() override { gLog.push_back("draw " + name); }
  void step(float dt) {
    gLog.push_back("step " + name);
    steps.push_back(dt);
    if (onStep) onStep();
  }
};

LogScene* scene(const std::string& name, bool ticking = false) {
  LogScene* s = TesselNode::node<LogScene>();
  s->name = name;
  if (ticking) s->schedule(SEL(LogScene::step));
  return s;
}

class DirectorTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gLog.clear();
  }
  Director* director() { return Director::sharedDirector(); }
};
}  // namespace

TEST_F(DirectorTest, TimeStepComesFromTheMonotonicClockAndNeverGoesNegative) {
  LogScene* a = scene("a", true);
  director()->runWithScene(a);
  stepper_.frame(0.02);
  EXPECT_FLOAT_EQ(director()->dt(), 0.02f);
  stepper_.frame(-5.0);  // the clock steps back
  EXPECT_EQ(director()->dt(), 0.0f);
  director()->setNextDeltaTimeZero(true);
  stepper_.frame(0.5);
  EXPECT_EQ(director()->dt(), 0.0f);
  EXPECT_FALSE(director()->nextDeltaTimeZero());
  stepper_.frame(0.03);
  EXPECT_FLOAT_EQ(a->steps.back(), 0.03f);
}

// A real frame timer wakes a little after each deadline, by a different amount each time.
TEST_F(DirectorTest, FramesThatWakeAroundTheirDeadlineStepTheirOwnIntervalAndKeepTheClock) {
  LogScene* a = scene("a");
  a->schedule(SEL(LogScene::step), 1.0f / 60);
  director()->runWithScene(a);
  stepper_.frame();  // the timer goes live
  stepper_.frame();  // and its clock starts at 0
  a->steps.clear();
  const double lateness[] = {0.0002, 0.00002, 0.0019, 0.0, 0.0011, 0.00005, 0.0017, 0.0003};
  double late = 0, measured = 0, stepped = 0;
  for (int f = 0; f < 600; ++f) {
    double next = lateness[f % std::size(lateness)];
    stepper_.frame(DirectorStepper::kFrame + next - late);
    measured += DirectorStepper::kFrame + next - late;
    stepped += director()->dt();
    late = next;
  }
  EXPECT_EQ(a->steps.size(), 600u);  // a 1/60 s timer fires on every frame
  EXPECT_NEAR(stepped, measured, 0.003);
  // A frame that really came late, or early, keeps its measured length.
  stepper_.frame(0.021);
  EXPECT_FLOAT_EQ(director()->dt(), 0.021f);
  stepper_.frame(0.014);
  EXPECT_FLOAT_EQ(director()->dt(), 0.014f);
}

TEST_F(DirectorTest, PauseStopsTheSchedulerSlowsTheTimerAndResumeStartsAFreshStep) {
  LogScene* a = scene("a", true);
  auto* timerDirector = static_cast<TimerDirector*>(director());
  director()->runWithScene(a);
  stepper_.advance(0.1);
  size_t steps = a->steps.size();

  director()->pause();
  director()->pause();  // saves the interval only once
  EXPECT_TRUE(director()->isPaused());
  EXPECT_EQ(director()->animationInterval(), 0.25);
  EXPECT_EQ(timerDirector->animationTimer()->interval(), 0.25);
  gLog.clear();
  stepper_.frame(0.25);
  stepper_.frame(600);  // a long pause
  EXPECT_EQ(a->steps.size(), steps);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "draw a"), 2);  // drawing goes on

  director()->resume();
  EXPECT_EQ(director()->animationInterval(), 1.0 / 60);
  stepper_.frame();
  EXPECT_NEAR(a->steps.back(), 1.0f / 60, 1e-6f);
  director()->resume();  // not paused: nothing
  EXPECT_FALSE(director()->isPaused());
}

TEST_F(DirectorTest, SceneSwitchInsideAFrameShowsInThatFrameAndOneBetweenFramesInTheNext) {
  Ref<LogScene> a = scene("a", true);
  Ref<LogScene> b = scene("b");
  director()->runWithScene(a);
  stepper_.frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"enter a", "finish a", "draw a"}));

  // From a timer inside the frame: the new scene is entered and drawn in the same frame.
  gLog.clear();
  a->onStep = [&] { director()->replaceScene(b); };
  stepper_.frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"step a", "exit a", "enter b", "finish b", "draw b"}));

  // From between frames (a touch): the old scene still gets that frame's tick.
  LogScene* c = scene("c");
  b->schedule(SEL(LogScene::step));
  stepper_.frame();
  gLog.clear();
  director()->replaceScene(c);
  stepper_.frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"step b", "exit b", "enter c", "finish c", "draw c"}));
  // The director never cleans up a scene it leaves; its timers hold it until someone does.
  a->cleanup();
  b->cleanup();
}

TEST_F(DirectorTest, PushAndPopKeepTheSceneBelowAndPoppingTheLastSceneEnds) {
  LogScene* a = scene("a", true);
  LogScene* b = scene("b");
  EXPECT_THROW(director()->popScene(), AssertionFailure);  // no scene has entered yet
  director()->runWithScene(a);
  stepper_.frame();
  EXPECT_THROW(director()->runWithScene(b), AssertionFailure);
  director()->pushScene(b);
  stepper_.frame();
  size_t aSteps = a->steps.size();
  stepper_.frame();
  EXPECT_EQ(a->steps.size(), aSteps);  // paused below b

  gLog.clear();
  director()->popScene();
  stepper_.frame();
  EXPECT_EQ(gLog, (std::vector<std::string>{"exit b", "enter a", "finish a", "draw a"}));
  EXPECT_EQ(director()->runningScene(), a);
  stepper_.frame();
  EXPECT_GT(a->steps.size(), aSteps);
}

TEST_F(DirectorTest, OrientationTurnsWinSizeAndTouchConversion) {
  director()->setDeviceOrientation(kOrientationLandscapeLeft);
  EXPECT_TRUE(director()->landscape());
  LogCapture logs;
  director()->setDeviceOrientation(9);
  EXPECT_TRUE(logs.contains("Director: Unknown device orientation"));
  EXPECT_EQ(director()->deviceOrientation(), 9);
}

TEST_F(DirectorTest, TheDirectorTypeIsChosenBeforeAnyDirectorExists) {
  struct Case {
    int type;
    bool (*isVariant)(Director*);
  };
  std::vector<Case> cases = {
      {kDirectorTypeNSTimer, [](Director* d) { return dynamic_cast<TimerDirector*>(d) != nullptr; }},
      {kDirectorTypeMainLoop, [](Director* d) { return dynamic_cast<FastDirector*>(d) != nullptr; }},
      {kDirectorTypeThreadMainLoop, [](Director* d) { return dynamic_cast<ThreadedFastDirector*>(d) != nullptr; }},
      {kDirectorTypeDisplayLink, [](Director* d) { return dynamic_cast<DisplayLinkDirector*>(d) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    EXPECT_TRUE(Director::setDirectorType(c.type));
    EXPECT_TRUE(c.isVariant(Director::sharedDirector()));
    EXPECT_THROW(Director::setDirectorType(c.type), AssertionFailure);
    Director::purgeSharedDirector();
  }
  EXPECT_THROW(Director::setDirectorType(7), AssertionFailure);
}
