// What the engine tells a lifetime observer (the scenes the director lets go, the layers taken out
// of a running tree) and how the watch judges them: what outlives its grace is named once.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/AutoreleasePool.h"
#include "support/engine/EngineGLTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d/LifetimeWatch.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Transition.h"
#include "ui/Window.h"

// Named outside the anonymous namespace so the watch's messages read plainly.
struct TickingScene : Scene {
  static TickingScene* node() { return TesselNode::node<TickingScene>(); }
  void tick(float) {}
};

namespace {

// Hears what the engine lets go, by the names the test gave the nodes.
struct Hearing : LifetimeObserver {
  std::map<const TesselNode*, std::string> names;
  std::vector<std::string> heard;
  void sceneLetGo(Scene* s) override { heard.push_back(names[s]); }
  void layerRemoved(Layer* l, TesselNode* parent) override { heard.push_back(names[l] + " from " + names[parent]); }
};

// With a view attached, so the director can end.
class LifetimeWatchTest : public EngineGLTest {
 public:  // the cases' steps reach in
  Director* director() { return Director::sharedDirector(); }
  template <class T = Scene>
  T* named(const std::string& name, T* node) {
    hearing_.names[node] = name;
    return node;
  }
  Scene* scene(const std::string& name) { return named(name, Scene::node()); }
  Layer* layer(const std::string& name) { return named(name, Layer::node()); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) stepper_.frame();
  }

  Hearing hearing_;
};

}  // namespace

