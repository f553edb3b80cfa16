// The options screen: its layout, the volume, hint and difficulty call-backs, and the way back.
#include "story/OptionScene.h"

#include "common/Events.h"
#include "art/OptionsArt.h"
#include "audio/SoundPlayer.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/UserDefaults.h"
#include "frontend/CreditsScene.h"
#include "frontend/HelpScene.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "tessel2d/TextureMgr.h"
#include "tessel2d/Transition.h"
#include "widgets/Button.h"
#include "widgets/CheckBox.h"
#include "widgets/SliderBar.h"

namespace {
// Colour of every caption on this screen except the three difficulty labels, which take their own
// colours from the table below.
constexpr tlColor3B kBlack{0, 0, 0};
// Keys under which returnButtonPressed writes the slider values; the screen's starting volumes
// come from Profile, not from these keys.
constexpr const char* kMusicVolumeKey = "MusicVolume";
constexpr const char* kEffectsVolumeKey = "EffectsVolume";
}  // namespace

// ---------------------------------------------------------------- OptionLayer

OptionLayer* OptionLayer::layerWithMode(int mode) {
  // Runs initWithMode through construct; a mode of 0 adds the Credits and How to Play buttons, and
  // any other value leaves those two null.
  return construct<OptionLayer>([&](OptionLayer* l) { return l->initWithMode(mode); });
}

// Labels go on the layer itself at z 3, above the sheet at z 2. A caption built with shown false
// is returned but never added, and a failed font load returns nullptr to the caller.
BitmapFontAtlas* OptionLayer::caption(const char* text, Point at, float scale, tlColor3B colour, bool shown) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString(text, kFont);
  if (!label) return nullptr;
  label->setPosition(at);
  label->setScale(scale);
  label->setColor(colour);
  if (shown) addChild(label, 3);
  return label;
}

// Drawn from the options sheet. The checkmark is added only after the box joins the sheet, and a
// hidden box gets neither, though its checked state can still be set and read.
CheckBox* OptionLayer::checkBox(Point at, Selector action, bool shown) {
  CheckBox* box = CheckBox::checkBoxWithNormalRect(OptionsArt::kCheckBox, OptionsArt::kCheckBoxPressed,
                                                   OptionsArt::kCheckMark, frameMgr_);
  box->setPosition(at);
  box->setCallbackObject(this, action);
  if (shown) {
    frameMgr_->addChild(box, 0);
    box->addCheckmark();
  }
  return box;
}

// Every button goes on the options sheet at z 3 and reports its release to this layer through
// action.
Button* OptionLayer::button(Rect normal, Rect pressed, Point at, Selector action) {
  Button* b = Button::buttonWithNormalRect(normal, pressed, frameMgr_);
  b->setPosition(at);
  b->setCallbackObject(this, action);
  frameMgr_->addChild(b, 3);
  return b;
}

