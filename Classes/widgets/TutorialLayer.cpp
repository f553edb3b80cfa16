// The tutorial viewer: its pages and their atlas cache, header and text pages, the buttons above
// the pictures, and leafing with the fades.
#include "widgets/TutorialLayer.h"

#include "common/Events.h"
#include "art/TutorialTemplateArt.h"
#include "foundation/Assert.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/IntervalAction.h"

namespace {

// The header picture's centre.
constexpr Point kHeaderPosition{160, 240};
// Fade-in time of a header picture, in seconds.
constexpr float kHeaderFade = 0.2f;

PageAtlasCache& atlases() {
  // Function-local static cache, separate from the story pages' cache and built on first use.
  static PageAtlasCache cache;
  return cache;
}
void dropCache() { atlases().drop(); }
// A reset drops the pictures before the engine's texture cache they came from.
constinit SharedState cacheState{shared::kGame + 30, &dropCache};

}  // namespace

// ---------------------------------------------------------------- TutorialPage

TutorialPage* TutorialPage::pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText,
                                         bool withHeader) {
  return construct<TutorialPage>(
      [&](TutorialPage* p) { return p->initWithPage(atlasFile, andRect, withText, withHeader); });
}

bool TutorialPage::initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText,
                                bool withHeader) {
  // The node is initialised before any page field is set.
  if (!TesselNode::init()) return false;
  cacheState.changing();
  pageAtlas_ = atlases().atlasForFile(atlasFile);
  imageRect_ = andRect;
  pageText_ = withText;
  isHeader_ = withHeader;
  return true;
}

// Drops the whole class cache, not only this page's entry.
TutorialPage::~TutorialPage() { dropAtlases(); }

// Because pages of one file share a manager, this also clears pictures shown for other pages.
void TutorialPage::removeHeader() { pageAtlas_->removeAllChildrenWithCleanup(true); }

void TutorialPage::dropAtlases() { atlases().drop(); }

AtlasSpriteManager* TutorialPage::cachedAtlas(const std::string& atlasFile) {
  return atlases().cachedAtlas(atlasFile);
}

// ---------------------------------------------------------------- TutorialLayer: opening

TutorialLayer::TutorialLayer() : PageViewer(TextLayout{kLineWidth, Point{30, 198}, 0}) {}

TutorialLayer* TutorialLayer::layerWithPages(TutorialPageList* pages) {
  return construct<TutorialLayer>([&](TutorialLayer* l) { return l->initWithPages(pages); });
}

bool TutorialLayer::initWithPages(TutorialPageList* pages) {
  TL_ASSERT(pages && pages->count() > 0, "TutorialLayer error - a tutorial needs at least one page");
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;

  addTemplate(kTemplateFile, TutorialTemplateArt::kTemplate);
  // A second batch of the same picture, drawn above the page pictures, holds the buttons.
  fgAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kTemplateFile);
  // z 2 puts this batch over the page managers at z 1, so the buttons draw above the pictures.
  addChild(fgAtlas_, 2);
  addButtons(fgAtlas_, {TutorialTemplateArt::kForward, TutorialTemplateArt::kForwardPressed,
                        TutorialTemplateArt::kBack, TutorialTemplateArt::kBackPressed, TutorialTemplateArt::kDone,
                        TutorialTemplateArt::kDonePressed});

  pages_ = pages;
  pageIndex_ = 0;
  TutorialPage* page = pages_->pageAtIndex(0);
  addChild(page->pageAtlas(), 1);
  // No fade on opening. prevPage_ is still null here, and showPage reads it only when fadeIn is
  // true.
  showPage(page, false);
  showButtonsForPage();

  // Posted once the first page and its buttons are shown.
  NotificationCenter::defaultCenter()->postNotification(evt::kHudToggle, this);
  return true;
}

TutorialLayer::~TutorialLayer() {
  // Unlike the story viewer, the page managers are not emptied here; only the layer's own children
  // go.
  removeAllChildrenWithCleanup(true);
  if (pages_) {
    pages_->removeAllPages();
    pages_ = nullptr;
  }
}

// ---------------------------------------------------------------- leafing

void TutorialLayer::changePage(int step) {
  for (const Ref<TutorialPage>& p : *pages_) {
    // Each manager is emptied and taken off the layer, so only the new page's manager is added
    // back below.
    p->pageAtlas()->removeAllChildrenWithCleanup(true);
    removeChild(p->pageAtlas(), true);
  }
  // The sprites these plain pointers named were just removed, so they are cleared before any later
  // use.
  image_ = headerImage_ = nullptr;
  // Taken before the index moves, for the picture comparison in showPage.
  prevPage_ = pages_->pageAtIndex(pageIndex_);
  // The signed sum lets a step of -1 go back a page.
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
    // The picture fades in only on a page change, never on opening.
    if (fadeIn) headerImage_->runAction(FadeIn::actionWithDuration(kHeaderFade));
    return;
  }
  showPicture(page->imageRect(), atlas, 0);
  // The text fades in with a page change. The last argument is true only when fading and when the
  // rect or the manager differ from the page before: a change between two pages of the same
  // picture gives false.
  showText(page->pageText(), fadeIn,
           fadeIn && (page->imageRect() != prevPage_->imageRect() || atlas != prevPage_->pageAtlas()));
}

void TutorialLayer::doneBtnPressed() {
  // The observers may remove and destroy this viewer.
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseTutorial, this);
}