TEST_F(LifetimeWatchTest, TheDirectorTellsOfEverySceneItLetsGoOnceItHoldsItNoMore) {
  struct Case {
    const char* what;
    std::function<void(LifetimeWatchTest&)> play;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"replaced: at the switch",
       [](LifetimeWatchTest& t) {
         t.director()->replaceScene(t.scene("b"));
         EXPECT_TRUE(t.hearing_.heard.empty());
         t.frames(1);
       },
       {"a"}},
      {"pushed: nothing; popped: the one on top",
       [](LifetimeWatchTest& t) {
         t.director()->pushScene(t.scene("b"));
         t.frames(2);
         EXPECT_TRUE(t.hearing_.heard.empty());
         t.director()->popScene();
         t.frames(1);
       },
       {"b"}},
      {"the last popped: the director ends", [](LifetimeWatchTest& t) { t.director()->popScene(); }, {"a"}},
      {"replaced twice between frames: the one that never ran at once",
       [](LifetimeWatchTest& t) {
         t.director()->replaceScene(t.scene("b"));
         t.director()->replaceScene(t.scene("c"));
         EXPECT_EQ(t.hearing_.heard, std::vector<std::string>{"b"});
         t.frames(1);
       },
       {"b", "a"}},
      {"replaced through a transition: both once it hands over",
       [](LifetimeWatchTest& t) {
         t.director()->replaceScene(t.named("fade", MoveInBTransition::transitionWithDuration(0.2f, t.scene("b"))));
         t.frames(6);
         EXPECT_TRUE(t.hearing_.heard.empty());
         t.frames(20);
       },
       {"fade", "a"}},
      {"a transition replaced before it hands over: it and both its scenes",
       [](LifetimeWatchTest& t) {
         t.director()->replaceScene(
             t.named("tiles", TurnOffTilesTransition::transitionWithDuration(0.5f, t.scene("b"))));
         t.frames(6);
         t.director()->replaceScene(t.scene("c"));
         EXPECT_TRUE(t.hearing_.heard.empty());
         t.frames(1);
       },
       {"tiles", "b", "a"}},
      {"pushed through a transition: the one below stays held",
       [](LifetimeWatchTest& t) {
         t.director()->pushScene(t.named("fade", MoveInBTransition::transitionWithDuration(0.2f, t.scene("b"))));
         t.frames(26);
         EXPECT_EQ(t.hearing_.heard, std::vector<std::string>{"fade"});
         t.director()->popScene();
         t.frames(1);
       },
       {"fade", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EngineGLTest::SetUp();  // a fresh engine and view for each
    hearing_ = Hearing{};
    LifetimeObserver::install(&hearing_);
    {
      AutoreleasePool pool;
      director()->runWithScene(scene("a"));
      frames(1);
      c.play(*this);
      EXPECT_EQ(hearing_.heard, c.heard);
    }
  }
}

TEST_F(LifetimeWatchTest, LayersTakenOutOfARunningTreeAreTold) {
  LifetimeObserver::install(&hearing_);
  Scene* a = scene("a");
  Layer* menu = layer("menu");
  Layer* panel = layer("panel");
  menu->addChild(panel);
  a->addChild(menu);
  a->addChild(named("sprite", TesselNode::node()));
  a->addChild(layer("box"));
  // Off the screen nothing is told.
  a->removeChild(menu, true);
  EXPECT_TRUE(hearing_.heard.empty());
  a->addChild(menu);

  director()->runWithScene(a);
  stepper_.frame();
  menu->removeChild(panel, true);
  a->removeChild(menu, false);
  // Only layers, each once, whatever took them out.
  a->removeAllChildrenWithCleanup(true);
  EXPECT_EQ(hearing_.heard, (std::vector<std::string>{"panel from menu", "menu from a", "box from a"}));
}

TEST_F(LifetimeWatchTest, TheWatchNamesWhatOutlivesItsGraceOnce) {
  LifetimeWatch watch(3);
  watch.install();
  Scene* a = Scene::node();
  director()->runWithScene(a);
  stepper_.frame();

  // A scene whose timer was never stopped lives on in the scheduler.
  Ref<TickingScene> leaky(TickingScene::node());
  leaky->schedule(SEL(TickingScene::tick));
  director()->replaceScene(leaky);
  stepper_.frame();
  director()->replaceScene(Scene::node());
  stepper_.frame();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(watch.tick().empty());
  std::vector<LifetimeWatch::Kept> kept = watch.tick();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text(), "TickingScene, let go by the director");
  EXPECT_TRUE(watch.tick().empty());

  // A layer its running parent keeps for later is its parent's; once the parent is off the
  // screen it is judged.
  Scene* b = director()->runningScene();
  Ref<Layer> spare(Layer::node());
  b->addChild(spare);
  b->removeChild(spare, true);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(watch.tick().empty());
  Ref<Scene> keepB(b);
  watch.allow(b);
  director()->replaceScene(Scene::node());
  stepper_.frame();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(watch.tick().empty());
  kept = watch.tick();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text(), "Layer, removed from Scene");

  // Back on the screen, it is forgotten; held by a pool alone, it is going.
  director()->runningScene()->addChild(spare);
  EXPECT_TRUE(watch.tick().empty());
  director()->replaceScene(Scene::node());
  stepper_.frame();
  EXPECT_EQ(watch.alive(), 1u);  // the leaky scene
  leaky->cleanup();
  leaky = nullptr;
  AutoreleasePool::current()->drain();  // and the timer it made, which held it
  EXPECT_EQ(watch.alive(), 0u);

  // At the end, whatever is alive and not yet named is named, whatever its grace.
  Ref<Scene> late(director()->runningScene());
  director()->replaceScene(Scene::node());
  stepper_.frame();
  kept = watch.stillAlive();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text(), "Scene, let go by the director");
  EXPECT_EQ(kept[0].ticks, 0);
}

TEST_F(LifetimeWatchTest, ARecordKeptOnPurposeExcusesOnlyItsOwnReference) {
  LifetimeWatch watch(3);
  watch.install();
  // Stands for a test's record of an event the scene sent, which keeps one reference to it.
  Ref<Scene> record;
  watch.setKeptOnPurpose([&record](const Object* o) -> size_t { return record.get() == o ? 1 : 0; });
  director()->runWithScene(Scene::node());
  stepper_.frame();
  record = director()->runningScene();
  director()->replaceScene(Scene::node());
  stepper_.frame();

  // Only the record holds it: it waits for the record, however long.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(watch.tick().empty());
  // Held beside the record, it is judged from then on.
  Ref<Scene> hold(record);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(watch.tick().empty());
  std::vector<LifetimeWatch::Kept> kept = watch.tick();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].text(), "Scene, let go by the director");
}
