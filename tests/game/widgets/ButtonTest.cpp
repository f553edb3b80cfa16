// The push button and the widget touch protocol: hit test, pressed look, press sound, one
// call-back per press, the text label, and call-backs whose target is gone or ends the button.
#include <gtest/gtest.h>

#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/WeakRef.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Scene.h"
#include "widgets/Button.h"
#include "widgets/WidgetTest.h"

namespace {

// The atlas rects of the two looks; the tests read the button's pressed look by comparing its
// textureRect with these.
constexpr Rect kNormal{0, 0, 40, 20};
constexpr Rect kPressed{0, 51, 40, 20};
// The press sound that each touch-down the button accepts is expected to queue once.
constexpr const char* kSound = "Sounds/button_sound.caf";

class ButtonTest : public WidgetTest {
 protected:
  // The button is 40 x 20 about (100, 100), so it covers x 80..120 and y 90..110. It sits at z 3
  // in the manager, which the label's z in TextLabel builds on.
  void SetUp() override {
    WidgetTest::SetUp();
    manager_ = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
    layer()->addChild(manager_);
    button_ = Button::buttonWithNormalRect(kNormal, kPressed, manager_);
    button_->setPosition(Point{100, 100});
    button_->setCallbackObject(&log_, SEL(CallLog::pressed));
    manager_->addChild(button_, 3);
  }

  AtlasSpriteManager* manager_ = nullptr;
  Button* button_ = nullptr;
  // Receives the button's call-backs as a fixture member; each table case clears its calls before
  // running.
  CallLog log_;
};

// Forwards every touch to its one button, as the layers holding widgets do.
struct ButtonLayer : Layer {
  static ButtonLayer* node() { return TesselNode::node<ButtonLayer>(); }
  // Hands each phase to the button in widget coordinates and claims the touch whenever the button
  // used it.
  bool tlTouchesBegan(const TouchSet& t, Event*) override { return button->onTouchDown(widgetTouchPoint(t)); }
  bool tlTouchesMoved(const TouchSet& t, Event*) override { return button->onTouchMove(widgetTouchPoint(t)); }
  bool tlTouchesEnded(const TouchSet& t, Event*) override { return button->onTouchUp(widgetTouchPoint(t)); }
  // The button's action: the layer leaves the scene, and nothing else holds it.
  void leave() { parent()->removeChild(this, true); }
  // Set after the button is built and added; the layer does not own it.
  Button* button = nullptr;
};

}  // namespace

