// HelpLayer: the How to Play menu: nine topic buttons, each opening the tutorial pages of a power,
// the puzzle mode, the gnomes and the merchant, or the ranch (or the kingdom's story) in a page
// viewer over the menu, and a back button that returns to the screen below.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/Layer.h"
#include "widgets/Button.h"
#include "widgets/ModalHost.h"
#include "widgets/StoryLayer.h"
#include "widgets/TutorialLayer.h"

class AtlasSprite;
class AtlasSpriteManager;
class Notification;

class HelpLayer : public Layer, public ModalHost {
 public:
  static constexpr const char* kMenuFile = "helpmenu.png";
  static constexpr int kTopicCount = 9;

  static HelpLayer* node() { return TesselNode::node<HelpLayer>(); }
  bool init() override;
  ~HelpLayer() override;

  // The topic buttons' actions.
  void tutorial1();
  void tutorial2();
  void tutorial3();
  void tutorial4();
  void tutorial5();
  void tutorial6();
  void tutorial7();
  void tutorial8();
  void tutorial9();
  void menuButtonPressed();

  // The viewers' done.
  void cleanupAfterTutorial(Notification* n);
  void cleanupAfterStory(Notification* n);

  // Its boxes and viewers switch its touches off and on.
  void setHostTouchEnabled(bool on) override { setIsTouchEnabled(on); }
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  Button* tutorialBtn(int i) const { return tutorialBtn_[i].get(); }
  Button* menuBtn() const { return menuBtn_.get(); }
  TutorialPageList* pages() const { return pages_.get(); }
  StoryPageList* storyPages() const { return storyPages_.get(); }
  TutorialLayer* tutorial() const { return tutorial_.get(); }
  StoryLayer* story() const { return story_.get(); }

 private:
  void openTopic(int topic);

  AtlasSpriteManager* backgroundMgr_ = nullptr;
  AtlasSprite* background_ = nullptr;
  Ref<Button> tutorialBtn_[kTopicCount];
  Ref<Button> menuBtn_;
  Ref<TutorialPageList> pages_;
  Ref<StoryPageList> storyPages_;
  Ref<TutorialLayer> tutorial_;
  Ref<StoryLayer> story_;
};
