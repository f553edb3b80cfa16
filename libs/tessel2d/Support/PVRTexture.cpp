// PVRTexture: the level walk over a PVR version 2 file and the upload of each level, decoded in
// software because this GL has no PVRTC formats.
#include "tessel2d/Support/PVRTexture.h"

#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "tessel2d/Support/PVRTCDecoder.h"

namespace {
// Level data begins right after this header.
constexpr size_t kHeaderSize = 52;
// Format codes, read from the low byte of the flags word at offset 16.
constexpr uint32_t kPVRTC2 = 24, kPVRTC4 = 25;

uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
bool isPOT(uint32_t n) { return n != 0 && (n & (n - 1)) == 0; }
}  // namespace

PVRTexture* PVRTexture::pvrTextureWithContentsOfFile(const std::string& path) {
  return construct<PVRTexture>([&](PVRTexture* t) { return t->initWithContentsOfFile(path); });
}

PVRTexture* PVRTexture::pvrTextureWithContentsOfURL(const std::string& url) {
  return construct<PVRTexture>([&](PVRTexture* t) { return t->initWithContentsOfURL(url); });
}

bool PVRTexture::initWithContentsOfURL(const std::string& url) {
  if (!str::hasPrefix(url, "file://")) return false;
  return initWithContentsOfFile(url.substr(7));
}

// Fields are reset before reading, so a failed load leaves no levels and zero sizes.
bool PVRTexture::initWithContentsOfFile(const std::string& path) {
  imageData_.clear();
  imageData_.reserve(10);
  name_ = 0;
  width_ = height_ = 0;
  internalFormat_ = kPVRTC_RGBA_4BPP;
  hasAlpha_ = retainName_ = false;
  // A folder or an unreadable file is no texture, as a missing one is.
  std::string bytes;
  if (!files::readFile(path, bytes)) return false;
  // The upload runs only after a successful unpack. Its GL calls need a current GL context.
  return unpackPVRData(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) && createGLTexture();
}

bool PVRTexture::unpackPVRData(const uint8_t* bytes, size_t size) {
  // This check comes first because fields up to offset 48 are read below.
  if (size < kHeaderSize) {
    LogFault("PVR file of %u bytes is shorter than its header", unsigned(size));
    return false;
  }
  static const uint8_t tag[4] = {0x50, 0x56, 0x52, 0x21};
  for (int i = 0; i < 4; ++i)
    if (bytes[44 + i] != tag[i]) return false;
  uint32_t type = le32(bytes + 16) & 0xFF;
  if (type != kPVRTC2 && type != kPVRTC4) return false;

  imageData_.clear();
  internalFormat_ = type == kPVRTC4 ? kPVRTC_RGBA_4BPP : kPVRTC_RGBA_2BPP;
  // Width is read from offset 8, height from offset 4.
  width_ = le32(bytes + 8);
  height_ = le32(bytes + 4);
  hasAlpha_ = le32(bytes + 40) != 0;
  const uint64_t dataLength = le32(bytes + 20);
  // size is at least kHeaderSize here, so the subtraction cannot wrap.
  if (dataLength > size - kHeaderSize) {
    LogFault("PVR data length %u runs past the end of the file (%u bytes of data)", unsigned(dataLength),
        unsigned(size - kHeaderSize));
    return false;
  }
  // This also rejects a zero side, since isPOT is false for 0.
  if (!isPOT(width_) || !isPOT(height_)) {
    LogFault("PVR texture of %u x %u does not have power-of-two sides", width_, height_);
    return false;
  }

  const int bpp = type == kPVRTC4 ? 4 : 2;
  const uint8_t* data = bytes + kHeaderSize;
  uint64_t offset = 0;
  uint32_t w = width_, h = height_;
  // Sides halve down to 1, and each level is sized by tlPVRTCLevelSize. For example, 8 x 8 at 4
  // bpp gives four 32-byte levels (8, 4, 2 and 1), 128 bytes in all.
  while (offset < dataLength) {
    uint64_t levelSize = tlPVRTCLevelSize(w, h, bpp);
    if (offset + levelSize > dataLength) {
      LogFault("PVR level %d (%u x %u) runs past the end of the data", int(imageData_.size()), w, h);
      imageData_.clear();
      return false;
    }
    imageData_.emplace_back(data + offset, data + offset + levelSize);
    offset += levelSize;
    // A 1 x 1 level is the last: bytes after it belong to no level.
    if (w == 1 && h == 1) break;
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  // A data length of 0 skips the loop and ends up here.
  if (imageData_.empty()) {
    LogFault("PVR file holds no level data");
    return false;
  }
  return true;
}

bool PVRTexture::createGLTexture() {
  // With no levels, no texture is made or bound, the loop below runs zero times, and the call
  // returns true.
  if (!imageData_.empty()) {
    if (name_) glDeleteTextures(1, &name_);
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
  }
  const int bpp = internalFormat_ == kPVRTC_RGBA_4BPP || internalFormat_ == kPVRTC_RGB_4BPP ? 4 : 2;
  uint32_t w = width_, h = height_;
  // The unpack alignment is saved and set to 1, then restored on every exit, falling back to 4
  // when the query gave a non-positive value.
  GLint alignment = 4;
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < imageData_.size(); ++i) {
    const std::vector<uint8_t>& level = imageData_[i];
    // One buffer is reused and resized for each level.
    rgba.resize(size_t(w) * h * 4);
    if (!tlPVRTCDecompress(level.data(), level.size(), w, h, bpp, rgba.data())) {
      LogFault("PVR level %d (%u x %u) cannot be decoded", int(i), w, h);
      glPixelStorei(GL_UNPACK_ALIGNMENT, alignment > 0 ? alignment : 4);
      return false;
    }
    // Each level's index becomes its mip level, and sizes halve exactly as unpackPVRData split
    // them.
    glTexImage2D(GL_TEXTURE_2D, GLint(i), GL_RGBA, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      LogFault("Error uploading compressed texture level: %d. glError: 0x%04X", int(i), unsigned(err));
      glPixelStorei(GL_UNPACK_ALIGNMENT, alignment > 0 ? alignment : 4);
      return false;
    }
    w = std::max(w / 2, 1u);
    h = std::max(h / 2, 1u);
  }
  glPixelStorei(GL_UNPACK_ALIGNMENT, alignment > 0 ? alignment : 4);
  // Levels are dropped after upload, so levels() is empty from then on.
  imageData_.clear();
  return true;
}

PVRTexture::~PVRTexture() {
  // The texture is kept when retainName is set.
  if (name_ && !retainName_) glDeleteTextures(1, &name_);
}
