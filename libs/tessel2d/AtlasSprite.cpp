// Atlas sprites: their quads (corners, texture coordinates, colours), frames and animations.
#include "tessel2d/AtlasSprite.h"

#include <cmath>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/TextureAtlas.h"

// ---------------------------------------------------------------- AtlasSpriteFrame

AtlasSpriteFrame* AtlasSpriteFrame::frameWithRect(Rect rect, Point customCenter) {
  // Builds the frame through construct, which runs initWithRect on the new object; a frame made
  // without a centre gets (0, 0).
  return construct<AtlasSpriteFrame>([&](AtlasSpriteFrame* f) { return f->initWithRect(rect, customCenter); });
}

AtlasSpriteFrame* AtlasSpriteFrame::frameWithRect(Rect rect) { return frameWithRect(rect, PointZero); }

// Stores the rectangle and centre as given, with no checks, so init always succeeds.
bool AtlasSpriteFrame::initWithRect(Rect rect, Point customCenter) {
  rect_ = rect;
  myCustomCenter = customCenter;
  return true;
}

bool AtlasSpriteFrame::initWithRect(Rect rect) { return initWithRect(rect, PointZero); }

std::string AtlasSpriteFrame::description() const {
  return Format("<%s = %08X | Rect = (%.2f,%.2f,%.2f,%.2f)>", tlClassName(this), tlAddress32(this), rect_.origin.x,
                rect_.origin.y, rect_.size.width, rect_.size.height);
}

// ---------------------------------------------------------------- AtlasAnimation

AtlasAnimation* AtlasAnimation::animationWithName(const std::string& name, float delay) {
  return construct<AtlasAnimation>([&](AtlasAnimation* a) { return a->initWithName(name, delay); });
}

AtlasAnimation* AtlasAnimation::animationWithName(const std::string& name, float delay,
                                                  const std::vector<AtlasSpriteFrame*>& frames) {
  return construct<AtlasAnimation>([&](AtlasAnimation* a) { return a->initWithName(name, delay, frames); });
}

bool AtlasAnimation::initWithName(const std::string& name, float delay) { return initWithName(name, delay, {}); }

// Clearing first means a second init replaces the frames instead of adding to them; each frame is
// asserted non-null before the list keeps a reference to it.
bool AtlasAnimation::initWithName(const std::string& name, float delay, const std::vector<AtlasSpriteFrame*>& frames) {
  name_ = name;
  delay_ = delay;
  frames_.clear();
  frames_.reserve(frames.size());
  for (AtlasSpriteFrame* f : frames) {
    TL_ASSERT(f != nullptr, "Argument must be non-nil");
    frames_.emplace_back(f);
  }
  return true;
}

// Appends a newly made frame, so frames play in the order they were added.
void AtlasAnimation::addFrameWithRect(Rect rect, Point customCenter) {
  frames_.emplace_back(AtlasSpriteFrame::frameWithRect(rect, customCenter));
}

void AtlasAnimation::addFrameWithRect(Rect rect) { addFrameWithRect(rect, PointZero); }

// ---------------------------------------------------------------- AtlasSprite: construction

bool AtlasSprite::initWithRect(Rect rect, AtlasSpriteManager* manager) {
  // The sprite moves its registration only when the batch changes: the old batch forgets it and
  // the new one records it, so whichever batch goes away first can detach it.
  if (!TesselNode::init()) return false;
  if (manager_ != manager) {
    if (manager_) manager_->forgetSprite(this);
    if (manager) manager->registerSprite(this);
  }
  // With no manager there is no atlas and no texture, so the texture coordinates below all come
  // out zero.
  textureAtlas_ = manager ? manager->textureAtlas() : nullptr;
  Texture2D* texture = textureAtlas_ ? textureAtlas_->texture() : nullptr;
  opacityModifyRGB_ = texture && texture->hasPremultipliedAlpha();

  // The sprite is in no atlas yet: the batch gives it a quad slot when it is added as a child.
  atlasIndex_ = kAtlasIndexNone;
  dirty_ = true;
  flipX_ = flipY_ = false;
  customCenterFrames_ = false;

  // Stored directly: the transform anchor follows when setTextureRect sets the content size.
  anchorPoint_ = Point(0.5f, 0.5f);
  setTransformAnchor(Point(contentSize_.width * 0.5f, contentSize_.height * 0.5f));

  opacity_ = 255;
  color_ = tlWHITE;
  const tlColor4B white{255, 255, 255, 255};
  // All four vertices start opaque white, so the quad draws untinted until setColor or setOpacity
  // changes it.
  quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = white;

  // Re-initialising drops any animations added before.
  animations.reset();
  // With no atlas index, this marks the sprite dirty and sets its content size from the rectangle.
  setTextureRect(rect);
  return true;
}

