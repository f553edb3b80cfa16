// RenderTexture: framebuffer set-up, the projection that maps screen points onto texels, read-back
// and the PNG and JPEG writers.
#include "tessel2d_extras/RenderTexture.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "foundation/Assert.h"
#include "foundation/Bundle.h"
#include "foundation/Log.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "tessel2d/Support/Texture2D.h"
#include "ui/Display.h"

RenderTexture* RenderTexture::renderTextureWithWidth(int width, int height) {
  // The init may raise; the half-made node must not leak then.
  Ref<RenderTexture> r = Ref<RenderTexture>::adopt(new RenderTexture());
  // On failure the Ref releases the node. On success the extra retain balances the Ref's release
  // at scope exit, leaving one reference to hand to autoreleased.
  if (!r->initWithWidth(width, height)) return nullptr;
  r->retain();
  return autoreleased(r.get());
}

bool RenderTexture::initWithWidth(int w, int h) {
  if (!TesselNode::init()) return false;
  // The framebuffer bound now is restored once the attachment is checked.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO);
  // The side is the smallest power of two, at least 8, that covers both sizes: 300×200 gives 8,
  // 16, …, 256, 512. Negative sizes count as 0.
  uint32_t side = 8;
  while (side < static_cast<uint32_t>(std::max(h, 0)) || side < static_cast<uint32_t>(std::max(w, 0))) side *= 2;

  // Texture storage starts zeroed (transparent black), while its content size keeps the requested
  // w×h.
  std::vector<uint8_t> zeros(size_t(side) * side * 4, 0);
  Ref<Texture2D> texture = Ref<Texture2D>::adopt(new Texture2D());
  texture->initWithData(zeros.data(), TexturePixelFormat::RGBA8888, side, side,
                        Size(static_cast<float>(w), static_cast<float>(h)));

  glGenFramebuffersOES(1, &fbo);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
  glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture->name(), 0);
  GLenum status = glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFBO));
  if (status != GL_FRAMEBUFFER_COMPLETE_OES) {
    raiseException("Render Texture", "Could not attach texture to framebuffer");
  }

  // texture_ stays a raw pointer; once the local Ref goes out of scope, the sprite's hold is what
  // keeps the texture alive.
  texture_ = texture.get();
  sprite_ = Sprite::spriteWithTexture(texture_);
  // Mirrors the sprite vertically, since the framebuffer stores rows bottom-up.
  sprite_->setScaleY(-1);
  addChild(sprite_);
  return true;
}

RenderTexture::~RenderTexture() {
  // Children go first, so the sprite, and through it the texture, is released before the
  // framebuffer object is deleted.
  removeAllChildrenWithCleanup(true);
  if (fbo) glDeleteFramebuffersOES(1, &fbo);
}

namespace {
Size viewSize() {
  EAGLView* view = Director::sharedDirector()->openGLView();
  if (view) return view->frame().size;
  return Director::sharedDirector()->winSize();
}
}  // namespace

void RenderTexture::begin() {
  glPushMatrix();
  Size v = viewSize();
  Size t = texture_->contentSize();
  // The projection is multiplied onto the pushed matrix and scales by view size over texture size
  // on each axis. A 256×256 texture in a 512×512 view gives bounds ±0.5, doubling drawn
  // coordinates; equal sizes give ±1 and leave them unchanged.
  glOrthof(-t.width / v.width, t.width / v.width, -t.height / v.height, t.height / v.height, -1, 1);
  glViewport(0, 0, static_cast<GLsizei>(t.width), static_cast<GLsizei>(t.height));
  // The binding is re-read here so end restores whatever framebuffer was bound at this call. Each
  // begin needs its end, because end pops the matrix pushed above.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &oldFBO);
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, fbo);
  glDisable(GL_DITHER);
}

void RenderTexture::end() {
  glBindFramebufferOES(GL_FRAMEBUFFER_OES, static_cast<GLuint>(oldFBO));
  glPopMatrix();
  Size v = viewSize();
  // The viewport returns to the view's size, not to a value saved by begin.
  glViewport(0, 0, static_cast<GLsizei>(v.width), static_cast<GLsizei>(v.height));
}

