// The How to Play menu: its buttons, the pages of each topic, opening and closing the viewers,
// and the touches handed to the buttons.
#include "frontend/HelpLayer.h"

#include <vector>

#include "common/Events.h"
#include "art/HelpMenuArt.h"
#include "art/HelpPanelsArt.h"
#include "foundation/NotificationCenter.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"

namespace {

// One viewer page: the picture file, the corner of its 256 x 256 quarter, and the caption shown
// with it.
struct PageText {
  const char* file;
  int x, y;  // the page's 256 x 256 quarter of its picture, by its top-left corner
  const char* text;
};

// A topic's pages are shown in vector order. The tutorial viewer puts the header page before them.
struct Topic {
  const char* header;  // the tutorial's title page; none for the kingdom's story
  std::vector<PageText> pages;
};

// Button i opens topic i; topic 5 is the story of the kingdom, read in the story viewer.
constexpr int kStoryTopic = 5;

// The table is built once, on the first call, as a function-local static. Its index is the button
// index, so button i (tutorial(i+1)) opens entry i. Topic 8 lists quarters out of picture order
// (the 256,0 quarter before 0,0), so page order follows the list, not the layout of the picture.
const std::vector<Topic>& topics() {
  static const std::vector<Topic> table = {
      // 0
      {"TutorialPanels/header2.pvr", {
          {"TutorialPanels/page2_1.pvr", 0, 256, "To use the jump power, all you need to do is tap the green button. Simple enough right?"},
          {"TutorialPanels/page2_1.pvr", 256, 256, "Jumping allows you to avoid obstacles. You can even bounce off certain objects!"},
      }},
      // 1
      {"TutorialPanels/header3.pvr", {
          {"TutorialPanels/page4_1.pvr", 0, 0, "Ready for a new power?           Matching yellow pieces will give you the power to duck by pressing the yellow icon."},
          {"TutorialPanels/page4_1.pvr", 256, 0, "Bluflies are known to fly around the next area.  Let's keep a look out and try to practice ducking them."},
      }},
      // 2
      {"TutorialPanels/header4.pvr", {
          {"TutorialPanels/page4_1.pvr", 0, 256, "I'm impressed with you! It's time to teach you how to shoot. If you tap the blue icon I will unleash powerful magic."},
          {"TutorialPanels/page4_1.pvr", 256, 256, "Shooting helps defend against oncoming enemies and obstacles. Also, it's needed to activate switches throughout the world."},
      }},
      // 3
      {"TutorialPanels/header6.pvr", {
          {"TutorialPanels/page5_1.pvr", 0, 256, "Pressing this button will make you invincible for a short period of time."},
          {"TutorialPanels/page5_1.pvr", 256, 256, "While invincible you will take no damage and can even       walk over small gaps!"},
      }},
      // 4
      {"TutorialPanels/header5.pvr", {
          {"TutorialPanels/page5_1.pvr", 0, 0, "Pressing this button will temporarily stop time."},
          {"TutorialPanels/page5_1.pvr", 256, 0, "While this power is in effect, you can still do the puzzle and collect powers from the Dizerada!"},
      }},
      // 5
      {nullptr, {
          {"StoryPanels/Doviruz/page1.pvr", 0, 0, "Ages ago, the great grandfather of our king was bestowed a mighty power.  The power of the Dizerada."},
          {"StoryPanels/Doviruz/page1.pvr", 256, 0, "The mysterious cube came from far away and used its magic to protect our kingdom from harm."},
          {"StoryPanels/Doviruz/page1.pvr", 0, 256, "To each new generation of royalty, a new cube is given, so they may create new kingdoms."},
          {"StoryPanels/Doviruz/page1.pvr", 256, 256, "Prince Vondrel felt unprepared for this gift, for it meant his time had come; and as told by legend,"},
          {"StoryPanels/Doviruz/page2.pvr", 0, 0, "Vondrel would now venture for many moons, through many    dangers and finally sit atop his throne."},
          {"StoryPanels/Doviruz/page2.pvr", 256, 0, "As king of a new land."},
          {"StoryPanels/Doviruz/page2.pvr", 0, 256, "Lord Vazo assured his son Vondrel that if he trusted in the power of the Dizerada it would protect him and aid him in his travels.  For its magic was unparalled by any other. "},
          {"StoryPanels/Doviruz/page2.pvr", 256, 256, "As Vondrel stroked his young beard, he accepted his destiny."},
          {"StoryPanels/Doviruz/page3.pvr", 0, 0, "With the power of the Dizerada, he was finally ready to brave the unknown.... and to find his kingdom."},
      }},
      // 6
      {"TutorialPanels/puzzlemodeheader.pvr", {
          {"TutorialPanels/puzzle_pages.pvr", 0, 0, "Puzzle Mode works similar to   the puzzle in story mode, except your goal is to get as many points as possible before the time runs out."},
          {"TutorialPanels/puzzle_pages.pvr", 256, 0, "As matches are made, coins randomly appear which you touch to collect.  At the end of puzzle mode, your coins are converted into golden gnomes which can be used at the merchant."},
          {"TutorialPanels/puzzle_pages.pvr", 0, 256, "Each match made fills up the bar of the corresponding piece. When the bar is filled and you recieve a power point, you press on the power button just like in story mode."},
          {"TutorialPanels/puzzle_pages.pvr", 256, 256, "Powers in puzzle mode work   differently however, resulting in an explosion of all pieces of the corresponding color! Remember, by using your powers in puzzle mode, you will progress much faster."},
      }},
      // 7
      {"TutorialPanels/header7.pvr", {
          {"TutorialPanels/page6_1.pvr", 0, 0, "Golden gnomes are scattered throughout the Doviruz."},
          {"TutorialPanels/page6_1.pvr", 256, 0, "Collect as many gnomes as you can."},
          {"TutorialPanels/page6_1.pvr", 0, 256, "You may find someone interested in trading important items in exchange for them."},
          {"TutorialPanels/page6_1.pvr", 256, 256, "Old man merchant loves golden gnomes and will gladly sell you upgrades for all modes in exchange for them."},
      }},
      // 8
      {"TutorialPanels/headerranch.pvr", {
          {"TutorialPanels/page7_1.pvr", 256, 0, "You can purchase new pet eggs   at the shop. These eggs will hatch after a certain period of time."},
          {"TutorialPanels/page7_1.pvr", 0, 0, "Acorns will hatch into Stump Crabs. Stump Crabs are slower and have a small appetite."},
          {"TutorialPanels/page7_1.pvr", 256, 256, "Different eggs will hatch into different creatures."},
          {"TutorialPanels/page7_1.pvr", 0, 256, "The horned eggs will hatch into Trihorns. Trihorns are aggressive and have quite the appetite. They move faster than Stump Crabs, so be careful!"},
          {"TutorialPanels/page8_1.pvr", 256, 0, "You will need to purchase food for your critters from the shop as well."},
          {"TutorialPanels/page8_1.pvr", 0, 0, "The red pellets are sweet food. It will take more Sweet Food to satisfy the critters, so you will make more money by using these."},
          {"TutorialPanels/page8_1.pvr", 256, 256, "When your food bag is empty,   you will have to get it filled at the shop, or buy different food such as Filling Food."},
          {"TutorialPanels/page8_1.pvr", 0, 256, "Yellow pellets are Filling Food, they will satisfy your critters' hunger quicker which makes   them evolve faster."},
          {"TutorialPanels/page9_1.pvr", 0, 0, "To place a food pellet simply touch the area where you want   to place it and the critter will head towards it."},
          {"TutorialPanels/page9_1.pvr", 256, 0, "The critter will eat the food and its hunger will go down."},
          {"TutorialPanels/page9_1.pvr", 0, 256, "After eating the food, the critter will drop a coin. Simply touch it and you will recieve money towards golden gnomes."},
          {"TutorialPanels/page9_1.pvr", 256, 256, "Remember, you can sell critters by selecting them. A happy ranch is a productive ranch and will have plenty of rewards!"},
      }},
  };
  // The reference stays valid for the rest of the program, so callers may keep references to
  // topics and pages.
  return table;
}

// Turns a page's corner into the rectangle of its picture through HelpPanelsArt::quarterAt.
Rect quarter(const PageText& page) { return HelpPanelsArt::quarterAt(page.x, page.y); }

}  // namespace

