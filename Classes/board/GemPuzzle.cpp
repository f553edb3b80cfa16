// The gem board: its construction and deal, touch input and swaps, the resolution of lines with
// its scoring and cascades, and the colour clears and shuffles that arrive as events.
#include "board/GemPuzzle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "common/Events.h"
#include "common/GameTypes.h"
#include "art/GempiecesArt.h"
#include "art/PickupsArt.h"
#include "art/PuzzleModeArt.h"
#include "audio/SoundPlayer.h"
#include "board/Gem.h"
#include "board/PowerOrb.h"
#include "board/PuzzleHost.h"
#include "effects/ParticleEffects.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/Random.h"
#include "profile/Profile.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Sprite.h"
#include "ui/GLES.h"
#include "ui/Touch.h"
#include "widgets/PowerButton.h"

namespace {

// How many resolutions the running chain has made; one chain at a time runs in the process.
int passes = 0;

// Textures of the gems, the board picture, the flying power orbs, the cascade pop-ups and, in
// story mode, the hidden power orb.
constexpr const char* kGemImage = "Gemboard/Gempieces.png";
constexpr const char* kBoardImage = "Gemboard/GemBoard.png";
constexpr const char* kOrbImage = "Gemboard/powerOrb.png";
constexpr const char* kComboImage = "PuzzleMode/puzzlemode.png";
constexpr const char* kPickupsImage = "Sprites/Pickups/pickups.png";

constexpr const char* kSoundExplodeAll = "Sounds/Puzzle/explode_allpieces.caf";
constexpr const char* kSoundPop = "Sounds/Puzzle/pop.caf";
constexpr const char* kSoundClick = "Sounds/Puzzle/click.caf";
constexpr const char* kSoundPopup = "Sounds/popup.caf";
constexpr const char* kSoundBounce = "Sounds/bounce.caf";
constexpr const char* kSoundCombo[6] = {
    "Sounds/Combos/combo1.caf", "Sounds/Combos/combo2.caf", "Sounds/Combos/combo3.caf",
    "Sounds/Combos/combo4.caf", "Sounds/Combos/combo5.caf", "Sounds/Combos/combo6.caf",
};
// Achievement id posted when a chain reaches depth 7.
constexpr const char* kChainAchievement = "87083";

// Seconds for a swap and for each fall; finishMove is scheduled one fall time after gems start
// dropping, so the next check sees them in place.
constexpr float kSwapTime = 0.25f;
constexpr float kFallTime = 0.25f;
// Pause between removing a resolution's gems and settling the columns.
constexpr float kSettleDelay = 0.167f;
// A colour clear grows its gems for one second, then keeps them hidden one more second before the
// columns refill.
constexpr float kClearGrowTime = 1.0f;
constexpr float kClearPopTime = 1.0f;
// Retry interval while a power orb waits for the board to stop moving.
constexpr float kOrbRetry = 0.2f;
constexpr float kShuffleShrinkTime = 0.3f;
constexpr float kShuffleSettleTime = 1.0f;
// Cap on the ability points a power orb can raise a power to.
constexpr float kMaxPoints = 9.0f;

// Board centre: with 37-pixel cells, the six-cell square of puzzleBounds_ spans x 49 to 271 and y
// 17 to 239.
constexpr Point kBackgroundPosition{160, 128};
constexpr Point kComboPopupPosition{160, 130};
// Pop-ups rest at three quarters size; showComboPopup doubles them to 1.5 and then returns them
// here.
constexpr float kComboPopupRestScale = 0.75f;

// Tint of a flying orb, one per gem type, applied only when the type is a valid power.
constexpr tlColor3B kOrbColour[GemPuzzle::kGemTypes] = {
    {255, 130, 0}, {255, 255, 0}, {0, 255, 0}, {0, 0, 255}, {255, 0, 0},
};

SoundPlayer* sound() { return SoundPlayer::sharedPlayer(); }
Profile* profile() { return Profile::profileManager(); }
NotificationCenter* center() { return NotificationCenter::defaultCenter(); }

// These are loaded when a board is built and unloaded in the destructor; the bounce sound is not
// among them.
const char* const kPreloaded[] = {
    kSoundExplodeAll, kSoundPop,       kSoundClick,     kSoundCombo[0], kSoundCombo[1],
    kSoundCombo[2],   kSoundCombo[3],  kSoundCombo[4],  kSoundCombo[5], kSoundPopup,
};

// A real number to an int, saturated: a long chain must not overflow the score.
int saturatedInt(double v) {
  if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

// Takes any one touch of the set and converts it to GL coordinates; both callers check first that
// the set is not empty.
Point touchPoint(const TouchSet& touches) {
  Touch* touch = touches.anyObject();
  return Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
}

}  // namespace

// Exposes the file's chain depth counter.
int GemPuzzle::passes() { return ::passes; }

// ---------------------------------------------------------------------------------------------
// Construction

GemPuzzle* GemPuzzle::puzzleWithStoryMode() {
  return construct<GemPuzzle>([](GemPuzzle* p) { return p->initWithStoryMode(); });
}

GemPuzzle* GemPuzzle::puzzleWithPuzzleMode() {
  return construct<GemPuzzle>([](GemPuzzle* p) { return p->initWithPuzzleMode(); });
}

bool GemPuzzle::initWithStoryMode() { return initWithMode(true); }

bool GemPuzzle::initWithPuzzleMode() { return initWithMode(false); }

// Both modes share this setup. Story mode adds the hidden power orb and listens for orb and
// shuffle events. Puzzle mode routes its five power buttons' events to colour clears.
bool GemPuzzle::initWithMode(bool story) {
  // A transparent 320 x 256 layer; the board, gems, effects and orbs are its children.
  if (!ColorLayer::initWithColor(tlColor4B{0, 0, 0, 0}, 320, 256)) return false;
  isTouchEnabled_ = true;

  // gemRect_ caches each type's still image; gems are built and re-typed from it on every deal and
  // refill.
  for (int t = 0; t < kGemTypes; ++t) gemRect_[t] = GempiecesArt::kGem[t];
  myAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kGemImage, kSlots);
  selectedGem_ = nullptr;
  cellWidth_ = 37;
  cellHeight_ = 37;
  boardIsMoving_ = false;
  boardIsLocked_ = false;

