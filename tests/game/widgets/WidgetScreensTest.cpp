// The widgets and viewers on screen, driven by a finger: a confirmation box over a screen, the
// story and tutorial books leafed through to done, and the five power buttons in their states.
// Each saves the frames a player sees into the build's screens/.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "art/HUDArt.h"
#include "foundation/NotificationCenter.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "widgets/Button.h"
#include "widgets/MessageBox.h"
#include "widgets/PowerButton.h"
#include "widgets/StoryLayer.h"
#include "widgets/TutorialLayer.h"
#include "widgets/WidgetTest.h"

namespace {

// The atlas the story and tutorial pages below crop their pictures from, each page by its own
// rectangle.
constexpr const char* kPictures = "Merchant/items.png";

// A screen that asks before it leaves: its menu button shows the box, the box's buttons answer.
struct AskingScreen : Layer, ModalHost {
  static AskingScreen* node() { return TesselNode::node<AskingScreen>(); }
  // Three depths: the plain colour at 0, the HUD atlas holding the Menu button at 1, and the box
  // at 3 so it draws over the button.
  bool init() override {
    if (!Layer::init()) return false;
    // Touch starts on so the Menu button gets the finger; the box turns it off through
    // setHostTouchEnabled while it shows and back on once answered, as the test checks.
    isTouchEnabled_ = true;
    // This colour is the one the test looks for at the screen's centre before the box, and beside
    // the panel after it.
    addChild(ColorLayer::layerWithColor(tlColor4B{70, 110, 160, 255}));
    AtlasSpriteManager* hud = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
    addChild(hud, 1);
    menu = Button::buttonWithNormalRect(HUDArt::kButton, HUDArt::kButtonPressed, hud);
    menu->setPosition(Point{160, 60});
    hud->addChild(menu);
    menu->setText("Menu");
    menu->setCallbackObject(this, SEL(AskingScreen::ask));
    box = MessageBox::messageBoxWithOkCancel("Leave the level? Your progress in it will be lost.", Point{160, 240},
                                             Size{250, 250}, "HUD/HUD.png", HUDArt::kPanel);
    addChild(box, 3);
    // With the screen as its host the box can switch the screen's touches off and on.
    box->setHost(this);
    box->setOkSelector(SEL(AskingScreen::leave));
    box->setCancelSelector(SEL(AskingScreen::stay));
    // Hidden until ask, where displayWithScaleEffect makes it visible with its pop.
    box->setVisible(false);
    return true;
  }
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  // Each touch phase goes only to the Menu button, at the point widgetTouchPoint makes of the set.
  bool tlTouchesBegan(const TouchSet& t, Event*) override { return menu->onTouchDown(widgetTouchPoint(t)); }
  bool tlTouchesMoved(const TouchSet& t, Event*) override { return menu->onTouchMove(widgetTouchPoint(t)); }
  bool tlTouchesEnded(const TouchSet& t, Event*) override { return menu->onTouchUp(widgetTouchPoint(t)); }
  void ask() { box->displayWithScaleEffect(); }
  // Each answer is noted before the box is hidden, so answers lists the buttons pressed in order.
  void leave() {
    answers.push_back("leave");
    box->setVisible(false);
  }
  void stay() {
    answers.push_back("stay");
    box->setVisible(false);
  }
  Button* menu = nullptr;
  MessageBox* box = nullptr;
  std::vector<std::string> answers;
};

// Removes a viewer when it announces its close, as the maps and How to Play do.
struct Owner : Object {
  // The notification's object is the viewer that posted it; removing it with cleanup empties its
  // parent, and closed counts the closes for the tests.
  void close(Notification* n) {
    auto* viewer = static_cast<TesselNode*>(n->object());
    viewer->parent()->removeChild(viewer, true);
    ++closed;
  }
  int closed = 0;
};

class WidgetScreensTest : public WidgetTest {
 protected:
  void TearDown() override {
    // Unregistered first, because owner_ goes with the fixture and the default center would
    // otherwise still point at it.
    NotificationCenter::defaultCenter()->removeObserver(&owner_);
    WidgetTest::TearDown();
  }
  Owner owner_;
};

}  // namespace

TEST_F(WidgetScreensTest, ConfirmationBoxOverAScreen) {
  AskingScreen* screen = AskingScreen::node();
  scene()->addChild(screen);
  frame();
  saveScreenshot("messagebox-0-screen");
  EXPECT_TRUE(pixelNear(160, 240, tlColor3B{70, 110, 160}));

  tap(Point{160, 60});
  // Touch is off at once, before any frame, since showing the box already switched its host.
  EXPECT_FALSE(screen->isTouchEnabled());
  frame();
  // 0.15 s catches the box mid-pop; the further 0.3 s lets the scale effect finish before the
  // shown frame is compared.
  step(0.15);
  saveScreenshot("messagebox-1-popping");
  step(0.3);
  expectScreen("messagebox-2-shown");
  // Parchment in the middle of the panel, the green OK button, the screen beside the panel.
  EXPECT_TRUE(pixelNear(160, 330, tlColor3B{255, 245, 214}, 24));
  EXPECT_TRUE(pixelNear(110, 185, tlColor3B{130, 200, 90}, 60));
  EXPECT_TRUE(pixelNear(20, 240, tlColor3B{70, 110, 160}));

  // The screen's own button is out of reach while the box shows.
  tap(Point{160, 60});
  EXPECT_TRUE(screen->answers.empty());

  // Cancel sits at 210,177; press and release come apart so the pressed look can be saved, and the
  // answer is checked only after the release.
  press(Point{210, 177});
  frame();
  saveScreenshot("messagebox-3-cancel-pressed");
  release(Point{210, 177});
  frame();
  saveScreenshot("messagebox-4-answered");
  EXPECT_EQ(screen->answers, std::vector<std::string>{"stay"});
  EXPECT_TRUE(screen->isTouchEnabled());
  EXPECT_FALSE(screen->box->visible());
  // effectsPlayed counts every effect played since the test began, here two.
  EXPECT_EQ(effectsPlayed().size(), 2u);
}

