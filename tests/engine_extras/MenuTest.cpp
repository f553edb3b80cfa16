// Menus: the four layouts, a player's finger tracked on a running screen with activation of the
// item it lifts on, and the toggle item's cycling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/Assert.h"
#include "support/game/GameTest.h"
#include "tessel2d/Director.h"
#include "tessel2d/Layer.h"
#include "tessel2d_extras/Menu.h"
#include "tessel2d_extras/MenuItem.h"
#include "tessel2d/Scene.h"
#include "tessel2d/Support/EAGLView.h"

namespace {

struct Target : Object {
  std::vector<std::string> calls;
  std::vector<unsigned> toggleIndices;
  void hit(MenuItem* item) {
    calls.push_back(item ? std::to_string(item->tag()) : "none");
    if (auto* t = dynamic_cast<MenuItemToggle*>(item)) toggleIndices.push_back(t->selectedIndex());
  }
};

// A layer behind the menu that records the touches reaching it.
struct Behind : Layer {
  static Behind* node() { return TesselNode::node<Behind>(); }
  int began = 0;
  bool tlTouchesBegan(const TouchSet&, Event*) override {
    ++began;
    return false;
  }
};

constexpr tlColor3B kBackdrop{40, 40, 90};
constexpr tlColor3B kIdle{60, 170, 60};
constexpr tlColor3B kSelected{240, 200, 40};

tlColor4B opaque(tlColor3B c) { return tlc4(c.r, c.g, c.b, 255); }

// Menus size and place themselves by the window, so they run with the director's view.
class MenuTest : public GameTest {
 protected:
  MenuItem* item(float w, float h, int tag) {
    MenuItem* i = MenuItem::itemWithTarget(&target_, SEL(Target::hit));
    i->setContentSize(Size(w, h));
    i->setTag(tag);
    return i;
  }
  // A 100 x 40 item that shows green, and yellow while selected.
  MenuItem* swatch(int tag) {
    MenuItem* i = MenuItemSprite::itemFromNormalSprite(ColorLayer::layerWithColor(opaque(kIdle), 100, 40),
                                                       ColorLayer::layerWithColor(opaque(kSelected), 100, 40),
                                                       nullptr, &target_, SEL(Target::hit));
    i->setTag(tag);
    return i;
  }
  static Point pos(TesselNode* n) { return n->position(); }

  Target target_;
};

TEST_F(MenuTest, LinesRowsAndColumnsPlaceTheItems) {
  struct Case {
    const char* name;
    Size size;
    int count;
    std::function<void(Menu*)> layout;
    std::vector<Point> expected;
  };
  const Case cases[] = {
      {"horizontal", Size(100, 30), 3, [](Menu* m) { m->alignItemsHorizontally(); },
       {Point(-105, 0), Point(0, 0), Point(105, 0)}},
      {"vertical", Size(50, 40), 2, [](Menu* m) { m->alignItemsVertically(); }, {Point(0, 22.5f), Point(0, -22.5f)}},
      {"rows of 3 and 2", Size(40, 40), 5, [](Menu* m) { m->alignItemsInColumns({3, 2}); },
       {Point(-80, 22), Point(10, 22), Point(100, 22), Point(-53.333f, -23), Point(63.333f, -23)}},
      {"columns of 2 and 1", Size(40, 40), 3, [](Menu* m) { m->alignItemsInRows({2, 1}); },
       {Point(-25, 42.5f), Point(-25, -7.5f), Point(20, 20)}},
  };
  for (const Case& c : cases) {
    std::vector<MenuItem*> items;
    for (int i = 0; i < c.count; ++i) items.push_back(item(c.size.width, c.size.height, i));
    Menu* m = Menu::menuWithItems(items);
    EXPECT_EQ(pos(m).x, 160);
    c.layout(m);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_NEAR(pos(m->children()[i].get()).x, c.expected[i].x, 0.01) << c.name << " " << i;
      EXPECT_NEAR(pos(m->children()[i].get()).y, c.expected[i].y, 0.01) << c.name << " " << i;
    }
  }
  // Numbers that do not match the items are refused.
  Menu* m = Menu::menuWithItems({item(10, 10, 0), item(10, 10, 1)});
  EXPECT_THROW(m->alignItemsInColumns({1}), AssertionFailure);
  EXPECT_THROW(m->alignItemsInColumns({3}), AssertionFailure);
  EXPECT_THROW(m->alignItemsInRows({0, 2}), AssertionFailure);
  EXPECT_THROW(m->addChild(TesselNode::node()), AssertionFailure);
  Ref<Menu> bare = Ref<Menu>::adopt(new Menu());
  EXPECT_THROW(bare->init(), NamedException);
  Ref<MenuItem> bareItem = Ref<MenuItem>::adopt(new MenuItem());
  EXPECT_THROW(bareItem->init(), NamedException);
}