  background_ = Sprite::spriteWithFile(kBoardImage);
  background_->setPosition(kBackgroundPosition);

  // The orb's manager is added here at z 0, before generatePuzzle adds the board at z 1.
  if (story) {
    orbManager_ = AtlasSpriteManager::spriteManagerWithFile(kPickupsImage, 1);
    powerOrb_ = AtlasSprite::spriteWithRect(PickupsArt::kHiddenOrb, orbManager_);
    powerOrb_->setVisible(false);
    addChild(orbManager_, 0);
    orbManager_->addChild(powerOrb_);
  }

  generatePuzzle();

  if (story) {
    center()->addObserver(this, SEL(GemPuzzle::activatePowerOrb), evt::kPzlActivatePowerOrb);
    center()->addObserver(this, SEL(GemPuzzle::shufflePuzzle), evt::kPzlShuffle);
  } else {
    // Each button event carries its PowerButton; removeAllPiecesOfType reads the power from it.
    for (const char* name : {evt::kDuckPushed, evt::kFreezeTimePushed, evt::kInvincibilityPushed, evt::kJumpPushed,
                             evt::kShootPushed}) {
      center()->addObserver(this, SEL(GemPuzzle::removeAllPiecesOfType), name);
    }
  }
  return true;
}

void GemPuzzle::generatePuzzle() {
  piecesToRemove_.clear();
  profile()->resetRoundGemMatches();
  // A chain cut short by leaving its level never reached the resolution that ends it; its depth
  // must not multiply this board's first score.
  ::passes = 0;

  addChild(background_.get(), 1);
  addChild(myAtlas_, 1);
  Point c = background_->position();
  // Six cells each way about the board centre: with 37-pixel cells and centre (160, 128), the
  // origin is (49, 17) and the size is 222 x 222.
  puzzleBounds_ = Rect{c.x - 3.0f * static_cast<float>(cellWidth_), c.y - 3.0f * static_cast<float>(cellHeight_),
                       6.0f * static_cast<float>(cellWidth_), 6.0f * static_cast<float>(cellHeight_)};
  // colHeight_ counts a column's gems still in play; removePieces lowers it, and dropNewPieces
  // refills from it.
  for (int& h : colHeight_) h = kRows;

  // There is one burst and one smoke per slot: explodePieces picks a burst by the gem's slot, and
  // popPieces picks a smoke by the gem's place in the removal list.
  for (int s = 0; s < kSlots; ++s) {
    explodeEffect_[s] =
        construct<PuzzlePieceExplosion>([](PuzzlePieceExplosion* e) { return e->initWithTotalParticles(10); });
    smokeEffect_[s] = construct<SmokeEffect>([](SmokeEffect* e) { return e->initWithTotalParticles(1); });
    // The effects stay stopped until resetSystem starts them.
    explodeEffect_[s]->stopSystem();
    smokeEffect_[s]->stopSystem();
    addChild(explodeEffect_[s].get(), 2);
    addChild(smokeEffect_[s].get(), 2);
  }

  comboAtlas_ = AtlasSpriteManager::spriteManagerWithFile(kComboImage, kComboPopups);
  addChild(comboAtlas_, 1);
  // There is one pop-up per cascade depth from 3 on; each stays invisible at rest until
  // showComboPopup flashes it.
  for (int j = 0; j < kComboPopups; ++j) {
    AtlasSprite* popup = AtlasSprite::spriteWithRect(PuzzleModeArt::kComboPopup[j], comboAtlas_);
    popup->setPosition(kComboPopupPosition);
    popup->setOpacity(0);
    popup->setScale(kComboPopupRestScale);
    comboAtlas_->addChild(popup, 1);
    comboPopup_[j] = popup;
  }

  generatePieces(false);

  // Both modes listen for this.
  center()->addObserver(this, SEL(GemPuzzle::disablePuzzle), evt::kPzlDisable);

  for (const char* path : kPreloaded) sound()->preloadEffect(path);
}

