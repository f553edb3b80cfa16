// Check box and slider: toggling and its call-back, clamping, the nub's place for a value, the
// drag, and every touch end calling the slider's target and being claimed.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "widgets/CheckBox.h"
#include "widgets/SliderBar.h"
#include "widgets/WidgetTest.h"

namespace {

constexpr Rect kBox{0, 0, 30, 30};
constexpr Rect kBoxPressed{30, 0, 30, 30};
constexpr Rect kMark{60, 0, 30, 30};
constexpr Rect kBar{0, 40, 90, 10};
constexpr Rect kNub{100, 40, 20, 20};

// Reads the widgets' values when called back, in order.
struct Reader : Object {
  void checkChanged() { seen.push_back(box->checked() ? "checked" : "unchecked"); }
  void musicChanged() { seen.push_back("music " + std::to_string(music->current())); }
  void effectsChanged() { seen.push_back("effects"); }
  std::vector<std::string> seen;
  CheckBox* box = nullptr;
  SliderBar* music = nullptr;
};

// An options-like layer: forwards each touch to every widget and claims what any of them used.
struct WidgetLayer : Layer {
  static WidgetLayer* node() { return TesselNode::node<WidgetLayer>(); }
  template <class F>
  bool each(F f) {
    bool used = false;
    for (SliderBar* s : sliders) used = f(s) || used;
    return used;
  }
  bool tlTouchesBegan(const TouchSet& t, Event*) override {
    return each([p = widgetTouchPoint(t)](SliderBar* s) { return s->onTouchDown(p); });
  }
  bool tlTouchesMoved(const TouchSet& t, Event*) override {
    return each([p = widgetTouchPoint(t)](SliderBar* s) { return s->onTouchMove(p); });
  }
  bool tlTouchesEnded(const TouchSet& t, Event*) override {
    return each([p = widgetTouchPoint(t)](SliderBar* s) { return s->onTouchUp(p); });
  }
  std::vector<SliderBar*> sliders;
};

// Under the widgets: sees whatever they leave unclaimed.
struct Behind : Layer {
  static Behind* node() { return TesselNode::node<Behind>(); }
  bool tlTouchesEnded(const TouchSet&, Event*) override {
    ++ended;
    return false;
  }
  int ended = 0;
};

class CheckBoxSliderTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    manager_ = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
    layer()->addChild(manager_);
  }
  SliderBar* slider(float min, float max, float current, Point at) {
    SliderBar* s = SliderBar::sliderWithBarRect(kBar, kNub, manager_, 180, min, max, current);
    s->setPosition(at);
    manager_->addChild(s, 2);
    s->addNubToAtlas();
    return s;
  }
  AtlasSpriteManager* manager_ = nullptr;
  Reader reader_;
};

}  // namespace

TEST_F(CheckBoxSliderTest, CheckBoxTogglesOnAPressReleasedOnIt) {
  CheckBox* box = CheckBox::checkBoxWithNormalRect(kBox, kBoxPressed, kMark, manager_);
  manager_->addChild(box, 4);
  box->addCheckmark();
  box->setPosition(Point{100, 100});
  box->setCallbackObject(&reader_, SEL(Reader::checkChanged));
  reader_.box = box;
  AtlasSprite* mark = box->checkSprite();
  EXPECT_EQ(mark->parent(), manager_);
  EXPECT_EQ(mark->zOrder(), 5);
  EXPECT_EQ(mark->position(), (Point{100, 100}));
  EXPECT_FALSE(mark->visible());

  enum Phase { Down, Move, Up };
  struct Step {
    Phase phase;
    Point at;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool toggles;
  };
  // The box covers x 85..115, y 85..115.
  const Case cases[] = {
      {"tap", {{Down, {100, 100}}, {Up, {100, 100}}}, true},
      {"off and back on", {{Down, {100, 100}}, {Move, {200, 100}}, {Move, {110, 110}}, {Up, {110, 110}}}, true},
      {"off at the last move", {{Down, {100, 100}}, {Move, {200, 100}}, {Up, {100, 100}}}, false},
      {"began elsewhere", {{Down, {200, 100}}, {Move, {100, 100}}, {Up, {100, 100}}}, false},
      {"on the edge", {{Down, {115, 100}}, {Up, {115, 100}}}, false},
  };
  bool checked = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reader_.seen.clear();
    for (const Step& s : c.steps) {
      if (s.phase == Down) box->onTouchDown(s.at);
      if (s.phase == Move) box->onTouchMove(s.at);
      if (s.phase == Up) {
        EXPECT_EQ(box->onTouchUp(s.at), c.toggles);
      }
      EXPECT_EQ(box->textureRect(), box->pressed() ? kBoxPressed : kBox);
    }
    if (c.toggles) checked = !checked;
    EXPECT_EQ(box->checked(), checked);
    EXPECT_EQ(mark->visible(), checked);
    // One call-back per toggle, after the value changed.
    EXPECT_EQ(reader_.seen, c.toggles ? std::vector<std::string>{checked ? "checked" : "unchecked"}
                                      : std::vector<std::string>{});
  }

  // The value alone calls nothing; a hidden box still reacts; moving carries the mark.
  reader_.seen.clear();
  box->setChecked(true);
  EXPECT_TRUE(mark->visible());
  EXPECT_TRUE(reader_.seen.empty());
  box->setVisible(false);
  EXPECT_TRUE(box->onTouchDown(Point{100, 100}));
  EXPECT_TRUE(box->onTouchUp(Point{100, 100}));
  EXPECT_FALSE(box->checked());
  box->setPosition(Point{40, 60});
  EXPECT_EQ(mark->position(), (Point{40, 60}));
  EXPECT_TRUE(newEffects().empty());
}

