// PageViewer: what the story and tutorial viewers share: the template picture, the back, forward
// and done buttons shown by where the page stands in the book, the page picture and its text lines
// with their fades, and the touches handed to the buttons. PageAtlasCache: a page class's sprite
// managers by file, shared by the pages built while it stands.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Layer.h"

class AtlasSprite;
class AtlasSpriteManager;
class BitmapFontAtlas;
class Button;

class PageAtlasCache {
 public:
  // The file's sprite manager, made on first use and kept while the cache stands.
  AtlasSpriteManager* atlasForFile(const std::string& file);
  // The cached sprite manager of a file, or nullptr.
  AtlasSpriteManager* cachedAtlas(const std::string& file) const;
  // Drops every manager; the pages keep the ones they hold.
  void drop();

 private:
  std::unique_ptr<std::map<std::string, Ref<AtlasSpriteManager>>> atlases_;
};

class PageViewer : public Layer {
 public:
  static PageViewer* node() = delete;
  ~PageViewer() override;

  void forwardBtnPressed();
  void backBtnPressed();
  virtual void doneBtnPressed() = 0;
  void setTipString(const std::string& text);

  // Moves are never claimed.
  bool tlTouchesBegan(const TouchSet& touches, Event* event) override;
  bool tlTouchesMoved(const TouchSet& touches, Event* event) override;
  bool tlTouchesEnded(const TouchSet& touches, Event* event) override;

  size_t pageIndex() const { return pageIndex_; }
  Button* forwardBtn() const { return forwardBtn_.get(); }
  Button* backBtn() const { return backBtn_.get(); }
  Button* doneBtn() const { return doneBtn_.get(); }
  AtlasSprite* image() const { return image_; }
  const std::vector<Ref<BitmapFontAtlas>>& tips() const { return tips_; }

 protected:
  // How a viewer sets its text: characters a line, where the first line starts, and its tilt.
  struct TextLayout {
    int lineWidth;
    Point firstLine;
    float rotation;
  };
  struct ButtonRects {
    Rect forward, forwardPressed, back, backPressed, done, donePressed;
  };

  explicit PageViewer(TextLayout layout);

  virtual size_t pageCount() const = 0;
  virtual void changePage(int step) = 0;

  // The template picture, filling the screen in a batch of its own under everything.
  void addTemplate(const std::string& file, Rect rect);
  // The three buttons, in the batch given.
  void addButtons(AtlasSpriteManager* atlas, const ButtonRects& rects);
  // The page's picture in its place on the page, as the viewer's image.
  void showPicture(Rect rect, AtlasSpriteManager* atlas, int z);
  // Sets the page's text; on a change of page fades it in, and the picture too when it is new.
  void showText(const std::string& text, bool fadeIn, bool newPicture);
  void showButtonsForPage();

  AtlasSpriteManager* bgAtlas_ = nullptr;
  AtlasSprite* bg_ = nullptr;
  AtlasSprite* image_ = nullptr;
  Ref<Button> forwardBtn_;
  Ref<Button> backBtn_;
  Ref<Button> doneBtn_;
  size_t pageIndex_ = 0;
  std::vector<Ref<BitmapFontAtlas>> tips_;

 private:
  TextLayout layout_;
};
