// Grid actions: installing or reusing the node's grid at the start, the amplitude curves, and
// the two instant actions that end or chain grid effects.
#include "tessel2d/GridAction.h"

#include <cmath>

#include "foundation/Assert.h"
#include "tessel2d/Grid.h"
#include "tessel2d/TesselNode.h"

// ================================================================ GridAction

bool GridAction::initWithSize(tlGridSize gridSize, float d) {
  // Only the size is stored here; the grid itself is built by grid() when the action starts.
  if (!IntervalAction::initWithDuration(d)) return false;
  gridSize_ = gridSize;
  return true;
}

// The base action has no mesh kind, so starting a plain GridAction that has no grid to reuse
// raises here.
GridBase* GridAction::grid() { raiseException("GridBase", "Abstract class needs implementation"); }

// No grid counts as the base action's own, so reuse by a plain GridAction always raises.
bool GridAction::isOwnKind(GridBase*) const { return false; }

void GridAction::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  GridBase* targetGrid = target->grid();
  // A positive reuse count, set by ReuseGrid, means the existing mesh must be taken over as it is.
  // Any mismatch in activity, size or kind raises rather than building a new one.
  if (targetGrid && targetGrid->reuseGrid() > 0) {
    if (targetGrid->active() && targetGrid->gridSize() == gridSize_ && isOwnKind(targetGrid)) {
      targetGrid->reuse();
      return;
    }
    raiseException("GridBase", "Cannot reuse grid");
  }
  // The grid is made only when one is needed: each costs a full-screen texture.
  GridBase* newGrid = grid();
  // The old grid is switched off before the new one is attached and switched on, so the old grid's
  // projection is undone first.
  if (targetGrid && targetGrid->active()) targetGrid->setActive(false);
  target->setGrid(newGrid);
  newGrid->setActive(true);
}

// The result is a ReverseTime wrapper around this action, not a new effect.
FiniteTimeAction* GridAction::reverse() { return ReverseTime::actionWithAction(this); }

