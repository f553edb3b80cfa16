// The end-of-level panel: its finished-level and game-over layouts, the post offer and the way
// out of the level.
#include "story/EndLevelLayer.h"

#include <cstdio>
#include <string>

#include "common/Events.h"
#include "art/HUDArt.h"
#include "foundation/NotificationCenter.h"
#include "profile/Profile.h"
#include "story/HUD.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"

namespace {

// The buffer of 16 holds any 32-bit int in decimal with its sign. The longest, -2147483648, needs
// 11 characters plus the terminator.
std::string number(int v) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", v);
  return text;
}

struct GameOverLines {
  const char* first;
  const char* second;
};

// Reason 1 and reason 2 each get two lines. Any other value, including 0, gets one line, and the
// second entry is an empty string.
GameOverLines gameOverLines(int reason) {
  switch (reason) {
    case 1:
      return {"The dizerada", "broke"};
    case 2:
      return {"Vondrel fell ", "into the Unknown"};
    default:
      return {"Vondrel died", ""};
  }
}

}  // namespace

EndLevelLayer* EndLevelLayer::node() { return TesselNode::node<EndLevelLayer>(); }

// Both initialisers begin here. The frame sprite is created but not added to the manager, because
// each layout positions it and adds it itself: the finished layout at z 2, the game-over layout at
// the default z.
void EndLevelLayer::buildFrameAtlas() {
  isTouchEnabled_ = true;
  frameAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kSheet);
  addChild(frameAtlas_);
  frame_ = AtlasSprite::spriteWithRect(HUDArt::kPanel, frameAtlas_);
}

// This uses frameAtlas_, so it may only be called after buildFrameAtlas. The button is added at z
// 3, over the frame.
Button* EndLevelLayer::makeButton(Rect normal, Rect pressed, Point at, Selector action) {
  Button* b = Button::buttonWithNormalRect(normal, pressed, frameAtlas_);
  b->setPosition(at);
  b->setCallbackObject(this, action);
  // Added before its text: the label goes beside the manager.
  frameAtlas_->addChild(b, 3);
  return b;
}

// The three numbers are read once here and are not refreshed later. The best score comes from the
// caller; the run's score and the gnome total come from the profile.
bool EndLevelLayer::initWithHighScore(int highScore, const std::optional<Dictionary>& facebookData) {
  buildFrameAtlas();
  Profile* profile = Profile::profileManager();
  frame_->setPosition(Point{160, 240});
  frameAtlas_->addChild(frame_, 2);

  // Captions go into the frame's manager at z 3, above the frame at z 2.
  auto caption = [&](Rect rect, Point at) {
    AtlasSprite* s = AtlasSprite::spriteWithRect(rect, frameAtlas_);
    s->setPosition(at);
    frameAtlas_->addChild(s, 3);
    return s;
  };
  // Labels are children of the layer, not of the manager. With anchor (0, 0) the digits grow to
  // the right of their position, so a longer number does not run back over its caption.
  auto label = [&](int value, Point at) {
    LabelAtlas* l = HUD::numberLabel(number(value).c_str());
    l->setAnchorPoint(Point{0, 0});
    l->setPosition(at);
    l->setScale(0.7f);
    addChild(l);
    return l;
  };
  // The rows go from top to bottom: best score near y 320, this run near 290, gnomes near 250.
  // Each label sits just right of its caption.
  highScoreSprite_ = caption(HUDArt::kHighScoreCaption, Point{128, 320});
  lblHighScore_ = label(highScore, Point{200, 310});
  scoreSprite_ = caption(HUDArt::kScoreCaptionTall, Point{128, 290});
  lblScore_ = label(profile->score(), Point{170, 282});
  gnomeSprite_ = caption(HUDArt::kGnomeIcon, Point{136, 252});
  gnomeSprite_->setScale(0.7f);
  lblGnomes_ = label(profile->totalCurrency(), Point{170, 240});

  // Post data is present only for a new best score. Without it there is no post button, and
  // facebookBtn_ stays null, which every touch handler checks.
  fbData_ = facebookData;
  if (fbData_) {
    facebookBtn_ = makeButton(HUDArt::kPostButton, HUDArt::kPostButtonPressed, Point{160, 215},
                              SEL(EndLevelLayer::facebookButtonPressed));
  }
  closeBtn_ = makeButton(HUDArt::kButton, HUDArt::kButtonPressed, Point{160, 170}, SEL(EndLevelLayer::closeButtonPressed));
  closeBtn_->setText("Done");
  // This flag decides what closeButtonPressed reports as kWon and whether it sends the closing
  // post event.
  finishedLevel_ = true;
  return true;
}