GemPuzzle::~GemPuzzle() {
  // Observers are removed first, so no notification reaches a board being torn down.
  center()->removeObserver(this);
  for (const char* path : kPreloaded) sound()->unloadEffect(path);
  if (myAtlas_) myAtlas_->removeAllChildrenWithCleanup(true);
  removeAllChildrenWithCleanup(true);
  selectedGem_ = nullptr;
  piecesToRemove_.clear();
}

// A slot is row * kColumns + column, with rows counted up from the bounds' origin: column 2, row 1
// of the 37-pixel grid at (49, 17) centres at (141.5, 72.5).
Point GemPuzzle::cellCentre(int slot) const {
  int column = slot % kColumns, row = slot / kColumns;
  return Point{puzzleBounds_.origin.x + static_cast<float>(cellWidth_) * (static_cast<float>(column) + 0.5f),
               puzzleBounds_.origin.y + static_cast<float>(cellHeight_) * (static_cast<float>(row) + 0.5f)};
}

void GemPuzzle::generatePieces(bool animated) {
  for (auto& gem : piece_) {
    if (!gem) continue;
    // Nothing of the old board may keep running: the action manager would hold the gem forever.
    gem->stopAllActions();
    // Each gem is removed without cleanup once its actions have stopped, and then the slot drops
    // its reference.
    myAtlas_->removeChild(gem.get(), false);
    gem = nullptr;
  }
  // Slots fill in order, so the left and lower neighbours already exist. A type equal to neither
  // means the deal has no three in a row or column, and the loop needs at least three types to
  // end.
  for (int s = 0; s < kSlots; ++s) {
    int left = s % kColumns != 0 ? piece_[s - 1]->getType() : -1;
    int below = s >= kColumns ? piece_[s - kColumns]->getType() : -1;
    int t;
    do {
      t = static_cast<int>(tl_random() % kGemTypes);
    } while (t == left || t == below);

    Gem* gem = Gem::gemWithRect(gemRect_[t], myAtlas_, t);
    gem->setPosition(cellCentre(s));
    gem->setGemID(s);
    gem->setGemState(Gem::kIdle);
    // A shuffle grows the new gems from nothing over 0.3 seconds and unlocks the board a second
    // later in shufflePuzzle3.
    if (animated) {
      gem->setScale(0);
      gem->runAction(ScaleTo::actionWithDuration(0.3f, 1.0f));
    }
    myAtlas_->addChild(gem, 2);
    piece_[s] = gem;
  }
  if (animated) schedule(SEL(GemPuzzle::shufflePuzzle3), kShuffleSettleTime);
}

// Re-types gems in place, slot by slot, clamping out-of-range types to the nearest valid one; no
// line check follows.
void GemPuzzle::setPieceTypes(const std::array<int, kSlots>& types) {
  for (int s = 0; s < kSlots; ++s) {
    int t = std::clamp(types[s], 0, kGemTypes - 1);
    piece_[s]->resetType(gemRect_[t], t);
  }
}

// ---------------------------------------------------------------------------------------------
// Touches and moves

bool GemPuzzle::implementsStandardTouch(StandardOptional op) const {
  // Only began and ended are handled: a tap selects or swaps, and a release away from the selected
  // gem acts as a swipe.
  return op == StandardOptional::TouchesBegan || op == StandardOptional::TouchesEnded;
}

void GemPuzzle::deselect() {
  if (selectedGem_) selectedGem_->setGemState(Gem::kIdle);
  selectedGem_ = nullptr;
}