GridAction* GridAction::copyWithZone() const {
  auto* copy = new GridAction();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// ================================================================ Grid3DAction

GridBase* Grid3DAction::grid() { return Grid3D::gridWithSize(gridSize_); }

// This tells a continuous mesh from a tiled one, so a 3D effect never reuses a tiled grid of the
// same size.
bool Grid3DAction::isOwnKind(GridBase* grid) const { return dynamic_cast<Grid3D*>(grid) != nullptr; }

Grid3DAction* Grid3DAction::copyWithZone() const {
  auto* copy = new Grid3DAction();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

tlVertex3F Grid3DAction::vertex(tlGridSize pos) const {
  // The cast holds because startWithTarget either installed a Grid3D or checked the reused grid
  // with isOwnKind. These accessors therefore work only after start.
  return static_cast<Grid3D*>(target_->grid())->vertex(pos);
}

tlVertex3F Grid3DAction::originalVertex(tlGridSize pos) const {
  return static_cast<Grid3D*>(target_->grid())->originalVertex(pos);
}

void Grid3DAction::setVertex(tlGridSize pos, tlVertex3F vertex) {
  static_cast<Grid3D*>(target_->grid())->setVertex(pos, vertex);
}

// ================================================================ TiledGrid3DAction

GridBase* TiledGrid3DAction::grid() { return TiledGrid3D::gridWithSize(gridSize_); }

bool TiledGrid3DAction::isOwnKind(GridBase* grid) const { return dynamic_cast<TiledGrid3D*>(grid) != nullptr; }

TiledGrid3DAction* TiledGrid3DAction::copyWithZone() const {
  auto* copy = new TiledGrid3DAction();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

tlQuad3 TiledGrid3DAction::tile(tlGridSize pos) const {
  // The same reasoning applies: start left a TiledGrid3D on the target.
  return static_cast<TiledGrid3D*>(target_->grid())->tile(pos);
}

tlQuad3 TiledGrid3DAction::originalTile(tlGridSize pos) const {
  return static_cast<TiledGrid3D*>(target_->grid())->originalTile(pos);
}

void TiledGrid3DAction::setTile(tlGridSize pos, const tlQuad3& coords) {
  static_cast<TiledGrid3D*>(target_->grid())->setTile(pos, coords);
}

// ================================================================ amplitude wrappers

namespace {
IntervalAction* reversedEffect(IntervalAction* action) {
  // The wrappers drive their inner action through update and setAmplitudeRate, so its reverse must
  // still be an interval action.
  auto* reversed = dynamic_cast<IntervalAction*>(action->reverse());
  TL_ASSERT(reversed != nullptr, "The reverse of a grid effect must be an interval action");
  return reversed;
}
}  // namespace

AccelDeccelAmplitude* AccelDeccelAmplitude::actionWithAction(IntervalAction* action, float d) {
  return construct<AccelDeccelAmplitude>([&](AccelDeccelAmplitude* a) { return a->initWithAction(action, d); });
}

bool AccelDeccelAmplitude::initWithAction(IntervalAction* action, float d) {
  if (!IntervalAction::initWithDuration(d)) return false;
  rate_ = 1.0f;
  other_ = action;
  return true;
}

void AccelDeccelAmplitude::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  // Starting the wrapped effect on the same target is what installs or reuses its grid.
  other_->startWithTarget(target);
}

void AccelDeccelAmplitude::update(float t) {
  // This is a triangle curve: t = 0.25 gives f = 0.5, t = 0.5 gives 1, and t = 0.75 gives 1.5,
  // which folds to 0.5.
  float f = t * 2;
  if (f > 1) {
    f -= 1;
    f = 1 - f;
  }
  // The rate is set before the inner update so that this frame already uses it. With rate_ 1 the
  // curve stays linear.
  other_->setAmplitudeRate(powf(f, rate_));
  other_->update(t);
}

AccelDeccelAmplitude* AccelDeccelAmplitude::reverse() {
  // The amplitude curve is kept and only the wrapped effect is reversed.
  return actionWithAction(reversedEffect(other_.get()), duration_);
}

AccelAmplitude* AccelAmplitude::actionWithAction(IntervalAction* action, float d) {
  return construct<AccelAmplitude>([&](AccelAmplitude* a) { return a->initWithAction(action, d); });
}

bool AccelAmplitude::initWithAction(IntervalAction* action, float d) {
  if (!IntervalAction::initWithDuration(d)) return false;
  rate_ = 1.0f;
  other_ = action;
  return true;
}

void AccelAmplitude::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  other_->startWithTarget(target);
}

void AccelAmplitude::update(float t) {
  // The amplitude grows from 0 at t = 0 to full at t = 1, and is half at t = 0.5.
  other_->setAmplitudeRate(powf(t, rate_));
  other_->update(t);
}

AccelAmplitude* AccelAmplitude::reverse() { return actionWithAction(reversedEffect(other_.get()), duration_); }

DeccelAmplitude* DeccelAmplitude::actionWithAction(IntervalAction* action, float d) {
  return construct<DeccelAmplitude>([&](DeccelAmplitude* a) { return a->initWithAction(action, d); });
}

bool DeccelAmplitude::initWithAction(IntervalAction* action, float d) {
  if (!IntervalAction::initWithDuration(d)) return false;
  rate_ = 1.0f;
  other_ = action;
  return true;
}

void DeccelAmplitude::startWithTarget(TesselNode* target) {
  IntervalAction::startWithTarget(target);
  other_->startWithTarget(target);
}

void DeccelAmplitude::update(float t) {
  // The mirror of AccelAmplitude: full at the start, and 0 at t = 1.
  other_->setAmplitudeRate(powf(1 - t, rate_));
  other_->update(t);
}

DeccelAmplitude* DeccelAmplitude::reverse() { return actionWithAction(reversedEffect(other_.get()), duration_); }

// ================================================================ StopGrid, ReuseGrid

StopGrid* StopGrid::action() {
  return construct<StopGrid>([](StopGrid* a) { return a->init(); });
}

void StopGrid::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  GridBase* grid = target->grid();
  // The grid stays attached to the node, only inactive, so a later ReuseGrid finds no active grid
  // and adds nothing.
  if (grid && grid->active()) grid->setActive(false);
}

StopGrid* StopGrid::copyWithZone() const {
  auto* copy = new StopGrid();
  copy->init();
  return copy;
}

ReuseGrid* ReuseGrid::actionWithTimes(int times) {
  return construct<ReuseGrid>([&](ReuseGrid* a) { return a->initWithTimes(times); });
}

bool ReuseGrid::initWithTimes(int times) {
  if (!InstantAction::init()) return false;
  t_ = times;
  return true;
}

void ReuseGrid::startWithTarget(TesselNode* target) {
  InstantAction::startWithTarget(target);
  GridBase* grid = target->grid();
  // The count adds to any already pending: two ReuseGrid(1) actions leave 2, and the next grid
  // action to start must then take over this grid.
  if (grid && grid->active()) grid->setReuseGrid(grid->reuseGrid() + t_);
}

ReuseGrid* ReuseGrid::copyWithZone() const {
  auto* copy = new ReuseGrid();
  copy->initWithTimes(t_);
  return copy;
}