AtlasSprite::~AtlasSprite() {
  // Removes the sprite from the batch's set so the batch's destructor does not touch it after it
  // is gone.
  if (manager_) manager_->forgetSprite(this);
}

std::string AtlasSprite::description() const {
  return Format("<%s = %08X | Rect = (%.2f,%.2f,%.2f,%.2f) | tag = %i>", tlClassName(this), tlAddress32(this),
                rect_.origin.x, rect_.origin.y, rect_.size.width, rect_.size.height, tag_);
}

TesselNode* AtlasSprite::addChild(TesselNode*, int, int) {
  // With assertions off, the child is not added and the sprite returns itself.
  TL_ASSERT(false, "tessel2d: AtlasSprite can't have children");
  return this;
}

// ---------------------------------------------------------------- quad

void AtlasSprite::insertInAtlasAtIndex(uint32_t index) {
  // The index is stored before the insert; renumbering the sprites after it is left to the caller.
  atlasIndex_ = index;
  if (textureAtlas_) textureAtlas_->insertQuad(quad_, index);
}

// Converts the pixel rectangle to 0..1 texture coordinates: a rect (32, 0, 16, 16) in a 128 x 64
// texture gives left 0.25, right 0.375, top 0, bottom 0.25.
void AtlasSprite::updateTextureCoords() {
  Texture2D* texture = textureAtlas_ ? textureAtlas_->texture() : nullptr;
  float W = texture ? float(texture->pixelsWide()) : 0;
  float H = texture ? float(texture->pixelsHigh()) : 0;
  float left = 0, right = 0, top = 0, bottom = 0;
  // Without a texture there is nothing to address (and no size to divide by).
  if (W > 0 && H > 0) {
    left = rect_.origin.x / W;
    right = (rect_.origin.x + rect_.size.width) / W;
    top = rect_.origin.y / H;
    bottom = (rect_.origin.y + rect_.size.height) / H;
  }
  // Flipping swaps the texture coordinates and leaves the corners where they are.
  if (flipX_) std::swap(left, right);
  if (flipY_) std::swap(top, bottom);
  quad_.tl.texCoords = tlTex2F{left, top};
  quad_.bl.texCoords = tlTex2F{left, bottom};
  quad_.tr.texCoords = tlTex2F{right, top};
  quad_.br.texCoords = tlTex2F{right, bottom};
}

void AtlasSprite::setTextureRect(Rect rect) {
  rect_ = rect;
  updateTextureCoords();
  // A sprite already in the atlas writes its quad at once; otherwise it is marked dirty for the
  // next position update.
  if (atlasIndex_ != kAtlasIndexNone && textureAtlas_) {
    textureAtlas_->updateQuad(quad_, atlasIndex_);
  } else {
    dirty_ = true;
  }
  if (!(rect.size == contentSize_)) {
    setContentSize(rect.size);
    dirty_ = true;
  }
  if (customCenterFrames_) {
    // A frame without width or height has no pivot to place: its anchor falls to that edge.
    float w = contentSize_.width, h = contentSize_.height;
    // A centre of (8, 4) in a 16 x 16 frame gives anchor (0.5, 0.25).
    setAnchorPoint(Point(w != 0 ? customCenter_.x / w : 0, h != 0 ? customCenter_.y / h : 0));
    dirty_ = true;
  }
}