TEST_F(CheckBoxSliderTest, SliderValueAndNub) {
  // A 180-point bar about x 160 runs from 70 to 250.
  struct Case {
    const char* name;
    float current;
    float set;
    float value;
    float nubX;
  };
  const Case cases[] = {
      {"inside", 0.5f, 0.25f, 0.25f, 115},
      {"below min", -1, -3, 0, 70},
      {"above max", 7, 1.5f, 1, 250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SliderBar* s = slider(0, 1, c.current, Point{160, 200});
    EXPECT_EQ(s->current(), std::min(std::max(c.current, 0.0f), 1.0f));
    EXPECT_FLOAT_EQ(s->scaleX(), 2);
    EXPECT_FLOAT_EQ(s->scaleY(), 1);
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->current(), c.value);
    EXPECT_FLOAT_EQ(s->nub()->position().x, c.nubX);
    EXPECT_EQ(s->nub()->position().y, 200);
    EXPECT_EQ(s->nub()->zOrder(), 3);
  }
  // The nub goes along with the bar at the same value; adjusting clamps too.
  SliderBar* s = slider(10, 20, 15, Point{160, 100});
  EXPECT_FLOAT_EQ(s->nub()->position().x, 160);
  s->setPosition(Point{200, 50});
  EXPECT_EQ(s->nub()->position(), (Point{200, 50}));
  s->adjustValue(100);
  EXPECT_EQ(s->current(), 20);
}

TEST_F(CheckBoxSliderTest, SliderDragAndTouchEnds) {
  Behind* behind = Behind::node();
  behind->setIsTouchEnabled(true);
  scene()->addChild(behind, -1);
  WidgetLayer* options = WidgetLayer::node();
  options->setIsTouchEnabled(true);
  scene()->addChild(options, 1);
  AtlasSpriteManager* manager = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
  options->addChild(manager);
  auto make = [&](float y, Selector action) {
    SliderBar* s = SliderBar::sliderWithBarRect(kBar, kNub, manager, 180, 0, 1, 1);
    s->setPosition(Point{160, y});
    manager->addChild(s);
    s->addNubToAtlas();
    s->setCallbackObject(&reader_, action);
    options->sliders.push_back(s);
    return s;
  };
  SliderBar* music = make(300, SEL(Reader::musicChanged));
  make(200, SEL(Reader::effectsChanged));
  reader_.music = music;
  frame();

  // Grab the nub at the right end and drag; height does not matter while dragging.
  press(Point{248, 305});
  EXPECT_TRUE(music->dragging());
  moveTo(Point{70 + 45, 380});
  EXPECT_FLOAT_EQ(music->current(), 0.25f);
  moveTo(Point{10, 300});
  EXPECT_EQ(music->current(), 0);
  moveTo(Point{400, 300});
  EXPECT_EQ(music->current(), 1);
  moveTo(Point{70 + 45, 300});
  release(Point{70 + 45, 300});
  // Both sliders' targets hear every touch end, and the layer claims it.
  EXPECT_EQ(reader_.seen, (std::vector<std::string>{"music 0.250000", "effects"}));
  EXPECT_EQ(behind->ended, 0);

  // A touch on the bar but off the nub moves nothing, and its end still calls back.
  reader_.seen.clear();
  press(Point{200, 300});
  EXPECT_FALSE(music->dragging());
  moveTo(Point{250, 300});
  release(Point{10, 10});
  EXPECT_FLOAT_EQ(music->current(), 0.25f);
  EXPECT_EQ(reader_.seen.size(), 2u);
  EXPECT_EQ(behind->ended, 0);
}

TEST_F(CheckBoxSliderTest, SliderNeedsARange) {
  auto* s = new SliderBar();
  EXPECT_THROW(s->initWithBarRect(kBar, kNub, manager_, 180, 1, 1, 1), AssertionFailure);
  s->release();
}
