// The tiled grid effects' tile maths. Each update starts from the undisturbed tiles; the shuffles
// draw from `rand`, reseeded at every start so that one seed always gives one order.
#include "tessel2d/TiledGridEffects.h"

#include <cmath>
#include <numeric>
#include <utility>

#include "foundation/Random.h"
#include "tessel2d/Director.h"
#include "tessel2d/Grid.h"
#include "tessel2d/Grid3DEffects.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/TesselNode.h"

namespace {

// The jitter of every corner: all x first, then all y, then (when asked) all z.
void jitterQuad(tlQuad3& q, int range, bool z) {
  // Each call draws a fresh value from tlGridJitter with this range; the corners are always
  // visited in this fixed order (all x, then all y, then z), so one sequence from `rand` always
  // lands on the same corners.
  q.bl.x += float(tlGridJitter(range));
  q.br.x += float(tlGridJitter(range));
  q.tl.x += float(tlGridJitter(range));
  q.tr.x += float(tlGridJitter(range));
  q.bl.y += float(tlGridJitter(range));
  q.br.y += float(tlGridJitter(range));
  q.tl.y += float(tlGridJitter(range));
  q.tr.y += float(tlGridJitter(range));
  if (z) {
    q.bl.z += float(tlGridJitter(range));
    q.br.z += float(tlGridJitter(range));
    q.tl.z += float(tlGridJitter(range));
    q.tr.z += float(tlGridJitter(range));
  }
}

// Fisher–Yates shuffle from the last slot down: slot i swaps with a slot in [0, i]. At i = 0 the
// slot swaps with itself, and a count of 0 or less does nothing. Every draw comes from tl_rand, so
// after tl_srand with the same seed the same permutation comes out.
void shuffleArray(int* array, int count) {
  for (int i = count - 1; i >= 0; --i) {
    int j = tl_rand() % (i + 1);
    std::swap(array[i], array[j]);
  }
}

// Shifts all four corners by the same offset, so the tile moves without changing shape.
void moveQuad(tlQuad3& q, float dx, float dy, float dz) {
  for (tlVertex3F* v : {&q.bl, &q.br, &q.tl, &q.tr}) {
    v->x += dx;
    v->y += dy;
    v->z += dz;
  }
}
}  // namespace

// ================================================================ ShakyTiles3D

ShakyTiles3D* ShakyTiles3D::actionWithRange(int range, bool shakeZ, tlGridSize gridSize, float d) {
  return construct<ShakyTiles3D>([&](ShakyTiles3D* a) { return a->initWithRange(range, shakeZ, gridSize, d); });
}

bool ShakyTiles3D::initWithRange(int range, bool shakeZ, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  randrange_ = range;
  shakeZ_ = shakeZ;
  return true;
}

// Each frame starts again from the undisturbed tile, so the offsets do not build up. The tile
// simply shows a new random offset every update.
void ShakyTiles3D::update(float) {
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      tlQuad3 coords = originalTile(tlg(i, j));
      jitterQuad(coords, randrange_, shakeZ_);
      setTile(tlg(i, j), coords);
    }
  }
}

ShakyTiles3D* ShakyTiles3D::copyWithZone() const {
  auto* copy = new ShakyTiles3D();
  copy->initWithRange(randrange_, shakeZ_, gridSize_, duration_);
  return copy;
}

// ================================================================ ShatteredTiles3D

ShatteredTiles3D* ShatteredTiles3D::actionWithRange(int range, bool shatterZ, tlGridSize gridSize, float d) {
  return construct<ShatteredTiles3D>([&](ShatteredTiles3D* a) { return a->initWithRange(range, shatterZ, gridSize, d); });
}

bool ShatteredTiles3D::initWithRange(int range, bool shatterZ, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  once_ = false;
  randrange_ = range;
  shatterZ_ = shatterZ;
  return true;
}

