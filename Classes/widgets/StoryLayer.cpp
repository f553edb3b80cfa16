// The story viewer: its pages and their shared atlas cache, opening on page 0, leafing with the
// picture and text fades, the tilted text lines, and the touches handed to its three buttons.
#include "widgets/StoryLayer.h"

#include "common/Events.h"
#include "art/StoryTemplateArt.h"
#include "foundation/Assert.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SharedInstance.h"
#include "tessel2d/AtlasSpriteManager.h"

namespace {

// Pages built in one go for one file share a sprite manager.
PageAtlasCache& atlases() {
  // Built on first use and kept for the program's life; each call returns the same cache.
  static PageAtlasCache cache;
  return cache;
}
// The reset hook for cacheState.
void dropCache() { atlases().drop(); }
// A reset drops the pictures before the engine's texture cache they came from.
constinit SharedState cacheState{shared::kGame + 30, &dropCache};

}  // namespace

// ---------------------------------------------------------------- StoryPage

StoryPage* StoryPage::pageWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText) {
  return construct<StoryPage>([&](StoryPage* p) { return p->initWithPage(atlasFile, andRect, withText); });
}

bool StoryPage::initWithPage(const std::string& atlasFile, Rect andRect, const std::string& withText) {
  // Marks the shared cache state as changing before atlasForFile may add to the cache.
  cacheState.changing();
  // Returns the file's cached sprite manager when there is one, which is how pages of one file end
  // up sharing it.
  pageAtlas_ = atlases().atlasForFile(atlasFile);
  imageRect_ = andRect;
  pageText_ = withText;
  return true;
}

// Drops the whole cache, not only this page's entry; other pages still keep their managers through
// their own references.
StoryPage::~StoryPage() { dropAtlases(); }

void StoryPage::dropAtlases() { atlases().drop(); }

AtlasSpriteManager* StoryPage::cachedAtlas(const std::string& atlasFile) { return atlases().cachedAtlas(atlasFile); }

// ---------------------------------------------------------------- StoryLayer: opening

StoryLayer::StoryLayer() : PageViewer(TextLayout{kLineWidth, Point{25, 190}, 3}) {}

StoryLayer* StoryLayer::layerWithPages(StoryPageList* pages) {
  return construct<StoryLayer>([&](StoryLayer* l) { return l->initWithPages(pages); });
}

bool StoryLayer::initWithPages(StoryPageList* pages) {
  // At least one page is needed because page 0 is shown at once below.
  TL_ASSERT(pages && pages->count() > 0, "StoryLayer error - a story needs at least one page");
  if (!Layer::init()) return false;
  isTouchEnabled_ = true;

  addTemplate(kTemplateFile, StoryTemplateArt::kTemplate);
  // The buttons go into the template's batch bgAtlas_, not into a batch of their own.
  addButtons(bgAtlas_, {StoryTemplateArt::kForward, StoryTemplateArt::kForwardPressed, StoryTemplateArt::kBack,
                        StoryTemplateArt::kBackPressed, StoryTemplateArt::kDone, StoryTemplateArt::kDonePressed});

  NotificationCenter::defaultCenter()->postNotification(evt::kHudToggle, this);

  pages_ = pages;
  pageIndex_ = 0;
  StoryPage* page = pages_->pageAtIndex(0);
  // Page pictures are drawn at z 1.
  addChild(page->pageAtlas(), 1);
  showPicture(page->imageRect(), page->pageAtlas(), 0);
  // The first page appears without fading.
  showText(page->pageText(), false, false);
  showButtonsForPage();
  return true;
}

StoryLayer::~StoryLayer() {
  // Children go first; then each page's manager is emptied, since a manager shared between pages
  // may still hold a picture after the layer lets it go.
  removeAllChildrenWithCleanup(true);
  if (pages_) {
    for (const Ref<StoryPage>& page : *pages_) page->pageAtlas()->removeAllChildrenWithCleanup(true);
    pages_->removeAllPages();
    pages_ = nullptr;
  }
}

// ---------------------------------------------------------------- leafing

void StoryLayer::changePage(int step) {
  // Kept so the new page's picture can be compared with the old one.
  prevPage_ = pages_->pageAtIndex(pageIndex_);
  // The signed sum lets a step of -1 go back a page.
  pageIndex_ = size_t(int(pageIndex_) + step);
  StoryPage* page = pages_->pageAtIndex(pageIndex_);

  // Every page's manager is emptied because pages may share one; this removes the old picture
  // wherever it lies.
  for (const Ref<StoryPage>& p : *pages_) p->pageAtlas()->removeAllChildrenWithCleanup(true);
  AtlasSpriteManager* atlas = page->pageAtlas();
  // A manager shared with the page before is already a child here, so it is taken out first and
  // added again below.
  if (atlas->parent() == this) removeChild(atlas, true);
  addChild(atlas, 1);

  showPicture(page->imageRect(), atlas, 2);
  // The last argument is true only when the picture changes: two pages with the same rect and the
  // same manager give false.
  showText(page->pageText(), true, page->imageRect() != prevPage_->imageRect() || atlas != prevPage_->pageAtlas());
  showButtonsForPage();
}

void StoryLayer::doneBtnPressed() {
  // Runs before the notification, while this viewer still exists.
  if (host_) host_->setHostTouchEnabled(true);
  // The observers may remove and destroy this viewer.
  NotificationCenter::defaultCenter()->postNotification(evt::kCloseStory, this);
}

// ---------------------------------------------------------------- touches

bool StoryLayer::tlTouchesBegan(const TouchSet& touches, Event* event) {
  // Posted for every touch, before the base class decides whether to claim it.
  NotificationCenter::defaultCenter()->postNotification(evt::kMapDisableTouch, this);
  return PageViewer::tlTouchesBegan(touches, event);
}