bool GemPuzzle::tlTouchesBegan(const TouchSet& touches, Event*) {
  // A locked or paused board ignores touches and keeps any selection.
  if (boardIsLocked_ || Director::sharedDirector()->isPaused() || touches.empty()) return false;
  Point p = touchPoint(touches);
  // Edges belong to the board here; a point on the right or top edge then finds no gem.
  const Rect& b = puzzleBounds_;
  if (p.x < b.minX() || p.x > b.maxX() || p.y < b.minY() || p.y > b.maxY()) {
    deselect();
    return false;
  }
  // While gems move, touches inside the board do nothing and keep the selection.
  if (boardIsMoving_) return false;

  Gem* g = getGemUnderPoint(p);
  // The click plays for every touch that gets this far, whether or not it hits a gem.
  sound()->playEffect(kSoundClick);
  if (!g) {
    deselect();
    return true;
  }
  if (!selectedGem_) {
    selectedGem_ = g;
    g->setGemState(Gem::kHover);
    return true;
  }
  if (g == selectedGem_) {
    deselect();
    return true;
  }
  // Neighbours are told apart by the offset of their pictures in whole cells. Gems at (141.5,
  // 72.5) and (178.5, 72.5) give dc -1 and dr 0, a sum of 1; a diagonal pair gives 2.
  Point a = selectedGem_->position(), o = g->position();
  long dc = lroundf((a.x - o.x) / static_cast<float>(cellWidth_));
  long dr = lroundf((a.y - o.y) / static_cast<float>(cellHeight_));
  if (dc * dc + dr * dr == 1) {
    animateSwapGem(selectedGem_, g);
  } else {
    // A touch on a gem too far away only drops the selection; it does not select the new gem.
    selectedGem_->setGemState(Gem::kIdle);
  }
  selectedGem_ = nullptr;
  return true;
}

bool GemPuzzle::tlTouchesEnded(const TouchSet& touches, Event*) {
  if (touches.empty()) return false;
  Point p = touchPoint(touches);
  // With no selection, or on a moving, locked or paused board, the release is ignored.
  if (!selectedGem_ || boardIsMoving_ || boardIsLocked_ || Director::sharedDirector()->isPaused()) return false;
  // A release over the selected gem means the touch was a tap, and the selection stays for a
  // second tap.
  if (getGemUnderPoint(p) == selectedGem_) return true;

  // Only the direction of the release counts, wherever it lands.
  int id = selectedGem_->gemID();
  int dx = static_cast<int>(selectedGem_->position().x - p.x);
  int dy = static_cast<int>(selectedGem_->position().y - p.y);
  int column = id % kColumns;
  Gem* other = nullptr;
  // The larger offset picks the axis, and ties go to the column. A gem at (141.5, 72.5) released
  // at (120, 80) gives dx 21 and dy -7, so it swaps with the gem to its left; a neighbour off the
  // board cancels the move.
  if (std::abs(dx) > std::abs(dy)) {
    if (dx > 0) {
      if (column > 0) other = piece_[id - 1].get();
    } else if (column < kColumns - 1) {
      other = piece_[id + 1].get();
    }
  } else if (dy > 0) {
    if (id >= kColumns) other = piece_[id - kColumns].get();
  } else if (id < kSlots - kColumns) {
    other = piece_[id + kColumns].get();
  }
  if (other) {
    animateSwapGem(selectedGem_, other);
  } else {
    selectedGem_->setGemState(Gem::kIdle);
  }
  selectedGem_ = nullptr;
  return true;
}

Gem* GemPuzzle::getGemUnderPoint(Point p) const {
  // Truncation toward zero: up to a cell left of or below the grid still reads as column or row 0.
  auto column = static_cast<int>((static_cast<float>(static_cast<int>(p.x)) - puzzleBounds_.origin.x) /
                                 static_cast<float>(cellWidth_));
  auto row = static_cast<int>((static_cast<float>(static_cast<int>(p.y)) - puzzleBounds_.origin.y) /
                              static_cast<float>(cellHeight_));
  // The unsigned casts turn a negative column or row into a large one, so one test rejects both
  // sides.
  if (static_cast<unsigned>(column) >= kColumns || static_cast<unsigned>(row) >= kRows) return nullptr;
  return piece_[row * kColumns + column].get();
}

void GemPuzzle::animateSwapGem(Gem* a, Gem* b) {
  // The flag stays set until finishMove finds no line; touches, colour clears and shuffles wait on
  // it.
  boardIsMoving_ = true;
  Point pa = a->position(), pb = b->position();
  // Only a's move calls finishMove, once, after both pictures have had the same time to arrive.
  FiniteTimeAction* moveA = Sequence::actions(
      {MoveTo::actionWithDuration(kSwapTime, pb), CallFunc::actionWithTarget(this, SEL(GemPuzzle::finishMove))});
  FiniteTimeAction* moveB = MoveTo::actionWithDuration(kSwapTime, pa);
  a->setGemState(Gem::kIdle);
  b->setGemState(Gem::kIdle);
  a->runAction(moveA);
  b->runAction(moveB);

  // The slots change at once; the pictures follow.
  int ia = a->gemID(), ib = b->gemID();
  std::swap(piece_[ia], piece_[ib]);
  a->setGemID(ib);
  b->setGemID(ia);
}

// selectedGem_ stays set but idle; boardIsDisabled_ keeps the board locked after a shuffle ends.
void GemPuzzle::disablePuzzle(Notification*) {
  if (selectedGem_) selectedGem_->setGemState(Gem::kIdle);
  boardIsLocked_ = true;
  boardIsDisabled_ = true;
}