// After the first update once_ blocks every later call, so the tiles keep that one random shape
// for the rest of the action. initWithRange clears the flag, so a copy shakes again.
void ShatteredTiles3D::update(float) {
  if (once_) return;
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      tlQuad3 coords = originalTile(tlg(i, j));
      jitterQuad(coords, randrange_, shatterZ_);
      setTile(tlg(i, j), coords);
    }
  }
  once_ = true;
}

ShatteredTiles3D* ShatteredTiles3D::copyWithZone() const {
  auto* copy = new ShatteredTiles3D();
  copy->initWithRange(randrange_, shatterZ_, gridSize_, duration_);
  return copy;
}

// ================================================================ ShuffleTiles

ShuffleTiles* ShuffleTiles::actionWithSeed(int seed, tlGridSize gridSize, float d) {
  return construct<ShuffleTiles>([&](ShuffleTiles* a) { return a->initWithSeed(seed, gridSize, d); });
}

// The order and tile list are emptied here and only filled in startWithTarget. That means update
// must not run before a start.
bool ShuffleTiles::initWithSeed(int seed, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  seed_ = seed;
  tilesOrder_.clear();
  tiles_.clear();
  return true;
}

void ShuffleTiles::shuffle(int* array, int count) { shuffleArray(array, count); }

// Tiles are numbered column-major: idx = x * gridSize_.y + y. The shuffled entry k is decoded the
// same way into a target cell, and the result is target minus own cell. Example: in a 3×2 grid,
// pos (1,0) has idx 2; if tilesOrder_[2] is 5, the target is (2,1) and the delta is (1,1).
tlGridSize ShuffleTiles::getDelta(tlGridSize pos) const {
  int idx = pos.x * gridSize_.y + pos.y;
  int k = tilesOrder_[size_t(idx)];
  return tlg(k / gridSize_.y - pos.x, k % gridSize_.y - pos.y);
}

void ShuffleTiles::placeTile(tlGridSize pos, const Tile& tile) {
  // Cells are turned into pixels using the grid's step, and each axis is cut to a whole pixel.
  // Example: a step of (32,32) and a position of (0.5,1) move the tile by (16,32).
  tlQuad3 coords = originalTile(pos);
  Point step = target_->grid()->step();
  moveQuad(coords, float(int(tile.position.x * step.x)), float(int(tile.position.y * step.y)), 0);
  setTile(pos, coords);
}

void ShuffleTiles::startWithTarget(TesselNode* target) {
  TiledGrid3DAction::startWithTarget(target);
  // A seed of -1 leaves `rand` where it is, so each start gives a different order. Any other seed
  // is applied again at every start, so each run repeats the same order.
  if (seed_ != -1) tl_srand(unsigned(seed_));
  tilesCount_ = gridSize_.x * gridSize_.y;
  tilesOrder_.resize(size_t(tilesCount_));
  std::iota(tilesOrder_.begin(), tilesOrder_.end(), 0);
  shuffle(tilesOrder_.data(), tilesCount_);

  tiles_.clear();
  tiles_.reserve(size_t(tilesCount_));
  // The tiles are pushed in the same i-then-j order that update walks, so entry k of tiles_ is
  // always cell (i, j) with k = i * gridSize_.y + j.
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      Tile tile;
      tile.position = Point{float(i), float(j)};
      tile.startPosition = Point{float(i), float(j)};
      tile.delta = getDelta(tlg(i, j));
      tiles_.push_back(tile);
    }
  }
}

void ShuffleTiles::update(float t) {
  size_t k = 0;
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      Tile& tile = tiles_[k++];
      // The distance travelled is delta × t. At t = 0 every tile is in its own cell, and at t = 1
      // each tile covers the cell it was dealt.
      tile.position = Point{float(tile.delta.x) * t, float(tile.delta.y) * t};
      placeTile(tlg(i, j), tile);
    }
  }
}

ShuffleTiles* ShuffleTiles::copyWithZone() const {
  auto* copy = new ShuffleTiles();
  copy->initWithSeed(seed_, gridSize_, duration_);
  return copy;
}

// ================================================================ fade family

void FadeOutTRTiles::turnOnTile(tlGridSize pos) { setTile(pos, originalTile(pos)); }