void RenderTexture::clear(float r, float g, float b, float a) {
  begin();
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // All four channels were unmasked so the clear also sets alpha. After it, alpha writes stay off,
  // so later drawing keeps the cleared alpha.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  end();
}

Bitmap* RenderTexture::getUIImageFromBuffer() {
  Size t = texture_->contentSize();
  int w = static_cast<int>(t.width), h = static_cast<int>(t.height);
  if (w <= 0 || h <= 0) return nullptr;
  std::vector<uint8_t> buffer(size_t(w) * h * 4);
  begin();
  // Byte alignment keeps rows tightly packed at w×4 bytes, matching the buffer size.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, buffer.data());
  end();
  // GL rows run bottom-up.
  std::vector<uint8_t> upright(buffer.size());
  size_t row = size_t(w) * 4;
  // Row y of the result is source row h-1-y; with h=3, row 0 takes source row 2.
  for (int y = 0; y < h; ++y) std::copy_n(&buffer[size_t(h - 1 - y) * row], row, &upright[size_t(y) * row]);
  return Bitmap::bitmapWithPixels(static_cast<uint32_t>(w), static_cast<uint32_t>(h), std::move(upright),
                                  ColorSpaceModel::RGB, ImageAlphaInfo::PremultipliedLast);
}

namespace {
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

void jpegErrorExit(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  LogFault("JPEG: %s", message);
  // libjpeg's error_exit must not return, so this jumps back to the setjmp in writeJPEG. The cast
  // holds because mgr is JpegError's first member.
  std::longjmp(reinterpret_cast<JpegError*>(cinfo->err)->jump, 1);
}

bool writeJPEG(const std::string& path, const uint8_t* rgba, int width, int height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::vector<uint8_t> rgb(size_t(width) * height * 3);
  // Alpha is dropped, because the compressor is set up for three components per pixel.
  for (size_t i = 0, n = size_t(width) * height; i < n; ++i) {
    rgb[i * 3] = rgba[i * 4];
    rgb[i * 3 + 1] = rgba[i * 4 + 1];
    rgb[i * 3 + 2] = rgba[i * 4 + 2];
  }
  jpeg_compress_struct cinfo{};
  JpegError err{};
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  // The flag is volatile so a value set before a longjmp is reliably read after it.
  volatile bool ok = false;
  if (setjmp(err.jump) == 0) {
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
      JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * width * 3];
      jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    ok = true;
  }
  // Runs on both the normal and the error path, releasing the compressor's memory.
  jpeg_destroy_compress(&cinfo);
  bool written = ok;
  // A failed close, which can mean unflushed data, also counts as a failed write.
  if (std::fclose(f) != 0) written = false;
  return written;
}

// A plain file name: no folder part, nothing that walks out of the documents folder.
bool isPlainFileName(const std::string& name) {
  // A NUL byte would cut the name short once it is passed on as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}
}  // namespace

bool RenderTexture::saveBuffer(const std::string& name, int format) {
  if (!isPlainFileName(name)) {
    LogFault("RenderTexture: refusing to save to \"%s\" outside the documents folder", name);
    return false;
  }
  Ref<Bitmap> image(getUIImageFromBuffer());
  if (!image) return false;
  std::string folder = Bundle::documentsFolder();
  std::error_code ec;
  // Errors are ignored here; a missing folder then shows up as a failed write below.
  std::filesystem::create_directories(folder, ec);
  std::string path = (std::filesystem::path(folder) / name).string();
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  std::string temp = path + ".part";
  int w = static_cast<int>(image->width()), h = static_cast<int>(image->height());
  // Only kImageFormatPNG selects PNG; every other value writes JPEG.
  bool ok = format == kImageFormatPNG ? writePNG(temp, image->pixels(), w, h)
                                      : writeJPEG(temp, image->pixels(), w, h);
  if (ok) {
    // A failed rename also counts as failure, and the temporary file is then removed.
    std::filesystem::rename(temp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(temp, ec);
    LogFault("RenderTexture: cannot write %s", path);
  }
  return ok;
}
