// RenderTexture: a node owning an off-screen texture with a framebuffer attached. Drawing between
// begin and end lands in the texture; the node shows it through a child sprite, clears it, reads
// it back upright and saves it as PNG or JPEG in the documents folder.
#pragma once

#include <string>

#include "graphics/Bitmap.h"
#include "tessel2d/Sprite.h"
#include "tessel2d/TesselNode.h"
#include "ui/GLES.h"

class RenderTexture : public TesselNode {
 public:
  enum ImageFormat { kImageFormatJPG = 0, kImageFormatPNG = 1 };

  static RenderTexture* node() = delete;
  static RenderTexture* renderTextureWithWidth(int width, int height);
  // Raises "Render Texture" when the framebuffer cannot take the texture.
  bool initWithWidth(int width, int height);
  ~RenderTexture() override;

  void begin();
  void end();
  void clear(float r, float g, float b, float a);

  // JPEG.
  bool saveBuffer(const std::string& name) { return saveBuffer(name, kImageFormatJPG); }
  // A plain file name inside the documents folder: 1 writes PNG, anything else JPEG. Names
  // with a folder part are refused with a log line. Returns whether the file was written.
  bool saveBuffer(const std::string& name, int format);
  // The contents at the content size, top row first, autoreleased.
  Bitmap* getUIImageFromBuffer();

  Sprite* sprite() const { return sprite_; }
  void setSprite(Sprite* s) { sprite_ = s; }
  Texture2D* texture() const { return texture_; }

  GLuint fbo = 0;
  GLint oldFBO = 0;

 private:
  Texture2D* texture_ = nullptr;  // kept alive by the sprite
  Sprite* sprite_ = nullptr;      // owned by the child list
};
