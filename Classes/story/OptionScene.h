// OptionScene and OptionLayer: the options screen, music and effects volumes, the in-game hint
// switches and the story difficulty. From the main menu (mode 0) it also leads to the credits and
// How to Play; from the pause panel (mode 1) it does not. Its return button pops it.
#pragma once

#include <array>

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;
class CheckBox;
class SliderBar;

class OptionLayer : public Layer {
 public:
  static constexpr const char* kSheet = "options512.png";
  static constexpr const char* kFont = "Fonts/markerfelt.fnt";
  static constexpr int kHints = 3;
  static constexpr int kDifficulties = 3;

  static OptionLayer* node() = delete;
  static OptionLayer* layerWithMode(int mode);
  bool initWithMode(int mode);
  ~OptionLayer() override;

  // --- widget call-backs ---
  // A new volume is heard at once and stored only when the screen is left.
  void updateMusicVolume();
  void updateEffectsVolume();
  void hintsButtonPressed();
  void setDifficulty_Easy();
  void setDifficulty_Medium();
  void setDifficulty_Hard();
  void returnButtonPressed();
  void creditsBtnPressed();
  void howToPlayBtnPressed();

  // Every widget gets every touch; the sliders claim every touch end.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  int mode() const { return mode_; }
  AtlasSpriteManager* frameMgr() const { return frameMgr_; }
  SliderBar* musicVolume() const { return musicVolume_.get(); }
  SliderBar* effectsVolume() const { return effectsVolume_.get(); }
  CheckBox* hintsBtn(int i) const { return hintsBtn_[i].get(); }
  BitmapFontAtlas* hintsCaption(int i) const { return hintsCaption_[i].get(); }
  CheckBox* difficultyBtn(int i) const { return difficultyBtns_[i].get(); }
  Button* returnBtn() const { return returnBtn_.get(); }
  Button* creditsBtn() const { return creditsBtn_.get(); }
  Button* howToPlayBtn() const { return howToPlayBtn_.get(); }

 private:
  BitmapFontAtlas* caption(const char* text, Point at, float scale, tlColor3B colour, bool shown);
  CheckBox* checkBox(Point at, Selector action, bool shown);
  Button* button(Rect normal, Rect pressed, Point at, Selector action);
  // Checks the chosen difficulty's box alone and tells the running level.
  void setDifficulty(int difficulty);

  int mode_ = 0;
  AtlasSpriteManager* frameMgr_ = nullptr;
  AtlasSprite* frame_ = nullptr;
  BitmapFontAtlas* musicCaption_ = nullptr;
  BitmapFontAtlas* effectsCaption_ = nullptr;
  Ref<SliderBar> musicVolume_;
  Ref<SliderBar> effectsVolume_;
  // Held: the board-flash caption is kept off the screen, where nothing else holds it.
  std::array<Ref<BitmapFontAtlas>, kHints> hintsCaption_;
  std::array<Ref<CheckBox>, kHints> hintsBtn_;
  BitmapFontAtlas* difficultyCaption_ = nullptr;
  std::array<Ref<CheckBox>, kDifficulties> difficultyBtns_;
  std::array<BitmapFontAtlas*, kDifficulties> difficultyCaptions_{};
  Ref<Button> returnBtn_;
  Ref<Button> creditsBtn_;
  Ref<Button> howToPlayBtn_;
};

class OptionScene : public Scene {
 public:
  static OptionScene* node() = delete;
  static OptionScene* sceneWithMode(int mode);
  bool initWithMode(int mode);
  ~OptionScene() override;

  OptionLayer* layer() const { return layer_.get(); }

 private:
  Ref<OptionLayer> layer_;
};
