// The splash screen's timeline: two logos, the title with its prompt, the slide to the menu.
#include "frontend/SplashScene.h"

#include "common/Events.h"
#include "art/MenuArt.h"
#include "art/SplashArt.h"
#include "art/TitleScreensArt.h"
#include "audio/SoundPlayer.h"
#include "foundation/NotificationCenter.h"
#include "frontend/MenuScene.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TextureMgr.h"

namespace {
// Starts with the scene itself and plays under both logos and the title.
constexpr const char* kIntroMusic = "Sounds/Backgrounds/Intro1.caf";
constexpr const char* kPromptFont = "Fonts/markerfelt.fnt";
// The distance the title slides up, which is also where the menu picture ends: its row 52 at
// y 540, exactly where the main menu draws it.
constexpr Point kSlideBy{0, 124};
}  // namespace

// ---------------------------------------------------------------------------------------------
// SplashLayer

SplashLayer* SplashLayer::node() { return TesselNode::node<SplashLayer>(); }

bool SplashLayer::init() {
  // Opaque white is the base colour; touches stay off until the title appears.
  if (!ColorLayer::initWithColor(tlColor4B{255, 255, 255, 255})) return false;
  isTouchEnabled_ = false;

  titleScreenAtlas_ = AtlasSpriteManager::spriteManagerWithFile(TitleScreensArt::kFile);
  addChild(titleScreenAtlas_, 4);
  // All three sprites sit at the centre of the 320 by 480 screen. The z order puts the maker's
  // logo (3) above the engine logo (2), and both above their backdrop (1).
  companyLogo_ = AtlasSprite::spriteWithRect(TitleScreensArt::kCompanyLogo, titleScreenAtlas_);
  companyLogo_->setPosition(Point{160, 240});
  companyLogo_->setOpacity(0);
  titleScreenAtlas_->addChild(companyLogo_, 3);
  tesselLogo_ = AtlasSprite::spriteWithRect(TitleScreensArt::kEngineLogo, titleScreenAtlas_);
  tesselLogo_->setPosition(Point{160, 240});
  tesselLogo_->setOpacity(0);
  titleScreenAtlas_->addChild(tesselLogo_, 2);
  // One texel of the maker's picture, stretched over the screen: the backdrop of both logos.
  tesselLogoBg_ = AtlasSprite::spriteWithRect(TitleScreensArt::kBackdropTexel, titleScreenAtlas_);
  tesselLogoBg_->setPosition(Point{160, 240});
  // One texel scaled by 320 and 480 covers exactly one full screen.
  tesselLogoBg_->setScaleX(320);
  tesselLogoBg_->setScaleY(480);
  titleScreenAtlas_->addChild(tesselLogoBg_, 1);

  // Each logo takes 4 seconds: 1 to fade in, 2 held, 1 to fade out, and then the next step is
  // called.
  companyLogo_->runAction(Sequence::actions({FadeIn::actionWithDuration(1), DelayTime::actionWithDuration(2),
                                             FadeOut::actionWithDuration(1),
                                             CallFunc::actionWithTarget(this, SEL(SplashLayer::displayTesselLogo))}));
  return true;
}

SplashLayer::~SplashLayer() {
  stopAllActions();
  removeAllChildrenWithCleanup(true);
}

void SplashLayer::displayTesselLogo() {
  // The maker's logo is finished, so only the engine logo and the backdrop remain in the batch.
  titleScreenAtlas_->removeChild(companyLogo_, true);
  companyLogo_ = nullptr;
  // The same 4-second timeline, this time ending in the title screen.
  tesselLogo_->runAction(Sequence::actions({FadeIn::actionWithDuration(1), DelayTime::actionWithDuration(2),
                                            FadeOut::actionWithDuration(1),
                                            CallFunc::actionWithTarget(this, SEL(SplashLayer::initSplashScreen))}));
}

