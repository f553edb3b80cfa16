// The credits roll: its lines and colours, the turning backdrop, the scroll and its end.
#include "frontend/CreditsLayer.h"

#include "tessel2d/Director.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Sprite.h"
#include "widgets/TextBox.h"

namespace {

struct CreditLine {
  const char* text;
  float scale;
  float y;  // before the roll moves every line 480 points down
  bool coloured;
  tlColor3B colour;
};

constexpr tlColor3B kRoleColour{127, 0, 0};
constexpr CreditLine name(const char* text, float y) { return CreditLine{text, 0.6f, y, false, {}}; }
constexpr CreditLine role(const char* text, float scale, float y) { return CreditLine{text, scale, y, true, kRoleColour}; }

// The people of the Vondrel team.
constexpr CreditLine kLines[CreditsLayer::kLineCount] = {
    {"iPhone/iPod Development Team", 0.8f, 450, true, {150, 0, 0}},
    role("Designer / Producer", 0.7f, 425),
    name("Mira Castellan", 405),
    role("Lead Programmer", 0.7f, 375),
    name("Tobias Wren", 355),
    role("Senior Programmer", 0.7f, 325),
    name("Ines Alvarado", 305),
    role("Lead Artist", 0.7f, 275),
    name("Oskar Lindqvist", 255),
    role("Senior Artist", 0.7f, 225),
    name("Hana Morioka", 205),
    role("Lead Sound Designer", 0.7f, 175),
    name("Dario Ferrante", 155),
    role("Prototype Development Team", 0.9f, 100),
    name("Priya Raman", 80),
    name("Felix Okafor", 60),
    name("Greta Halvorsen", 40),
    name("Luca Bianchi", 20),
    name("Nora Szabo", 0),
    role("Special Thanks To", 0.9f, -50),
    name("Elena Petrova", -70),
    name("Samuel Achebe", -90),
    name("Julia Novak", -110),
    name("The Harbour Street Game Club", -130),
    name("Marta Kowalska", -150),
    role("QA", 0.9f, -200),
    name("Yusuf Demir", -220),
    name("Clara Jensen", -240),
    {"Thanks for Playing!", 0.9f, -280, true, {0, 255, 0}},
};

}  // namespace

bool CreditsLayer::init() {
  if (!Layer::init()) return false;
  bg_ = Sprite::spriteWithFile(kBackdrop);
  if (bg_) {
    bg_->setPosition(Point{160, -6.35f});
    bg_->setScale(2);
    addChild(bg_);
    bg_->runAction(RepeatForever::actionWithAction(RotateBy::actionWithDuration(0.5f, 1)));
  }
  for (int slot = 0; slot < kLineCount; ++slot) {
    const CreditLine& l = kLines[slot];
    BitmapFontAtlas* label = makeCreditString(l.text, l.scale, Point{160, l.y});
    if (!label) continue;
    bmfCredits_[slot] = label;
    addChild(label);
    label->setPosition(Point{160, l.y - 480});
  }
  for (int slot = 0; slot < kLineCount; ++slot)
    if (kLines[slot].coloured && bmfCredits_[slot]) bmfCredits_[slot]->setColor(kLines[slot].colour);
  isTouchEnabled_ = true;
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
  if (ended_) return;
  for (Ref<BitmapFontAtlas>& l : bmfCredits_) {
    if (!l) continue;
    l->setPosition(Point{l->position().x, l->position().y + kStep});
  }
  if (bmfCredits_[kEndSlot] && bmfCredits_[kEndSlot]->position().y > kEndY) {
    ended_ = true;
    unschedule(SEL(CreditsLayer::scrollCredits));
    Director::sharedDirector()->popScene();
  }
}

bool CreditsLayer::tlTouchesBegan(const TouchSet&, Event*) {
  if (!ended_) {
    ended_ = true;
    unschedule(SEL(CreditsLayer::scrollCredits));
    Director::sharedDirector()->popScene();
  }
  return true;
}
