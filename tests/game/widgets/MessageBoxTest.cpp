// The message box: its layouts, the parent's touches while it shows, its buttons' hit areas and
// actions, an OK that releases the box, and the pop effect.
#include <gtest/gtest.h>

#include "art/HUDArt.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/WeakRef.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/TextBox.h"
#include "widgets/WidgetTest.h"

namespace {

constexpr const char* kAtlas = "HUD/HUD.png";

// The parent of a box and its host: counts its actions, and can let go of its box in the OK action
// as the HUD's tutorial pop-ups do.
struct Parent : Layer, ModalHost {
  static Parent* node() { return TesselNode::node<Parent>(); }
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  void ok() { calls.push_back("ok"); }
  void cancel() { calls.push_back("cancel"); }
  void okAndRelease() {
    calls.push_back("ok");
    removeChild(box.get(), true);
    box = nullptr;
  }
  std::vector<std::string> calls;
  Ref<MessageBox> box;
};

class MessageBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    parent_ = Parent::node();
    parent_->setIsTouchEnabled(true);
    scene()->addChild(parent_);
  }
  Parent* parent_ = nullptr;
};

}  // namespace

TEST_F(MessageBoxTest, OkCancelLayoutAndHitAreas) {
  MessageBox* box = MessageBox::messageBoxWithOkCancel("Leave the level?", Point{160, 240}, Size{250, 250}, kAtlas,
                                                       HUDArt::kPanel);
  parent_->addChild(box, 3);
  box->setOkSelector(SEL(Parent::ok));
  box->setCancelSelector(SEL(Parent::cancel));
  EXPECT_TRUE(box->visible());
  EXPECT_EQ(box->position(), (Point{0, 0}));
  EXPECT_EQ(box->background()->position(), (Point{160, 240}));
  EXPECT_EQ(box->background()->zOrder(), 10);

  // OK and Cancel stand a fifth of the width either side, a quarter of the height down.
  Button* ok = box->okButton();
  Button* cancel = box->cancelButton();
  ASSERT_NE(cancel, nullptr);
  EXPECT_EQ(ok->position(), (Point{110, 177.5f}));
  EXPECT_EQ(cancel->position(), (Point{210, 177.5f}));
  EXPECT_FLOAT_EQ(ok->scaleX(), 0.8f);
  EXPECT_FLOAT_EQ(ok->scaleY(), 0.82f);
  EXPECT_EQ(ok->zOrder(), 11);
  ASSERT_NE(ok->text(), nullptr);
  EXPECT_EQ(ok->text()->string(), "OK");
  EXPECT_EQ(cancel->text()->string(), "Cancel");
  EXPECT_EQ(ok->text()->parent(), box);
  EXPECT_EQ(ok->text()->zOrder(), 13);
  EXPECT_FLOAT_EQ(ok->text()->scaleX(), 0.64f);

  // The message sits above the buttons, centred, 22 characters to the line.
  TextBox* text = box->textBox();
  const float bh = 50 * 0.82f;
  EXPECT_EQ(text->position(), (Point{160, 240 + bh / 2}));
  EXPECT_EQ(text->contentSize(), (Size{225, 250 - bh}));
  EXPECT_EQ(text->maxLineLength(), 22);
  EXPECT_EQ(text->valign(), 4);
  EXPECT_EQ(text->halign(), 0);

  struct Case {
    const char* name;
    Point at;
    bool claimed;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"OK", {110, 177.5f}, true, {"ok"}},
      {"Cancel", {240, 190}, true, {"cancel"}},
      {"between the buttons", {160, 177.5f}, false, {}},
      {"on the message", {160, 260}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent_->calls.clear();
    TouchSet set = touchAt(c.at);
    EXPECT_EQ(box->tlTouchesBegan(set, nullptr), c.claimed);
    EXPECT_EQ(box->tlTouchesEnded(set, nullptr), c.claimed);
    EXPECT_EQ(parent_->calls, c.calls);
  }
}