void FadeOutTRTiles::turnOffTile(tlGridSize pos) { setTile(pos, tlQuad3{}); }

// n grows with t, so the cut-off, measured in x+y cells, sweeps out from the bottom-left corner.
// At t = 0 every tile is whole. For t > 0, tile (0,0) gives exactly 0 and is switched off. Tiles
// whose x+y is below n shrink, and the rest stay whole. Example: in a 10×10 grid at t = 0.5, n =
// 10; tile (3,2) gives 0.5^6 ≈ 0.016, and tile (6,6) gives about 3.
float FadeOutTRTiles::testFunc(tlGridSize pos, float t) {
  float n = float(gridSize_.x) * t + float(gridSize_.y) * t;
  if (n == 0) return 1.0f;
  return powf(float(pos.x + pos.y) / n, 6);
}

// Each corner moves half a step toward the tile's centre, scaled by 1 − distance. A distance near
// 0 shrinks the tile almost to a point, and a distance of 1 leaves it as it was. Example: with a
// step of 40 and a distance of 0.5, each corner moves 10 inward.
void FadeOutTRTiles::transformTile(tlGridSize pos, float distance) {
  tlQuad3 coords = originalTile(pos);
  Point step = target_->grid()->step();
  float s = 1.0f - distance;
  coords.bl.x += (step.x / 2) * s;
  coords.bl.y += (step.y / 2) * s;
  coords.br.x -= (step.x / 2) * s;
  coords.br.y += (step.y / 2) * s;
  coords.tl.x += (step.x / 2) * s;
  coords.tl.y -= (step.y / 2) * s;
  coords.tr.x -= (step.x / 2) * s;
  coords.tr.y -= (step.y / 2) * s;
  setTile(pos, coords);
}

// Only an exact 0 switches a tile off, and values of 1 or more restore it. Every tile is written
// again on every update, so running t backwards brings tiles back.
void FadeOutTRTiles::update(float t) {
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      float distance = testFunc(tlg(i, j), t);
      if (distance == 0) {
        turnOffTile(tlg(i, j));
      } else if (distance < 1) {
        transformTile(tlg(i, j), distance);
      } else {
        turnOnTile(tlg(i, j));
      }
    }
  }
}

