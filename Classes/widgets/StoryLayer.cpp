// The story viewer: its pages and their shared atlas cache, opening on page 0, leafing with the
// picture and text fades, the tilted text lines, and the touches handed to its three buttons.
#include "widgets/StoryLayer.h"

#include <GLES/gl.h>

#include "app/Events.h"
#include "art/StoryTemplateArt.h"
#include "foundation/Assert.h"
#include "foundation/NotificationCenter.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TextureMgr.h"
#include "widgets/Button.h"
#include "widgets/TextBox.h"

namespace {

constexpr Point kPicturePosition{160, 348};
constexpr float kPictureScaleY = 0.85f;
constexpr float kFade = 0.5f;

// File name to sprite manager; pages built in one go for one file share a manager.
std::unique_ptr<std::map<std::string, Ref<AtlasSpriteManager>>>& atlases() {
  static std::unique_ptr<std::map<std::string, Ref<AtlasSpriteManager>>> cache;
  return cache;
}

}  // namespace

// ---------------------------------------------------------------- StoryPage

StoryPage* StoryPage::pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText) {
  return construct<StoryPage>([&](StoryPage* p) { return p->initWithPage(atlasFile, andRect, withText); });
}

bool StoryPage::initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText) {
  auto& cache = atlases();
  if (!cache) cache = std::make_unique<std::map<std::string, Ref<AtlasSpriteManager>>>();
  Ref<AtlasSpriteManager>& manager = (*cache)[atlasFile];
  if (!manager) manager = AtlasSpriteManager::spriteManagerWithFile(atlasFile);
  pageAtlas_ = manager;
  imageRect_ = andRect;
  pageText_ = withText;
  return true;
}

StoryPage::~StoryPage() { dropAtlases(); }

void StoryPage::dropAtlases() { atlases().reset(); }

AtlasSpriteManager* StoryPage::cachedAtlas(const std::string& atlasFile) {
  const auto& cache = atlases();
  if (!cache) return nullptr;
  auto it = cache->find(atlasFile);
  return it == cache->end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- StoryLayer: opening

StoryLayer* StoryLayer::layerWithPages(StoryPageList* pages) {
  return construct<StoryLayer>([&](StoryLayer* l) { return l->initWithPages(pages); });
}

bool StoryLayer::initWithPages(StoryPageList* pages) {
  TL_ASSERT(pages && pages->count() > 0, "StoryLayer error - a story needs at least one page");
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;

  bgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kTemplateFile);
  addChild(bgAtlas_, 0);
  bg_ = AtlasSprite::spriteWithRect(StoryTemplateArt::kTemplate, bgAtlas_);
  bg_->setPosition(Point{160, 240});
  bgAtlas_->addChild(bg_);

  auto makeButton = [&](Rect normal, Rect pressed, Point at, Selector action) {
    Button* b = Button::buttonWithNormalRect(normal, pressed, bgAtlas_);
    b->setPosition(at);
    b->setCallbackObject(this, action);
    bgAtlas_->addChild(b);
    return b;
  };
  forwardBtn_ = makeButton(StoryTemplateArt::kForward, StoryTemplateArt::kForwardPressed, Point{160, 25},
                           SEL(StoryLayer::forwardBtnPressed));
  backBtn_ = makeButton(StoryTemplateArt::kBack, StoryTemplateArt::kBackPressed, Point{60, 25},
                        SEL(StoryLayer::backBtnPressed));
  doneBtn_ = makeButton(StoryTemplateArt::kDone, StoryTemplateArt::kDonePressed, Point{265, 25},
                        SEL(StoryLayer::doneBtnPressed));

  NotificationCenter::defaultCenter()->postNotification(evt::kHudToggle, this);

  pages_ = pages;
  pageIndex_ = 0;
  StoryPage* page = pages_->pageAtIndex(0);
  addChild(page->pageAtlas(), 1);
  image_ = AtlasSprite::spriteWithRect(page->imageRect(), page->pageAtlas());
  image_->setPosition(kPicturePosition);
  image_->setScaleX(1.0f);
  image_->setScaleY(kPictureScaleY);
  page->pageAtlas()->addChild(image_);
  setTipString(page->pageText());
  showButtonsForPage();
  return true;
}

