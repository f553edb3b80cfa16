// The pause panel: a frame in three pieces with its stretched middle, four buttons, and what
// each of them asks of the story scene.
#include "story/PauseLayer.h"

#include "common/Events.h"
#include "art/HUDArt.h"
#include "foundation/NotificationCenter.h"
#include "story/OptionScene.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Director.h"
#include "widgets/Button.h"

PauseLayer* PauseLayer::node() { return TesselNode::node<PauseLayer>(); }

bool PauseLayer::init() {
  if (!Layer::init()) return false;
  // The layer takes touches from the start; each handler below returns early while the panel is
  // hidden.
  isTouchEnabled_ = true;
  frameAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kSheet);
  addChild(frameAtlas_);

  // Adds a sprite cut from the HUD sheet at the given z. The frame pieces use z 1 and the gnomes
  // use z 3, level with the buttons.
  auto piece = [&](Rect rect, Point at, int z) {
    AtlasSprite* s = AtlasSprite::spriteWithRect(rect, frameAtlas_);
    s->setPosition(at);
    frameAtlas_->addChild(s, z);
    return s;
  };
  frameTop_ = piece(HUDArt::kPanelTop, Point{160, 420}, 1);
  // A ten-pixel strip of the panel's middle, stretched to fill the gap between top and bottom.
  frameCenter_ = piece(HUDArt::kPanelCentre, Point{160, 240}, 1);
  // With the ten-pixel strip, a scale of 24 gives 240 pixels centred at 240. That spans 120 to
  // 360, between the top piece at 420 and the bottom at 60.
  frameCenter_->setScaleY(24);
  frameBottom_ = piece(HUDArt::kPanelBottom, Point{160, 60}, 1);

  // If the label fails to load it is skipped, and title() then returns null.
  bmfPauseTitle_ = BitmapFontAtlas::bitmapFontAtlasWithString("Paused", kFont);
  if (bmfPauseTitle_) {
    bmfPauseTitle_->setPosition(Point{160, 394});
    bmfPauseTitle_->setColor(tlColor3B{0, 0, 0});
    addChild(bmfPauseTitle_, 2);
  }

  // The four buttons stand 77 apart, from 317 down to 86; the dashboard button has no text.
  openFeintBtn_ = makeButton(HUDArt::kDashboardButton, HUDArt::kDashboardButtonPressed, Point{160, 317},
                             SEL(PauseLayer::openFeintButtonPressed), nullptr);
  resumeBtn_ = makeButton(HUDArt::kButton, HUDArt::kButtonPressed, Point{160, 240}, SEL(PauseLayer::resumeButtonPressed),
                          "Resume");
  optionBtn_ = makeButton(HUDArt::kButton, HUDArt::kButtonPressed, Point{160, 163}, SEL(PauseLayer::optionButtonPressed),
                          "Options");
  menuBtn_ = makeButton(HUDArt::kButton, HUDArt::kButtonPressed, Point{160, 86}, SEL(PauseLayer::menuButtonPressed),
                        "Quit");

  gnome_[0] = piece(HUDArt::kPauseGnome, Point{100, 394}, 3);
  gnome_[1] = piece(HUDArt::kPauseGnome, Point{220, 394}, 3);
  return true;
}

// Button::setText asserts that the button's parent has a parent, so the button must join
// frameAtlas_ (itself already on this layer) before any text is set.
Button* PauseLayer::makeButton(Rect normal, Rect pressed, Point at, Selector action, const char* text) {
  Button* b = Button::buttonWithNormalRect(normal, pressed, frameAtlas_);
  b->setPosition(at);
  b->setCallbackObject(this, action);
  frameAtlas_->addChild(b, 3);
  if (text) b->setText(text);
  return b;
}

// Returns Ref copies in touch order: dashboard, Resume, Options, Quit.
std::array<Ref<Button>, 4> PauseLayer::buttons() const { return {openFeintBtn_, resumeBtn_, optionBtn_, menuBtn_}; }

PauseLayer::~PauseLayer() {
  removeAllChildrenWithCleanup(true);
  openFeintBtn_ = nullptr;
  resumeBtn_ = nullptr;
  optionBtn_ = nullptr;
  menuBtn_ = nullptr;
}

void PauseLayer::openFeintButtonPressed() {
  NotificationCenter::defaultCenter()->postNotification(evt::kDelegateLaunchOpenFeint, this);
}

void PauseLayer::resumeButtonPressed() {
  // With no host, the press does nothing.
  if (host_) host_->hidePauseMenu();
}

void PauseLayer::optionButtonPressed() {
  // The options screen is pushed over this scene, so its return pop brings the paused level back
  // with the panel as it was.
  Director::sharedDirector()->pushScene(OptionScene::sceneWithMode(1));
}

void PauseLayer::menuButtonPressed() {
  // The panel is hidden through the host before the end-of-level notice, whose won entry is false.
  if (host_) host_->hidePauseMenu();
  NotificationCenter::defaultCenter()->postNotification(evt::kEndLevel, this, Dictionary{{key::kWon, Value(false)}});
}

bool PauseLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  bool used = false;
  // Every button gets the touch down, with no early exit; the touch is claimed if any button ends
  // up pressed.
  for (const Ref<Button>& b : buttons()) {
    if (b->onTouchDown(p)) used = true;
  }
  return used;
}

bool PauseLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  for (const Ref<Button>& b : buttons()) b->onTouchMove(p);
  return false;
}

bool PauseLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  // The copies keep every button for its turn, whatever an earlier one's action did.
  for (const Ref<Button>& b : buttons()) b->onTouchUp(p);
  return false;
}