FadeOutTRTiles* FadeOutTRTiles::copyWithZone() const {
  auto* copy = new FadeOutTRTiles();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// This runs the sweep the other way. n shrinks as t rises, and tiles with a larger x+y fall below
// it first. Tile (0,0) always answers 1 and stays whole. At t = 1, n is 0, so every other tile
// answers 0 and is switched off.
float FadeOutBLTiles::testFunc(tlGridSize pos, float t) {
  float n = float(gridSize_.x) * (1.0f - t) + float(gridSize_.y) * (1.0f - t);
  if (pos.x + pos.y == 0) return 1.0f;
  return powf(n / float(pos.x + pos.y), 6);
}

FadeOutBLTiles* FadeOutBLTiles::copyWithZone() const {
  auto* copy = new FadeOutBLTiles();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// Rows are measured against gridSize_.y × t. Row 0 switches off as soon as t > 0, and higher rows
// shrink and go out as the line rises.
float FadeOutUpTiles::testFunc(tlGridSize pos, float t) {
  float n = float(gridSize_.y) * t;
  if (n == 0) return 1.0f;
  return powf(float(pos.y) / n, 6);
}

// Only y moves: the tile is squeezed vertically toward its centre line and keeps its full width.
void FadeOutUpTiles::transformTile(tlGridSize pos, float distance) {
  tlQuad3 coords = originalTile(pos);
  Point step = target_->grid()->step();
  float s = 1.0f - distance;
  coords.bl.y += (step.y / 2) * s;
  coords.br.y += (step.y / 2) * s;
  coords.tl.y -= (step.y / 2) * s;
  coords.tr.y -= (step.y / 2) * s;
  setTile(pos, coords);
}

FadeOutUpTiles* FadeOutUpTiles::copyWithZone() const {
  auto* copy = new FadeOutUpTiles();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// Row 0 always stays whole. Higher rows fall below the shrinking n first, and at t = 1 every row
// above 0 is switched off. This class reuses the vertical squeeze of FadeOutUpTiles.
float FadeOutDownTiles::testFunc(tlGridSize pos, float t) {
  float n = float(gridSize_.y) * (1.0f - t);
  if (pos.y == 0) return 1.0f;
  return powf(n / float(pos.y), 6);
}

FadeOutDownTiles* FadeOutDownTiles::copyWithZone() const {
  auto* copy = new FadeOutDownTiles();
  copy->initWithSize(gridSize_, duration_);
  return copy;
}

// ================================================================ TurnOffTiles

TurnOffTiles* TurnOffTiles::actionWithSeed(int seed, tlGridSize gridSize, float d) {
  return construct<TurnOffTiles>([&](TurnOffTiles* a) { return a->initWithSeed(seed, gridSize, d); });
}

bool TurnOffTiles::initWithSeed(int seed, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  seed_ = seed;
  tilesOrder_.clear();
  return true;
}

void TurnOffTiles::shuffle(int* array, int count) { shuffleArray(array, count); }

void TurnOffTiles::turnOnTile(tlGridSize pos) { setTile(pos, originalTile(pos)); }

void TurnOffTiles::turnOffTile(tlGridSize pos) { setTile(pos, tlQuad3{}); }

// Like ShuffleTiles: the same seed rule, and a new shuffled order of tile numbers at every start.
void TurnOffTiles::startWithTarget(TesselNode* target) {
  TiledGrid3DAction::startWithTarget(target);
  if (seed_ != -1) tl_srand(unsigned(seed_));
  tilesCount_ = gridSize_.x * gridSize_.y;
  tilesOrder_.resize(size_t(tilesCount_));
  std::iota(tilesOrder_.begin(), tilesOrder_.end(), 0);
  shuffle(tilesOrder_.data(), tilesCount_);
}

void TurnOffTiles::update(float t) {
  // The count of tiles to switch off is cut down to a whole number. Example: 20 tiles at t = 0.33
  // give l = 6, so the first six entries of the order are off. At t = 1 all of them are off. Each
  // entry is decoded column-major into its cell.
  int l = int(t * float(tilesCount_));
  for (int i = 0; i < tilesCount_; ++i) {
    int k = tilesOrder_[size_t(i)];
    tlGridSize pos = tlg(k / gridSize_.y, k % gridSize_.y);
    if (i < l) {
      turnOffTile(pos);
    } else {
      turnOnTile(pos);
    }
  }
}

TurnOffTiles* TurnOffTiles::copyWithZone() const {
  auto* copy = new TurnOffTiles();
  copy->initWithSeed(seed_, gridSize_, duration_);
  return copy;
}

// ================================================================ WavesTiles3D, JumpTiles3D

WavesTiles3D* WavesTiles3D::actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  return construct<WavesTiles3D>([&](WavesTiles3D* a) { return a->initWithWaves(waves, amplitude, gridSize, d); });
}

bool WavesTiles3D::initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  waves_ = waves;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  return true;
}

void WavesTiles3D::update(float t) {
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      tlQuad3 coords = originalTile(tlg(i, j));
      // The phase includes the bottom-left corner's position × 0.01, so neighbouring tiles lag one
      // another along the diagonal. A t of 1 completes `waves_` full cycles.
      float z = sinf(kPi * t * float(waves_) * 2 + (coords.bl.y + coords.bl.x) * 0.01f) * amplitude_ * amplitudeRate_;
      // All four corners get the same z, so each tile stays flat and rises or falls as a whole.
      coords.bl.z = coords.br.z = coords.tl.z = coords.tr.z = z;
      setTile(tlg(i, j), coords);
    }
  }
}

WavesTiles3D* WavesTiles3D::copyWithZone() const {
  auto* copy = new WavesTiles3D();
  copy->initWithWaves(waves_, amplitude_, gridSize_, duration_);
  return copy;
}