void GemPuzzle::fadeOut() {
  // Fades the board picture and its gems out over one second; pop-ups and effects are left as they
  // are.
  background_->runAction(FadeTo::actionWithDuration(1.0f, 0));
  for (auto& gem : piece_) gem->runAction(FadeTo::actionWithDuration(1.0f, 0));
}

// ---------------------------------------------------------------------------------------------
// Resolution

void GemPuzzle::finishMove(float) {
  // Every resolution and every cascade check comes back here, either after a swap's move or from a
  // scheduled fall.
  boardIsMoving_ = true;
  // Unscheduling does no harm when a swap's CallFunc made the call.
  unschedule(SEL(GemPuzzle::finishMove));
  // A locked board ends the chain here and resets its depth.
  if (boardIsLocked_) {
    ::passes = 0;
    return;
  }
  // The order matters: bursts and orbs read the listed gems before removePieces hides and lifts
  // them, and the score uses the depth before finishMove2 raises it.
  checkForLines();
  // A swap that makes no line is not undone; the board is simply freed.
  if (piecesToRemove_.empty()) {
    boardIsMoving_ = false;
    ::passes = 0;
    return;
  }
  explodePieces();
  computeScore(piecesToRemove_, ::passes);
  removePieces(piecesToRemove_);
  schedule(SEL(GemPuzzle::finishMove2), kSettleDelay);
}

// Tests every run of three slots in each row and each column. A gem in several runs, as in a line
// of four or a cross, is listed once, so four in a row yield four gems.
const GemPuzzle::GemList& GemPuzzle::checkForLines() {
  piecesToRemove_.clear();
  auto add = [this](int slot) {
    Gem* g = piece_[slot].get();
    for (const auto& listed : piecesToRemove_)
      if (listed.get() == g) return;
    piecesToRemove_.emplace_back(g);
  };
  auto window = [&](int s0, int s1, int s2) {
    int t = piece_[s1]->getType();
    if (t == piece_[s0]->getType() && t == piece_[s2]->getType()) {
      add(s0);
      add(s1);
      add(s2);
    }
  };
  for (int i = 0; i < kRows; ++i) {
    for (int j = 0; j < kColumns - 2; ++j) {
      int h = kColumns * i + j;
      window(h, h + 1, h + 2);
      // Here i and j swap roles: i is the column, and j is the first row of a vertical run.
      int v = i + kColumns * j;
      window(v, v + kColumns, v + 2 * kColumns);
    }
  }
  return piecesToRemove_;
}

void GemPuzzle::explodePieces() {
  for (const auto& g : piecesToRemove_) {
    int type = g->getType();
    // Each slot has its own burst, so bursts that fire together never share one.
    PuzzlePieceExplosion* burst = explodeEffect_[g->gemID()].get();
    burst->setPosition(g->position());
    burst->setTextureFromPieceType(type);
    burst->resetSystem();
    burst->setStartSize(10);
    burst->setEndSize(10);

    // A locked power gets no orb. An unlocked one flies from the gem to x = 64 * type + 32 at
    // height 270, above the layer's 256 rows, and deletes itself there: type 2 lands at x 160.
    if (!profile()->powerIsLocked(type)) {
      PowerOrb* orb = PowerOrb::orbWithFile(kOrbImage);
      orb->setPosition(g->position());
      orb->setScale(2.0f);
      orb->setBlendFunc(tlBlendFunc{GL_SRC_ALPHA, GL_ONE});
      if (isValidPower(type)) orb->setColor(kOrbColour[type]);
      addChild(orb, 50);
      orb->runAction(Sequence::actions(
          {MoveTo::actionWithDuration(0.4f, Point{64.0f * static_cast<float>(type) + 32.0f, 270.0f}),
           CallFunc::actionWithTarget(orb, SEL(PowerOrb::deleteMe))}));
    }
  }
  sound()->playEffect(kSoundPop);
}

