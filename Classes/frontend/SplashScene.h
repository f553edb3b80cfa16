// SplashScene: the program's first screen. The maker's logo, then the engine's logo, then the
// title picture with a pulsing prompt while the menu music already plays; a touch slides the title
// up and fades the main menu's picture in over it, and the main menu takes over seamlessly.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"
#include "tessel2d/Scene.h"

class AtlasSprite;
class AtlasSpriteManager;
class SplashScene;

// The logos on their backdrop, then the title picture and the prompt; the one touch it takes
// starts the slide to the main menu.
class SplashLayer : public ColorLayer {
 public:
  static constexpr float kSlide = 0.8f;
  // A touch longer than the slide, so the menu never appears before the slide has ended.
  static constexpr float kTransitionDelay = 0.808f;

  static SplashLayer* node();
  bool init() override;
  ~SplashLayer() override;

  // The scene that holds the layer and fades it out, set by that scene.
  void setHost(SplashScene* host) { host_ = host; }
  SplashScene* host() const { return host_; }

  void displayTesselLogo();
  void initSplashScreen();
  void fadeOut();
  void transition(float dt);

  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;

  AtlasSpriteManager* titleScreenAtlas() const { return titleScreenAtlas_; }
  AtlasSpriteManager* bgAtlas() const { return bgAtlas_; }

 private:
  using ColorLayer::initWithColor;

  AtlasSpriteManager* titleScreenAtlas_ = nullptr;
  AtlasSprite* companyLogo_ = nullptr;
  AtlasSprite* tesselLogo_ = nullptr;
  AtlasSprite* tesselLogoBg_ = nullptr;
  AtlasSpriteManager* bgAtlas_ = nullptr;
  AtlasSprite* bg_ = nullptr;
  AtlasSprite* bottomFix_ = nullptr;
  SplashScene* host_ = nullptr;
};

// The main menu's picture, hidden until the slide fades it in over the title.
class SplashTransitionLayer : public Layer {
 public:
  static SplashTransitionLayer* node();
  bool init() override;
  ~SplashTransitionLayer() override;

  void fadeIn();
  AtlasSprite* altBG() const { return altBG_; }

 private:
  AtlasSpriteManager* altAtlas_ = nullptr;
  AtlasSprite* altBG_ = nullptr;
};

class SplashScene : public Scene {
 public:
  static SplashScene* node();
  bool init() override;
  ~SplashScene() override;

  void fade();

  SplashTransitionLayer* background() const { return background_.get(); }
  SplashLayer* foreground() const { return foreground_.get(); }

 private:
  Ref<SplashTransitionLayer> background_;
  Ref<SplashLayer> foreground_;
};