bool OptionLayer::initWithMode(int mode) {
  if (!Layer::init()) return false;
  mode_ = mode;

  // The sheet must come first, because every slider, box and button below is built into frameMgr_.
  frameMgr_ = AtlasSpriteManager::spriteManagerWithFile(kSheet);
  frame_ = AtlasSprite::spriteWithRect(OptionsArt::kBackground, frameMgr_);
  frame_->setPosition(Point{160, 240});
  frameMgr_->addChild(frame_, 0);
  addChild(frameMgr_, 2);

  Profile* profile = Profile::profileManager();
  const float music = profile->getMusicVolume();
  const float effects = profile->getEffectsVolume();

  // Each slider starts at the profile's stored volume and is added to the sheet before its nub is.
  auto slider = [&](float current, Point at, Selector action) {
    SliderBar* s = SliderBar::sliderWithBarRect(OptionsArt::kSliderBar, OptionsArt::kSliderNub, frameMgr_, 180, 0, 1,
                                                current);
    s->setPosition(at);
    s->setCallbackObject(this, action);
    frameMgr_->addChild(s, 3);
    s->addNubToAtlas();
    return s;
  };
  // Each caption sits 20 above its slider: 360 over 340 for music, 305 over 285 for effects.
  musicCaption_ = caption("Music Volume", Point{130, 360}, 0.75f, kBlack, true);
  musicVolume_ = slider(music, Point{160, 340}, SEL(OptionLayer::updateMusicVolume));
  effectsCaption_ = caption("Effects Volume", Point{133, 305}, 0.75f, kBlack, true);
  effectsVolume_ = slider(effects, Point{160, 285}, SEL(OptionLayer::updateEffectsVolume));

  // The third switch (board flash) is built but kept off the screen: no rule of the game reads it.
  hintsCaption_[0] = caption("Enable Star Flash", Point{180, 240}, 0.75f, kBlack, true);
  hintsBtn_[0] = checkBox(Point{80, 245}, SEL(OptionLayer::hintsButtonPressed), true);
  hintsCaption_[1] = caption("Enable Alert Sound", Point{186, 210}, 0.75f, kBlack, true);
  hintsBtn_[1] = checkBox(Point{80, 215}, SEL(OptionLayer::hintsButtonPressed), true);
  hintsCaption_[2] = caption("Enable Board Flash", Point{185, 180}, 0.75f, kBlack, false);
  hintsBtn_[2] = checkBox(Point{80, 185}, SEL(OptionLayer::hintsButtonPressed), false);
  // The hidden board-flash box is loaded too. hintsButtonPressed rewrites all three settings, so
  // as long as that box is not changed it writes back the stored board-flash value rather than
  // clearing it.
  hintsBtn_[0]->setChecked(profile->getHintPowerFlash());
  hintsBtn_[1]->setChecked(profile->getHintAlertSound());
  hintsBtn_[2]->setChecked(profile->getHintBoardFlash());

  returnBtn_ = button(OptionsArt::kReturnButton, OptionsArt::kReturnButtonPressed, Point{160, 30},
                      SEL(OptionLayer::returnButtonPressed));

  difficultyCaption_ = caption("Story Mode Difficulty", Point{160, 120}, 0.7f, kBlack, true);
  // One row of the picker. Its index in the table is the value setDifficulty receives, so Easy,
  // Medium and Hard must stay in the order 0, 1, 2 that their call-backs pass.
  struct Difficulty {
    const char* text;
    Point box, label;
    tlColor3B colour;
    Selector action;
  };
  const Difficulty difficulties[kDifficulties] = {
      {"Easy", {40, 90}, {75, 90}, {0, 200, 0}, SEL(OptionLayer::setDifficulty_Easy)},
      {"Medium", {125, 90}, {170, 90}, {255, 255, 0}, SEL(OptionLayer::setDifficulty_Medium)},
      {"Hard", {235, 90}, {270, 90}, {200, 0, 0}, SEL(OptionLayer::setDifficulty_Hard)},
  };
  for (int i = 0; i < kDifficulties; ++i) {
    const Difficulty& d = difficulties[i];
    difficultyBtns_[i] = checkBox(d.box, d.action, true);
    difficultyCaptions_[i] = caption(d.text, d.label, 0.6f, d.colour, true);
  }
  // A stored value outside 0 to 2, such as 3 or -1, leaves all three boxes clear instead of
  // indexing past the array.
  const int current = profile->difficulty();
  if (current >= 0 && current < kDifficulties) difficultyBtns_[current]->setChecked(true);

  // Any non-zero mode, such as the pause panel's 1, leaves these two buttons null; the touch
  // handlers test for that.
  if (mode_ == 0) {
    creditsBtn_ = button(OptionsArt::kCreditsButton, OptionsArt::kCreditsButtonPressed, Point{100, 165},
                         SEL(OptionLayer::creditsBtnPressed));
    howToPlayBtn_ = button(OptionsArt::kHowToPlayButton, OptionsArt::kHowToPlayButtonPressed, Point{215, 165},
                           SEL(OptionLayer::howToPlayBtnPressed));
  }
  // Touches are turned on last, once every widget exists, because the handlers call returnBtn_,
  // the sliders and all the boxes without a null check.
  setIsTouchEnabled(true);
  return true;
}

OptionLayer::~OptionLayer() {
  removeAllChildrenWithCleanup(true);
  musicVolume_ = nullptr;
  effectsVolume_ = nullptr;
  for (auto& box : hintsBtn_) box = nullptr;
  for (auto& box : difficultyBtns_) box = nullptr;
  returnBtn_ = nullptr;
  creditsBtn_ = nullptr;
  howToPlayBtn_ = nullptr;
}

// Sets only the player's music volume from the slider's value; the profile is not written here.
void OptionLayer::updateMusicVolume() {
  SoundPlayer::sharedPlayer()->setBackgroundMusicVolume(musicVolume_->current());
}

void OptionLayer::updateEffectsVolume() {
  SoundPlayer::sharedPlayer()->setEffectsVolume(effectsVolume_->current());
}

// All three boxes share this call-back, so it copies every box's state to the profile instead of
// working out which one was pressed.
void OptionLayer::hintsButtonPressed() {
  Profile* profile = Profile::profileManager();
  profile->setHintPowerFlash(hintsBtn_[0]->checked());
  profile->setHintAlertSound(hintsBtn_[1]->checked());
  profile->setHintBoardFlash(hintsBtn_[2]->checked());
}

