// CreditsLayer: 29 lines of credits rising over a slowly turning backdrop, until the first name
// under "QA" is well above the screen or the player touches it.
#pragma once

#include <string>

#include "art/CreditsArt.h"
#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/Layer.h"

class Sprite;

class CreditsLayer : public Layer {
 public:
  static constexpr const char* kBackdrop = CreditsArt::kBackdrop;
  static constexpr int kSlotCount = 32;
  static constexpr int kLineCount = CreditsArt::kLineCount;
  static constexpr float kStepInterval = CreditsArt::kStepInterval;
  static constexpr float kStep = CreditsArt::kStep;
  // The roll ends when this line (the first name under "QA") has risen past kEndY.
  static constexpr int kEndSlot = 26;
  static constexpr float kEndY = 590;

  static CreditsLayer* node() { return TesselNode::node<CreditsLayer>(); }
  bool init() override;
  ~CreditsLayer() override;

  // A label of the credits' font, not yet added.
  BitmapFontAtlas* makeCreditString(const std::string& text, float scale, Point position);
  void scrollCredits(float dt);

  // Any touch ends the roll.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;

  Sprite* bg() const { return bg_; }
  BitmapFontAtlas* line(int slot) const { return bmfCredits_[slot].get(); }

 private:
  Sprite* bg_ = nullptr;
  Ref<BitmapFontAtlas> bmfCredits_[kSlotCount];
  bool ended_ = false;
};
