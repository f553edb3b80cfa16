// PVRTexture: reads a PowerVR texture container (header version 2) of PVRTC 2 or 4 bpp levels
// and uploads it. Sizes in the header are checked against the bytes the file really holds.
#pragma once

#include <GLES/gl.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Object.h"

// GL's compressed format numbers, kept as the file's description (the upload itself is RGBA).
inline constexpr GLenum kPVRTC_RGB_4BPP = 0x8C00;
inline constexpr GLenum kPVRTC_RGB_2BPP = 0x8C01;
inline constexpr GLenum kPVRTC_RGBA_4BPP = 0x8C02;
inline constexpr GLenum kPVRTC_RGBA_2BPP = 0x8C03;

class PVRTexture : public Object {
 public:
  PVRTexture() = default;

  static PVRTexture* pvrTextureWithContentsOfFile(const std::string& path);
  // Only "file://" URLs name something this reader can open; any other yields nullptr.
  static PVRTexture* pvrTextureWithContentsOfURL(const std::string& url);

  bool initWithContentsOfFile(const std::string& path);
  bool initWithContentsOfURL(const std::string& url);

  // Reads the header and splits the data into levels. Refuses (with a log line) a file shorter
  // than its header, a data length beyond the file, a level crossing the end of the data, a
  // side that is zero or not a power of two, and a file with no level data.
  bool unpackPVRData(const uint8_t* bytes, size_t size);
  // Decodes and uploads every level; false (with a log line) on a GL error.
  bool createGLTexture();

  GLuint name() const { return name_; }
  uint32_t width() const { return width_; }
  uint32_t height() const { return height_; }
  GLenum internalFormat() const { return internalFormat_; }
  bool hasAlpha() const { return hasAlpha_; }
  bool retainName() const { return retainName_; }
  void setRetainName(bool r) { retainName_ = r; }

  // The levels waiting for upload, largest first (empty once uploaded).
  const std::vector<std::vector<uint8_t>>& levels() const { return imageData_; }

 protected:
  ~PVRTexture() override;

 private:
  std::vector<std::vector<uint8_t>> imageData_;
  GLuint name_ = 0;
  uint32_t width_ = 0;
  uint32_t height_ = 0;
  GLenum internalFormat_ = kPVRTC_RGBA_4BPP;
  bool hasAlpha_ = false;
  bool retainName_ = false;
};