TEST_F(MenuTest, TracksTheFingerAndActivatesTheItemItEndsOn) {
  // The view passes every finger on; the menu follows only the first.
  Director::sharedDirector()->openGLView()->setMultipleTouchEnabled(true);
  Scene* scene = Scene::node();
  scene->addChild(ColorLayer::layerWithColor(opaque(kBackdrop)));
  Behind* behind = TesselNode::node<Behind>();
  behind->setIsTouchEnabled(true);
  scene->addChild(behind);
  // A spans x 50..150 and B 170..270 on screen, both y 220..260.
  MenuItem* a = swatch(1);
  MenuItem* b = swatch(2);
  Menu* m = Menu::menuWithItems({a, b});
  a->setPosition(Point(-60, 0));
  b->setPosition(Point(60, 0));
  scene->addChild(m, 1);
  Director::sharedDirector()->runWithScene(scene);
  frame();
  EXPECT_TRUE(pixelNear(100, 240, kIdle));
  EXPECT_TRUE(pixelNear(220, 240, kIdle));
  EXPECT_TRUE(pixelNear(160, 240, kBackdrop));
  saveScreenshot("menu-idle");

  // Outside every item: not claimed, the layer behind sees it.
  tap(Point(160, 100));
  EXPECT_EQ(behind->began, 1);

  // Press A, slide onto B, a second finger meanwhile, lift on B: only B fires.
  press(Point(100, 240));
  frame();
  EXPECT_EQ(behind->began, 1);
  EXPECT_TRUE(a->isSelected());
  EXPECT_TRUE(pixelNear(100, 240, kSelected));
  saveScreenshot("menu-pressing-a");
  moveTo(Point(200, 240));
  frame();
  EXPECT_FALSE(a->isSelected());
  EXPECT_TRUE(b->isSelected());
  EXPECT_TRUE(pixelNear(100, 240, kIdle));
  EXPECT_TRUE(pixelNear(220, 240, kSelected));
  saveScreenshot("menu-slid-onto-b");
  press(Point(100, 240), 2);
  EXPECT_EQ(behind->began, 2);
  release(Point(100, 240), 2);
  release(Point(200, 240));
  frame();
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"2"}));
  EXPECT_FALSE(b->isSelected());
  EXPECT_TRUE(pixelNear(220, 240, kIdle));

  // Sliding off every item and lifting fires nothing.
  target_.calls.clear();
  drag(Point(100, 240), Point(160, 400), 4);
  EXPECT_TRUE(target_.calls.empty());

  // Leaving the scene mid-touch must not leave the menu deaf when it comes back.
  press(Point(100, 240));
  m->onExit();
  EXPECT_FALSE(a->isSelected());
  m->onEnter();
  tap(Point(220, 240), 2);
  EXPECT_EQ(target_.calls, (std::vector<std::string>{"2"}));
  release(Point(160, 400));
}

TEST_F(MenuTest, ToggleCyclesItsSubItemsBeforeCallingTheTarget) {
  MenuItem* s0 = item(10, 10, 10);
  MenuItem* s1 = item(20, 30, 11);
  MenuItem* s2 = item(30, 10, 12);
  MenuItemToggle* t = MenuItemToggle::itemWithTarget(&target_, SEL(Target::hit), {s0, s1, s2});
  EXPECT_EQ(t->getChildByTag(kCurrentItem), s0);
  for (int i = 0; i < 3; ++i) t->activate();
  EXPECT_EQ(target_.toggleIndices, (std::vector<unsigned>{1, 2, 0}));
  t->activate();
  EXPECT_EQ(t->getChildByTag(kCurrentItem), s1);
  EXPECT_EQ(t->contentSize().height, 30);
  EXPECT_EQ(s1->position().x, 10);
  EXPECT_EQ(t->children().size(), 1u);

  // Without sub-items activating only calls the target.
  MenuItemToggle* empty = MenuItemToggle::itemWithTarget(&target_, SEL(Target::hit), {});
  empty->activate();
  EXPECT_EQ(empty->selectedItem(), nullptr);
  EXPECT_EQ(target_.toggleIndices.size(), 5u);

  t->setIsEnabled(false);
  t->activate();
  EXPECT_EQ(target_.toggleIndices.size(), 5u);
  EXPECT_FALSE(s0->isEnabled());
}

}  // namespace
