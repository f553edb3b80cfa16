// The loading overlay: its backdrop and caption, the tips and the spinner.
#include "frontend/LoadingScreen.h"

#include "art/LoadingArt.h"
#include "foundation/Format.h"
#include "foundation/Random.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/TextureMgr.h"
#include "ui/ActivityIndicatorView.h"
#include "widgets/TextBox.h"

// The tips' runs of blanks are part of their text.
LoadingScreen::LoadingScreen() = default;

// Each tip pairs its sentence with an icon index that randomizeTip hands to LoadingArt::tipIcon.
// The table must hold exactly kTipCount entries, since that count is also the divisor used to pick
// one.
const LoadingScreen::Tip LoadingScreen::kTips[kTipCount] = {
    {"Use your Jump power to bounce off enemies' heads.", 2},
    {"Jumping up to the high ground generally helps.", 2},
    {"Invincibility can be used to walk over gaps.", 0},
    {"The large plants in the forest can't eat you while you're Invincible.", 0},
    {"Don't forget to use Stop Time to get extra puzzle solving time.", 4},
    {"Use the Duck power to avoid Swooping Bluflies.", 1},
    {"Play puzzle mode to earn gnomes and climb up the leaderboards.", 5},
    {"Puzzle mode and Vondrels Ranch are great ways to earn gnomes.", 5},
    {"You can submit your high scores to Facebook.", 5},
    {"You can Shoot while in the air.", 3},
    {"Shoot switches to activate them.", 3},
    {"Shooting most obstacles will destroy them.", 3},
    {"Doviruz of Vondrel uses OpenFeint for achievements.", 5},
    {"Touching the top half of your screen in Story Mode shuffles the puzzle.", 5},
    {"The merchant will sell you more food for your ranch when you run out.", 5},
    {"Visit the merchant to purchase powerful permanent upgrades.", 5},
    {"Shoot magical crates for extra bonuses.", 5},
    {"Alerts can be disabled in the options menu.", 5},
    {"Shoot a harmless turtle to get a Power Orb which destroys all pieces of a certain color.", 3},
    {"You can view tutorials again from the How to Play menu.", 5},
    {"You can change the difficulty in the Options menu.", 5},
    {"The star alert will help guide you.", 5},
    {"You can swap puzzle pieces by either tapping or swiping.", 5},
    {"Secret Levels can be found throughout the world", 5},
    {"Don't forget to read the tips!", 5},
};

LoadingScreen* LoadingScreen::node() { return TesselNode::node<LoadingScreen>(); }

// Touches stay off, so the tlTouches handlers declared in the header are not reached through this
// layer's own switch.
bool LoadingScreen::init() {
  if (!Layer::init()) return false;
  isTouchEnabled_ = false;

  backgroundManager_ = AtlasSpriteManager::spriteManagerWithFile(LoadingArt::kFile);
  // The backdrop's source rectangle is scaled 320 by 480 and centred at (160, 240), so that one
  // rectangle covers the whole 320 x 480 screen.
  background_ = AtlasSprite::spriteWithRect(LoadingArt::kBackdropTexel, backgroundManager_);
  background_->setPosition(Point{160, 240});
  background_->setScaleX(320);
  background_->setScaleY(480);
  text_ = AtlasSprite::spriteWithRect(LoadingArt::kCaption, backgroundManager_);
  text_->setPosition(Point{160, 290});
  // The tip box is 200 x 40 points, centred at (160, 130), with both alignments centred.
  tipText_ = TextBox::textBoxWithPosition(Point{160, 130}, Size{200, 40}, 29);
  tipText_->setColor(tlColor3B{160, 160, 160});
  tipText_->setHAlign(TextBox::kHAlignCentre);
  tipText_->setVAlign(TextBox::kVAlignCentre);
  // The tip text is a child of the layer at z 5, not of the sprite batch, so it draws above
  // everything in backgroundManager_, which is added later at the default z.
  addChild(tipText_.get(), 5);

  // This is the first call, so gem_ is still null and nothing is removed. It needs only
  // backgroundManager_ and tipText_, and both exist by now.
  randomizeTip();
  // Inside the batch, the draw order is backdrop (1), caption (2), then tip icon (3, from
  // randomizeTip).
  addChild(backgroundManager_);
  backgroundManager_->addChild(background_, 1);
  backgroundManager_->addChild(text_, 2);

  // The spinner is a platform view rather than a node, so it is not added as a child here.
  // enable() attaches it to the GL view, and stop() detaches it.
  spinner_ = ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle::WhiteLarge);
  spinner_->setCenter(Point{160, 270});

  // What the last screen showed goes; what this overlay shows stays with its sprites.
  TextureMgr::sharedTextureMgr()->removeAllTextures();
  return true;
}

// stop() comes first, so the spinner leaves its superview before the references are dropped.
// Unused textures are purged only after the children and Refs have been released, which lets this
// overlay's atlas be freed too.
LoadingScreen::~LoadingScreen() {
  stop();
  removeAllChildrenWithCleanup(true);
  tipText_ = nullptr;
  spinner_ = nullptr;
  TextureMgr::sharedTextureMgr()->removeUnusedTextures();
}

void LoadingScreen::enable() {
  spinner_->startAnimating();
  // Without a director or a GL view, the spinner still animates but is attached nowhere, and the
  // overlay alone is shown.
  if (Director::hasSharedDirector()) {
    if (EAGLView* view = Director::sharedDirector()->openGLView()) {
      view->addSubview(spinner_.get());
      view->bringSubviewToFront(spinner_.get());
    }
  }
  // Every enable shows a freshly drawn tip. The same tip can come up twice in a row.
  randomizeTip();
  setVisible(true);
}

void LoadingScreen::stop() {
  // spinner_ is set only by a completed init(), so the destructor can run this even when init
  // stopped early.
  if (!spinner_) return;
  spinner_->stopAnimating();
  spinner_->removeFromSuperview();
}

void LoadingScreen::randomizeTip() {
  // The previous icon is removed first, so repeated calls keep exactly one gem_ in the batch.
  if (gem_) {
    backgroundManager_->removeChild(gem_, true);
    gem_ = nullptr;
  }
  // For example, a random value of 1003 gives 1003 % 25 = 3, the tip about the forest plants, and
  // icon 0.
  tipIndex_ = int(tl_random() % kTipCount);
  const Tip& tip = kTips[tipIndex_];
  gem_ = AtlasSprite::spriteWithRect(LoadingArt::tipIcon(tip.icon), backgroundManager_);
  gem_->setPosition(Point{160, 260});
  backgroundManager_->addChild(gem_, 3);
  tipText_->setText(Format("Tip: %@", tip.text));
}
