// The node interfaces that actions, batches and labels call without knowing the class: colour
// and opacity, texture and blending, animation frames, animations, and label text.
//
// One convention for optional operations across the engine: an optional operation is a
// virtual with a default body that behaves as "not implemented" (does nothing, answers NO or a
// neutral value), and where a caller must know whether a class really provides it, the
// interface answers through an explicit query (`implementsRGBA` ...). A class that overrides an
// optional operation also overrides the query for it.
#pragma once

#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "tessel2d/Types.h"

class Texture2D;

class TesselNodeRGBA {
 public:
  enum class RGBAOptional { RGB, OpacityModifyRGB };

  virtual ~TesselNodeRGBA() = default;

  virtual void setOpacity(GLubyte opacity) = 0;
  virtual GLubyte opacity() const = 0;
  virtual tlColor3B color() const = 0;
  virtual void setColor(tlColor3B color) = 0;

  // Optional. The component getters answer from `color`.
  virtual bool implementsRGBA(RGBAOptional op) const { return false; }
  virtual GLubyte r() const { return color().r; }
  virtual GLubyte g() const { return color().g; }
  virtual GLubyte b() const { return color().b; }
  virtual void setRGB(GLubyte r, GLubyte g, GLubyte b) {}
  virtual bool doesOpacityModifyRGB() const { return false; }
  virtual void setOpacityModifyRGB(bool modify) {}
};

class TesselNodeTexture {
 public:
  virtual ~TesselNodeTexture() = default;
  virtual Texture2D* texture() const = 0;
  virtual void setTexture(Texture2D* texture) = 0;
  virtual tlBlendFunc blendFunc() const = 0;
  virtual void setBlendFunc(tlBlendFunc blend) = 0;
};

class TesselNodeLabel {
 public:
  virtual ~TesselNodeLabel() = default;
  virtual void setString(const std::string& text) = 0;
};

// The frames of an animation: atlas-sprite frames or textures, depending on the class.
using tlFrameList = std::vector<Ref<Object>>;

class TesselAnimation {
 public:
  virtual ~TesselAnimation() = default;
  virtual const std::string& name() const = 0;
  virtual float delay() const = 0;
  virtual const tlFrameList& frames() const = 0;
};

class TesselNodeFrames {
 public:
  virtual ~TesselNodeFrames() = default;
  virtual void setDisplayFrame(Object* frame) = 0;
  // Shows frame `index` of the named animation.
  virtual void setDisplayFrame(const std::string& animationName, int index) = 0;
  virtual bool isFrameDisplayed(Object* frame) const = 0;
  virtual Object* displayFrame() = 0;
  virtual void addAnimation(TesselAnimation* animation) = 0;
  virtual TesselAnimation* animationByName(const std::string& name) const = 0;
};
