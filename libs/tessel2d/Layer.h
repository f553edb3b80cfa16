// Layers: full-screen nodes that can take part in touch dispatch (Layer), a layer filled with one
// colour (ColorLayer), and one that shows one of several layers at a time (MultiplexLayer).
#pragma once

#include <vector>

#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TouchDelegateProtocol.h"
#include "tessel2d/Types.h"
#include "ui/Accelerometer.h"

// A touch-enabled layer registers with the touch dispatcher while it runs, and an
// accelerometer-enabled one is the accelerometer's delegate while it runs. The base layer
// implements none of the standard touch callbacks (their default bodies answer NO) and ignores
// samples.
class Layer : public TesselNode,
              public StandardTouchDelegate,
              public TargetedTouchDelegate,
              public AccelerometerDelegate {
 public:
  static Layer* node() { return TesselNode::node<Layer>(); }
  bool init() override;

  void onEnter() override;
  void onExit() override;

  bool isTouchEnabled() const { return isTouchEnabled_; }
  void setIsTouchEnabled(bool on);
  bool isAccelerometerEnabled() const { return isAccelerometerEnabled_; }
  void setIsAccelerometerEnabled(bool on);

  // Standard delegate at priority 0; a layer that wants single touches registers as a targeted
  // delegate here instead and overrides tlTouchBegan.
  virtual void registerWithTouchDispatcher();
  // Fails "Layer#tlTouchBegan override me".
  bool tlTouchBegan(Touch* touch, Event* event) override;
  void accelerometer(Accelerometer* accelerometer, Acceleration* acceleration) override {}

  // Game layers set these directly in their init, before they run.
  bool isTouchEnabled_ = false;
  bool isAccelerometerEnabled_ = false;
};

class ColorLayer : public Layer, public TesselNodeRGBA {
 public:
  static ColorLayer* node() = delete;
  static ColorLayer* layerWithColor(tlColor4B color);
  static ColorLayer* layerWithColor(tlColor4B color, float width, float height);
  // A colour layer of class T (a subclass), autoreleased.
  template <class T>
  static T* layerWithColor(tlColor4B color, float width, float height) {
    return construct<T>([&](T* l) { return l->initWithColor(color, width, height); });
  }

  // Raises "ColorLayerInit": a colour layer needs its colour.
  bool init() override;
  virtual bool initWithColor(tlColor4B color, float width, float height);
  virtual bool initWithColor(tlColor4B color);

  GLubyte opacity() const override { return opacity_; }
  void setOpacity(GLubyte opacity) override;
  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override;
  bool implementsRGBA(RGBAOptional op) const override { return op == RGBAOptional::RGB; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override;

  void setContentSize(Size size) override;
  void changeWidth(float w);
  void changeHeight(float h);
  void changeWidth(float w, float h);

  void draw() override;

  // The four corners (x, y) and their colours (r, g, b, opacity), as drawn.
  const GLfloat* squareVertices() const { return squareVertices_; }
  const GLubyte* squareColors() const { return squareColors_; }

 protected:
  void updateColor();

  GLubyte opacity_ = 0;
  tlColor3B color_;
  GLfloat squareVertices_[8] = {};
  GLubyte squareColors_[16] = {};
};

class MultiplexLayer : public Layer {
 public:
  static MultiplexLayer* node() = delete;
  static MultiplexLayer* layerWithLayers(std::vector<Layer*> layers);
  bool initWithLayers(std::vector<Layer*> layers);

  void switchTo(unsigned index);
  // The same, and the layer shown until now is dropped from the list.
  void switchToAndReleaseMe(unsigned index);
  unsigned enabledLayer() const { return enabledLayer_; }

 private:
  unsigned enabledLayer_ = 0;
  std::vector<Ref<Layer>> layers_;
};