bool HelpLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  backgroundMgr_ = AtlasSpriteManager::spriteManagerWithFile(kMenuFile);
  addChild(backgroundMgr_);
  background_ = AtlasSprite::spriteWithRect(HelpMenuArt::kBackground, backgroundMgr_);
  // The background is centred at (160, 240) and scaled by 1.25.
  background_->setPosition(Point{160, 240});
  background_->setScale(1.25f);
  backgroundMgr_->addChild(background_);

  // The selectors must stay in the same order as the topic table, because button i gets
  // kActions[i] and tutorial(i+1) opens topic i.
  static const Selector kActions[kTopicCount] = {
      SEL(HelpLayer::tutorial1), SEL(HelpLayer::tutorial2), SEL(HelpLayer::tutorial3),
      SEL(HelpLayer::tutorial4), SEL(HelpLayer::tutorial5), SEL(HelpLayer::tutorial6),
      SEL(HelpLayer::tutorial7), SEL(HelpLayer::tutorial8), SEL(HelpLayer::tutorial9),
  };
  for (int i = 0; i < kTopicCount; ++i) {
    Button* b = Button::buttonWithNormalRect(HelpMenuArt::topic(i), HelpMenuArt::topicPressed(i), backgroundMgr_);
    // A left column of five and a right column of four, 53 points apart.
    b->setPosition(i < 5 ? Point{80, 374.0f - 53.0f * float(i)} : Point{240, 374.0f - 53.0f * float(i - 5)});
    b->setCallbackObject(this, kActions[i]);
    backgroundMgr_->addChild(b);
    tutorialBtn_[i] = b;
  }
  // The back button sits centred at the bottom, at (160, 45), and pops this scene through
  // menuButtonPressed.
  menuBtn_ = Button::buttonWithNormalRect(HelpMenuArt::kBack, HelpMenuArt::kBackPressed, backgroundMgr_);
  menuBtn_->setPosition(Point{160, 45});
  menuBtn_->setCallbackObject(this, SEL(HelpLayer::menuButtonPressed));
  backgroundMgr_->addChild(menuBtn_.get());

  // Both page lists are made once and reused. openTopic fills one and the matching cleanup empties
  // it.
  pages_ = TutorialPageList::listWithPages();
  storyPages_ = StoryPageList::listWithPages();

  // The viewers post these events when they close. The destructor removes the observer.
  NotificationCenter* center = NotificationCenter::defaultCenter();
  center->addObserver(this, SEL(HelpLayer::cleanupAfterTutorial), evt::kCloseTutorial);
  center->addObserver(this, SEL(HelpLayer::cleanupAfterStory), evt::kCloseStory);
  return true;
}