// modifier is the chain depth; k = depth + 1 multiplies each type's count, and its square scales
// the points.
void GemPuzzle::computeScore(const GemList& list, int modifier) {
  int n[kGemTypes] = {};
  for (const auto& g : list) {
    int t = g->getType();
    if (t >= 0 && t < kGemTypes) n[t]++;
  }
  const float k = static_cast<float>(modifier) + 1.0f;
  int scored[kGemTypes] = {};
  for (int t = 0; t < kGemTypes; ++t) {
    // Every type's match total is updated, with zero for a type not matched.
    profile()->setTotalGemMatches(t, static_cast<unsigned>(n[t]));
    // Three or more gems of a type grant its ability, with the surplus over two as the modifier:
    // four greens post 2.
    if (n[t] > 2) center()->postNotification(evt::kPzlAddAbility, this, Dictionary{{key::kPieceType, t}, {key::kAbilityMod, n[t] - 2}});
    // The value is saturated, so a deep chain of many gems cannot overflow it.
    scored[t] = saturatedInt(static_cast<float>(n[t]) * k);
  }
  for (int t = 0; t < kGemTypes; ++t) {
    if (scored[t] <= 2) continue;
    // The depth factor and the exponent in single precision, the power and products in double,
    // in this order: the four of a kind at depth 0 is worth 6, not 7.
    const double e = static_cast<double>(static_cast<float>(scored[t]) / k - 3.0f);
    const double grown = std::pow(static_cast<double>(1.4f), e);
    // points = k * 1.4^(n - 3) * 5 * k, where n is the type's count: three of a type give 5 at
    // depth 0, and 45 at depth 2, where k is 3.
    const int points = saturatedInt(static_cast<double>(k) * ((grown * 5.0) * static_cast<double>(k)));
    profile()->setScore(saturatedInt(static_cast<double>(profile()->score()) + points));
    // The reported position is that of the middle gem of the whole list, whatever its type.
    Point pos = list[(list.size() - 1) / 2]->position();
    // The posted match count is scored - 2, the type's count times k minus two: three at depth 0
    // post 1.
    center()->postNotification(evt::kPzlModeMatch, this,
                               Dictionary{{key::kMatchCount, static_cast<float>(scored[t] - 2)},
                                          {key::kPoints, points},
                                          {key::kPosX, pos.x},
                                          {key::kPosY, pos.y},
                                          {key::kType, t}});
  }
  center()->postNotification(evt::kHudUpdate, this);
}

// Each removed gem is hidden and lifted six cells above its place, and its column's count of gems
// in play drops by one.
void GemPuzzle::removePieces(const GemList& list) {
  for (const auto& g : list) {
    g->setDeleted(true);
    Point p = g->position();
    g->setPosition(Point{p.x, p.y + 6.0f * static_cast<float>(cellHeight_)});
    colHeight_[g->gemID() % kColumns]--;
  }
}

// After the pause, gems fall and the columns refill; finishMove runs one fall time later to check
// for cascades the refill made.
void GemPuzzle::finishMove2(float) {
  unschedule(SEL(GemPuzzle::finishMove2));
  settlePieces();
  dropNewPieces();
  schedule(SEL(GemPuzzle::finishMove), kFallTime);

  // Depth counts the resolutions of this chain, and effects start at the second. The step caps at
  // 7: depth 2 plays the first combo sound, depth 3 also shows pop-up 0, and depth 7 or more plays
  // the sixth sound, shows pop-up 4 and unlocks the achievement.
  int depth = ++::passes;
  if (depth < 2) return;
  int step = std::min(depth, 7);
  sound()->playEffect(kSoundCombo[step - 2]);
  if (step >= 3) showComboPopup(step - 3);
  if (step == 7) center()->postNotification(evt::kUnlockAchievement, this, Dictionary{{key::kAchievement, kChainAchievement}});
  // Posted for every depth from 2 up, carrying the uncapped depth.
  center()->postNotification(evt::kPzlModeCombo, this, Dictionary{{key::kPasses, depth}});
}

// Walks each column upward; gap is the lowest free row, and each kept gem above it drops there. In
// a six-row column with rows 1 and 2 removed, rows 3, 4 and 5 fall to 1, 2 and 3, and the removed
// gems end in rows 4 and 5, from colHeight_ up.
void GemPuzzle::settlePieces() {
  for (int c = 0; c < kColumns; ++c) {
    int gap = -1;
    for (int r = 0; r < kRows; ++r) {
      Gem* g = piece_[c + kColumns * r].get();
      if (g->deleted()) {
        if (gap < 0) gap = r;
      } else if (gap >= 0) {
        animateFallingGem(g, gap);
        gap++;
      }
    }
  }
}

void GemPuzzle::animateFallingGem(Gem* gem, int row) {
  boardIsMoving_ = true;
  // A fall replaces any move still running, so the gem ends at the newest target.
  gem->stopAllActions();
  gem->runAction(MoveTo::actionWithDuration(
      kFallTime, Point{gem->position().x, static_cast<float>(cellHeight_) * static_cast<float>(row + 1)}));
  // The gem trades slots with the removed gem at its target, which then takes the falling gem's
  // old slot.
  int from = gem->gemID();
  int to = from % kColumns + kColumns * row;
  if (to != from) {
    std::swap(piece_[from], piece_[to]);
    piece_[from]->setGemID(from);
    piece_[to]->setGemID(to);
  }
}