TEST_F(WidgetScreensTest, StoryBookToItsEnd) {
  // With the layer's touch off from the start, the later check that it is on shows the closing
  // viewer switched its host back on.
  layer()->setIsTouchEnabled(false);
  recordEvents({evt::kCloseStory});
  StoryPageList* pages = StoryPageList::listWithPages(
      {StoryPage::pageWithPage(kPictures, Rect{0, 0, 100, 100},
                               "Long ago the gnomes of the kingdom were all of pure gold, and the king kept "
                               "them in his hall."),
       StoryPage::pageWithPage(kPictures, Rect{200, 0, 100, 100},
                               "One night the ring of the orange gem went missing, and the gnomes with it."),
       StoryPage::pageWithPage(kPictures, Rect{100, 100, 100, 100}, "So Prince Vondrel set out to find them.")});
  StoryLayer* viewer = StoryLayer::layerWithPages(pages);
  layer()->addChild(viewer, 5, 1);
  viewer->setHost(layer());
  // Registered after the viewer is added; on kCloseStory the owner removes the viewer, which is
  // why the layer ends with no children.
  NotificationCenter::defaultCenter()->addObserver(&owner_, SEL(Owner::close), evt::kCloseStory);
  frame();
  expectScreen("story-0-first-page");

  // 160,25 is the forward button and 265,25 is Done; two forwards lead from the first of the three
  // pages to the last.
  tap(Point{160, 25});
  frame();
  // A quarter second in, the next page is still fading in.
  step(0.25);
  saveScreenshot("story-1-fading-in");
  tap(Point{160, 25});
  step(0.6);
  saveScreenshot("story-2-last-page");
  press(Point{265, 25});
  frame();
  saveScreenshot("story-3-done-pressed");
  release(Point{265, 25});
  frame();
  EXPECT_EQ(owner_.closed, 1);
  EXPECT_TRUE(layer()->isTouchEnabled());
  EXPECT_EQ(events().count(evt::kCloseStory), 1u);
  EXPECT_TRUE(layer()->children().empty());
}

TEST_F(WidgetScreensTest, TutorialFromItsHeaderToDone) {
  recordEvents({evt::kCloseTutorial});
  TutorialPageList* pages = TutorialPageList::listWithPages(
      {TutorialPage::pageWithPage("StoryPanels/storytemplate.png", Rect{0, 0, 320, 480}, "", true),
       TutorialPage::pageWithPage(kPictures, Rect{0, 0, 100, 100},
                                  "Buy the hourglass at the merchant's stall to stretch the matching time.", false),
       TutorialPage::pageWithPage(kPictures, Rect{100, 0, 100, 100}, "The jump charm fills the jump power faster.",
                                  false)});
  // No host is set here, so the layer's touch is left as it was.
  layer()->addChild(TutorialLayer::layerWithPages(pages), 5);
  NotificationCenter::defaultCenter()->addObserver(&owner_, SEL(Owner::close), evt::kCloseTutorial);
  frame();
  // The header page is the one with empty text and the flag set.
  saveScreenshot("tutorial-0-header");
  tap(Point{160, 25});
  step(0.6);
  expectScreen("tutorial-1-text-page");
  tap(Point{160, 25});
  step(0.6);
  saveScreenshot("tutorial-2-last-page");
  // Moving across the buttons claims nothing and presses only what the finger went down on.
  drag(Point{60, 25}, Point{265, 25}, 4);
  frame();
  EXPECT_EQ(owner_.closed, 0);
  // Only a tap that goes down and up on Done closes the book, and it closes once.
  tap(Point{265, 25});
  frame();
  EXPECT_EQ(owner_.closed, 1);
  EXPECT_EQ(events().count(evt::kCloseTutorial), 1u);
  saveScreenshot("tutorial-3-closed");
}

TEST_F(WidgetScreensTest, PowerButtonsInTheirStates) {
  layer()->addChild(ColorLayer::layerWithColor(tlColor4B{90, 140, 90, 255}));
  AtlasSpriteManager* hud = AtlasSpriteManager::spriteManagerWithFile("HUD/HUD.png");
  layer()->addChild(hud, 1);
  std::vector<PowerButton*> buttons;
  for (int p = 0; p < 5; ++p) {
    // Buttons sit 64 apart around x 164: p from 0 to 4 gives x 36, 100, 164, 228 and 292, all at y
    // 270.
    PowerButton* b = PowerButton::buttonWithPos(Point{164.0f + float(p - 2) * 64, 270}, HUDArt::powerButton(p), hud);
    hud->addChild(b);
    // The lock, glow and infinity images are separate sprites that the caller adds to the same
    // atlas as the button.
    hud->addChild(b->lockImg());
    hud->addChild(b->glowImg());
    hud->addChild(b->infImg());
    buttons.push_back(b);
  }
  // States shown: the second locked, the fourth infinite, the fifth highlighted, the rest plain.
  buttons[1]->toggleLock();
  buttons[3]->setInfinite(true);
  buttons[4]->highlight();
  frame();
  step(0.1);
  expectScreen("powerbuttons-0-states");
  buttons[4]->setScale(0.8f);
  // Toggled a second time, the second button's lock comes off.
  buttons[1]->toggleLock();
  step(1.7);
  saveScreenshot("powerbuttons-1-glow-over");
  // 1.8 s after the highlight its glow has faded to nothing.
  EXPECT_EQ(buttons[4]->glowImg()->opacity(), 0);
}
