// EndLevelLayer: the panel a story level ends on. After a finished level it shows the best score,
// this run's score and the player's gnomes, with an offer to post a new best; after the hero's
// death two lines saying how he was lost. Its button leaves the level through "EVT_END_LEVEL".
#pragma once

#include <array>
#include <optional>

#include "foundation/Ref.h"
#include "foundation/Value.h"
#include "tessel2d/Layer.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;
class LabelAtlas;

class EndLevelLayer : public Layer {
 public:
  static constexpr const char* kSheet = "HUD/HUD.png";
  static constexpr const char* kFont = "Fonts/markerfelt.fnt";

  // Autoreleased. The scene makes the panel empty with itself and initialises it at the level's
  // end with one of the two initialisers.
  static EndLevelLayer* node();
  // The numbers show the profile's score and gnomes as they are now; with post data the panel
  // offers to post the score.
  bool initWithHighScore(int highScore, const std::optional<Dictionary>& facebookData);
  // Reason 1: the hero's health ran out; 2: he fell below the ground; anything else: he died.
  bool initWithGameOver(int reason);
  ~EndLevelLayer() override;

  // Offers the post once: the button goes after it.
  void facebookButtonPressed();
  void closeButtonPressed();

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  bool finishedLevel() const { return finishedLevel_; }
  const std::optional<Dictionary>& fbData() const { return fbData_; }
  AtlasSpriteManager* frameAtlas() const { return frameAtlas_; }
  AtlasSprite* frame() const { return frame_; }
  LabelAtlas* lblHighScore() const { return lblHighScore_; }
  LabelAtlas* lblScore() const { return lblScore_; }
  LabelAtlas* lblGnomes() const { return lblGnomes_; }
  BitmapFontAtlas* gameOverLine(int i) const { return bmfGameover_[i]; }
  Button* facebookBtn() const { return facebookBtn_.get(); }
  Button* closeBtn() const { return closeBtn_.get(); }

 private:
  void buildFrameAtlas();
  Button* makeButton(Rect normal, Rect pressed, Point at, Selector action);

  AtlasSpriteManager* frameAtlas_ = nullptr;
  AtlasSprite* frame_ = nullptr;
  AtlasSprite* highScoreSprite_ = nullptr;
  AtlasSprite* scoreSprite_ = nullptr;
  AtlasSprite* gnomeSprite_ = nullptr;
  LabelAtlas* lblHighScore_ = nullptr;
  LabelAtlas* lblScore_ = nullptr;
  LabelAtlas* lblGnomes_ = nullptr;
  std::array<BitmapFontAtlas*, 2> bmfGameover_{};
  bool finishedLevel_ = false;
  std::optional<Dictionary> fbData_;
  Ref<Button> facebookBtn_;
  Ref<Button> closeBtn_;
};