TEST_F(MessageBoxTest, ShowingHoldsTheParentsTouches) {
  MessageBox* box =
      MessageBox::messageBoxWithOk("Saved.", Point{160, 240}, Size{250, 250}, kAtlas, HUDArt::kPanel);
  EXPECT_EQ(box->cancelButton(), nullptr);
  box->setCancelSelector(SEL(Parent::cancel));  // no Cancel: nothing
  parent_->addChild(box, 3);
  box->setHost(parent_);
  box->setOkSelector(SEL(Parent::ok));
  EXPECT_EQ(box->okButton()->position(), (Point{160, 177.5f}));
  // Built shown without passing through setVisible: the parent keeps its touches.
  EXPECT_TRUE(parent_->isTouchEnabled());

  box->setVisible(false);
  EXPECT_TRUE(parent_->isTouchEnabled());
  // Hidden, it answers nothing and its button neither presses nor calls back.
  tap(Point{160, 177.5f});
  EXPECT_FALSE(box->okButton()->pressed());
  EXPECT_TRUE(parent_->calls.empty());
  EXPECT_TRUE(newEffects().empty());

  // Shown with the pop: the parent's touches go at once; after 0.4 s the box is back in place.
  box->displayWithScaleEffect();
  EXPECT_TRUE(box->visible());
  EXPECT_FALSE(parent_->isTouchEnabled());
  step(0.2);
  EXPECT_GT(box->scaleX(), 1.1f);
  step(0.25);
  EXPECT_EQ(box->scaleX(), 1.0f);
  EXPECT_EQ(box->position(), (Point{0, 0}));

  tap(Point{160, 177.5f});
  EXPECT_EQ(parent_->calls, std::vector<std::string>{"ok"});
  EXPECT_EQ(newEffects(), std::vector<std::string>{"Sounds/button_sound.caf"});

  // Hiding gives the touches back even when they were off for another reason.
  box->setVisible(true);
  box->setVisible(false);
  EXPECT_TRUE(parent_->isTouchEnabled());
}

TEST_F(MessageBoxTest, LineWidthFollowsTheWidth) {
  struct Case {
    float width;
    int lineWidth;
  };
  for (const Case& c : {Case{250, 22}, Case{200, 18}}) {
    SCOPED_TRACE(c.width);
    MessageBox* box = MessageBox::messageBoxWithOk("x", Point{160, 160}, Size{c.width, 200}, kAtlas, HUDArt::kPanel);
    EXPECT_EQ(box->textBox()->maxLineLength(), c.lineWidth);
    EXPECT_FLOAT_EQ(box->background()->scaleX(), c.width / 250);
    EXPECT_FLOAT_EQ(box->background()->scaleY(), 200.0f / 250);
  }
}

TEST_F(MessageBoxTest, HotRectangleButtonIsInvisibleOverTheRectangle) {
  MessageBox* box = MessageBox::messageBoxWithHotRect(Rect{164, 270, 40, 40}, "Tap the jump power!",
                                                      Point{160, 140}, Size{250, 210}, kAtlas, HUDArt::kPanel);
  parent_->addChild(box, 3);
  box->setOkSelector(SEL(Parent::ok));
  Button* hot = box->okButton();
  EXPECT_EQ(hot->normalRect(), HUDArt::kClearTexel);
  EXPECT_EQ(hot->pressedRect(), HUDArt::kClearTexel);
  EXPECT_EQ(hot->position(), (Point{164, 270}));
  EXPECT_EQ(hot->scaleX(), 40);
  EXPECT_EQ(hot->text(), nullptr);
  EXPECT_EQ(box->textBox()->position(), (Point{160, 160}));
  EXPECT_EQ(box->textBox()->contentSize(), (Size{225, 170}));

  tap(Point{183, 289});  // inside: the rectangle is centred on its origin
  tap(Point{185, 270});  // its edge
  EXPECT_EQ(parent_->calls, std::vector<std::string>{"ok"});
}

// The HUD's tutorial pop-up: OK lets go of the box during the box's own touch-up.
TEST_F(MessageBoxTest, OkMayReleaseTheBox) {
  WeakRef<MessageBox> watch;
  {
    AutoreleasePool pool;
    MessageBox* box = MessageBox::messageBoxWithOk("Match three gems!", Point{160, 160}, Size{200, 200}, kAtlas,
                                                   HUDArt::kPanel);
    parent_->box = box;
    parent_->addChild(box, 3);
    box->setOkSelector(SEL(Parent::okAndRelease));
    watch = WeakRef<MessageBox>(box);
  }
  const Point ok = parent_->box->okButton()->position();
  press(ok);
  release(ok);
  EXPECT_EQ(watch.get(), nullptr);
  EXPECT_EQ(parent_->calls, std::vector<std::string>{"ok"});
  frame();
}