// The game-over panel sits lower, with the frame centred at y 140. The two lines are at 190 and
// 160, and the button is at 100.
bool EndLevelLayer::initWithGameOver(int reason) {
  buildFrameAtlas();
  frame_->setPosition(Point{160, 140});
  frameAtlas_->addChild(frame_);

  const GameOverLines lines = gameOverLines(reason);
  const char* texts[2] = {lines.first, lines.second};
  const float ys[2] = {190, 160};
  // A line whose font string cannot be built is skipped, and its entry in bmfGameover_ stays null,
  // so gameOverLine(i) can return null. The empty second line of an unknown reason still goes
  // through this loop.
  for (int i = 0; i < 2; ++i) {
    BitmapFontAtlas* line = BitmapFontAtlas::bitmapFontAtlasWithString(texts[i], kFont);
    if (!line) continue;
    line->setPosition(Point{160, ys[i]});
    line->setColor(tlColor3B{0, 0, 0});
    addChild(line);
    bmfGameover_[i] = line;
  }

  closeBtn_ = makeButton(HUDArt::kButton, HUDArt::kButtonPressed, Point{160, 100}, SEL(EndLevelLayer::closeButtonPressed));
  closeBtn_->setText("Continue");
  finishedLevel_ = false;
  // Clearing the data here means the game-over panel never carries post data, even if the panel
  // had any before.
  fbData_.reset();
  return true;
}

EndLevelLayer::~EndLevelLayer() {
  removeAllChildrenWithCleanup(true);
  fbData_.reset();
  facebookBtn_ = nullptr;
  closeBtn_ = nullptr;
}

// Without data the notification carries an empty dictionary. The button is then hidden and stays
// hidden, because nothing here shows it again.
void EndLevelLayer::facebookButtonPressed() {
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateOpenFacebook, this, fbData_.value_or(Dictionary{}));
  if (facebookBtn_) facebookBtn_->setVisible(false);
}

void EndLevelLayer::closeButtonPressed() {
  // The panel may go with its scene while the event is handled: keep it for the second post.
  Ref<EndLevelLayer> keep(this);
  NotificationCenter* nc = NotificationCenter::defaultCenter();
  // GameScene::endScene handles this event: it reads kWon to decide on unlocks and then pops the
  // scene. Only a finished panel sends the second event.
  nc->postNotification(evt::kEndLevel, this, Dictionary{{key::kWon, Value(finishedLevel_)}});
  if (finishedLevel_) nc->postNotification(evt::kDelegateCloseFacebook, this);
}

// The close button is tried first. The post button is offered the touch whatever the result, and
// the touch counts as used if either button took it.
bool EndLevelLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = closeBtn_ && closeBtn_->onTouchDown(p);
  if (facebookBtn_ && facebookBtn_->onTouchDown(p)) used = true;
  return used;
}

// Same order and the same rule as for touches beginning.
bool EndLevelLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = closeBtn_ && closeBtn_->onTouchMove(p);
  if (facebookBtn_ && facebookBtn_->onTouchMove(p)) used = true;
  return used;
}

bool EndLevelLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  // The close button's action may end the panel's scene: keep what the second call needs.
  Ref<EndLevelLayer> keep(this);
  // A local Ref holds the post button, so the second onTouchUp still has a live button even if the
  // layer's destructor has cleared facebookBtn_ during the first call.
  Ref<Button> facebook = facebookBtn_;
  const Point p = widgetTouchPoint(touches);
  bool used = closeBtn_ && closeBtn_->onTouchUp(p);
  if (facebook && facebook->onTouchUp(p)) used = true;
  return used;
}
