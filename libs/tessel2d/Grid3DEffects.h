// 3D grid effects: waves, ripples, a lens, a twirl, a liquid wobble, a shake, flips of the whole
// picture and a page curl, each bending a continuous mesh from its undisturbed shape at every
// update.
#pragma once

#include "graphics/Geometry.h"
#include "tessel2d/GridAction.h"

class Waves3D : public Grid3DAction {
 public:
  static Waves3D* actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);
  bool initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);

  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  Waves3D* copyWithZone() const override;

 private:
  int waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

// Turns the picture about its vertical centre line; needs a 1 x 1 grid.
class FlipX3D : public Grid3DAction {
 public:
  static FlipX3D* actionWithDuration(float d);
  bool initWithDuration(float d);
  // Raises "FlipX3D" for any size but 1 x 1.
  bool initWithSize(tlGridSize gridSize, float d) override;

  void update(float t) override;
  FlipX3D* copyWithZone() const override;
};

class FlipY3D : public FlipX3D {
 public:
  static FlipY3D* actionWithDuration(float d);
  void update(float t) override;
  FlipY3D* copyWithZone() const override;
};

class Lens3D : public Grid3DAction {
 public:
  static Lens3D* actionWithPosition(Point position, float radius, tlGridSize gridSize, float d);
  bool initWithPosition(Point position, float radius, tlGridSize gridSize, float d);

  float lensEffect() const { return lensEffect_; }
  void setLensEffect(float e) { lensEffect_ = e; }
  Point position() const { return position_; }
  void setPosition(Point p) { position_ = p; }

  // Reshapes the mesh only when the centre has moved since the last update.
  void update(float t) override;
  Lens3D* copyWithZone() const override;

 private:
  Point position_;
  float radius_ = 0;
  float lensEffect_ = 0;
  Point lastPosition_;
};

class Ripple3D : public Grid3DAction {
 public:
  static Ripple3D* actionWithPosition(Point position, float radius, int waves, float amplitude, tlGridSize gridSize,
                                      float d);
  bool initWithPosition(Point position, float radius, int waves, float amplitude, tlGridSize gridSize, float d);

  Point position() const { return position_; }
  void setPosition(Point p) { position_ = p; }
  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  Ripple3D* copyWithZone() const override;

 private:
  Point position_;
  float radius_ = 0;
  int waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

// Every corner trembles anew each frame, drawn from `rand`.
class Shaky3D : public Grid3DAction {
 public:
  static Shaky3D* actionWithRange(int range, bool shakeZ, tlGridSize gridSize, float d);
  bool initWithRange(int range, bool shakeZ, tlGridSize gridSize, float d);

  void update(float t) override;
  Shaky3D* copyWithZone() const override;

 private:
  int randrange_ = 0;
  bool shakeZ_ = false;
};

class Liquid : public Grid3DAction {
 public:
  static Liquid* actionWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);
  bool initWithWaves(int waves, float amplitude, tlGridSize gridSize, float d);

  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  Liquid* copyWithZone() const override;

 private:
  int waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

class Waves : public Grid3DAction {
 public:
  static Waves* actionWithWaves(int waves, float amplitude, bool horizontal, bool vertical, tlGridSize gridSize,
                                float d);
  bool initWithWaves(int waves, float amplitude, bool horizontal, bool vertical, tlGridSize gridSize, float d);

  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  Waves* copyWithZone() const override;

 private:
  int waves_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
  bool vertical_ = false;
  bool horizontal_ = false;
};

class Twirl : public Grid3DAction {
 public:
  static Twirl* actionWithPosition(Point position, int twirls, float amplitude, tlGridSize gridSize, float d);
  bool initWithPosition(Point position, int twirls, float amplitude, tlGridSize gridSize, float d);

  Point position() const { return position_; }
  void setPosition(Point p) { position_ = p; }
  float amplitude() const { return amplitude_; }
  void setAmplitude(float a) { amplitude_ = a; }
  float amplitudeRate() const { return amplitudeRate_; }
  void setAmplitudeRate(float r) override { amplitudeRate_ = r; }

  void update(float t) override;
  Twirl* copyWithZone() const override;

 private:
  Point position_;
  int twirls_ = 0;
  float amplitude_ = 0;
  float amplitudeRate_ = 0;
};

// The page rolls up from its right edge round a cone whose axis runs along the left edge.
class PageTurn3D : public Grid3DAction {
 public:
  static PageTurn3D* actionWithSize(tlGridSize gridSize, float d) {
    return GridAction::actionWithSize<PageTurn3D>(gridSize, d);
  }
  void update(float t) override;
  PageTurn3D* copyWithZone() const override;
};

// One random offset in -range .. range - 1 from `rand`; a range of 0 gives 0 and draws nothing.
int tlGridJitter(int range);
