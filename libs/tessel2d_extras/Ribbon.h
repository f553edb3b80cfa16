// Ribbon: a textured strip through a sequence of centre points that fade with age, kept in
// fixed-size segments that are recycled once faded. MotionStreak: a node leaving a ribbon
// behind it wherever it moves.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/Types.h"

class Texture2D;

// Capacity of one segment in points; every per-point array of RibbonSegment is sized from it, so
// changing it resizes each segment.
inline constexpr int kRibbonSegmentPoints = 50;

class RibbonSegment : public Object {
 public:
  bool init();
  void reset();
  // Drops points older than the fade time from the front; `curTime` 0 means no fading yet.
  void draw(float curTime, float fadeTime, tlColor4B color);
  std::string description() const override;

  // Per point the segment holds 6 vertex floats, 4 texture-coordinate floats, 8 colour bytes and
  // one creation time; with 50 points that is 300, 200, 400 and 50 entries.
  GLfloat verts[kRibbonSegmentPoints * 6] = {};
  GLfloat coords[kRibbonSegmentPoints * 4] = {};
  GLubyte colors[kRibbonSegmentPoints * 8] = {};
  float creationTime[kRibbonSegmentPoints] = {};
  bool finished = false;
  unsigned end = 0;
  unsigned begin = 0;
};

class Ribbon : public TesselNode, public TesselNodeTexture {
 public:
  // Deleted so a ribbon cannot be made without its width, image, length, colour and fade;
  // ribbonWithWidth is the way to create one.
  static Ribbon* node() = delete;
  static Ribbon* ribbonWithWidth(float width, const std::string& image, float length, tlColor4B color, float fade);
  bool initWithWidth(float width, const std::string& image, float length, tlColor4B color, float fade);

  void addPointAt(Point location, float width);
  void update(float delta);
  void draw() override;
  static Point rotatePoint(Point vec, float rotation);
  static float sideOfLine(Point p, Point l1, Point l2);

  // Returns the texture held by texture_ without handing that reference over to the caller.
  Texture2D* texture() const override { return texture_.get(); }
  void setTexture(Texture2D* texture) override;
  tlBlendFunc blendFunc() const override { return blendFunc_; }
  void setBlendFunc(tlBlendFunc b) override { blendFunc_ = b; }
  float textureLength() const { return textureLength_; }
  void setTextureLength(float l) { textureLength_ = l; }
  tlColor4B color() const { return color_; }
  void setColor(tlColor4B c) { color_ = c; }

  // Both vectors hold segments by Ref, so a segment stays alive while either of them lists it.
  std::vector<Ref<RibbonSegment>> mSegments;
  std::vector<Ref<RibbonSegment>> dSegments;
  Point mLastLocation;
  float mLastWidth = 0;
  float mTexVPos = 0;
  float mCurTime = 0;
  float mDelta = 0;
  float mFadeTime = 0;
  bool mPastFirstPoint = false;
  Ref<Texture2D> texture_;
  float textureLength_ = 0;
  tlColor4B color_;
  // Defaults to ordinary alpha blending: the source weighted by its alpha, the destination by one
  // minus that alpha.
  tlBlendFunc blendFunc_{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
};

class MotionStreak : public TesselNode, public TesselNodeTexture {
 public:
  // Deleted as in Ribbon; streakWithFade is the way to create one.
  static MotionStreak* node() = delete;
  static MotionStreak* streakWithFade(float fade, float minSeg, const std::string& image, float width, float length,
                                      tlColor4B color);
  bool initWithFade(float fade, float minSeg, const std::string& image, float width, float length, tlColor4B color);
  void update(float delta);

  Ribbon* ribbon() const { return ribbon_; }
  // These forwarders dereference ribbon_, which starts as nullptr, so they may only be called once
  // ribbon_ has been set.
  Texture2D* texture() const override { return ribbon_->texture(); }
  void setTexture(Texture2D* texture) override { ribbon_->setTexture(texture); }
  tlBlendFunc blendFunc() const override { return ribbon_->blendFunc(); }
  void setBlendFunc(tlBlendFunc b) override { ribbon_->setBlendFunc(b); }

  Ribbon* ribbon_ = nullptr;  // the only child
  float mSegThreshold = 0;
  float mWidth = 0;
  Point mLastLocation;
};