void AtlasSprite::updatePosition() {
  // A hidden sprite collapses all four corners to one point, so it draws nothing but keeps its
  // quad slot and index.
  if (!visible_) {
    quad_.tl.vertices = quad_.bl.vertices = quad_.tr.vertices = quad_.br.vertices = tlVertex3F{0, 0, 0};
  } else {
    const float px = position_.x, py = position_.y;
    const float ax = transformAnchor_.x, ay = transformAnchor_.y;
    const float sx = scaleX_, sy = scaleY_;
    const float w = rect_.size.width, h = rect_.size.height;
    const float z = vertexZ_;
    // Without rotation the corners are the position minus the scaled anchor, plus the scaled size:
    // position (100, 50), anchor (8, 8), scale 2, size 16 x 16 gives corners 84..116 by 34..66.
    if (rotation_ == 0) {
      float x1, y1, x2, y2;
      if (sx == 1 && sy == 1) {
        x1 = px - ax;
        y1 = py - ay;
        x2 = x1 + w;
        y2 = y1 + h;
      } else {
        x1 = px - sx * ax;
        y1 = py - sy * ay;
        x2 = x1 + sx * w;
        y2 = y1 + sy * h;
      }
      quad_.bl.vertices = tlVertex3F{x1, y1, z};
      quad_.br.vertices = tlVertex3F{x2, y1, z};
      quad_.tl.vertices = tlVertex3F{x1, y2, z};
      quad_.tr.vertices = tlVertex3F{x2, y2, z};
    } else {
      // The negated angle makes positive degrees turn clockwise: at 90 degrees c is 0 and s is -1,
      // so offset (1, 0) maps to (0, -1). The corners are rotated about the position.
      const float r = rotation_ / 180.0f * -kPi;
      const float c = std::cos(r), s = std::sin(r);
      const float x1 = -sx * ax, y1 = -sy * ay;
      const float x2 = x1 + sx * w, y2 = y1 + sy * h;
      auto place = [&](float x, float y) { return tlVertex3F{x * c - y * s + px, x * s + y * c + py, z}; };
      quad_.bl.vertices = place(x1, y1);
      quad_.br.vertices = place(x2, y1);
      quad_.tl.vertices = place(x1, y2);
      quad_.tr.vertices = place(x2, y2);
    }
  }
  // The dirty flag is cleared even when the quad is not written because the sprite is in no atlas.
  if (textureAtlas_ && atlasIndex_ != kAtlasIndexNone) textureAtlas_->updateQuad(quad_, atlasIndex_);
  dirty_ = false;
}

// ---------------------------------------------------------------- colour

void AtlasSprite::setColor(tlColor3B color) {
  color_ = color;
  // The new colour goes into all four vertices with the current opacity as alpha.
  const tlColor4B c{color.r, color.g, color.b, opacity_};
  quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = c;
  updateColor();
}

void AtlasSprite::setOpacity(GLubyte opacity) {
  opacity_ = opacity;
  if (opacityModifyRGB_) color_ = tlColor3B{opacity, opacity, opacity};
  // Alpha always takes the new opacity; the RGB is the tint or, with opacityModifyRGB, the grey
  // set above.
  const tlColor4B c{color_.r, color_.g, color_.b, opacity};
  quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = c;
  updateColor();
}

// Outside an atlas the colours stay in quad_ and go in with it when the quad is inserted.
void AtlasSprite::updateColor() {
  if (atlasIndex_ != kAtlasIndexNone && textureAtlas_) {
    textureAtlas_->updateQuad(quad_, atlasIndex_);
  } else {
    dirty_ = true;
  }
}

// ---------------------------------------------------------------- flips and node setters

void AtlasSprite::setFlipX(bool flip) {
  // An unchanged flag does nothing; otherwise the current rectangle is reapplied so the
  // coordinates are swapped again.
  if (flip == flipX_) return;
  flipX_ = flip;
  setTextureRect(rect_);
}

