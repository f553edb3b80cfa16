// The tutorial viewer: its pages and their atlas cache, header and text pages, leafing with the
// fades, the text lines, and the touches handed to its three buttons.
#include "widgets/TutorialLayer.h"

#include <map>
#include <memory>

#include "app/Events.h"
#include "art/TutorialTemplateArt.h"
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
constexpr Point kHeaderPosition{160, 240};
constexpr float kPictureScaleY = 0.85f;
constexpr float kFade = 0.5f;
constexpr float kHeaderFade = 0.2f;

std::unique_ptr<std::map<std::string, Ref<AtlasSpriteManager>>>& atlases() {
  static std::unique_ptr<std::map<std::string, Ref<AtlasSpriteManager>>> cache;
  return cache;
}

}  // namespace

// ---------------------------------------------------------------- TutorialPage

TutorialPage* TutorialPage::pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText,
                                         bool withHeader) {
  return construct<TutorialPage>(
      [&](TutorialPage* p) { return p->initWithPage(atlasFile, andRect, withText, withHeader); });
}

bool TutorialPage::initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText,
                                bool withHeader) {
  if (!TesselNode::init()) return false;
  auto& cache = atlases();
  if (!cache) cache = std::make_unique<std::map<std::string, Ref<AtlasSpriteManager>>>();
  Ref<AtlasSpriteManager>& manager = (*cache)[atlasFile];
  if (!manager) manager = AtlasSpriteManager::spriteManagerWithFile(atlasFile);
  pageAtlas_ = manager;
  imageRect_ = andRect;
  pageText_ = withText;
  isHeader_ = withHeader;
  return true;
}

TutorialPage::~TutorialPage() { dropAtlases(); }

void TutorialPage::removeHeader() { pageAtlas_->removeAllChildrenWithCleanup(true); }

void TutorialPage::dropAtlases() { atlases().reset(); }

AtlasSpriteManager* TutorialPage::cachedAtlas(const std::string& atlasFile) {
  const auto& cache = atlases();
  if (!cache) return nullptr;
  auto it = cache->find(atlasFile);
  return it == cache->end() ? nullptr : it->second.get();
}

// ---------------------------------------------------------------- TutorialLayer: opening

TutorialLayer* TutorialLayer::layerWithPages(TutorialPageList* pages) {
  return construct<TutorialLayer>([&](TutorialLayer* l) { return l->initWithPages(pages); });
}

bool TutorialLayer::initWithPages(TutorialPageList* pages) {
  TL_ASSERT(pages && pages->count() > 0, "TutorialLayer error - a tutorial needs at least one page");
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;

  bgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kTemplateFile);
  addChild(bgAtlas_, 0);
  // A second batch of the same picture, drawn above the page pictures, holds the buttons.
  fgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kTemplateFile);
  addChild(fgAtlas_, 2);
  bg_ = AtlasSprite::spriteWithRect(TutorialTemplateArt::kTemplate, bgAtlas_);
  bg_->setPosition(Point{160, 240});
  bgAtlas_->addChild(bg_);

  auto makeButton = [&](Rect normal, Rect pressed, Point at, Selector action) {
    Button* b = Button::buttonWithNormalRect(normal, pressed, fgAtlas_);
    b->setPosition(at);
    b->setCallbackObject(this, action);
    fgAtlas_->addChild(b);
    return b;
  };
  forwardBtn_ = makeButton(TutorialTemplateArt::kForward, TutorialTemplateArt::kForwardPressed, Point{160, 25},
                           SEL(TutorialLayer::forwardBtnPressed));
  backBtn_ = makeButton(TutorialTemplateArt::kBack, TutorialTemplateArt::kBackPressed, Point{60, 25},
                        SEL(TutorialLayer::backBtnPressed));
  doneBtn_ = makeButton(TutorialTemplateArt::kDone, TutorialTemplateArt::kDonePressed, Point{265, 25},
                        SEL(TutorialLayer::doneBtnPressed));

  pages_ = pages;
  pageIndex_ = 0;
  TutorialPage* page = pages_->pageAtIndex(0);
  addChild(page->pageAtlas(), 1);
  showPage(page, false);
  showButtonsForPage();

  NotificationCenter::defaultCenter()->postNotification(evt::kHudToggle, this);
  return true;
}

