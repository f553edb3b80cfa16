// Image and its decoders: libpng's simplified reader, libjpeg-turbo and SDL's BMP reader, all
// turned into R, G, B, A bytes; alpha is premultiplied here so every consumer sees one layout.
#include "graphics/Image.h"

#include <jpeglib.h>
#include <png.h>
#include <SDL.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"

// Returns nullptr for a null bitmap rather than an image without pixels, so every image the
// factories hand out has a bitmap.
Image* Image::imageWithBitmap(Bitmap* bitmap) {
  if (!bitmap) return nullptr;
  Image* img = new Image();
  img->bitmap_ = bitmap;
  return autoreleased(img);
}

// The bytes are sniffed and decoded in place; a failure is logged with the decoder's reason, and
// the caller gets only nullptr.
Image* Image::imageWithData(const uint8_t* data, size_t size) {
  std::string error;
  Bitmap* b = imagedecode::decode(data, size, error);
  if (!b) {
    LogFault("Could not decode image data: %s", error);
    return nullptr;
  }
  return imageWithBitmap(b);
}

Image* Image::imageWithContentsOfFile(const std::string& path) {
  // A path that names a folder or an unreadable file gives no image, as a missing one does; only
  // the missing one goes without a word.
  std::string bytes, error;
  // The read error is kept only for the log line; the caller gets nullptr in every failing case.
  if (!files::readFile(path, bytes, &error)) {
    if (files::exists(path)) LogFault("Could not load image %s: %s", path, error);
    return nullptr;
  }
  // The whole file is read into a string first, and its bytes go to the decoder reinterpreted as
  // unsigned bytes, without a copy.
  Bitmap* b = imagedecode::decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
  if (!b) {
    LogFault("Could not decode image %s: %s", path, error);
    return nullptr;
  }
  return imageWithBitmap(b);
}

Image* Image::imageNamed(const std::string& bundlePath) {
  // Every failure is logged here under the bundle name; a file that exists but cannot be read or
  // decoded has already been logged once more with its reason.
  std::string path = Bundle::mainBundle()->fullPath(bundlePath);
  Image* image = imageWithContentsOfFile(path);
  if (!image) LogFault("Could not load image %s", bundlePath);
  return image;
}

Size Image::size() const {
  // An image without a bitmap reports SizeZero; otherwise the size is the bitmap's pixel
  // dimensions as floats.
  return bitmap_ ? Size(float(bitmap_->width()), float(bitmap_->height())) : SizeZero;
}