HelpLayer::~HelpLayer() {
  // Removing the observer first means no close event can reach the layer while it is being torn
  // down.
  NotificationCenter::defaultCenter()->removeObserver(this);
  // Clearing the story viewer's host keeps it from calling back into this layer after the layer is
  // gone.
  if (story_) story_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  for (Ref<Button>& b : tutorialBtn_) b = nullptr;
  menuBtn_ = nullptr;
  tutorial_ = nullptr;
  story_ = nullptr;
  // Any pages still listed because a viewer was open are dropped here.
  if (pages_) pages_->removeAllPages();
  if (storyPages_) storyPages_->removeAllPages();
}

// ---------------------------------------------------------------- topics

void HelpLayer::tutorial1() { openTopic(0); }
// Each numbered action opens the topic one below its number, so tutorial1 opens topic 0 and
// tutorial9 opens topic 8.
void HelpLayer::tutorial2() { openTopic(1); }
void HelpLayer::tutorial3() { openTopic(2); }
void HelpLayer::tutorial4() { openTopic(3); }
void HelpLayer::tutorial5() { openTopic(4); }
void HelpLayer::tutorial6() { openTopic(5); }
void HelpLayer::tutorial7() { openTopic(6); }
void HelpLayer::tutorial8() { openTopic(7); }
void HelpLayer::tutorial9() { openTopic(8); }

