// The story and tutorial page viewers: opening, buttons per page, picture and text fades, header
// pages, the events they post, touches, closing from done's own call-back, and the atlas caches.
#include <gtest/gtest.h>

#include "common/Events.h"
#include "art/StoryTemplateArt.h"
#include "foundation/Assert.h"
#include "foundation/AutoreleasePool.h"
#include "foundation/NotificationCenter.h"
#include "foundation/WeakRef.h"
#include "support/EventRecorder.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/BitmapFontAtlas.h"
#include "widgets/Button.h"
#include "widgets/StoryLayer.h"
#include "widgets/TutorialLayer.h"
#include "widgets/WidgetTest.h"

namespace {

// Both page classes build from this one atlas path, so the cache test can show that StoryPage and
// TutorialPage keep separate batches for the same file.
constexpr const char* kPictures = "Merchant/items.png";
// The two pictures differ only by their rectangle in the atlas. A page whose rectangle matches the
// previous page's keeps its picture without a fade.
constexpr Rect kPictureA{0, 0, 100, 100};
constexpr Rect kPictureB{100, 0, 100, 100};
constexpr const char* kHeaderAtlas = "StoryPanels/storytemplate.png";
constexpr Rect kHeader{0, 0, 320, 480};
// The tap points for the forward, back and done buttons. The first story test checks the forward
// button's position against kForward.
constexpr Point kForward{160, 25}, kBack{60, 25}, kDone{265, 25};

// Removes the viewer that posted the close event from its parent: the owners' way.
struct Closer : Object {
  // Runs as the observer of a close event. The viewer that posted it is the notification's object,
  // and removing it here happens inside done's own call-back, which is what the closing tests
  // exercise.
  void close(Notification* n) {
    ++closed;
    auto* viewer = static_cast<TesselNode*>(n->object());
    viewer->parent()->removeChild(viewer, true);
  }
  // Lets a test check that the close event reached the observer exactly once.
  int closed = 0;
};

struct Visibility {
  bool forward, back, done;
  // The defaulted operator== lets a whole case's expected button state be compared at once, and
  // the operator<< below lets gtest print it on a mismatch.
  bool operator==(const Visibility&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Visibility& v) {
  return os << "forward " << v.forward << ", back " << v.back << ", done " << v.done;
}
template <class Viewer>
Visibility buttons(Viewer* v) {
  return {v->forwardBtn()->visible(), v->backBtn()->visible(), v->doneBtn()->visible()};
}

class PageViewerTest : public WidgetTest {
 protected:
  // closer_ dies with the fixture, so it is unregistered first to keep the default centre from
  // holding a dangling observer for later posts.
  void TearDown() override {
    NotificationCenter::defaultCenter()->removeObserver(&closer_);
    WidgetTest::TearDown();
  }
  // Every page uses kPictures, so pages built in one call share the cached atlas batch.
  StoryPageList* story(std::initializer_list<std::pair<Rect, const char*>> pages) {
    StoryPageList* list = StoryPageList::listWithPages();
    for (const auto& [rect, text] : pages) list->addPage(StoryPage::pageWithPage(kPictures, rect, text));
    return list;
  }
  // Turns the viewer's line labels into strings, so line breaks can be compared as whole lists.
  std::vector<std::string> lines(const std::vector<Ref<BitmapFontAtlas>>& tips) {
    std::vector<std::string> out;
    for (const auto& t : tips) out.push_back(t->string());
    return out;
  }
  Closer closer_;
};

}  // namespace

TEST_F(PageViewerTest, StoryOpensOnItsFirstPage) {
  EventRecorder events({evt::kHudToggle});
  StoryLayer* viewer = StoryLayer::layerWithPages(
      story({{kPictureA, "Long ago, in the kingdom of Vondrel, the gnomes were of gold."}, {kPictureB, "Then..."}}));
  // By the time the viewer is added, exactly one HUD toggle has been posted.
  layer()->addChild(viewer, 5, 1);
  EXPECT_EQ(events.count(evt::kHudToggle), 1u);
  EXPECT_EQ(buttons(viewer), (Visibility{true, false, false}));
  EXPECT_EQ(viewer->forwardBtn()->position(), kForward);
  EXPECT_EQ(viewer->backBtn()->normalRect(), StoryTemplateArt::kBack);
  EXPECT_EQ(viewer->doneBtn()->pressedRect(), StoryTemplateArt::kDonePressed);

  AtlasSprite* image = viewer->image();
  EXPECT_EQ(image->textureRect(), kPictureA);
  EXPECT_EQ(image->position(), (Point{160, 348}));
  EXPECT_FLOAT_EQ(image->scaleY(), 0.85f);
  EXPECT_EQ(image->parent()->parent(), viewer);
  EXPECT_EQ(image->parent()->zOrder(), 1);

  // 28 characters to the line, from (25, 190) down in steps of 20, tilted, black.
  EXPECT_EQ(lines(viewer->tips()), (std::vector<std::string>{"Long ago, in the kingdom of ", "Vondrel, the gnomes were of ",
                                                             "gold."}));
  // Line k sits at y = 190 - 20k: 190, 170 and 150 for the three lines here.
  for (size_t k = 0; k < viewer->tips().size(); ++k) {
    BitmapFontAtlas* line = viewer->tips()[k].get();
    EXPECT_EQ(line->position(), (Point{25, 190 - 20.0f * float(k)}));
    EXPECT_EQ(line->rotation(), 3);
    EXPECT_EQ(line->anchorPoint(), (Point{0, 0}));
    EXPECT_EQ(line->color(), (tlColor3B{0, 0, 0}));
    EXPECT_EQ(line->parent(), viewer);
    EXPECT_EQ(line->zOrder(), 0);
  }
  // The first page's picture is shown without a fade.
  EXPECT_EQ(image->numberOfRunningActions(), 0);

  // A one-page story shows only done.
  StoryLayer* single = StoryLayer::layerWithPages(
      StoryPageList::listWithPages({StoryPage::pageWithPage("HUD/HUD.png", kPictureA, "The end.")}));
  EXPECT_EQ(buttons(single), (Visibility{false, false, true}));
}

TEST_F(PageViewerTest, StoryLeafsAndFadesOnlyANewPicture) {
  StoryLayer* viewer = StoryLayer::layerWithPages(
      story({{kPictureA, "one"}, {kPictureA, "two"}, {kPictureB, "three"}, {kPictureB, "four"}}));
  // The cases run in order on one viewer, each starting from the page the previous case left it
  // on.
  layer()->addChild(viewer, 5);
  struct Case {
    const char* name;
    Point tap;
    size_t page;
    Visibility visible;
    bool pictureFades;
  };
  const Case cases[] = {
      {"forward, same picture", kForward, 1, {true, true, false}, false},
      {"forward, new picture", kForward, 2, {true, true, false}, true},
      {"forward to the last page", kForward, 3, {false, true, true}, false},
      {"forward on the last page: hidden", kForward, 3, {false, true, true}, false},
      {"back", kBack, 2, {true, true, false}, false},
      {"back to a new picture", kBack, 1, {true, true, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Recorded so that a tap which leaves the page unchanged (forward while hidden on the last
    // page) skips the per-page checks.
    const size_t before = viewer->pageIndex();
    tap(c.tap);
    EXPECT_EQ(viewer->pageIndex(), c.page);
    EXPECT_EQ(buttons(viewer), c.visible);
    if (c.page == before) continue;
    // The picture runs one action only when its rectangle differs from the previous page's: A to A
    // does not fade, A to B does.
    EXPECT_EQ(viewer->image()->numberOfRunningActions(), c.pictureFades ? 1 : 0);
    EXPECT_EQ(viewer->image()->zOrder(), 2);
    ASSERT_EQ(viewer->tips().size(), 1u);
    // The text fades on every page turn, whether or not the picture changed.
    EXPECT_EQ(viewer->tips()[0]->numberOfRunningActions(), 1);
    // One picture in the page's batch: the old one went.
    EXPECT_EQ(viewer->image()->parent()->children().size(), 1u);
  }
  // The text fades in over 0.5 s.
  BitmapFontAtlas* line = viewer->tips()[0].get();
  // After two frames the 0.5 s fade has barely begun, so the opacity is still low.
  frame();
  frame();
  EXPECT_LT(line->opacity(), 40);
  step(0.5);
  EXPECT_EQ(line->opacity(), 255);
  // The picture's fade from the last case has also finished by now.
  EXPECT_EQ(viewer->image()->opacity(), 255);
}

TEST_F(PageViewerTest, StoryTouches) {
  EventRecorder events({evt::kMapDisableTouch});
  StoryLayer* viewer = StoryLayer::layerWithPages(story({{kPictureA, "one"}, {kPictureB, "two"}}));
  layer()->addChild(viewer, 5);
  // Runs one frame before any touches are sent.
  frame();
  struct Case {
    const char* name;
    Point at;
    bool claimed;
  };
  const Case cases[] = {
      {"empty space", {160, 300}, false},
      {"hidden back button", kBack, false},
      {"forward", kForward, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    TouchSet set = touchAt(c.at);
    EXPECT_EQ(viewer->tlTouchesBegan(set, nullptr), c.claimed);
    // Each touch-began posts one map-disable-touch event, even when the touch is not claimed
    // ("empty space", "hidden back button").
    EXPECT_EQ(events.count(evt::kMapDisableTouch), 1u);
    EXPECT_FALSE(viewer->tlTouchesMoved(set, nullptr));
    EXPECT_EQ(viewer->tlTouchesEnded(set, nullptr), c.claimed);
  }
  // Of the three cases only forward turns the page, from 0 to 1.
  EXPECT_EQ(viewer->pageIndex(), 1u);
}

// Done gives the owner its touches back and posts the close event, whose observer removes the
// viewer inside done's own call-back.
TEST_F(PageViewerTest, StoryClosesFromDone) {
  // Switched off first, so the test shows done switching them back on through the host.
  layer()->setIsTouchEnabled(false);
  WeakRef<StoryLayer> watch;
  {
    // Draining the pool leaves the layer as the viewer's only owner, so Closer's removal frees it
    // and watch reads null.
    AutoreleasePool pool;
    StoryLayer* viewer = StoryLayer::layerWithPages(story({{kPictureA, "The end."}}));
    layer()->addChild(viewer, 5, 1);
    // Makes the layer the host whose touches done restores.
    viewer->setHost(layer());
    watch = WeakRef<StoryLayer>(viewer);
  }
  // Registered for the story's close event only, so the tutorial's close event does not reach it.
  NotificationCenter::defaultCenter()->addObserver(&closer_, SEL(Closer::close), evt::kCloseStory);
  press(kDone);
  release(kDone);
  EXPECT_EQ(closer_.closed, 1);
  EXPECT_TRUE(layer()->isTouchEnabled());
  EXPECT_EQ(watch.get(), nullptr);
  // The frame runs with the viewer already gone.
  frame();
}

TEST_F(PageViewerTest, TutorialHeaderAndTextPages) {
  EventRecorder events({evt::kHudToggle, evt::kMapDisableTouch});
  // The true flag marks the header page, which has empty text.
  TutorialPageList* pages = TutorialPageList::listWithPages(
      {TutorialPage::pageWithPage(kHeaderAtlas, kHeader, "", true),
       TutorialPage::pageWithPage(kPictures, kPictureA, "Match three gems of one colour to fill a power.", false),
       TutorialPage::pageWithPage(kPictures, kPictureB, "Tap a power to use it.", false)});
  TutorialLayer* viewer = TutorialLayer::layerWithPages(pages);
  layer()->addChild(viewer, 5);
  // Adding the tutorial posts the HUD toggle but no map-disable-touch.
  EXPECT_EQ(events.names(), std::vector<std::string>{evt::kHudToggle});
  EXPECT_EQ(buttons(viewer), (Visibility{true, false, false}));
  ASSERT_NE(viewer->headerImage(), nullptr);
  EXPECT_EQ(viewer->headerImage()->position(), (Point{160, 240}));
  EXPECT_EQ(viewer->headerImage()->scaleY(), 1);
  EXPECT_TRUE(viewer->tips().empty());
  // The buttons' batch is drawn above the page pictures.
  EXPECT_EQ(viewer->forwardBtn()->parent()->zOrder(), 2);
  // The header's batch at 1 sits below the buttons' batch at 2.
  EXPECT_EQ(viewer->headerImage()->parent()->zOrder(), 1);

  tap(kForward);
  EXPECT_EQ(buttons(viewer), (Visibility{true, true, false}));
  EXPECT_EQ(viewer->image()->position(), (Point{160, 348}));
  EXPECT_FLOAT_EQ(viewer->image()->scaleY(), 0.85f);
  // The first text page's picture fades in after the header.
  EXPECT_EQ(viewer->image()->numberOfRunningActions(), 1);
  // 32 characters to the line, from (30, 198) down, upright.
  EXPECT_EQ(lines(viewer->tips()),
            (std::vector<std::string>{"Match three gems of one colour ", "to fill a power."}));
  // The second line sits 20 below the first: 198 - 20 = 178.
  EXPECT_EQ(viewer->tips()[1]->position(), (Point{30, 178}));
  // Unlike the story's lines, which have rotation 3.
  EXPECT_EQ(viewer->tips()[1]->rotation(), 0);

  tap(kForward);
  EXPECT_EQ(buttons(viewer), (Visibility{false, true, true}));
  EXPECT_EQ(lines(viewer->tips()), std::vector<std::string>{"Tap a power to use it."});

  // Back to the header: its picture fades in over 0.2 s over the text page's lines, which stay
  // until the next text page replaces them.
  tap(kBack);
  // The second back reaches the header, page 0.
  tap(kBack);
  EXPECT_EQ(viewer->pageIndex(), 0u);
  EXPECT_EQ(buttons(viewer), (Visibility{true, false, false}));
  AtlasSprite* header = viewer->headerImage();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(lines(viewer->tips()),
            (std::vector<std::string>{"Match three gems of one colour ", "to fill a power."}));
  // Over the 0.2 s fade, opacity is partway at 0.1 s and full at 0.2 s.
  frame();
  step(0.1);
  EXPECT_GT(header->opacity(), 80);
  EXPECT_LT(header->opacity(), 200);
  step(0.1);
  EXPECT_EQ(header->opacity(), 255);
  tap(kForward);
  // Forward rebuilds page 1's two lines, which fade in again.
  EXPECT_EQ(viewer->tips().size(), 2u);
  EXPECT_EQ(viewer->tips()[0]->numberOfRunningActions(), 1);

  // Touches: nothing posted, moves never claimed.
  TouchSet set = touchAt(kForward);
  EXPECT_TRUE(viewer->tlTouchesBegan(set, nullptr));
  EXPECT_FALSE(viewer->tlTouchesMoved(set, nullptr));
  // Unlike the story viewer, the tutorial viewer posts no map-disable-touch on touch-began.
  EXPECT_EQ(events.count(evt::kMapDisableTouch), 0u);

  TutorialLayer* single = TutorialLayer::layerWithPages(
      TutorialPageList::listWithPages({TutorialPage::pageWithPage("HUD/HUD.png", kPictureA, "Only page.", false)}));
  EXPECT_EQ(buttons(single), (Visibility{false, false, true}));
}

TEST_F(PageViewerTest, TutorialClosesFromDone) {
  // Left off with no host set, so the test can show that done does not give the touches back.
  layer()->setIsTouchEnabled(false);
  WeakRef<TutorialLayer> watch;
  {
    AutoreleasePool pool;
    TutorialLayer* viewer = TutorialLayer::layerWithPages(
        TutorialPageList::listWithPages({TutorialPage::pageWithPage(kPictures, kPictureA, "Done?", false)}));
    layer()->addChild(viewer, 5);
    watch = WeakRef<TutorialLayer>(viewer);
  }
  NotificationCenter::defaultCenter()->addObserver(&closer_, SEL(Closer::close), evt::kCloseTutorial);
  press(kDone);
  release(kDone);
  EXPECT_EQ(closer_.closed, 1);
  // The owner's touches are the owner's business.
  EXPECT_FALSE(layer()->isTouchEnabled());
  EXPECT_EQ(watch.get(), nullptr);
  frame();
}

// Pages built in one go share a batch; any page's end drops the cache, so pages built later get
// a new batch while the older pages keep showing theirs.
TEST_F(PageViewerTest, AtlasCachesAreDroppedWhenAPageGoes) {
  {
    StoryPage* a = StoryPage::pageWithPage(kPictures, kPictureA, "a");
    StoryPage* b = StoryPage::pageWithPage(kPictures, kPictureB, "b");
    // Pages built while the cache holds a batch reuse that batch.
    EXPECT_EQ(a->pageAtlas(), b->pageAtlas());
    EXPECT_EQ(StoryPage::cachedAtlas(kPictures), a->pageAtlas());
    // Keeps the shared batch alive after the cache lets go of it.
    Ref<AtlasSpriteManager> shared = a->pageAtlas();
    {
      AutoreleasePool pool;  // a page that goes
      // This autoreleased page is freed when the pool ends, and its end clears the cache for
      // kPictures.
      StoryPage::pageWithPage(kPictures, kPictureA, "c");
    }
    EXPECT_EQ(StoryPage::cachedAtlas(kPictures), nullptr);
    StoryPage* d = StoryPage::pageWithPage(kPictures, kPictureA, "d");
    // The next page builds a new batch, while a and b keep showing the old one.
    EXPECT_NE(d->pageAtlas(), shared.get());
    EXPECT_EQ(a->pageAtlas(), shared.get());
    EXPECT_EQ(b->pageAtlas(), shared.get());
  }
  {
    TutorialPage* a = TutorialPage::pageWithPage(kPictures, kPictureA, "a", false);
    StoryPage* s = StoryPage::pageWithPage(kPictures, kPictureA, "s");
    // Each class keeps its own cache.
    EXPECT_NE(a->pageAtlas(), s->pageAtlas());
    {
      AutoreleasePool pool;
      // Freeing this tutorial page clears only TutorialPage's cache. StoryPage's entry for the
      // same path stays.
      TutorialPage::pageWithPage(kPictures, kPictureB, "b", false);
    }
    EXPECT_EQ(TutorialPage::cachedAtlas(kPictures), nullptr);
    EXPECT_NE(StoryPage::cachedAtlas(kPictures), nullptr);
  }
}

// The viewer keeps the caller's list and empties it when it goes, so pages no one else holds go.
TEST_F(PageViewerTest, ViewerEmptiesTheCallersListWhenItGoes) {
  // Held outside the pool, so the list outlives the viewer.
  Ref<StoryPageList> list;
  WeakRef<StoryPage> page;
  {
    AutoreleasePool pool;
    list = story({{kPictureA, "one"}, {kPictureB, "two"}});
    // The weak reference shows whether the page outlives the viewer once the list no longer holds
    // it.
    page = WeakRef<StoryPage>(list->pageAtIndex(0));
    StoryLayer* viewer = StoryLayer::layerWithPages(list.get());
    // The viewer holds the caller's own list object.
    EXPECT_EQ(viewer->pages(), list.get());
  }
  // When the pool ends the viewer is freed, and it empties the list on the way out, so the unheld
  // page goes too.
  EXPECT_EQ(list->count(), 0u);
  EXPECT_EQ(page.get(), nullptr);
}

TEST_F(PageViewerTest, ViewersNeedAPage) {
  auto* story = new StoryLayer();
  // Initialising with an empty list throws AssertionFailure.
  EXPECT_THROW(story->initWithPages(StoryPageList::listWithPages()), AssertionFailure);
  // Drops the reference that new gave, since the throw left the object unowned by anything else.
  story->release();
  auto* tutorial = new TutorialLayer();
  EXPECT_THROW(tutorial->initWithPages(TutorialPageList::listWithPages()), AssertionFailure);
  tutorial->release();
}
