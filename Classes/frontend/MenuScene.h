// MenuScene: the main menu's scene, its menu layer and the loading overlay it switches on before
// building a heavy screen. Built anew each time the menu is entered.
#pragma once

#include "foundation/Ref.h"
#include "frontend/MenuHost.h"
#include "tessel2d/Scene.h"

class LoadingScreen;
class MenuLayer;

class MenuScene : public Scene, public MenuHost {
 public:
  static MenuScene* node();
  bool init() override;
  MenuScene();
  ~MenuScene() override;

  // Music from the splash screen goes on; after the world map stopped it, the menu's starts.
  void onEnter() override;
  void showLoadingScreen() override;

  MenuLayer* content() const { return content_.get(); }
  LoadingScreen* loadingScreen() const { return loadingScreen_.get(); }

 private:
  Ref<MenuLayer> content_;
  Ref<LoadingScreen> loadingScreen_;
};