// Each removed gem is reused with a new random type and no neighbour check, so the refill can make
// lines and carry the chain on. It starts six rows above its slot and falls into place.
void GemPuzzle::dropNewPieces() {
  for (int c = 0; c < kColumns; ++c) {
    for (int r = colHeight_[c]; r < kRows; ++r) {
      int s = c + kColumns * r;
      int t = static_cast<int>(tl_random() % kGemTypes);
      Gem* g = piece_[s].get();
      g->resetType(gemRect_[t], t);
      g->setPosition(Point{puzzleBounds_.origin.x + static_cast<float>(cellWidth_) * (static_cast<float>(c) + 0.5f),
                           puzzleBounds_.origin.y + static_cast<float>(cellHeight_) * (static_cast<float>(r) + 6.5f)});
      g->setDeleted(false);
      // The id already equals s after settling, so animateFallingGem only moves the picture and
      // swaps nothing.
      g->setGemID(s);
      animateFallingGem(g, r);
    }
    colHeight_[c] = kRows;
  }
}

// Flashes one pop-up (depth 3 shows index 0): it appears, grows from 0.75 to 1.5 over half a
// second, vanishes, and shrinks back while invisible.
void GemPuzzle::showComboPopup(int index) {
  if (index < 0 || index >= kComboPopups) return;
  comboPopup_[index]->runAction(Sequence::actions({FadeIn::actionWithDuration(0), ScaleBy::actionWithDuration(0.5f, 2.0f),
                                                    FadeOut::actionWithDuration(0),
                                                    ScaleTo::actionWithDuration(0.5f, kComboPopupRestScale)}));
}

// ---------------------------------------------------------------------------------------------
// Colour clears

void GemPuzzle::startColourClear(int type) {
  // Lists and grows every gem of the type, and popPieces hides them a second later; a type no gem
  // has lists nothing, but the same steps still run.
  boardIsMoving_ = true;
  // Empty whenever the board is idle; a chain stopped by a lock may have left its last list.
  piecesToRemove_.clear();
  for (auto& gem : piece_) {
    if (gem->getType() != type) continue;
    piecesToRemove_.push_back(gem);
    gem->runAction(ScaleBy::actionWithDuration(kClearGrowTime, 1.5f));
  }
  schedule(SEL(GemPuzzle::popPieces), kClearGrowTime);
}

// Puzzle mode's power buttons spend one ability point to clear every gem of the button's power. A
// moving or disabled board, or a notification without a button, is ignored; with fewer than one
// point, kPzlPowerUnavailable is posted instead.
void GemPuzzle::removeAllPiecesOfType(Notification* n) {
  if (boardIsMoving_) return;
  if (host_ && host_->puzzleDisabled()) return;
  auto* button = n ? dynamic_cast<PowerButton*>(n->userInfo().objectForKey(key::kPowerButton)) : nullptr;
  if (!button) return;

  int p = button->power();
  float v = profile()->getAbilityPoints(p);
  if (v < 1) {
    center()->postNotification(evt::kPzlPowerUnavailable, this, Dictionary{{key::kPowerButton, static_cast<Object*>(button)}});
    return;
  }
  boardIsMoving_ = true;
  profile()->setAbilityPoints(p, v - 1);
  profile()->setDisplayAbility(p, v - 1);
  center()->postNotification(evt::kHudUpdate);
  // finishPopPieces posts kPzlModeResume when the clear ends.
  if (host_) host_->setPuzzleDisabled(true);
  startColourClear(p);
}

void GemPuzzle::popPieces(float) {
  unschedule(SEL(GemPuzzle::popPieces));
  // Every gem shakes, listed or not; the listed ones are then hidden under a smoke each, with at
  // most one smoke per slot.
  shakePieces();
  for (size_t i = 0; i < piecesToRemove_.size(); ++i) {
    Gem* g = piecesToRemove_[i].get();
    g->setScale(1.0f);
    if (i < smokeEffect_.size()) {
      smokeEffect_[i]->setPosition(g->position());
      smokeEffect_[i]->resetSystem();
    }
    g->setVisible(false);
  }
  sound()->playEffect(kSoundExplodeAll);
  schedule(SEL(GemPuzzle::finishPopPieces), kClearPopTime);
}

void GemPuzzle::shakePieces() {
  for (auto& gem : piece_) {
    Point p = gem->position();
    auto x = static_cast<int>(p.x - 3), y = static_cast<int>(p.y - 3);
    std::vector<FiniteTimeAction*> moves;
    for (int m = 0; m < 8; ++m) {
      int r1 = tl_rand() % 6;
      int r2 = tl_rand() % 6;
      moves.push_back(MoveTo::actionWithDuration(m % 2 == 0 ? 0.05f : 0.1f,
                                                 Point{static_cast<float>(x + r1), static_cast<float>(y + r2)}));
    }
    moves.push_back(MoveTo::actionWithDuration(0.1f, p));
    FiniteTimeAction* shake = moves[0];
    // Sequence::actionOne nests the moves pairwise into a single chain.
    for (size_t i = 1; i < moves.size(); ++i) shake = Sequence::actionOne(shake, moves[i]);
    gem->runAction(shake);
  }
}

