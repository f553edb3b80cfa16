// LoadingScreen: the overlay shown while a heavy screen is built: a plain backdrop, "loading", a
// random tip with its icon and the platform's spinner. Building one empties the texture cache.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"

class ActivityIndicatorView;
class AtlasSprite;
class AtlasSpriteManager;
class TextBox;

class LoadingScreen : public Layer {
 public:
  struct Tip {
    const char* text;
    int icon;
  };
  static constexpr int kTipCount = 25;
  static const Tip kTips[kTipCount];

  static LoadingScreen* node();
  bool init() override;
  LoadingScreen();
  ~LoadingScreen() override;

  // Shows the overlay with a new tip and starts the spinner over the game.
  void enable();
  // Stops the spinner and takes it off the screen; the overlay's own visibility is its owner's.
  void stop();
  void randomizeTip();

  // The overlay never registers for touches; were it asked, it would take them all.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override { return true; }
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override { return true; }

  AtlasSprite* gem() const { return gem_; }
  TextBox* tipText() const { return tipText_.get(); }
  ActivityIndicatorView* spinner() const { return spinner_.get(); }
  int tipIndex() const { return tipIndex_; }

 private:
  AtlasSpriteManager* backgroundManager_ = nullptr;
  AtlasSprite* background_ = nullptr;
  AtlasSprite* text_ = nullptr;
  AtlasSprite* gem_ = nullptr;
  Ref<ActivityIndicatorView> spinner_;
  Ref<TextBox> tipText_;
  int tipIndex_ = -1;
};