// Runs touch sequences from a table and checks three things at each step: the return value, and
// that the look matches the pressed flag. At the end it checks the call-back count and one sound
// per accepted down.
TEST_F(ButtonTest, TouchProtocol) {
  enum Phase { Down, Move, Up };
  struct Step {
    Phase phase;
    Point at;
    bool used;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int callbacks;
    // The defaults of 1 and false let most cases name only their steps; the last three set the
    // scale or hide the button.
    float scaleX = 1;
    bool hidden = false;
  };
  // The button covers x 80..120, y 90..110 (40 x 20 about (100, 100)).
  const Case cases[] = {
      {"down inside, lift", {{Down, {100, 100}, true}, {Up, {100, 100}, true}}, 1},
      {"down outside", {{Down, {130, 100}, false}, {Up, {130, 100}, false}}, 0},
      {"down on the right edge", {{Down, {120, 100}, false}, {Up, {120, 100}, false}}, 0},
      {"down on the top edge", {{Down, {100, 110}, false}, {Up, {100, 110}, false}}, 0},
      {"slide off and back, lift",
       {{Down, {100, 100}, true}, {Move, {150, 100}, true}, {Move, {105, 95}, true}, {Up, {105, 95}, true}},
       1},
      {"slide off, lift", {{Down, {100, 100}, true}, {Move, {150, 100}, true}, {Up, {150, 100}, false}}, 0},
      {"lift outside without a move", {{Down, {100, 100}, true}, {Up, {300, 300}, true}}, 1},
      {"begin outside, slide on, lift",
       {{Down, {150, 100}, false}, {Move, {100, 100}, false}, {Up, {100, 100}, false}},
       0},
      {"hidden", {{Down, {100, 100}, false}, {Move, {100, 100}, false}, {Up, {100, 100}, false}}, 0, 1, true},
      {"scaled (2, 1): twice as wide", {{Down, {139, 100}, true}, {Up, {139, 100}, true}}, 1, 2},
      {"scaled (2, 1): edge moves out", {{Down, {140, 100}, false}, {Up, {140, 100}, false}}, 0, 2},
  };
  // Each case resets the state earlier cases changed: the log, the queued effects, the scale and
  // the visibility.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.calls.clear();
    newEffects();
    button_->setScaleX(c.scaleX);
    button_->setVisible(!c.hidden);
    // Only downs the button accepted should make a sound. In "begin outside, slide on" nothing is
    // accepted, so no sound is expected.
    int downsOnButton = 0;
    for (const Step& s : c.steps) {
      bool used = false;
      switch (s.phase) {
        case Down:
          used = button_->onTouchDown(s.at);
          downsOnButton += used;
          break;
        case Move: used = button_->onTouchMove(s.at); break;
        case Up: used = button_->onTouchUp(s.at); break;
      }
      EXPECT_EQ(used, s.used) << "step at (" << s.at.x << ", " << s.at.y << ")";
      EXPECT_EQ(button_->textureRect(), button_->pressed() ? kPressed : kNormal);
    }
    EXPECT_EQ(log_.calls.size(), size_t(c.callbacks));
    // Every sequence ends unpressed, including the one that slides off and lifts outside.
    EXPECT_FALSE(button_->pressed());
    // The sound comes with the press, never with the release.
    EXPECT_EQ(newEffects(), std::vector<std::string>(size_t(downsOnButton), kSound));
  }
}

// An empty sound path means a press queues no effect.
TEST_F(ButtonTest, PressedLookAndSound) {
  button_->setButtonSound("");
  EXPECT_TRUE(button_->onTouchDown(Point{100, 100}));
  EXPECT_TRUE(newEffects().empty());
  EXPECT_EQ(button_->textureRect(), kPressed);

  // Hidden while pressed: the look and the flag stay until a visible touch-down tests again.
  button_->setVisible(false);
  // A hidden button refuses the down and so never clears its pressed flag or look.
  EXPECT_FALSE(button_->onTouchDown(Point{300, 300}));
  EXPECT_TRUE(button_->pressed());
  EXPECT_EQ(button_->textureRect(), kPressed);
  button_->setVisible(true);
  // Once visible, a down outside is refused but resets the look to normal.
  EXPECT_FALSE(button_->onTouchDown(Point{300, 300}));
  EXPECT_EQ(button_->textureRect(), kNormal);

  // Setting the current value leaves the picture alone.
  button_->setTextureRect(Rect{1, 2, 3, 4});
  // The flag is already false, so the custom rect shows that setPressed only changes the picture
  // when the value changes.
  button_->setPressed(false);
  EXPECT_EQ(button_->textureRect(), (Rect{1, 2, 3, 4}));
}

// A second setText replaces the first label, leaving one in the manager's parent layer at the
// button's z plus 2, that is 5.
TEST_F(ButtonTest, TextLabel) {
  button_->setText("One");
  BitmapFontAtlas* first = button_->text();
  ASSERT_NE(first, nullptr);
  button_->setText("Two");
  BitmapFontAtlas* label = button_->text();
  ASSERT_NE(label, nullptr);
  int labels = 0;
  for (const auto& child : layer()->children()) labels += dynamic_cast<BitmapFontAtlas*>(child.get()) != nullptr;
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(label->parent(), layer());
  EXPECT_EQ(label->zOrder(), 3 + 2);
  EXPECT_EQ(label->string(), "Two");
  EXPECT_EQ(label->position(), (Point{100, 100}));

  // The label stays where the button stood, and is lowered while pressed.
  button_->setPosition(Point{200, 50});
  // The label keeps the position it got at setText and does not follow the button.
  EXPECT_EQ(label->position(), (Point{100, 100}));
  button_->setPressed(true);
  // The anchor at 0.7 instead of 0.5 draws the label lower while pressed.
  EXPECT_EQ(label->anchorPoint(), (Point{0.5f, 0.7f}));
  button_->setPressed(false);
  EXPECT_EQ(label->anchorPoint(), (Point{0.5f, 0.5f}));
  button_->setTextScaleX(0.5f);
  button_->setTextColor(10, 20, 30);
  EXPECT_EQ(label->scaleX(), 0.5f);
  EXPECT_EQ(label->color(), (tlColor3B{10, 20, 30}));
  button_->setVisible(false);
  EXPECT_FALSE(label->visible());
}