void AtlasSprite::setFlipY(bool flip) {
  if (flip == flipY_) return;
  flipY_ = flip;
  setTextureRect(rect_);
}

void AtlasSprite::setVisible(bool visible) {
  // Each node setter only marks the sprite dirty; the batch's draw recomputes the corners of dirty
  // children before drawing.
  TesselNode::setVisible(visible);
  dirty_ = true;
}

void AtlasSprite::setAnchorPoint(Point p) {
  TesselNode::setAnchorPoint(p);
  dirty_ = true;
}

void AtlasSprite::setVertexZ(float z) {
  TesselNode::setVertexZ(z);
  dirty_ = true;
}

void AtlasSprite::setScale(float s) {
  TesselNode::setScale(s);
  dirty_ = true;
}

void AtlasSprite::setScaleY(float s) {
  TesselNode::setScaleY(s);
  dirty_ = true;
}

void AtlasSprite::setScaleX(float s) {
  TesselNode::setScaleX(s);
  dirty_ = true;
}

void AtlasSprite::setRotation(float degrees) {
  TesselNode::setRotation(degrees);
  dirty_ = true;
}

void AtlasSprite::setPosition(Point p) {
  TesselNode::setPosition(p);
  dirty_ = true;
}

// ---------------------------------------------------------------- frames

void AtlasSprite::initAnimationDictionary() {
  // The map is made on first use; the space reserved for two entries is only an initial size.
  animations = std::make_unique<std::unordered_map<std::string, Ref<Object>>>();
  animations->reserve(2);
}

void AtlasSprite::addAnimation(TesselAnimation* animation) {
  // The animation is kept as an Object, so an animation that is not one fails the assertion; a
  // second animation with the same name replaces the first.
  Object* object = dynamic_cast<Object*>(animation);
  TL_ASSERT(object != nullptr, "Argument must be non-nil");
  if (!animations) initAnimationDictionary();
  (*animations)[animation->name()] = object;
}

TesselAnimation* AtlasSprite::animationByName(const std::string& name) const {
  // Returns null when no map exists or the name is unknown, and casts the stored Object back to an
  // animation.
  TL_ASSERT(!name.empty(), "animationName parameter must be non nil");
  if (!animations) return nullptr;
  auto it = animations->find(name);
  return it == animations->end() ? nullptr : dynamic_cast<TesselAnimation*>(it->second.get());
}

// Each call makes a new frame that the sprite does not keep.
Object* AtlasSprite::displayFrame() { return AtlasSpriteFrame::frameWithRect(rect_); }

bool AtlasSprite::isFrameDisplayed(Object* frame) const {
  // An object that is not an AtlasSpriteFrame never counts as displayed.
  auto* f = dynamic_cast<AtlasSpriteFrame*>(frame);
  return f && f->rect() == rect_;
}

void AtlasSprite::setDisplayFrame(Object* frame) {
  auto* f = dynamic_cast<AtlasSpriteFrame*>(frame);
  TL_ASSERT(f != nullptr, "AtlasSprite#setDisplayFrame. Invalid frame");
  // The centre must be taken before setTextureRect, which turns customCenter_ into the anchor
  // point.
  if (customCenterFrames_) customCenter_ = f->customCenter();
  setTextureRect(f->rect());
}

void AtlasSprite::setDisplayFrame(const std::string& animationName, int index) {
  if (!animations) initAnimationDictionary();
  TesselAnimation* animation = animationByName(animationName);
  TL_ASSERT(animation != nullptr, "AtlasSprite#setDisplayFrame. Invalid frame");
  const tlFrameList& frames = animation->frames();
  // With three frames, index 3 or -1 is refused and the shown frame stays.
  if (index < 0 || size_t(index) >= frames.size()) {
    LogFault("AtlasSprite#setDisplayFrame: frame %d is out of range of animation %s (%d frames)", index, animationName,
        int(frames.size()));
    return;
  }
  setDisplayFrame(frames[size_t(index)].get());
}
