// Grid actions: interval actions that install a grid on their node when they start (or take
// over the grid an earlier effect left there) and move its vertices every frame; the amplitude
// wrappers that let an effect's strength rise and fall; StopGrid and ReuseGrid.
#pragma once

#include "foundation/Ref.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Types.h"

class GridBase;

class GridAction : public IntervalAction {
 public:
  // A new autoreleased action of class T made with initWithSize; further fields stay zero.
  template <class T = GridAction>
  static T* actionWithSize(tlGridSize gridSize, float d) {
    return construct<T>([&](T* a) { return a->initWithSize(gridSize, d); });
  }

  virtual bool initWithSize(tlGridSize gridSize, float d);

  tlGridSize gridSize() const { return gridSize_; }
  void setGridSize(tlGridSize gridSize) { gridSize_ = gridSize; }

  // A new grid of this action's kind and size; raises "GridBase" here.
  virtual GridBase* grid();
  // Whether a grid already on the node is of the kind this action makes.
  virtual bool isOwnKind(GridBase* grid) const;

  // Installs a fresh grid and switches it on, or reuses the node's grid when it carries a reuse
  // count (raising "GridBase" / "Cannot reuse grid" when that grid does not fit).
  void startWithTarget(TesselNode* target) override;
  // This very action played backwards.
  FiniteTimeAction* reverse() override;
  GridAction* copyWithZone() const override;

 protected:
  tlGridSize gridSize_;
};

class Grid3DAction : public GridAction {
 public:
  static Grid3DAction* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<Grid3DAction>(gridSize, d);
  }

  GridBase* grid() override;
  bool isOwnKind(GridBase* grid) const override;
  Grid3DAction* copyWithZone() const override;

  // The target's grid, corner by corner.
  tlVertex3F vertex(tlGridSize pos) const;
  tlVertex3F originalVertex(tlGridSize pos) const;
  void setVertex(tlGridSize pos, tlVertex3F vertex);
};

class TiledGrid3DAction : public GridAction {
 public:
  static TiledGrid3DAction* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<TiledGrid3DAction>(gridSize, d);
  }

  GridBase* grid() override;
  bool isOwnKind(GridBase* grid) const override;
  TiledGrid3DAction* copyWithZone() const override;

  // The target's grid, tile by tile.
  tlQuad3 tile(tlGridSize pos) const;
  tlQuad3 originalTile(tlGridSize pos) const;
  void setTile(tlGridSize pos, const tlQuad3& coords);
};

// ---------------------------------------------------------------- amplitude wrappers
// Each drives the wrapped effect only through update:, setting its amplitude rate first; the
// wrapper's duration is the one that counts.

class AccelDeccelAmplitude : public IntervalAction {
 public:
  static AccelDeccelAmplitude* actionWithAction(IntervalAction* action, float d);
  bool initWithAction(IntervalAction* action, float d);

  float rate() const { return rate_; }
  void setRate(float rate) { rate_ = rate; }

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  AccelDeccelAmplitude* reverse() override;

 private:
  float rate_ = 1;
  Ref<IntervalAction> other_;
};

class AccelAmplitude : public IntervalAction {
 public:
  static AccelAmplitude* actionWithAction(IntervalAction* action, float d);
  bool initWithAction(IntervalAction* action, float d);

  float rate() const { return rate_; }
  void setRate(float rate) { rate_ = rate; }

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  AccelAmplitude* reverse() override;

 private:
  float rate_ = 1;
  Ref<IntervalAction> other_;
};

class DeccelAmplitude : public IntervalAction {
 public:
  static DeccelAmplitude* actionWithAction(IntervalAction* action, float d);
  bool initWithAction(IntervalAction* action, float d);

  float rate() const { return rate_; }
  void setRate(float rate) { rate_ = rate; }

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  DeccelAmplitude* reverse() override;

 private:
  float rate_ = 1;
  Ref<IntervalAction> other_;
};

// ---------------------------------------------------------------- instant grid actions

// Switches the node's active grid off; the node keeps it.
class StopGrid : public InstantAction {
 public:
  static StopGrid* action();
  void startWithTarget(TesselNode* target) override;
  StopGrid* copyWithZone() const override;
};

// Lets the next `times` grid actions on the node start from the shape its active grid has.
class ReuseGrid : public InstantAction {
 public:
  static ReuseGrid* actionWithTimes(int times);
  bool initWithTimes(int times);
  void startWithTarget(TesselNode* target) override;
  ReuseGrid* copyWithZone() const override;

 private:
  int t_ = 0;
};
