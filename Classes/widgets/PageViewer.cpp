// The page viewers' shared part: the atlas cache of a page class, the template and its three
// buttons, leafing within the book, the picture and the text lines with their fades, and touches.
#include "widgets/PageViewer.h"

#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"
#include "widgets/TextBox.h"

namespace {

// Every page picture is centred here and squashed to 0.85 of its height. Text and picture fades
// both last kFade seconds.
constexpr Point kPicturePosition{160, 348};
constexpr float kPictureScaleY = 0.85f;
constexpr float kFade = 0.5f;

}  // namespace

// ---------------------------------------------------------------- PageAtlasCache

AtlasSpriteManager* PageAtlasCache::atlasForFile(const std::string& file) {
  // The map is made on first use. operator[] adds an empty entry for a new file, which is filled
  // at once, so later calls for that file return the same manager.
  if (!atlases_) atlases_ = std::make_unique<std::map<std::string, Ref<AtlasSpriteManager>>>();
  Ref<AtlasSpriteManager>& manager = (*atlases_)[file];
  if (!manager) manager = AtlasSpriteManager::spriteManagerWithFile(file);
  return manager.get();
}

AtlasSpriteManager* PageAtlasCache::cachedAtlas(const std::string& file) const {
  // Only looks: it never builds the map or adds an entry.
  if (!atlases_) return nullptr;
  auto it = atlases_->find(file);
  return it == atlases_->end() ? nullptr : it->second.get();
}

// The cache is empty before the managers go, so a page that goes with one finds nothing to drop.
void PageAtlasCache::drop() { atlases_.reset(); }

// ---------------------------------------------------------------- PageViewer: opening

PageViewer::PageViewer(TextLayout layout) : layout_(layout) {}

// Lets go of the text lines and buttons this viewer holds before asking the texture manager to
// remove textures nothing uses any more.
PageViewer::~PageViewer() {
  tips_.clear();
  forwardBtn_ = nullptr;
  backBtn_ = nullptr;
  doneBtn_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void PageViewer::addTemplate(const std::string& file, Rect rect) {
  bgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(file);
  addChild(bgAtlas_, 0);
  bg_ = AtlasSprite::spriteWithRect(rect, bgAtlas_);
  bg_->setPosition(Point{160, 240});
  bgAtlas_->addChild(bg_);
}

void PageViewer::addButtons(AtlasSpriteManager* atlas, const ButtonRects& rects) {
  auto makeButton = [&](Rect normal, Rect pressed, Point at, Selector action) {
    Button* b = Button::buttonWithNormalRect(normal, pressed, atlas);
    b->setPosition(at);
    // Each button calls this viewer's leafing or done action. Along the bottom at y 25, back
    // stands at x 60, forward at 160 and done at 265.
    b->setCallbackObject(this, action);
    atlas->addChild(b);
    return b;
  };
  forwardBtn_ =
      makeButton(rects.forward, rects.forwardPressed, Point{160, 25}, SEL(PageViewer::forwardBtnPressed));
  backBtn_ = makeButton(rects.back, rects.backPressed, Point{60, 25}, SEL(PageViewer::backBtnPressed));
  doneBtn_ = makeButton(rects.done, rects.donePressed, Point{265, 25}, SEL(PageViewer::doneBtnPressed));
}

// ---------------------------------------------------------------- leafing

void PageViewer::forwardBtnPressed() {
  // With 3 pages, index 2 gives 3 < 3 and nothing happens; changePage is the subclass's.
  if (pageIndex_ + 1 < pageCount()) changePage(+1);
}

void PageViewer::backBtnPressed() {
  // The index is unsigned, so it is checked before stepping back.
  if (pageIndex_ > 0) changePage(-1);
}

void PageViewer::showPicture(Rect rect, AtlasSpriteManager* atlas, int z) {
  image_ = AtlasSprite::spriteWithRect(rect, atlas);
  image_->setPosition(kPicturePosition);
  image_->setScaleX(1.0f);
  image_->setScaleY(kPictureScaleY);
  // The picture goes into the atlas passed in, at z, not into this layer; image_ points to it
  // without holding it.
  atlas->addChild(image_, z);
}

void PageViewer::showText(const std::string& text, bool fadeIn, bool newPicture) {
  // The same picture of the same atlas stays put; only a new picture fades in.
  if (fadeIn && newPicture) image_->runAction(FadeIn::actionWithDuration(kFade));
  // The old lines are replaced first, so the fade runs on the new labels; without fadeIn the text
  // appears at once.
  setTipString(text);
  if (!fadeIn) return;
  for (const Ref<BitmapFontAtlas>& tip : tips_) tip->runAction(FadeIn::actionWithDuration(kFade));
}

void PageViewer::showButtonsForPage() {
  // With three pages: on 0 only forward shows, on 1 forward and back, on 2 back and done. With one
  // page only done shows.
  const size_t last = pageCount() - 1;
  forwardBtn_->setVisible(pageIndex_ < last);
  backBtn_->setVisible(pageIndex_ > 0);
  doneBtn_->setVisible(pageIndex_ == last);
}

void PageViewer::setTipString(const std::string& text) {
  // Old labels leave the layer before the list is emptied.
  for (const Ref<BitmapFontAtlas>& tip : tips_) removeChild(tip.get(), true);
  tips_.clear();
  // Lines are broken at the layout's width and set 20 units apart downward: with the first line at
  // y 300 they stand at 300, 280 and 260. A line with no label is skipped but keeps its slot.
  const std::vector<std::string> lines = TextBox::breakLines(text, layout_.lineWidth);
  for (size_t k = 0; k < lines.size(); ++k) {
    BitmapFontAtlas* label = TextBox::lineLabel(lines[k]);
    if (!label) continue;
    label->setPosition(Point{layout_.firstLine.x, layout_.firstLine.y - 20.0f * float(k)});
    label->setScale(0.7f);
    // Anchored at the bottom-left, so firstLine is where each line starts. Rotation is set only
    // for a tilted layout.
    label->setAnchorPoint(Point{0, 0});
    label->setColor(tlColor3B{0, 0, 0});
    if (layout_.rotation != 0) label->setRotation(layout_.rotation);
    addChild(label, 0);
    tips_.emplace_back(label);
  }
}

// ---------------------------------------------------------------- touches

bool PageViewer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  // Every button hears the down, each resetting its own tracking; the result is whether any of
  // them used it.
  bool used = forwardBtn_->onTouchDown(p);
  used = backBtn_->onTouchDown(p) || used;
  used = doneBtn_->onTouchDown(p) || used;
  return used;
}

bool PageViewer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  // Buttons update their pressed look, but the move is always left for other handlers.
  forwardBtn_->onTouchMove(p);
  backBtn_->onTouchMove(p);
  doneBtn_->onTouchMove(p);
  return false;
}

bool PageViewer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = forwardBtn_->onTouchUp(p);
  used = backBtn_->onTouchUp(p) || used;
  // Done goes last: its action may end this viewer, and nothing of it is read afterwards.
  return doneBtn_->onTouchUp(p) || used;
}