// The cleared gems score nothing; the refill is then checked like any other resolution.
void GemPuzzle::finishPopPieces(float) {
  unschedule(SEL(GemPuzzle::finishPopPieces));
  for (const auto& g : piecesToRemove_) g->setVisible(true);
  removePieces(piecesToRemove_);
  settlePieces();
  dropNewPieces();
  // The chain that follows a clear scores from depth 2.
  ::passes = 2;
  schedule(SEL(GemPuzzle::finishMove), kFallTime);
  center()->postNotification(evt::kPzlModeResume, this);
}

// In story mode, the power travels in the orb's texture rect, as row p of its column, until
// removeAllPiecesFromPowerOrb reads it back: power 3 with rows h tall sets y = 3h.
void GemPuzzle::activatePowerOrb(Notification* n) {
  if (!powerOrb_) return;
  // Anything but a power clears nothing; kept small so the rectangle gives it back exactly.
  auto p = static_cast<int>(std::clamp<int64_t>(n ? n->userInfo().intForKey(key::kPower) : 0, -1, kPowerCount));
  const Rect row = PickupsArt::kPowerOrb[0];
  powerOrb_->setTextureRect(Rect{0, row.size.height * static_cast<float>(p), row.size.width, row.size.height});
  // removeAllPiecesFromPowerOrb then waits until the board stops moving.
  powerOrb_->runAction(CallFunc::actionWithTarget(this, SEL(GemPuzzle::removeAllPiecesFromPowerOrb)));
}

void GemPuzzle::removeAllPiecesFromPowerOrb(float) {
  // Retries every 0.2 seconds until the board stops moving.
  if (boardIsMoving_) {
    schedule(SEL(GemPuzzle::removeAllPiecesFromPowerOrb), kOrbRetry);
    return;
  }
  unschedule(SEL(GemPuzzle::removeAllPiecesFromPowerOrb));
  Rect r = powerOrb_->textureRect();
  // Recovers the power from the rectangle's row: y = 3h divided by h gives 3.
  auto p = static_cast<int>(r.origin.y / r.size.height);

  startColourClear(p);
  // A finite power gains twice the modifier for each gem cleared, capped at 9: six gems with
  // modifier 0.5 add 6 points.
  if (!profile()->powerIsInfinite(p)) {
    float points = profile()->getAbilityPoints(p) +
                   static_cast<float>(piecesToRemove_.size()) * profile()->getAbilityModifer(p) * 2.0f;
    profile()->setAbilityPoints(p, std::min(points, kMaxPoints));
    center()->postNotification(evt::kHudUpdate);
  }
  // The orb grows fourfold while fading over 0.3 seconds; hidePowerOrb then hides it and resets
  // its scale.
  powerOrb_->runAction(ScaleTo::actionWithDuration(0.3f, 4.0f));
  powerOrb_->runAction(Sequence::actions(
      {FadeOut::actionWithDuration(0.3f), CallFunc::actionWithTarget(this, SEL(GemPuzzle::hidePowerOrb))}));
}

void GemPuzzle::hidePowerOrb() {
  powerOrb_->setVisible(false);
  powerOrb_->setScale(1.0f);
}

// ---------------------------------------------------------------------------------------------
// Shuffles

void GemPuzzle::shufflePuzzle(Notification*) {
  // A busy board refuses the shuffle, but the completion is still posted.
  if (boardIsLocked_ || boardIsMoving_) {
    cantShuffle();
    return;
  }
  // The board stays locked from the shrink until shufflePuzzle3; the old gems shrink for 0.3
  // seconds before a new deal grows in.
  selectedGem_ = nullptr;
  boardIsLocked_ = true;
  for (auto& gem : piece_) gem->runAction(ScaleTo::actionWithDuration(kShuffleShrinkTime, 0));
  schedule(SEL(GemPuzzle::shufflePuzzle2), kShuffleShrinkTime);
  sound()->playEffect(kSoundPopup);
}

void GemPuzzle::shufflePuzzle2(float) {
  // A fresh deal, again without lines; the unlock follows one second later.
  generatePieces(true);
  unschedule(SEL(GemPuzzle::shufflePuzzle2));
}

void GemPuzzle::shufflePuzzle3(float) {
  // A board disabled while it shuffled stays disabled; the waiting world still hears the end.
  boardIsLocked_ = boardIsDisabled_;
  center()->postNotification(evt::kPzlShuffleComplete, this);
  unschedule(SEL(GemPuzzle::shufflePuzzle3));
}

// The completion is posted here too, so whatever waits on a shuffle is not left waiting.
void GemPuzzle::cantShuffle() {
  sound()->playEffect(kSoundBounce);
  LogInfo("cant shuffle");
  center()->postNotification(evt::kPzlShuffleComplete, this);
}
