// TutorialLayer: the tutorial page viewer, a book like the story viewer's whose pages may be
// header pages (one full-screen picture, no text) and whose buttons lie above the pictures; done
// posts "EVT_CLOSE_TUTORIAL" for its owner to remove it. TutorialPage: one page of such a book.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/TesselNode.h"
#include "widgets/PageList.h"
#include "widgets/PageViewer.h"

class AtlasSprite;
class AtlasSpriteManager;

// A node only for its ownership; it is never added to the tree.
class TutorialPage : public TesselNode {
 public:
  static TutorialPage* node() = delete;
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

class TutorialLayer : public PageViewer {
 public:
  static constexpr const char* kTemplateFile = "TutorialPanels/tutorialtemplate.png";
  static constexpr int kLineWidth = 32;

  static TutorialLayer* node() = delete;
  TutorialLayer();
  // Autoreleased; the book needs at least one page. The viewer keeps the caller's list object.
  static TutorialLayer* layerWithPages(TutorialPageList* pages);
  bool initWithPages(TutorialPageList* pages);
  ~TutorialLayer() override;

  // Posts "EVT_CLOSE_TUTORIAL" and nothing more: the owner handles its own touches.
  void doneBtnPressed() override;

  TutorialPageList* pages() const { return pages_.get(); }
  bool buttonsEnabled() const { return buttonsEnabled_; }
  void setButtonsEnabled(bool enabled) { buttonsEnabled_ = enabled; }
  AtlasSprite* headerImage() const { return headerImage_; }

 private:
  size_t pageCount() const override { return pages_->count(); }
  void changePage(int step) override;
  // Shows the page's picture, and its text unless it is a header page; fades them in on a change.
  void showPage(TutorialPage* page, bool fadeIn);

  AtlasSpriteManager* fgAtlas_ = nullptr;
  AtlasSprite* headerImage_ = nullptr;
  Ref<TutorialPageList> pages_;
  bool buttonsEnabled_ = false;
  TutorialPage* prevPage_ = nullptr;
};
