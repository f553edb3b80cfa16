// Layers: touch registration while running, the colour fill, and the multiplexer.
#include "tessel2d/Layer.h"

#include <GLES/gl.h>

#include "foundation/Assert.h"
#include "tessel2d/Director.h"
#include "tessel2d/TouchDispatcher.h"

// ---------------------------------------------------------------- Layer

bool Layer::init() {
  // A layer fills the window and starts with touch and accelerometer input off; turning either on
  // later registers it at once only if the layer is running.
  if (!TesselNode::init()) return false;
  setAnchorPoint(Point{0.5f, 0.5f});
  setContentSize(Director::sharedDirector()->winSize());
  setRelativeAnchorPoint(false);
  isTouchEnabled_ = false;
  isAccelerometerEnabled_ = false;
  return true;
}

void Layer::onEnter() {
  // Registering before the children enter puts child layers ahead of their parent.
  if (isTouchEnabled_) registerWithTouchDispatcher();
  TesselNode::onEnter();
  if (isAccelerometerEnabled_) Accelerometer::sharedAccelerometer()->setDelegate(this);
}

// Both registrations are undone before the children exit, the reverse of onEnter.
void Layer::onExit() {
  if (isTouchEnabled_) TouchDispatcher::sharedDispatcher()->removeDelegate(this);
  if (isAccelerometerEnabled_) Accelerometer::sharedAccelerometer()->setDelegate(nullptr);
  TesselNode::onExit();
}

// The early return on an unchanged flag keeps a running layer from being registered with the
// dispatcher twice; when not running only the flag changes and onEnter registers it later.
void Layer::setIsTouchEnabled(bool on) {
  if (isTouchEnabled_ == on) return;
  isTouchEnabled_ = on;
  if (!isRunning_) return;
  if (on) {
    registerWithTouchDispatcher();
  } else {
    TouchDispatcher::sharedDispatcher()->removeDelegate(this);
  }
}

void Layer::setIsAccelerometerEnabled(bool on) {
  if (isAccelerometerEnabled_ == on) return;
  isAccelerometerEnabled_ = on;
  if (isRunning_) Accelerometer::sharedAccelerometer()->setDelegate(on ? this : nullptr);
}

// Adds the layer as a standard delegate at priority 0.
void Layer::registerWithTouchDispatcher() {
  TouchDispatcher::sharedDispatcher()->addStandardDelegate(this, 0);
}

// Reached only by a targeted delegate whose subclass does not answer touch began; returning false
// leaves the touch unclaimed.
bool Layer::tlTouchBegan(Touch*, Event*) {
  TL_ASSERT(false, "Layer#tlTouchBegan override me");
  return false;
}

// ---------------------------------------------------------------- ColorLayer

ColorLayer* ColorLayer::layerWithColor(tlColor4B color) {
  return construct<ColorLayer>([&](ColorLayer* l) { return l->initWithColor(color); });
}

// Forwards to the templated factory with ColorLayer as the type to build.
ColorLayer* ColorLayer::layerWithColor(tlColor4B color, float width, float height) {
  return layerWithColor<ColorLayer>(color, width, height);
}

bool ColorLayer::init() { raiseException("ColorLayerInit", "Use ColorLayer initWithColor instead"); }

// The colour's alpha becomes the layer's opacity. Zeroing the vertices first matters because
// setContentSize writes only indices 2, 5, 6 and 7, so the origin corner's coordinates stay 0; a
// 100 x 50 layer ends as {0,0, 100,0, 0,50, 100,50}.
bool ColorLayer::initWithColor(tlColor4B color, float width, float height) {
  if (!Layer::init()) return false;
  color_ = tlColor3B{color.r, color.g, color.b};
  opacity_ = color.a;
  for (GLfloat& v : squareVertices_) v = 0;
  updateColor();
  setContentSize(Size{width, height});
  return true;
}

bool ColorLayer::initWithColor(tlColor4B color) {
  Size s = Director::sharedDirector()->winSize();
  return initWithColor(color, s.width, s.height);
}

void ColorLayer::setOpacity(GLubyte opacity) {
  opacity_ = opacity;
  updateColor();
}

void ColorLayer::setColor(tlColor3B color) {
  color_ = color;
  updateColor();
}

void ColorLayer::setRGB(GLubyte r, GLubyte g, GLubyte b) { setColor(tlColor3B{r, g, b}); }

// Four corners of RGBA bytes, so a solid fill repeats the same four values across all 16 entries.
void ColorLayer::updateColor() {
  for (int i = 0; i < 4; i++) {
    squareColors_[i * 4 + 0] = color_.r;
    squareColors_[i * 4 + 1] = color_.g;
    squareColors_[i * 4 + 2] = color_.b;
    squareColors_[i * 4 + 3] = opacity_;
  }
}

void ColorLayer::setContentSize(Size size) {
  // Corners (0, 0), (w, 0), (0, h), (w, h).
  squareVertices_[2] = size.width;
  squareVertices_[5] = size.height;
  squareVertices_[6] = size.width;
  squareVertices_[7] = size.height;
  Layer::setContentSize(size);
}

void ColorLayer::changeWidth(float w) { setContentSize(Size{w, contentSize_.height}); }
void ColorLayer::changeHeight(float h) { setContentSize(Size{contentSize_.width, h}); }
void ColorLayer::changeWidth(float w, float h) { setContentSize(Size{w, h}); }

// The four vertices draw as a two-triangle strip covering (0, 0) to the content size.
void ColorLayer::draw() {
  glVertexPointer(2, GL_FLOAT, 0, squareVertices_);
  glColorPointer(4, GL_UNSIGNED_BYTE, 0, squareColors_);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);

  // Premultiplied blending suits an opaque fill; a translucent fill carries straight alpha.
  if (opacity_ != 255) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Restores the default blend so later nodes are not drawn with the translucent one.
  if (opacity_ != 255) glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);

  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
}

// ---------------------------------------------------------------- MultiplexLayer

MultiplexLayer* MultiplexLayer::layerWithLayers(std::vector<Layer*> layers) {
  return construct<MultiplexLayer>([&](MultiplexLayer* m) { return m->initWithLayers(std::move(layers)); });
}

// Only the first layer becomes a child; a null first entry leaves the multiplexer with none shown
// while index 0 still counts as enabled.
bool MultiplexLayer::initWithLayers(std::vector<Layer*> layers) {
  if (!Layer::init()) return false;
  layers_.reserve(5);
  for (Layer* l : layers) layers_.emplace_back(l);
  enabledLayer_ = 0;
  if (!layers_.empty() && layers_[0]) addChild(layers_[0]);
  return true;
}

// The outgoing layer is removed with cleanup but stays in the list, so switching back to it later
// adds it again.
void MultiplexLayer::switchTo(unsigned index) {
  TL_ASSERT(index < layers_.size(), "Invalid index in MultiplexLayer switchTo message");
  removeChild(layers_[enabledLayer_], true);
  enabledLayer_ = index;
  addChild(layers_[index]);
}

// Clearing the slot drops the list's reference, so the outgoing layer is released once nothing
// else holds it.
void MultiplexLayer::switchToAndReleaseMe(unsigned index) {
  TL_ASSERT(index < layers_.size(), "Invalid index in MultiplexLayer switchTo message");
  removeChild(layers_[enabledLayer_], true);
  // The slot stays, empty, so later indices keep their meaning.
  layers_[enabledLayer_] = nullptr;
  enabledLayer_ = index;
  addChild(layers_[index]);
}