StoryLayer::~StoryLayer() {
  removeAllChildrenWithCleanup(true);
  if (pages_) {
    for (const Ref<StoryPage>& page : *pages_) page->pageAtlas()->removeAllChildrenWithCleanup(true);
    pages_->removeAllPages();
    pages_ = nullptr;
  }
  tips_.clear();
  forwardBtn_ = nullptr;
  backBtn_ = nullptr;
  doneBtn_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

// ---------------------------------------------------------------- leafing

void StoryLayer::forwardBtnPressed() {
  if (pageIndex_ + 1 < pages_->count()) changePage(+1);
}

void StoryLayer::backBtnPressed() {
  if (pageIndex_ > 0) changePage(-1);
}

void StoryLayer::changePage(int step) {
  prevPage_ = pages_->pageAtIndex(pageIndex_);
  pageIndex_ = size_t(int(pageIndex_) + step);
  StoryPage* page = pages_->pageAtIndex(pageIndex_);

  for (const Ref<StoryPage>& p : *pages_) p->pageAtlas()->removeAllChildrenWithCleanup(true);
  AtlasSpriteManager* atlas = page->pageAtlas();
  if (atlas->parent() == this) removeChild(atlas, true);
  addChild(atlas, 1);

  image_ = AtlasSprite::spriteWithRect(page->imageRect(), atlas);
  image_->setPosition(kPicturePosition);
  image_->setScaleX(1.0f);
  image_->setScaleY(kPictureScaleY);
  atlas->addChild(image_, 2);
  // The same picture of the same atlas stays put; only a new picture fades in.
  if (page->imageRect() != prevPage_->imageRect() || atlas != prevPage_->pageAtlas()) {
    image_->runAction(FadeIn::actionWithDuration(kFade));
  }

  setTipString(page->pageText());
  for (const Ref<BitmapFontAtlas>& tip : tips_) tip->runAction(FadeIn::actionWithDuration(kFade));
  showButtonsForPage();
}

void StoryLayer::showButtonsForPage() {
  const size_t last = pages_->count() - 1;
  forwardBtn_->setVisible(pageIndex_ < last);
  backBtn_->setVisible(pageIndex_ > 0);
  doneBtn_->setVisible(pageIndex_ == last);
}

void StoryLayer::doneBtnPressed() {
  if (auto* owner = dynamic_cast<Layer*>(parent_)) owner->setIsTouchEnabled(true);
  // The observers may remove and destroy this viewer.
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseStory, this);
}

void StoryLayer::setTipString(const std::string& text) {
  for (const Ref<BitmapFontAtlas>& tip : tips_) removeChild(tip.get(), true);
  tips_.clear();
  const std::vector<std::string> lines = TextBox::breakLines(text, kLineWidth);
  for (size_t k = 0; k < lines.size(); ++k) {
    BitmapFontAtlas* label = TextBox::lineLabel(lines[k]);
    if (!label) continue;
    label->setPosition(Point{25, 190 - 20.0f * float(k)});
    label->setScale(0.7f);
    label->setAnchorPoint(Point{0, 0});
    label->setColor(tlColor3B{0, 0, 0});
    label->setRotation(3);
    addChild(label, 0);
    tips_.emplace_back(label);
  }
}

// ---------------------------------------------------------------- touches

bool StoryLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  NotificationCenter::defaultCenter()->postNotification(evt::kMapDisableTouch, this);
  const Point p = widgetTouchPoint(touches);
  bool used = forwardBtn_->onTouchDown(p);
  used = backBtn_->onTouchDown(p) || used;
  used = doneBtn_->onTouchDown(p) || used;
  return used;
}

bool StoryLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  forwardBtn_->onTouchMove(p);
  backBtn_->onTouchMove(p);
  doneBtn_->onTouchMove(p);
  return false;
}

bool StoryLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = forwardBtn_->onTouchUp(p);
  used = backBtn_->onTouchUp(p) || used;
  // Done goes last: its action may end this viewer, and nothing of it is read afterwards.
  return doneBtn_->onTouchUp(p) || used;
}