TutorialLayer::~TutorialLayer() {
  removeAllChildrenWithCleanup(true);
  if (pages_) {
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

void TutorialLayer::forwardBtnPressed() {
  if (pageIndex_ + 1 < pages_->count()) changePage(+1);
}

void TutorialLayer::backBtnPressed() {
  if (pageIndex_ > 0) changePage(-1);
}

void TutorialLayer::changePage(int step) {
  for (const Ref<TutorialPage>& p : *pages_) {
    p->pageAtlas()->removeAllChildrenWithCleanup(true);
    removeChild(p->pageAtlas(), true);
  }
  image_ = headerImage_ = nullptr;
  prevPage_ = pages_->pageAtIndex(pageIndex_);
  pageIndex_ = size_t(int(pageIndex_) + step);
  TutorialPage* page = pages_->pageAtIndex(pageIndex_);
  addChild(page->pageAtlas(), 1);
  showPage(page, true);
  showButtonsForPage();
}

void TutorialLayer::showPage(TutorialPage* page, bool fadeIn) {
  AtlasSpriteManager* atlas = page->pageAtlas();
  if (page->isHeader()) {
    // The text lines of the page before stay where they are, under the full-screen picture.
    headerImage_ = AtlasSprite::spriteWithRect(page->imageRect(), atlas);
    headerImage_->setPosition(kHeaderPosition);
    atlas->addChild(headerImage_);
    if (fadeIn) headerImage_->runAction(FadeIn::actionWithDuration(kHeaderFade));
    return;
  }
  image_ = AtlasSprite::spriteWithRect(page->imageRect(), atlas);
  image_->setPosition(kPicturePosition);
  image_->setScaleX(1.0f);
  image_->setScaleY(kPictureScaleY);
  atlas->addChild(image_);
  if (!fadeIn) {
    setTipString(page->pageText());
    return;
  }
  // The same picture of the same atlas stays put; only a new picture fades in.
  if (page->imageRect() != prevPage_->imageRect() || atlas != prevPage_->pageAtlas()) {
    image_->runAction(FadeIn::actionWithDuration(kFade));
  }
  setTipString(page->pageText());
  for (const Ref<BitmapFontAtlas>& tip : tips_) tip->runAction(FadeIn::actionWithDuration(kFade));
}

void TutorialLayer::showButtonsForPage() {
  const size_t last = pages_->count() - 1;
  forwardBtn_->setVisible(pageIndex_ < last);
  backBtn_->setVisible(pageIndex_ > 0);
  doneBtn_->setVisible(pageIndex_ == last);
}

void TutorialLayer::doneBtnPressed() {
  // The observers may remove and destroy this viewer.
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseTutorial, this);
}

void TutorialLayer::setTipString(const std::string& text) {
  for (const Ref<BitmapFontAtlas>& tip : tips_) removeChild(tip.get(), true);
  tips_.clear();
  const std::vector<std::string> lines = TextBox::breakLines(text, kLineWidth);
  for (size_t k = 0; k < lines.size(); ++k) {
    BitmapFontAtlas* label = TextBox::lineLabel(lines[k]);
    if (!label) continue;
    label->setPosition(Point{30, 198 - 20.0f * float(k)});
    label->setScale(0.7f);
    label->setAnchorPoint(Point{0, 0});
    label->setColor(tlColor3B{0, 0, 0});
    addChild(label, 0);
    tips_.emplace_back(label);
  }
}

// ---------------------------------------------------------------- touches

bool TutorialLayer::tlTouchesBegan(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = forwardBtn_->onTouchDown(p);
  used = backBtn_->onTouchDown(p) || used;
  used = doneBtn_->onTouchDown(p) || used;
  return used;
}

bool TutorialLayer::tlTouchesMoved(const TouchSet& touches, Event*) {
  if (!visible_) return false;
  const Point p = widgetTouchPoint(touches);
  forwardBtn_->onTouchMove(p);
  backBtn_->onTouchMove(p);
  doneBtn_->onTouchMove(p);
  return false;
}

bool TutorialLayer::tlTouchesEnded(const TouchSet& touches, Event*) {
  const Point p = widgetTouchPoint(touches);
  bool used = forwardBtn_->onTouchUp(p);
  used = backBtn_->onTouchUp(p) || used;
  // Done goes last: its action may end this viewer, and nothing of it is read afterwards.
  return doneBtn_->onTouchUp(p) || used;
}
