// The merchant's overlay: sprites and money label, blinking, the swipe hint's countdown and sway,
// the money flash, and the return button.
#include "store/MerchantLayer.h"

#include "art/MerchantBGArt.h"
#include "audio/SoundPlayer.h"
#include "foundation/Format.h"
#include "foundation/Random.h"
#include "profile/Profile.h"
#include "store/MerchantScene.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/LabelAtlas.h"
#include "widgets/Button.h"

bool MerchantLayer::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;
  // Every sprite and the return button draw from this one atlas manager; each is added to it, and
  // the manager is then added to the layer.
  backgroundMgr_ = AtlasSpriteManager::spriteManagerWithFile(MerchantScene::kBackgroundFile);

  auto sprite = [&](Rect rect, Point at, int z) {
    AtlasSprite* s = AtlasSprite::spriteWithRect(rect, backgroundMgr_);
    s->setPosition(at);
    backgroundMgr_->addChild(s, z);
    return s;
  };
  // Eyelids sit at z 2, above the head at z 1; the swipe hint at z 0 starts fully transparent
  // until displaySwipeMsg fades it in.
  merchantHead_ = sprite(MerchantBGArt::kHead, Point{206, 250}, 1);
  merchantEyelidL_ = sprite(MerchantBGArt::kEyelidLeft, Point{177, 184}, 2);
  merchantEyelidR_ = sprite(MerchantBGArt::kEyelidRight, Point{213, 185}, 2);
  swipe_ = sprite(MerchantBGArt::kSwipe, Point{160, 300}, 0);
  swipe_->setOpacity(0);
  borderLeft_ = sprite(MerchantBGArt::kBorderLeft, Point{11, 342}, 1);
  borderRight_ = sprite(MerchantBGArt::kBorderRight, Point{309, 342}, 1);
  returnBtn_ = Button::buttonWithNormalRect(MerchantBGArt::kReturn, MerchantBGArt::kReturnPressed, backgroundMgr_);
  returnBtn_->setPosition(Point{160, 30});
  returnBtn_->setCallbackObject(this, SEL(MerchantLayer::returnButtonPressed));
  backgroundMgr_->addChild(returnBtn_.get(), 0);
  addChild(backgroundMgr_);

  lblMoney_ = LabelAtlas::labelAtlasWithString(Format("%d", Profile::profileManager()->totalCurrency()),
                                               "HUD/numbers.png", 20, 26, '.');
  // The label can fail to build; updateCurrency and flashMoney both check it before use.
  if (lblMoney_) {
    lblMoney_->setPosition(Point{85, 131});
    addChild(lblMoney_);
  }

  // Each eye keeps its own rhythm, drawn once.
  blink(merchantEyelidL_, 1.0f + 2.0f * float(double(tl_random()) / 2147483648.0));
  // Each eye's open time is 1 plus twice a fraction taken from tl_random over 2147483648; for
  // example, a fraction of 0.5 gives 2 seconds.
  blink(merchantEyelidR_, 1.0f + 2.0f * float(double(tl_random()) / 2147483648.0));

  swipeDisplayed_ = false;
  // The hint appears after kSwipeDelay seconds of ticks unless a touch sets swipeDisplayed_ first.
  swipeTimer_ = kSwipeDelay;
  schedule(SEL(MerchantLayer::tick), kTickInterval);
  return true;
}

MerchantLayer::~MerchantLayer() {
  removeAllChildrenWithCleanup(true);
  // Children were already removed above; this drops the layer's own hold on the button.
  returnBtn_ = nullptr;
}

void MerchantLayer::blink(AtlasSprite* eyelid, float open) {
  // Each cycle hides the eyelid at once for `open` seconds, then shows it for 0.1 s, and repeats
  // for as long as the sprite runs actions.
  eyelid->runAction(RepeatForever::actionWithAction(static_cast<FiniteTimeAction*>(
      Sequence::actions({FadeOut::actionWithDuration(0), DelayTime::actionWithDuration(open),
                         FadeIn::actionWithDuration(0), DelayTime::actionWithDuration(0.1f)}))));
}

// ---------------------------------------------------------------- the swipe hint

void MerchantLayer::tick(float dt) {
  // A touch stops the countdown, but this tick still counts down.
  if (swipeDisplayed_) unschedule(SEL(MerchantLayer::tick));
  // dt is subtracted on every tick, so the timer is measured in the scheduler's real elapsed time,
  // not in a count of ticks.
  swipeTimer_ -= dt;
  if (swipeTimer_ < 0) {
    displaySwipeMsg();
    // The hint plays once; after it, no more ticks run.
    unschedule(SEL(MerchantLayer::tick));
  }
}

void MerchantLayer::displaySwipeMsg() {
  // The moves add up to zero (−10, +20, −20, +20, −20, +10), so the hint sways and ends where it
  // began; the whole run takes 2 s.
  swipe_->runAction(Sequence::actions({
      FadeIn::actionWithDuration(0.1f),
      MoveBy::actionWithDuration(0.3f, Point{-10, 0}),
      MoveBy::actionWithDuration(0.3f, Point{20, 0}),
      MoveBy::actionWithDuration(0.3f, Point{-20, 0}),
      MoveBy::actionWithDuration(0.3f, Point{20, 0}),
      MoveBy::actionWithDuration(0.3f, Point{-20, 0}),
      MoveBy::actionWithDuration(0.3f, Point{10, 0}),
      FadeOut::actionWithDuration(0.1f),
  }));
  swipeDisplayed_ = true;
}

// ---------------------------------------------------------------- money

void MerchantLayer::updateCurrency() {
  if (lblMoney_) lblMoney_->setString(Format("%d", Profile::profileManager()->totalCurrency()));
}

void MerchantLayer::flashMoney() {
  if (!lblMoney_) return;
  // The tint (red, held, back to white) and the scale pulse each take 1.2 s, so the two run
  // together and finish together.
  lblMoney_->runAction(Sequence::actions({TintTo::actionWithDuration(0.4f, 255, 0, 0), DelayTime::actionWithDuration(0.4f),
                                          TintTo::actionWithDuration(0.4f, 255, 255, 255)}));
  lblMoney_->runAction(
      Sequence::actions({ScaleTo::actionWithDuration(0.6f, 2.0f), ScaleTo::actionWithDuration(0.6f, 1.0f)}));
}

// ---------------------------------------------------------------- leaving

void MerchantLayer::returnButtonPressed() {
  SoundPlayer::sharedPlayer()->stopBackgroundMusic();
  // Music stops before the pop, so it does not carry on into the scene underneath.
  Director::sharedDirector()->popScene();
}

// ---------------------------------------------------------------- touches

bool MerchantLayer::popupOpen() const { return parent_ && parent_->getChildByTag(MerchantScene::kPopupTag); }

bool MerchantLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  // While the buy popup is open, the popup has the touches: the return button ignores them and the
  // hint countdown is left alone.
  if (popupOpen()) return false;
  swipeDisplayed_ = true;
  // Any touch means the player has found the screen, so the hint is not shown. Only a press on the
  // return button claims the touch.
  return returnBtn_->onTouchDown(widgetTouchPoint(touches));
}

bool MerchantLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (popupOpen()) return false;
  swipeDisplayed_ = true;
  returnBtn_->onTouchMove(widgetTouchPoint(touches));
  return false;
}

bool MerchantLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (popupOpen()) return false;
  swipeDisplayed_ = true;
  returnBtn_->onTouchUp(widgetTouchPoint(touches));
  return false;
}
