// StoryLayer: the story page viewer, a book of pages (a picture from an atlas and a few lines of
// tilted hand-written text) leafed through with back and forward and closed with done, which
// posts "EVT_CLOSE_STORY" for its owner to remove it. StoryPage: one page of such a book.
#pragma once

#include <map>
#include <memory>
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

class StoryPage : public Object {
 public:
  // Autoreleased. Pages built for one atlas file while the class's atlas cache stands share one
  // sprite manager; the cache goes whenever any page goes.
  static StoryPage* pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText);
  bool initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText);
  ~StoryPage() override;

  AtlasSpriteManager* pageAtlas() const { return pageAtlas_.get(); }
  Rect imageRect() const { return imageRect_; }
  const std::string& pageText() const { return pageText_; }

  // Drops the class's atlas cache; the sprite managers stay with the pages that hold them.
  static void dropAtlases();
  // The cached sprite manager of a file, or nullptr.
  static AtlasSpriteManager* cachedAtlas(const std::string& atlasFile);

 private:
  Ref<AtlasSpriteManager> pageAtlas_;
  Rect imageRect_;
  std::string pageText_;
};

using StoryPageList = PageList<StoryPage>;

class StoryLayer : public Layer {
 public:
  static constexpr const char* kTemplateFile = "StoryPanels/storytemplate.png";
  static constexpr int kLineWidth = 28;

  // Autoreleased; the book needs at least one page. The viewer keeps the caller's list object.
  static StoryLayer* layerWithPages(StoryPageList* pages);
  bool initWithPages(StoryPageList* pages);
  ~StoryLayer() override;

  void forwardBtnPressed();
  void backBtnPressed();
  // Gives the parent layer its touches back and posts "EVT_CLOSE_STORY"; the viewer stays put.
  void doneBtnPressed();
  void setTipString(const std::string& text);

  // Every touch that begins here posts "EVT_MAP_DISABLE_TOUCH"; moves are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  StoryPageList* pages() const { return pages_.get(); }
  size_t pageIndex() const { return pageIndex_; }
  Button* forwardBtn() const { return forwardBtn_.get(); }
  Button* backBtn() const { return backBtn_.get(); }
  Button* doneBtn() const { return doneBtn_.get(); }
  AtlasSprite* image() const { return image_; }
  const std::vector<Ref<BitmapFontAtlas>>& tips() const { return tips_; }

 private:
  void changePage(int step);
  void showButtonsForPage();

  AtlasSpriteManager* bgAtlas_ = nullptr;
  AtlasSprite* bg_ = nullptr;
  AtlasSprite* image_ = nullptr;
  Ref<Button> forwardBtn_;
  Ref<Button> backBtn_;
  Ref<Button> doneBtn_;
  Ref<StoryPageList> pages_;
  size_t pageIndex_ = 0;
  StoryPage* prevPage_ = nullptr;
  std::vector<Ref<BitmapFontAtlas>> tips_;
};
