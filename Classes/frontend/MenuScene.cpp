// The main menu's scene: its layer, its loading overlay and its music.
#include "frontend/MenuScene.h"

#include "audio/SoundPlayer.h"
#include "frontend/LoadingScreen.h"
#include "frontend/MenuLayer.h"
#include "profile/Profile.h"
#include "tessel2d/TextureMgr.h"

namespace {
constexpr const char* kMenuMusic = "Sounds/Backgrounds/Intro1.caf";
}

MenuScene::MenuScene() = default;

MenuScene* MenuScene::node() { return TesselNode::node<MenuScene>(); }

bool MenuScene::init() {
  if (!Scene::init()) return false;
  content_ = MenuLayer::node();
  if (!content_) return false;
  // The menu layer sits at z 1 and the overlay at z 2, so an enabled overlay covers the menu; the
  // layer gets this scene as its host so it can reach showLoadingScreen.
  addChild(content_.get(), 1);
  content_->setHost(this);
  loadingScreen_ = LoadingScreen::node();
  if (loadingScreen_) {
    addChild(loadingScreen_.get(), 2);
    loadingScreen_->setVisible(false);
  }
  return true;
}

MenuScene::~MenuScene() {
  // The layer's host is cleared first, so nothing the layer runs during teardown reaches this
  // scene.
  if (content_) content_->setHost(nullptr);
  if (loadingScreen_) loadingScreen_->stop();
  removeAllChildrenWithCleanup(true);
  content_ = nullptr;
  loadingScreen_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void MenuScene::onEnter() {
  Profile::profileManager()->correctVolumeSettings();
  SoundPlayer* player = SoundPlayer::sharedPlayer();
  // Volume is corrected before a new track starts and again after it, so the new track also
  // follows the profile's settings.
  if (!player->isBackgroundMusicPlaying()) {
    player->playBackgroundMusic(kMenuMusic);
    Profile::profileManager()->correctVolumeSettings();
  }
  Scene::onEnter();
}

void MenuScene::showLoadingScreen() {
  if (loadingScreen_) loadingScreen_->enable();
}
