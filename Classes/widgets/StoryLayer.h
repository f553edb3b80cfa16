// StoryLayer: the story page viewer, a book of pages (a picture from an atlas and a few lines of
// tilted hand-written text) leafed through with back and forward and closed with done, which
// posts "EVT_CLOSE_STORY" for its owner to remove it. StoryPage: one page of such a book.
#pragma once

#include <string>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "widgets/ModalHost.h"
#include "widgets/PageList.h"
#include "widgets/PageViewer.h"

class AtlasSpriteManager;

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

class StoryLayer : public PageViewer {
 public:
  static constexpr const char* kTemplateFile = "StoryPanels/storytemplate.png";
  static constexpr int kLineWidth = 28;

  static StoryLayer* node() = delete;
  StoryLayer();
  // Autoreleased; the book needs at least one page. The viewer keeps the caller's list object.
  static StoryLayer* layerWithPages(StoryPageList* pages);
  bool initWithPages(StoryPageList* pages);
  ~StoryLayer() override;

  // The layer the viewer stands over, set by whoever adds the viewer and cleared when that layer
  // goes.
  void setHost(ModalHost* host) { host_ = host; }
  ModalHost* host() const { return host_; }

  // Gives the host layer its touches back and posts "EVT_CLOSE_STORY"; the viewer stays put.
  void doneBtnPressed() override;

  // Every touch that begins here posts "EVT_MAP_DISABLE_TOUCH"; moves are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;

  StoryPageList* pages() const { return pages_.get(); }

 private:
  size_t pageCount() const override { return pages_->count(); }
  void changePage(int step) override;

  Ref<StoryPageList> pages_;
  StoryPage* prevPage_ = nullptr;
  ModalHost* host_ = nullptr;
};