namespace imagedecode {
namespace {
// Every decoder uses this check. The side limits are tested before the product, so w * h is only
// computed for sides of at most 8192 and cannot overflow. 4096 × 4096 is exactly kMaxImagePixels
// and passes; 8192 × 4096 is twice that and is refused.
bool sizeAcceptable(uint64_t w, uint64_t h, std::string& error) {
  if (w == 0 || h == 0) {
    error = "empty picture";
    return false;
  }
  if (w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    error = "picture too large";
    return false;
  }
  return true;
}

// Every decoder ends here with tightly packed RGBA rows. Alpha is premultiplied in place before
// the bitmap takes the buffer, and is then described as PremultipliedLast. Pictures without alpha
// keep their fourth byte, described as NoneSkipLast. `bits` is the per-component depth recorded on
// the bitmap.
Bitmap* finish(uint32_t w, uint32_t h, std::vector<uint8_t> rgba, bool alpha, bool grey, int bits) {
  if (alpha) premultiplyRGBA(rgba.data(), size_t(w) * h);
  return Bitmap::bitmapWithPixels(w, h, std::move(rgba), grey ? ColorSpaceModel::Gray : ColorSpaceModel::RGB,
                                  alpha ? ImageAlphaInfo::PremultipliedLast : ImageAlphaInfo::NoneSkipLast, bits);
}

// libjpeg reports fatal errors through a callback that must not return: it jumps back into
// decodeJPEGInto, whose frame holds only plain data.
struct JpegError {
  // Placed first, so the jpeg_error_mgr pointer that libjpeg passes to jpegErrorExit can be cast
  // back to the whole JpegError.
  jpeg_error_mgr mgr;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

// The message is formatted into the struct before the jump, because this buffer is the only thing
// that carries the reason back once the decompressor is destroyed.
void jpegErrorExit(j_common_ptr cinfo) {
  JpegError* e = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, e->message);
  longjmp(e->jump, 1);
}
// Swallows libjpeg's warning and trace output, which its default handler would print to stderr.
void jpegQuiet(j_common_ptr) {}

// Returns a malloc'd RGBA buffer or nullptr with `message` filled.
uint8_t* decodeJPEGInto(const uint8_t* data, size_t size, uint32_t* outW, uint32_t* outH, bool* grey,
                        char* message, size_t messageSize) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  // It is volatile because it is assigned after setjmp and read in the longjmp branch; without
  // that, its value there would be indeterminate.
  uint8_t* volatile pixels = nullptr;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegErrorExit;
  err.mgr.output_message = jpegQuiet;
  err.message[0] = 0;
  // Any libjpeg error from here on lands in this branch, including one while reading the header or
  // the scanlines. The decompressor is destroyed, any pixel buffer is freed, and the message is
  // copied out for the caller.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    std::free(pixels);
    std::snprintf(message, messageSize, "%s", err.message);
    return nullptr;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  uint64_t w = cinfo.image_width, h = cinfo.image_height;
  // The header gives the size before any pixel is decoded, so an oversized or empty picture is
  // refused without allocating. The limits are the same ones sizeAcceptable applies.
  if (w == 0 || h == 0 || w > kMaxImageSide || h > kMaxImageSide || w * h > kMaxImagePixels) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, messageSize, "picture too large or empty");
    return nullptr;
  }
  *grey = cinfo.jpeg_color_space == JCS_GRAYSCALE;
  // libjpeg-turbo writes every output pixel as four bytes with an opaque alpha byte, greyscale
  // included, so each row is w * 4 bytes.
  cinfo.out_color_space = JCS_EXT_RGBA;
  jpeg_start_decompress(&cinfo);
  // The buffer is allocated only after w and h are bounded, so it is at most 2^24 * 4 bytes.
  pixels = static_cast<uint8_t*>(std::malloc(size_t(w) * h * 4));
  if (!pixels) {
    jpeg_destroy_decompress(&cinfo);
    std::snprintf(message, messageSize, "out of memory");
    return nullptr;
  }
  // Each call decodes one scanline straight into its row of the buffer and advances
  // output_scanline.
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = pixels + size_t(cinfo.output_scanline) * w * 4;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  *outW = uint32_t(w);
  *outH = uint32_t(h);
  return pixels;
}
}  // namespace

Bitmap* decode(const uint8_t* data, size_t size, std::string& error) {
  // Each test first checks that the buffer holds enough bytes, so a short or empty buffer falls
  // through to the unknown-format error instead of being read past its end.
  static const uint8_t pngSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (size >= 8 && std::memcmp(data, pngSig, 8) == 0) return decodePNG(data, size, error);
  if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJPEG(data, size, error);
  if (size >= 2 && data[0] == 'B' && data[1] == 'M') return decodeBMP(data, size, error);
  error = "unknown image format";
  return nullptr;
}

Bitmap* decodePNG(const uint8_t* data, size_t size, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // At this point only the header is read. On failure, the reader's message field holds the
  // reason, and it is copied before png_image_free releases the reader.
  if (!png_image_begin_read_from_memory(&image, data, size)) {
    error = image.message;
    png_image_free(&image);
    return nullptr;
  }
  if (!sizeAcceptable(image.width, image.height, error)) {
    png_image_free(&image);
    return nullptr;
  }
  // The source's alpha and colour flags are recorded before the format is overwritten, because the
  // output is always requested as 8-bit RGBA.
  bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  bool grey = (image.format & PNG_FORMAT_FLAG_COLOR) == 0;
  image.format = PNG_FORMAT_RGBA;
  // PNG_IMAGE_SIZE is computed from the width, height and the RGBA format just set, with no row
  // padding. The stride of 0 passed below asks for that same packed layout.
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return nullptr;
  }
  return finish(image.width, image.height, std::move(rgba), alpha, grey, 8);
}

