// Touch dispatch: handler order by priority and age, registration errors, and the order in
// which layers register as they enter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"
#include "tessel2d/TouchDispatcher.h"

namespace {
struct Delegate : Object, StandardTouchDelegate {
  std::string name;
};

Ref<Delegate> delegate(const std::string& name) {
  Ref<Delegate> d = Ref<Delegate>::adopt(new Delegate());
  d->name = name;
  return d;
}

struct NamedLayer : Layer {
  std::string name;
};

NamedLayer* layer(const std::string& name, bool touch = true) {
  NamedLayer* l = TesselNode::node<NamedLayer>();
  l->name = name;
  l->isTouchEnabled_ = touch;
  return l;
}

class TouchDispatcherTest : public EngineTest {
 protected:
  TouchDispatcher* dispatcher() { return TouchDispatcher::sharedDispatcher(); }
  template <class T>
  std::vector<std::string> order() {
    std::vector<std::string> out;
    for (const auto& h : dispatcher()->handlers()) out.push_back(dynamic_cast<T*>(h->delegate())->name);
    return out;
  }
};
}  // namespace

TEST_F(TouchDispatcherTest, HandlersStandByPriorityNewestFirstAmongEquals) {
  Ref<Delegate> a = delegate("a"), b = delegate("b"), c = delegate("c"), d = delegate("d");
  dispatcher()->addStandardDelegate(a.get(), 3);
  dispatcher()->addStandardDelegate(b.get(), 0);
  dispatcher()->addStandardDelegate(c.get(), -5);
  dispatcher()->addStandardDelegate(d.get(), 0);
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "d", "b", "a"}));
  EXPECT_EQ(a->retainCount(), 2);  // the handler keeps its delegate

  dispatcher()->setPriority(0, d.get());  // unchanged priority: nothing moves
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "d", "b", "a"}));
  dispatcher()->setPriority(0, a.get());  // moved: the newest of its new priority
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "a", "d", "b"}));

  dispatcher()->removeDelegate(d.get());
  dispatcher()->removeDelegate(nullptr);
  EXPECT_EQ(order<Delegate>(), (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(TouchDispatcherTest, RegistrationErrorsNameTheirFault) {
  Ref<Delegate> a = delegate("a"), stranger = delegate("s");
  dispatcher()->addStandardDelegate(a.get(), 0);
  auto reasonOf = [](auto&& call) -> std::string {
    try {
      call();
    } catch (const NamedException& e) {
      EXPECT_EQ(e.name(), "NSInvalidArgumentException");
      return e.reason();
    }
    return "no exception";
  };
  EXPECT_EQ(reasonOf([&] { dispatcher()->addStandardDelegate(a.get(), 7); }),
            "Delegate already added to touch dispatcher.");
  EXPECT_EQ(reasonOf([&] { dispatcher()->setPriority(1, nullptr); }), "Got nil touch delegate");
  EXPECT_EQ(reasonOf([&] { dispatcher()->setPriority(1, stranger.get()); }), "Touch delegate not found");
  EXPECT_EQ(dispatcher()->handlers().size(), 1u);
  EXPECT_THROW(dispatcher()->addStandardDelegate(nullptr, 0), AssertionFailure);
}

TEST_F(TouchDispatcherTest, LayersRegisterWhileRunningChildrenAndLaterSiblingsFirst) {
  Ref<Scene> scene = Scene::node();
  NamedLayer* parent = layer("parent");
  parent->addChild(layer("child"));
  scene->addChild(parent);
  scene->addChild(layer("quiet", false));
  parent->setIsTouchEnabled(true);  // unchanged: no second registration
  EXPECT_TRUE(dispatcher()->handlers().empty());

  scene->onEnter();
  EXPECT_EQ(order<NamedLayer>(), (std::vector<std::string>{"child", "parent"}));
  scene->addChild(layer("z1"), 1);
  scene->addChild(layer("z2"), 2);
  EXPECT_EQ(order<NamedLayer>(), (std::vector<std::string>{"z2", "z1", "child", "parent"}));

  scene->onExit();
  EXPECT_TRUE(dispatcher()->handlers().empty());
  scene->cleanup();
}