// setText asserts when the button is not yet in its manager, and leaves no label behind.
TEST_F(ButtonTest, TextNeedsTheButtonInItsManager) {
  Button* loose = Button::buttonWithNormalRect(kNormal, kPressed, manager_);
  try {
    loose->setText("OK");
    ADD_FAILURE() << "no assertion";
  } catch (const AssertionFailure& e) {
    EXPECT_NE(std::string(e.what()).find("Button text error - button must be added to parent before setText call"),
              std::string::npos);
  }
  EXPECT_EQ(loose->text(), nullptr);
  // With no label, setTextScale does nothing and does not fail.
  loose->setTextScale(2);  // nothing to scale: no effect, no failure
}

// In each case the down and the up are still claimed, and log_, which is no longer the target,
// hears nothing.
TEST_F(ButtonTest, CallbackIsSkippedWithoutALiveTargetThatHasTheAction) {
  struct Other : Object {};
  struct Case {
    const char* name;
    std::function<void(Button*)> setTarget;
  };
  const Case cases[] = {
      {"no target", [](Button* b) { b->setCallbackObject(nullptr, SEL(CallLog::pressed)); }},
      {"target without the action",
       [](Button* b) {
         // Other is a live Object that has no pressed action.
         auto* other = autoreleased(new Other());
         b->setCallbackObject(other, SEL(CallLog::pressed));
       }},
      {"target gone",
       [](Button* b) {
         // Released right after it is set, before the press, and the case expects the button to
         // skip it.
         auto* gone = new CallLog();
         b->setCallbackObject(gone, SEL(CallLog::pressed));
         gone->release();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setTarget(button_);
    EXPECT_TRUE(button_->onTouchDown(Point{100, 100}));
    // The release is still claimed.
    EXPECT_TRUE(button_->onTouchUp(Point{100, 100}));
  }
  EXPECT_TRUE(log_.calls.empty());
}

// The action ends the layer that holds the button during the button's own release.
TEST_F(ButtonTest, ActionMayEndItsOwnLayer) {
  // Watches the layer without holding it, so its end shows as an empty reference.
  WeakRef<ButtonLayer> watch;
  {
    // Built in a pool of its own, so the scene holds the only reference.
    AutoreleasePool pool;
    ButtonLayer* owner = ButtonLayer::node();
    owner->setIsTouchEnabled(true);
    AtlasSpriteManager* manager = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
    owner->addChild(manager);
    Button* b = Button::buttonWithNormalRect(kNormal, kPressed, manager);
    b->setPosition(Point{160, 240});
    manager->addChild(b);
    // setText comes after the button is added to its manager, which TextNeedsTheButtonInItsManager
    // shows is required.
    b->setText("Leave");
    b->setCallbackObject(owner, SEL(ButtonLayer::leave));
    owner->button = b;
    watch = WeakRef<ButtonLayer>(owner);
    scene()->addChild(owner);
  }
  // The press alone does not end the layer; only the release runs the action.
  press(Point{160, 240});
  ASSERT_NE(watch.get(), nullptr);
  // The release calls leave, which removes the layer from the scene. The scene was its only
  // holder, so the layer dies while its own button is still handling the touch.
  release(Point{160, 240});
  EXPECT_EQ(watch.get(), nullptr);
  // A further frame runs with the layer gone.
  frame();
}