Bitmap* decodeJPEG(const uint8_t* data, size_t size, std::string& error) {
  uint32_t w = 0, h = 0;
  bool grey = false;
  char message[JMSG_LENGTH_MAX + 32];
  uint8_t* pixels = decodeJPEGInto(data, size, &w, &h, &grey, message, sizeof message);
  if (!pixels) {
    error = message;
    return nullptr;
  }
  std::vector<uint8_t> rgba(pixels, pixels + size_t(w) * h * 4);
  std::free(pixels);
  // The malloc'd buffer is copied into a vector and freed. JPEG carries no alpha, so nothing is
  // premultiplied.
  return finish(w, h, std::move(rgba), false, grey, 8);
}

// SDL allocates the surface the header describes before reading a pixel, so the header is
// checked first: the picture must be of an acceptable size and, uncompressed, fit in the file.
bool bmpHeaderAcceptable(const uint8_t* d, size_t size, std::string& error) {
  // These read little-endian values at fixed offsets; each use comes after a size check that
  // covers the bytes it reads.
  auto u16 = [&](size_t at) { return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8; };
  auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
  if (size < 26) {
    error = "truncated header";
    return false;
  }
  uint32_t headerSize = u32(14);
  int64_t w, h;
  uint32_t bits, compression = 0;
  // A 12-byte header stores unsigned 16-bit sides. Any other header is read with signed 32-bit
  // sides, which may be negative, plus a compression field; the next lines take negative sides as
  // positive.
  if (headerSize == 12) {
    w = u16(18), h = u16(20), bits = u16(24);
  } else {
    if (size < 34) {
      error = "truncated header";
      return false;
    }
    w = int32_t(u32(18)), h = int32_t(u32(22)), bits = u16(28), compression = u32(30);
  }
  if (w < 0) w = -w;
  if (h < 0) h = -h;
  if (!sizeAcceptable(uint64_t(w), uint64_t(h), error)) return false;
  // Rows are padded to a multiple of four bytes: a 100-pixel row at 24 bits takes (2400 + 31) / 32
  // * 4 = 300 bytes.
  uint64_t rowBytes = (uint64_t(w) * bits + 31) / 32 * 4;
  bool packed = compression == 0 || compression == 3 || compression == 6;
  // Uncompressed layouts must fit all their rows in the file. For the others, each file byte may
  // stand for up to 256 pixels: a 100-byte file allows 25,600 pixels, so one claiming 8192 × 8 =
  // 65,536 is refused.
  if ((packed && rowBytes * uint64_t(h) > size) || (!packed && uint64_t(w) * uint64_t(h) > uint64_t(size) * 256)) {
    error = "picture larger than the file";
    return false;
  }
  return true;
}

Bitmap* decodeBMP(const uint8_t* data, size_t size, std::string& error) {
  if (!bmpHeaderAcceptable(data, size, error)) return nullptr;
  // SDL takes an int length, so the size is capped. Passing 1 as freesrc below hands the stream
  // over to SDL_LoadBMP_RW to close.
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<size_t>(size, 0x7fffffff)));
  if (!rw) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_Surface* s = SDL_LoadBMP_RW(rw, 1);
  if (!s) {
    error = SDL_GetError();
    return nullptr;
  }
  // The loaded surface's sides are checked as well, so the limit holds on what SDL actually
  // produced.
  if (!sizeAcceptable(uint64_t(s->w), uint64_t(s->h), error)) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  // A colour key counts as alpha. 15- and 16-bit sources are recorded as 5 bits per component, and
  // everything else as 8.
  bool alpha = SDL_ISPIXELFORMAT_ALPHA(s->format->format) || SDL_HasColorKey(s);
  int bits = SDL_BITSPERPIXEL(s->format->format) == 15 || SDL_BITSPERPIXEL(s->format->format) == 16 ? 5 : 8;
  // RGBA32 lays out R, G, B, A bytes in memory on any endianness. The source surface is freed
  // whether or not the conversion worked.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  if (!c) {
    error = SDL_GetError();
    return nullptr;
  }
  uint32_t w = uint32_t(c->w), h = uint32_t(c->h);
  std::vector<uint8_t> rgba(size_t(w) * h * 4);
  SDL_LockSurface(c);
  // The copy goes row by row because the surface's pitch may exceed w * 4, while the bitmap's rows
  // are packed.
  for (uint32_t y = 0; y < h; ++y)
    std::memcpy(&rgba[size_t(y) * w * 4], static_cast<const uint8_t*>(c->pixels) + size_t(y) * c->pitch, size_t(w) * 4);
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return finish(w, h, std::move(rgba), alpha, false, bits);
}
}  // namespace imagedecode