JumpTiles3D* JumpTiles3D::actionWithJumps(int jumps, float amplitude, tlGridSize gridSize, float d) {
  return construct<JumpTiles3D>([&](JumpTiles3D* a) { return a->initWithJumps(jumps, amplitude, gridSize, d); });
}

bool JumpTiles3D::initWithJumps(int jumps, float amplitude, tlGridSize gridSize, float d) {
  if (!initWithSize(gridSize, d)) return false;
  jumps_ = jumps;
  amplitude_ = amplitude;
  amplitudeRate_ = 1.0f;
  return true;
}

void JumpTiles3D::update(float t) {
  // sinz2 is half a cycle behind sinz, so it always has the same size and the opposite sign. Tiles
  // in a checkerboard on (i+j) parity move in opposite directions.
  float sinz = sinf(kPi * t * float(jumps_) * 2) * amplitude_ * amplitudeRate_;
  float sinz2 = sinf(kPi * (t * float(jumps_) * 2 + 1)) * amplitude_ * amplitudeRate_;
  for (int i = 0; i < gridSize_.x; ++i) {
    for (int j = 0; j < gridSize_.y; ++j) {
      tlQuad3 coords = originalTile(tlg(i, j));
      moveQuad(coords, 0, 0, (i + j) % 2 == 0 ? sinz : sinz2);
      setTile(tlg(i, j), coords);
    }
  }
}

JumpTiles3D* JumpTiles3D::copyWithZone() const {
  auto* copy = new JumpTiles3D();
  copy->initWithJumps(jumps_, amplitude_, gridSize_, duration_);
  return copy;
}

// ================================================================ SplitRows, SplitCols

SplitRows* SplitRows::actionWithRows(int rows, float d) {
  return construct<SplitRows>([&](SplitRows* a) { return a->initWithRows(rows, d); });
}

// The grid is one column of `rows` rows. rows_ is stored first, so copyWithZone has it even when
// initWithSize fails.
bool SplitRows::initWithRows(int rows, float d) {
  rows_ = rows;
  return initWithSize(tlg(1, rows), d);
}

// The window size is read once at start, and each update measures the slide against it.
void SplitRows::startWithTarget(TesselNode* target) {
  TiledGrid3DAction::startWithTarget(target);
  winSize_ = Director::sharedDirector()->winSize();
}

void SplitRows::update(float t) {
  for (int j = 0; j < gridSize_.y; ++j) {
    tlQuad3 coords = originalTile(tlg(0, j));
    // Even rows move left (−1) and odd rows move right. By t = 1 each row has moved a full window
    // width.
    float direction = j % 2 == 0 ? -1.0f : 1.0f;
    moveQuad(coords, direction * winSize_.width * t, 0, 0);
    setTile(tlg(0, j), coords);
  }
}

SplitRows* SplitRows::copyWithZone() const {
  auto* copy = new SplitRows();
  copy->initWithRows(rows_, duration_);
  return copy;
}

SplitCols* SplitCols::actionWithCols(int cols, float d) {
  return construct<SplitCols>([&](SplitCols* a) { return a->initWithCols(cols, d); });
}

// The grid is `cols` columns of one row.
bool SplitCols::initWithCols(int cols, float d) {
  cols_ = cols;
  return initWithSize(tlg(cols, 1), d);
}

void SplitCols::startWithTarget(TesselNode* target) {
  TiledGrid3DAction::startWithTarget(target);
  winSize_ = Director::sharedDirector()->winSize();
}

void SplitCols::update(float t) {
  for (int i = 0; i < gridSize_.x; ++i) {
    tlQuad3 coords = originalTile(tlg(i, 0));
    // Even columns move down (−y) and odd columns move up. By t = 1 each column has moved a full
    // window height.
    float direction = i % 2 == 0 ? -1.0f : 1.0f;
    moveQuad(coords, 0, direction * winSize_.height * t, 0);
    setTile(tlg(i, 0), coords);
  }
}

SplitCols* SplitCols::copyWithZone() const {
  auto* copy = new SplitCols();
  copy->initWithCols(cols_, duration_);
  return copy;
}
