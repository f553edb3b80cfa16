// The credits roll: its lines and colours, the turning backdrop, the scroll and its end.
#include "frontend/CreditsLayer.h"

#include "art/CreditsArt.h"
#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Sprite.h"
#include "widgets/TextBox.h"

namespace {

// Copies the three channels of an art colour into the engine's colour type, one for one.
tlColor3B colourOf(CreditsArt::Colour c) { return tlColor3B{c.r, c.g, c.b}; }

}  // namespace

bool CreditsLayer::init() {
  if (!Layer::init()) return false;
  bg_ = Sprite::spriteWithFile(kBackdrop);
  if (bg_) {
    bg_->setPosition(CreditsArt::kBackdropCentre);
    bg_->setScale(CreditsArt::kBackdropScale);
    addChild(bg_);
    // RotateBy turns the backdrop by 1 over kTurnSeconds, and RepeatForever restarts it each time,
    // so it turns slowly for as long as the layer runs.
    bg_->runAction(RepeatForever::actionWithAction(RotateBy::actionWithDuration(CreditsArt::kTurnSeconds, 1)));
  }
  for (int slot = 0; slot < kLineCount; ++slot) {
    const CreditsArt::Line& l = CreditsArt::kLines[slot];
    // A label that cannot be made leaves its slot null; the colouring, the scroll and the end test
    // all skip null slots.
    BitmapFontAtlas* label = makeCreditString(l.text, l.scale, Point{CreditsArt::kLineX, l.y});
    if (!label) continue;
    bmfCredits_[slot] = label;
    addChild(label);
    // The label is moved kDrop below its layout height, so the whole roll starts that far down and
    // rises into view.
    label->setPosition(Point{CreditsArt::kLineX, l.y - CreditsArt::kDrop});
  }
  // The names keep the label's own colour.
  for (int slot = 0; slot < kLineCount; ++slot) {
    const CreditsArt::Colour c = CreditsArt::kLines[slot].colour;
    // Only an exact match with kWhite on all three channels leaves the label untinted.
    const bool own = c.r == CreditsArt::kWhite.r && c.g == CreditsArt::kWhite.g && c.b == CreditsArt::kWhite.b;
    if (!own && bmfCredits_[slot]) bmfCredits_[slot]->setColor(colourOf(c));
  }
  isTouchEnabled_ = true;
  // scrollCredits runs every kStepInterval until it or a touch unschedules it.
  schedule(SEL(CreditsLayer::scrollCredits), kStepInterval);
  return true;
}

CreditsLayer::~CreditsLayer() {
  removeAllChildrenWithCleanup(true);
  for (Ref<BitmapFontAtlas>& l : bmfCredits_) l = nullptr;
}

BitmapFontAtlas* CreditsLayer::makeCreditString(const std::string& text, float scale, Point position) {
  BitmapFontAtlas* label = BitmapFontAtlas::bitmapFontAtlasWithString(text, TextBox::kFont);
  if (!label) return nullptr;
  label->setPosition(position);
  label->setScale(scale);
  return label;
}

void CreditsLayer::scrollCredits(float) {
  // ended_ makes sure the scene is popped only once, whether the scroll or a touch ends the roll
  // first.
  if (ended_) return;
  for (Ref<BitmapFontAtlas>& l : bmfCredits_) {
    if (!l) continue;
    // Each step raises every label by kStep, so the roll's speed is kStep per kStepInterval.
    l->setPosition(Point{l->position().x, l->position().y + kStep});
  }
  // Only the kEndSlot label is tested; if that label could not be made, the roll ends only at a
  // touch.
  if (bmfCredits_[kEndSlot] && bmfCredits_[kEndSlot]->position().y > kEndY) {
    ended_ = true;
    unschedule(SEL(CreditsLayer::scrollCredits));
    Director::sharedDirector()->popScene();
  }
}

bool CreditsLayer::tlTouchesBegan(const TouchSet&, Event*) {
  // A touch ends the roll exactly as the scroll does: it unschedules the scroll and pops the
  // scene.
  if (!ended_) {
    ended_ = true;
    unschedule(SEL(CreditsLayer::scrollCredits));
    Director::sharedDirector()->popScene();
  }
  // The touch is claimed even after the roll has ended.
  return true;
}