void SplashLayer::initSplashScreen() {
  // This runs inside the engine logo's own last action: the sprites and their batch are kept
  // alive by the action manager until the call has returned.
  titleScreenAtlas_->removeAllChildrenWithCleanup(true);
  removeChild(titleScreenAtlas_, true);
  titleScreenAtlas_ = nullptr;
  tesselLogo_ = nullptr;
  tesselLogoBg_ = nullptr;
  // Touches are turned on only now, so a tap during either logo does nothing.
  setIsTouchEnabled(true);

  bgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(SplashArt::kFile);
  addChild(bgAtlas_, 2);
  bg_ = AtlasSprite::spriteWithRect(SplashArt::kTitle, bgAtlas_);
  bg_->setPosition(Point{160, 240});
  bgAtlas_->addChild(bg_);
  // The picture's bottom row, stretched over the strip the slide uncovers.
  bottomFix_ = AtlasSprite::spriteWithRect(SplashArt::kBottomFix, bgAtlas_);
  // Assuming a one-pixel row, a height of 130 centred at y -64.5 spans y -129.5 to 0.5. That
  // covers the 124 points the slide reveals below the title.
  bottomFix_->setScaleY(130);
  bottomFix_->setPosition(Point{160, -64.5f});
  bgAtlas_->addChild(bottomFix_);

  // If the font fails to load, the prompt is left out and the title still works.
  if (BitmapFontAtlas* prompt = BitmapFontAtlas::bitmapFontAtlasWithString("Touch screen to continue", kPromptFont)) {
    prompt->setColor(tlColor3B{0, 0, 0});
    prompt->setPosition(Point{160, 50});
    prompt->setScale(0.8f);
    // The pulse cycles scale 0.8 to 1.0 to 0.8 every 2 seconds, until the layer is removed.
    prompt->runAction(RepeatForever::actionWithAction(static_cast<FiniteTimeAction*>(
        Sequence::actions({ScaleTo::actionWithDuration(1, 1.0f), ScaleTo::actionWithDuration(1, 0.8f)}))));
    addChild(prompt, 3);
  }

  // The layer itself is posted as the sender.
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateConfigOpenFeint, this);
}

bool SplashLayer::tlTouchesBegan(const TouchSet&, Event*) {
  // host_ is null once the scene has been torn down. Turning touches off below means a second tap
  // cannot start the slide again.
  if (host_) host_->fade();
  setIsTouchEnabled(false);
  return true;
}

void SplashLayer::fadeOut() {
  // Only the white colour fades: the title keeps its opacity and slides up with the layer.
  runAction(FadeOut::actionWithDuration(kSlide));
  // The slide runs alongside the colour fade, in the same 0.8 seconds.
  runAction(MoveBy::actionWithDuration(kSlide, kSlideBy));
  // At 0.808 seconds the callback fires just after both 0.8-second actions have ended.
  schedule(SEL(SplashLayer::transition), kTransitionDelay);
}

void SplashLayer::transition(float) {
  // Unscheduling first makes the callback run only once.
  unschedule(SEL(SplashLayer::transition));
  // Replacing the scene destroys SplashScene, whose destructor clears this layer's host pointer.
  Director::sharedDirector()->replaceScene(MenuScene::node());
}

// ---------------------------------------------------------------------------------------------
// SplashTransitionLayer

SplashTransitionLayer* SplashTransitionLayer::node() { return TesselNode::node<SplashTransitionLayer>(); }

bool SplashTransitionLayer::init() {
  if (!Layer::init()) return false;
  altAtlas_ = AtlasSpriteManager::spriteManagerWithFile(MenuArt::kFile);
  addChild(altAtlas_, 1);
  altBG_ = AtlasSprite::spriteWithRect(MenuArt::kSplashPicture, altAtlas_);
  // Scaled by 1.25, the picture starts at y 176; the slide of 124 brings it to y 300.
  altBG_->setScale(1.25f);
  altBG_->setPosition(Point{160, 176});
  // The picture starts invisible, so the title shows through until fadeIn.
  altBG_->setOpacity(0);
  altAtlas_->addChild(altBG_);
  return true;
}

SplashTransitionLayer::~SplashTransitionLayer() { removeAllChildrenWithCleanup(true); }

void SplashTransitionLayer::fadeIn() {
  // The fade and the slide take the same time and distance as the foreground's, so the picture and
  // the title move together.
  altBG_->runAction(FadeIn::actionWithDuration(SplashLayer::kSlide));
  altBG_->runAction(MoveBy::actionWithDuration(SplashLayer::kSlide, kSlideBy));
}

// ---------------------------------------------------------------------------------------------
// SplashScene

SplashScene* SplashScene::node() { return TesselNode::node<SplashScene>(); }

bool SplashScene::init() {
  if (!Scene::init()) return false;
  background_ = SplashTransitionLayer::node();
  foreground_ = SplashLayer::node();
  if (!background_ || !foreground_) return false;
  // The transition layer (z 2) draws above the splash layer (z 1), so its fading picture covers
  // the title.
  addChild(background_.get(), 2);
  addChild(foreground_.get(), 1);
  // Without a host, a touch on the title would not start the slide.
  foreground_->setHost(this);
  SoundPlayer::sharedPlayer()->playBackgroundMusic(kIntroMusic);
  return true;
}

SplashScene::~SplashScene() {
  // The host pointer is cleared first, so a late touch cannot reach a scene being destroyed.
  if (foreground_) foreground_->setHost(nullptr);
  removeAllChildrenWithCleanup(true);
  background_ = nullptr;
  foreground_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void SplashScene::fade() {
  // Both layers start in the same frame, so the slide and the fade-in stay in step.
  foreground_->fadeOut();
  background_->fadeIn();
}