// The loop sets each box from its index, whatever state the pressed box left itself in:
// setDifficulty(2) clears boxes 0 and 1 and checks box 2. The profile is written before the
// notification, so a listener that reads it sees the new value.
void OptionLayer::setDifficulty(int difficulty) {
  for (int i = 0; i < kDifficulties; ++i) difficultyBtns_[i]->setChecked(i == difficulty);
  Profile::profileManager()->setDifficulty(difficulty);
  NotificationCenter::defaultCenter()->postNotification(evt::kUpdateDifficulty, this);
}

void OptionLayer::setDifficulty_Easy() { setDifficulty(0); }
void OptionLayer::setDifficulty_Medium() { setDifficulty(1); }
void OptionLayer::setDifficulty_Hard() { setDifficulty(2); }

// Both volumes are written and synchronized before the pop, while the sliders still exist.
void OptionLayer::returnButtonPressed() {
  UserDefaults* defaults = UserDefaults::standardUserDefaults();
  defaults->setFloat(musicVolume_->current(), kMusicVolumeKey);
  defaults->setFloat(effectsVolume_->current(), kEffectsVolumeKey);
  defaults->synchronize();
  // The pop takes effect at the next frame, which over a paused game is a quarter of a second
  // away: a second press before then would pop the game too and leave the director paused.
  setIsTouchEnabled(false);
  Director::sharedDirector()->popScene();
}

// Both come up from below over this screen and pop back to it.
void OptionLayer::creditsBtnPressed() {
  // The scene is pushed, not replaced, so this screen and its not-yet-saved slider values stay
  // beneath it.
  Director::sharedDirector()->pushScene(MoveInBTransition::transitionWithDuration(0.1f, CreditsScene::node()));
}

void OptionLayer::howToPlayBtnPressed() {
  Director::sharedDirector()->pushScene(MoveInBTransition::transitionWithDuration(0.1f, HelpScene::node()));
}

// Each widget's call comes before "|| used", so it still runs after an earlier widget has claimed
// the touch; the result is true if any widget claimed it.
bool OptionLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = returnBtn_->onTouchDown(p);
  for (SliderBar* s : {musicVolume_.get(), effectsVolume_.get()}) used = s->onTouchDown(p) || used;
  for (const Ref<CheckBox>& box : hintsBtn_) used = box->onTouchDown(p) || used;
  for (const Ref<CheckBox>& box : difficultyBtns_) used = box->onTouchDown(p) || used;
  // The null test covers non-zero modes, where these two buttons were never made.
  for (Button* b : {creditsBtn_.get(), howToPlayBtn_.get()}) used = (b && b->onTouchDown(p)) || used;
  return used;
}

// Uses the same order and the same "|| used" rule as the touch-down handler, so every widget that
// took the down also sees the moves.
bool OptionLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = returnBtn_->onTouchMove(p);
  for (SliderBar* s : {musicVolume_.get(), effectsVolume_.get()}) used = s->onTouchMove(p) || used;
  for (const Ref<CheckBox>& box : hintsBtn_) used = box->onTouchMove(p) || used;
  for (const Ref<CheckBox>& box : difficultyBtns_) used = box->onTouchMove(p) || used;
  for (Button* b : {creditsBtn_.get(), howToPlayBtn_.get()}) used = (b && b->onTouchMove(p)) || used;
  return used;
}

// A button's call-back runs inside its onTouchUp, so a release on a button fires its action
// partway through this loop, and later widgets still get the touch.
bool OptionLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = returnBtn_->onTouchUp(p);
  for (SliderBar* s : {musicVolume_.get(), effectsVolume_.get()}) used = s->onTouchUp(p) || used;
  for (const Ref<CheckBox>& box : hintsBtn_) used = box->onTouchUp(p) || used;
  for (const Ref<CheckBox>& box : difficultyBtns_) used = box->onTouchUp(p) || used;
  for (Button* b : {creditsBtn_.get(), howToPlayBtn_.get()}) used = (b && b->onTouchUp(p)) || used;
  return used;
}

// ---------------------------------------------------------------- OptionScene

OptionScene* OptionScene::sceneWithMode(int mode) {
  return construct<OptionScene>([&](OptionScene* s) { return s->initWithMode(mode); });
}

bool OptionScene::initWithMode(int mode) {
  LogInfo("OptionScene::init");
  if (!Scene::init()) return false;
  layer_ = OptionLayer::layerWithMode(mode);
  // If the layer fails to build, the whole scene fails.
  if (!layer_) return false;
  addChild(layer_.get());
  return true;
}

OptionScene::~OptionScene() {
  removeAllChildrenWithCleanup(true);
  layer_ = nullptr;
  // Runs after the children are removed, so textures that only this screen was using can be found
  // unused and dropped.
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
  LogInfo("OptionScene::dealloc");
}