void HelpLayer::openTopic(int index) {
  // The index must lie within the nine topics, from 0 to 8.
  const Topic& topic = topics()[size_t(index)];
  // The menu stays still while a viewer is up.
  setIsTouchEnabled(false);
  // Only the story topic goes to the story viewer. Its pages have no header page and its viewer
  // gets this layer as host.
  if (index == kStoryTopic) {
    // Releasing any earlier story viewer before building the new one keeps only one viewer
    // referenced at a time.
    story_ = nullptr;
    for (const PageText& p : topic.pages) storyPages_->addPage(StoryPage::pageWithPage(p.file, quarter(p), p.text));
    story_ = StoryLayer::layerWithPages(storyPages_.get());
    // The viewer is added at z 5, above the background manager, so it covers the menu.
    addChild(story_.get(), 5);
    // As host, the story viewer can switch this layer's touches through setHostTouchEnabled.
    story_->setHost(this);
    return;
  }
  tutorial_ = nullptr;
  // The first tutorial page is the topic's header picture over HelpPanelsArt::kHeader, with no
  // caption. It is the only page built with the true flag.
  pages_->addPage(TutorialPage::pageWithPage(topic.header, HelpPanelsArt::kHeader, "", true));
  for (const PageText& p : topic.pages) pages_->addPage(TutorialPage::pageWithPage(p.file, quarter(p), p.text, false));
  // The viewer is built over the list as it stands, so the list must have been emptied by the last
  // cleanup; otherwise the earlier topic's pages would come first.
  tutorial_ = TutorialLayer::layerWithPages(pages_.get());
  addChild(tutorial_.get(), 5);
}

// When no tutorial viewer has been made, the close event is ignored.
void HelpLayer::cleanupAfterTutorial(Notification*) {
  if (!tutorial_) return;
  // Touches come back on because openTopic switched them off.
  setIsTouchEnabled(true);
  removeChild(tutorial_.get(), true);
  // Emptying the list lets the next openTopic start from no pages, since openTopic only appends.
  pages_->removeAllPages();
}

void HelpLayer::cleanupAfterStory(Notification*) {
  if (!story_) return;
  setIsTouchEnabled(true);
  removeChild(story_.get(), true);
  // As with the tutorial, this empties the story list so the next opening shows the story once.
  storyPages_->removeAllPages();
}

// Popping returns to whatever scene lies below this one.
void HelpLayer::menuButtonPressed() { Director::sharedDirector()->popScene(); }

// ---------------------------------------------------------------- touches

bool HelpLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // The touch set is reduced to one point in the buttons' coordinates.
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  // The call comes before `|| used`, so every button sees the touch; short-circuiting can never
  // skip one. Every button thereby updates its own pressed state.
  for (Ref<Button>& b : tutorialBtn_) used = b->onTouchDown(p) || used;
  // The result is true when any button, topic or back, took the touch.
  return menuBtn_->onTouchDown(p) || used;
}

bool HelpLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  // Moves go to every button the same way, so each can press or unpress as the finger crosses it.
  for (Ref<Button>& b : tutorialBtn_) used = b->onTouchMove(p) || used;
  return menuBtn_->onTouchMove(p) || used;
}

bool HelpLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // A topic's button opens its viewer as it is released; the others go on unaffected.
  Ref<HelpLayer> keep(this);
  bool used = false;
  for (Ref<Button>& b : tutorialBtn_) used = b->onTouchUp(p) || used;
  // The back button is released last, after every topic button has had the touch.
  return menuBtn_->onTouchUp(p) || used;
}
