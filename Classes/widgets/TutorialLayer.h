// TutorialLayer: the tutorial page viewer, a book like the story viewer's whose pages may be
// header pages (one full-screen picture, no text) and whose buttons lie above the pictures; done
// posts "EVT_CLOSE_TUTORIAL" for its owner to remove it. TutorialPage: one page of such a book.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"
#include "widgets/PageList.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;

// A node only for its ownership; it is never added to the tree.
class TutorialPage : public TesselNode {
 public:
  // Autoreleased. The class keeps an atlas cache of its own, with the story pages' rules: pages
  // built for one file while it stands share a sprite manager; it goes whenever any page goes.
  static TutorialPage* pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText,
                                    bool withHeader);
  bool initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText, bool withHeader);
  ~TutorialPage() override;

  // Empties the page's sprite manager.
  void removeHeader();

  AtlasSpriteManager* pageAtlas() const { return pageAtlas_.get(); }
  Rect imageRect() const { return imageRect_; }
  const std::string& pageText() const { return pageText_; }
  bool isHeader() const { return isHeader_; }

  static void dropAtlases();
  static AtlasSpriteManager* cachedAtlas(const std::string& atlasFile);

 private:
  Ref<AtlasSpriteManager> pageAtlas_;
  Rect imageRect_;
  std::string pageText_;
  bool isHeader_ = false;
};

using TutorialPageList = PageList<TutorialPage>;

class TutorialLayer : public Layer {
 public:
  static constexpr const char* kTemplateFile = "TutorialPanels/tutorialtemplate.png";
  static constexpr int kLineWidth = 32;

  // Autoreleased; the book needs at least one page. The viewer keeps the caller's list object.
  static TutorialLayer* layerWithPages(TutorialPageList* pages);
  bool initWithPages(TutorialPageList* pages);
  ~TutorialLayer() override;

  void forwardBtnPressed();
  void backBtnPressed();
  // Posts "EVT_CLOSE_TUTORIAL" and nothing more: the owner handles its own touches.
  void doneBtnPressed();
  void setTipString(const std::string& text);

  // Moves are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  TutorialPageList* pages() const { return pages_.get(); }
  size_t pageIndex() const { return pageIndex_; }
  bool buttonsEnabled() const { return buttonsEnabled_; }
  void setButtonsEnabled(bool enabled) { buttonsEnabled_ = enabled; }
  Button* forwardBtn() const { return forwardBtn_.get(); }
  Button* backBtn() const { return backBtn_.get(); }
  Button* doneBtn() const { return doneBtn_.get(); }
  AtlasSprite* image() const { return image_; }
  AtlasSprite* headerImage() const { return headerImage_; }
  const std::vector<Ref<BitmapFontAtlas>>& tips() const { return tips_; }

 private:
  void changePage(int step);
  // Shows the page's picture, and its text unless it is a header page; fades them in on a change.
  void showPage(TutorialPage* page, bool fadeIn);
  void showButtonsForPage();

  AtlasSpriteManager* bgAtlas_ = nullptr;
  AtlasSpriteManager* fgAtlas_ = nullptr;
  AtlasSprite* bg_ = nullptr;
  AtlasSprite* image_ = nullptr;
  AtlasSprite* headerImage_ = nullptr;
  Ref<Button> forwardBtn_;
  Ref<Button> backBtn_;
  Ref<Button> doneBtn_;
  Ref<TutorialPageList> pages_;
  bool buttonsEnabled_ = false;
  size_t pageIndex_ = 0;
  TutorialPage* prevPage_ = nullptr;
  std::vector<Ref<BitmapFontAtlas>> tips_;
};
