// PauseLayer: the story level's pause panel, over the frozen level: the social-gaming dashboard,
// Resume, Options and Quit. The scene that holds it shows and hides it.
#pragma once

#include <array>

#include "foundation/Ref.h"
#include "story/PauseHost.h"
#include "tessel2d/Layer.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;

class PauseLayer : public Layer {
 public:
  static constexpr const char* kSheet = "HUD/HUD.png";
  static constexpr const char* kFont = "Fonts/markerfelt.fnt";

  static PauseLayer* node();
  bool init() override;
  ~PauseLayer() override;

  // The scene that hides the panel, set by that scene when it adds the panel and cleared when it
  // lets the panel go.
  void setHost(PauseHost* host) { host_ = host; }
  PauseHost* host() const { return host_; }

  void openFeintButtonPressed();
  // Asks the scene to hide the panel and let the level run again.
  void resumeButtonPressed();
  // Opens the options screen over the paused level, without its credits and How to Play.
  void optionButtonPressed();
  // Quit: the level runs again only to be left at once, unfinished.
  void menuButtonPressed();

  // A hidden panel takes no touches; moves and ends are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  AtlasSpriteManager* frameAtlas() const { return frameAtlas_; }
  BitmapFontAtlas* title() const { return bmfPauseTitle_; }
  Button* openFeintBtn() const { return openFeintBtn_.get(); }
  Button* resumeBtn() const { return resumeBtn_.get(); }
  Button* optionBtn() const { return optionBtn_.get(); }
  Button* menuBtn() const { return menuBtn_.get(); }

 private:
  Button* makeButton(Rect normal, Rect pressed, Point at, Selector action, const char* text);
  // The four buttons in the order they take touches.
  std::array<Ref<Button>, 4> buttons() const;

  AtlasSpriteManager* frameAtlas_ = nullptr;
  AtlasSprite* frameTop_ = nullptr;
  AtlasSprite* frameCenter_ = nullptr;
  AtlasSprite* frameBottom_ = nullptr;
  BitmapFontAtlas* bmfPauseTitle_ = nullptr;
  Ref<Button> openFeintBtn_;
  Ref<Button> resumeBtn_;
  Ref<Button> optionBtn_;
  Ref<Button> menuBtn_;
  std::array<AtlasSprite*, 2> gnome_{};
  PauseHost* host_ = nullptr;
};
