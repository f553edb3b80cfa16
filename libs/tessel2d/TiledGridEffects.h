// Tiled grid effects: the picture broken into tiles that shake, shatter, shuffle, fade out,
// switch off, wave, jump or split apart. The shuffling ones reseed `rand` at every start.
#pragma once

#include <vector>

#include "graphics/Geometry.h"
#include "tessel2d/GridAction.h"

class ShakyTiles3D : public TiledGrid3DAction {
 public:
  static ShakyTiles3D* actionWithRange(int range, bool shakeZ, tlGridSize gridSize, float d);
  bool initWithRange(int range, bool shakeZ, tlGridSize gridSize, float d);
  void update(float t) override;
  ShakyTiles3D* copyWithZone() const override;

 private:
  int randrange_ = 0;
  bool shakeZ_ = false;
};

// Shakes the tiles once, on its first update, and keeps them there.
class ShatteredTiles3D : public TiledGrid3DAction {
 public:
  static ShatteredTiles3D* actionWithRange(int range, bool shatterZ, tlGridSize gridSize, float d);
  bool initWithRange(int range, bool shatterZ, tlGridSize gridSize, float d);
  void update(float t) override;
  ShatteredTiles3D* copyWithZone() const override;

 private:
  int randrange_ = 0;
  bool once_ = false;
  bool shatterZ_ = false;
};

class ShuffleTiles : public TiledGrid3DAction {
 public:
  struct Tile {
    Point position;       // how far the tile has travelled, in cells
    Point startPosition;  // its own cell
    tlGridSize delta;     // cells to the cell it travels to
  };

  static ShuffleTiles* actionWithSeed(int seed, tlGridSize gridSize, float d);
  bool initWithSeed(int seed, tlGridSize gridSize, float d);

  // Reseeds `rand` (unless the seed is -1) and draws a new order.
  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  ShuffleTiles* copyWithZone() const override;

  void shuffle(int* array, int count);
  tlGridSize getDelta(tlGridSize pos) const;
  void placeTile(tlGridSize pos, const Tile& tile);

  const std::vector<int>& tilesOrder() const { return tilesOrder_; }

 private:
  int seed_ = 0;
  int tilesCount_ = 0;
  std::vector<int> tilesOrder_;
  std::vector<Tile> tiles_;
};

// Sweeps from the bottom-left corner to the top-right, shrinking the tiles behind the front.
class FadeOutTRTiles : public TiledGrid3DAction {
 public:
  static FadeOutTRTiles* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<FadeOutTRTiles>(gridSize, d);
  }
  void update(float t) override;
  FadeOutTRTiles* copyWithZone() const override;

  // The tile's value at t: 0 off, 1 or more whole, shrunk in between.
  virtual float testFunc(tlGridSize pos, float t);
  virtual void transformTile(tlGridSize pos, float distance);
  void turnOnTile(tlGridSize pos);
  void turnOffTile(tlGridSize pos);
};

class FadeOutBLTiles : public FadeOutTRTiles {
 public:
  static FadeOutBLTiles* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<FadeOutBLTiles>(gridSize, d);
  }
  float testFunc(tlGridSize pos, float t) override;
  FadeOutBLTiles* copyWithZone() const override;
};

class FadeOutUpTiles : public FadeOutTRTiles {
 public:
  static FadeOutUpTiles* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<FadeOutUpTiles>(gridSize, d);
  }
  float testFunc(tlGridSize pos, float t) override;
  void transformTile(tlGridSize pos, float distance) override;
  FadeOutUpTiles* copyWithZone() const override;
};

class FadeOutDownTiles : public FadeOutUpTiles {
 public:
  static FadeOutDownTiles* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<FadeOutDownTiles>(gridSize, d);
  }
  float testFunc(tlGridSize pos, float t) override;
  FadeOutDownTiles* copyWithZone() const override;
};

// Switches the tiles off one by one in a shuffled order; made from a size alone its seed is 0,
// so every run uses the same order.
class TurnOffTiles : public TiledGrid3DAction {
 public:
  static TurnOffTiles* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<TurnOffTiles>(gridSize, d);
  }
  static TurnOffTiles* actionWithSeed(int seed, tlGridSize gridSize, float d);
  bool initWithSeed(int seed, tlGridSize gridSize, float d);

  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  TurnOffTiles* copyWithZone() const override;

  void shuffle(int* array, int count);
  void turnOnTile(tlGridSize pos);
  void turnOffTile(tlGridSize pos);

  const std::vector<int>& tilesOrder() const { return tilesOrder_; }

 private:
  int seed_ = 0;
  int tilesCount_ = 0;
  std::vector<int> tilesOrder_;
};

class WavesTiles3D : public TiledGrid3DAction {
 public:
  static WavesTiles3D* actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);
  bool initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);

  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  WavesTiles3D* copyWithZone() const override;

 private:
  int waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

class JumpTiles3D : public TiledGrid3DAction {
 public:
  static JumpTiles3D* actionWithJumps(int jumps, float amplitude, tlGridSize gridSize, float d);
  bool initWithJumps(int jumps, float amplitude, tlGridSize gridSize, float d);

  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  JumpTiles3D* copyWithZone() const override;

 private:
  int jumps_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

// Rows slide out sideways, odd rows right, even rows left, by a window width at the end.
class SplitRows : public TiledGrid3DAction {
 public:
  static SplitRows* actionWithRows(int rows, float d);
  bool initWithRows(int rows, float d);
  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  SplitRows* copyWithZone() const override;

 private:
  int rows_ = 0;
  Size winSize_;
};

// Columns slide out vertically, odd columns up, even columns down.
class SplitCols : public TiledGrid3DAction {
 public:
  static SplitCols* actionWithCols(int cols, float d);
  bool initWithCols(int cols, float d);
  void startWithTarget(TesselNode* target) override;
  void update(float t) override;
  SplitCols* copyWithZone() const override;

 private:
  int cols_ = 0;
  Size winSize_;
};
