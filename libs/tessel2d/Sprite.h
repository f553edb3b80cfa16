// Sprite: a texture node made from an image file, a texture or a platform bitmap, with named
// animations whose frames are whole textures (Animation). Each sprite draws itself with its own
// GL call; many small images belong in an atlas sprite batch instead.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Ref.h"
#include "graphics/Bitmap.h"
#include "tessel2d/TesselProtocols.h"
#include "tessel2d/TextureNode.h"

// A named list of textures shown one after another, `delay` seconds each.
class Animation : public Object, public TesselAnimation {
 public:
  static Animation* animationWithName(const std::string& name, float delay);
  static Animation* animationWithName(const std::string& name, float delay, const std::vector<Texture2D*>& textures);
  // Image paths, each loaded through the texture cache.
  static Animation* animationWithName(const std::string& name, float delay, const std::vector<std::string>& images);

  bool initWithName(const std::string& name, float delay);
  bool initWithName(const std::string& name, float delay, const std::vector<Texture2D*>& textures);
  bool initWithName(const std::string& name, float delay, const std::vector<std::string>& images);

  const std::string& name() const override { return name_; }
  void setName(const std::string& name) { name_ = name; }
  float delay() const override { return delay_; }
  void setDelay(float delay) { delay_ = delay; }
  const tlFrameList& frames() const override { return frames_; }
  void setFrames(tlFrameList frames) { frames_ = std::move(frames); }

  void addFrameWithTexture(Texture2D* texture);
  // An image that cannot be loaded adds no frame (the texture cache has logged why).
  void addFrameWithFilename(const std::string& path);

 private:
  std::string name_;
  float delay_ = 0;
  tlFrameList frames_;
};

class Sprite : public TextureNode, public TesselNodeFrames {
 public:
  // Each builds an autoreleased instance of T through T's own initialiser.
  template <class T = Sprite>
  static T* spriteWithTexture(Texture2D* texture) {
    return construct<T>([&](T* s) { return s->initWithTexture(texture); });
  }
  template <class T = Sprite>
  static T* spriteWithCGImage(Bitmap* image) {
    return construct<T>([&](T* s) { return s->initWithCGImage(image); });
  }
  template <class T = Sprite>
  static T* spriteWithFile(const std::string& path) {
    return construct<T>([&](T* s) { return s->initWithFile(path); });
  }

  static Sprite* node() = delete;
  virtual bool initWithTexture(Texture2D* texture);
  virtual bool initWithCGImage(Bitmap* image);
  // An image that cannot be loaded leaves the sprite without a texture; it then draws nothing.
  virtual bool initWithFile(const std::string& path);

  // --- frames: textures ---
  TesselAnimation* animationByName(const std::string& name) const override;
  void addAnimation(TesselAnimation* animation) override;
  // The current texture.
  Object* displayFrame() override { return texture(); }
  // Identity of the texture object, not equal content.
  bool isFrameDisplayed(Object* frame) const override { return frame == texture(); }
  void setDisplayFrame(Object* frame) override;
  // An unknown name leaves the sprite without a texture; an index past the last frame is
  // refused with a log line.
  void setDisplayFrame(const std::string& animationName, int index) override;

 protected:
  void initAnimationDictionary();

  std::unique_ptr<std::unordered_map<std::string, Ref<Object>>> animations;
};
