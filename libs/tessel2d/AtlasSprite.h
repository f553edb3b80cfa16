// AtlasSprite: a node showing one rectangle of its batch's texture. It never draws itself: its
// batch (AtlasSpriteManager) keeps one quad per sprite in a TextureAtlas and draws them all in
// one call. AtlasSpriteFrame and AtlasAnimation are frame animations over rectangles of the same
// texture; a frame may carry a custom centre that becomes the sprite's pivot while it shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/Types.h"

class AtlasSpriteManager;
class TextureAtlas;

// The atlas index of a sprite that is in no atlas.
inline constexpr uint32_t kAtlasIndexNone = 0xFFFFFFFFu;

class AtlasSpriteFrame : public Object {
 public:
  static AtlasSpriteFrame* frameWithRect(Rect rect, Point customCenter);
  static AtlasSpriteFrame* frameWithRect(Rect rect);
  bool initWithRect(Rect rect, Point customCenter);
  bool initWithRect(Rect rect);

  Rect rect() const { return rect_; }
  void setRect(Rect rect) { rect_ = rect; }
  // The pivot in points of the frame from its bottom-left corner; (0, 0) when not given.
  Point customCenter() const { return myCustomCenter; }
  void setCustomCenter(Point p) { myCustomCenter = p; }
  std::string description() const override;

  // Texture pixels from the image's top-left corner, y downwards.
  Rect rect_;
  Point myCustomCenter;
};

class AtlasAnimation : public Object, public TesselAnimation {
 public:
  static AtlasAnimation* animationWithName(const std::string& name, float delay);
  static AtlasAnimation* animationWithName(const std::string& name, float delay,
                                           const std::vector<AtlasSpriteFrame*>& frames);
  bool initWithName(const std::string& name, float delay);
  bool initWithName(const std::string& name, float delay, const std::vector<AtlasSpriteFrame*>& frames);

  const std::string& name() const override { return name_; }
  void setName(const std::string& name) { name_ = name; }
  float delay() const override { return delay_; }
  void setDelay(float delay) { delay_ = delay; }
  // AtlasSpriteFrame objects, in order.
  const tlFrameList& frames() const override { return frames_; }

  void addFrameWithRect(Rect rect, Point customCenter);
  void addFrameWithRect(Rect rect);

 private:
  std::string name_;
  float delay_ = 0;
  tlFrameList frames_;
};

class AtlasSprite : public TesselNode, public TesselNodeFrames, public TesselNodeRGBA {
 public:
  // Neither adds the sprite to the batch: the caller adds it as a child.
  template <class T = AtlasSprite>
  static T* spriteWithRect(Rect rect, AtlasSpriteManager* manager) {
    return construct<T>([&](T* s) { return s->initWithRect(rect, manager); });
  }
  static AtlasSprite* node() = delete;
  // May be sent again to an existing sprite to reset it for a new rectangle.
  virtual bool initWithRect(Rect rect, AtlasSpriteManager* manager);
  ~AtlasSprite() override;
  std::string description() const override;

  // --- accessors ---
  bool dirty() const { return dirty_; }
  // Game subclasses that write the position field directly mark the sprite themselves.
  void setDirty(bool dirty) { dirty_ = dirty; }
  const tlV3F_C4B_T2F_Quad& quad() const { return quad_; }
  uint32_t atlasIndex() const { return atlasIndex_; }
  void setAtlasIndex(uint32_t index) { atlasIndex_ = index; }
  Rect textureRect() const { return rect_; }
  bool customCenterFrames() const { return customCenterFrames_; }
  void setCustomCenterFrames(bool on) { customCenterFrames_ = on; }
  Point customCenter() const { return customCenter_; }
  void setCustomCenter(Point p) { customCenter_ = p; }

  // --- frames: AtlasSpriteFrame objects ---
  TesselAnimation* animationByName(const std::string& name) const override;
  void addAnimation(TesselAnimation* animation) override;
  // A new frame of the shown rectangle, custom centre (0, 0).
  Object* displayFrame() override;
  // Compares rectangles only.
  bool isFrameDisplayed(Object* frame) const override;
  // An unknown animation fails an assertion; an index past the last frame is refused with a
  // log line and changes nothing.
  void setDisplayFrame(const std::string& animationName, int index) override;
  void setDisplayFrame(Object* frame) override;

  // --- colour ---
  GLubyte opacity() const override { return opacity_; }
  tlColor3B color() const override { return color_; }
  bool implementsRGBA(RGBAOptional) const override { return true; }
  bool doesOpacityModifyRGB() const override { return opacityModifyRGB_; }
  void setOpacityModifyRGB(bool modify) override { opacityModifyRGB_ = modify; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override { setColor(tlColor3B{r, g, b}); }
  void setColor(tlColor3B color) override;
  // With opacityModifyRGB set the tint becomes (o, o, o), replacing any tint.
  void setOpacity(GLubyte opacity) override;
  void updateColor();

  // Always fails: an atlas sprite has no children.
  using TesselNode::addChild;
  TesselNode* addChild(TesselNode* child, int z, int tag) override;

  bool flipX() const { return flipX_; }
  void setFlipX(bool flip);
  bool flipY() const { return flipY_; }
  void setFlipY(bool flip);

  // --- node setters: each marks the sprite dirty ---
  void setVisible(bool visible) override;
  void setRelativeTransformAnchor(bool) {}
  void setAnchorPoint(Point p) override;
  void setVertexZ(float z) override;
  void setScale(float s) override;
  void setScaleY(float s) override;
  void setScaleX(float s) override;
  void setRotation(float degrees) override;
  void setPosition(Point p) override;

  // Takes the index and inserts the sprite's quad into the atlas there.
  void insertInAtlasAtIndex(uint32_t index);
  // Recomputes the corners (in the batch's space) and writes the quad into the atlas.
  virtual void updatePosition();
  void updateTextureCoords();
  virtual void setTextureRect(Rect rect);

  // Fields game subclasses read and write directly.
  TextureAtlas* textureAtlas_ = nullptr;  // the batch's atlas, not owned
  uint32_t atlasIndex_ = kAtlasIndexNone;
  Rect rect_;
  tlV3F_C4B_T2F_Quad quad_{};
  bool dirty_ = true;
  GLubyte opacity_ = 255;
  tlColor3B color_ = tlWHITE;
  bool opacityModifyRGB_ = false;
  bool customCenterFrames_ = false;
  Point customCenter_;
  std::unique_ptr<std::unordered_map<std::string, Ref<Object>>> animations;
  bool flipX_ = false;
  bool flipY_ = false;

 protected:
  void initAnimationDictionary();

 private:
  friend class AtlasSpriteManager;
  // The batch that knows this sprite and clears its atlas pointer when it goes away.
  AtlasSpriteManager* manager_ = nullptr;
};
