// A small reader of TGA images over C file streams. Every size read from the file is checked
// against the bytes the file still holds before anything is allocated or written.
#include "tessel2d_extras/Support/TGAReader.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "foundation/Log.h"

namespace {
constexpr size_t kHeaderSize = 18;

// The raw read and the run-length reader both store pixels as they come (blue-green-red order for
// the deeper kinds); the reader hands out red first.
void swapRedAndBlue(unsigned char* pixels, size_t count, size_t bytesPerPixel) {
  if (bytesPerPixel < 3) return;
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * bytesPerPixel;
    unsigned char t = p[0];
    p[0] = p[2];
    p[2] = t;
  }
}

size_t bytesPerPixel(const sImageTGA* info) { return info->pixelDepth / 8; }

size_t pixelCount(const sImageTGA* info) {
  return static_cast<size_t>(info->width) * static_cast<size_t>(info->height);
}

bool refuse(sImageTGA* info, int32_t status, const char* why) {
  LogFault("TGA reader: %s", why);
  info->status = status;
  return false;
}

// Bytes between the read position and the end of the file, or -1 when the stream cannot tell.
long bytesLeft(FILE* file) {
  long here = std::ftell(file);
  if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(file);
  if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return -1;
  return end - here;
}
}  // namespace

bool tgaLoadHeader(FILE* file, sImageTGA* info) {
  unsigned char h[kHeaderSize];
  if (std::fread(h, 1, kHeaderSize, file) != kHeaderSize) return refuse(info, kTGAReadError, "file ends inside the header");

  const unsigned idLength = h[0];
  const unsigned colorMapType = h[1];
  info->type = h[2];
  const unsigned colorMapLength = h[5] | (h[6] << 8);
  const unsigned colorMapEntryBits = h[7];
  const unsigned width = h[12] | (h[13] << 8);
  const unsigned height = h[14] | (h[15] << 8);
  info->pixelDepth = h[16];
  info->flipped = (h[17] & 0x20) ? 1 : 0;

  if (info->type == 1) return refuse(info, kTGAColorMapped, "colour-mapped images are not supported");
  if (info->type != 2 && info->type != 3 && info->type != 10)
    return refuse(info, kTGAUnsupportedType, "image type not supported");
  if (info->pixelDepth != 8 && info->pixelDepth != 16 && info->pixelDepth != 24 && info->pixelDepth != 32)
    return refuse(info, kTGAUnsupportedType, "pixel depth not supported");
  // The record keeps sizes as signed 16-bit numbers: larger ones would turn negative.
  if (width == 0 || height == 0) return refuse(info, kTGAReadError, "image without pixels");
  if (width > 0x7fff || height > 0x7fff) return refuse(info, kTGAUnsupportedType, "image too large");
  info->width = static_cast<int16_t>(width);
  info->height = static_cast<int16_t>(height);

  // The image ID and a colour map (which true-colour files may carry) come before the pixels.
  long skip = static_cast<long>(idLength);
  if (colorMapType == 1) skip += static_cast<long>(colorMapLength) * ((colorMapEntryBits + 7) / 8);
  if (skip > 0 && std::fseek(file, skip, SEEK_CUR) != 0) return refuse(info, kTGAReadError, "cannot skip the image ID");
  return true;
}

bool tgaLoadImageData(FILE* file, sImageTGA* info) {
  const size_t bpp = bytesPerPixel(info);
  const size_t total = pixelCount(info) * bpp;
  if (std::fread(info->imageData, 1, total, file) != total) return refuse(info, kTGAReadError, "file ends before the image does");
  swapRedAndBlue(info->imageData, pixelCount(info), bpp);
  return true;
}

bool tgaLoadRLEImageData(FILE* file, sImageTGA* info) {
  const size_t bpp = bytesPerPixel(info);
  const size_t total = pixelCount(info);
  size_t done = 0;
  while (done < total) {
    int header = std::fgetc(file);
    if (header == EOF) return refuse(info, kTGAReadError, "file ends before the image does");
    const size_t count = static_cast<size_t>(header & 0x7f) + 1;
    if (count > total - done) return refuse(info, kTGAReadError, "run-length packet runs past the image");
    unsigned char* dest = info->imageData + done * bpp;
    if (header & 0x80) {
      if (std::fread(dest, 1, bpp, file) != bpp) return refuse(info, kTGAReadError, "file ends before the image does");
      swapRedAndBlue(dest, 1, bpp);
      for (size_t i = 1; i < count; ++i) std::memcpy(dest + i * bpp, dest, bpp);
    } else {
      if (std::fread(dest, 1, count * bpp, file) != count * bpp)
        return refuse(info, kTGAReadError, "file ends before the image does");
      swapRedAndBlue(dest, count, bpp);
    }
    done += count;
  }
  return true;
}

void tgaFlipImage(sImageTGA* info) {
  if (!info || !info->imageData) return;
  const size_t rowSize = static_cast<size_t>(info->width) * bytesPerPixel(info);
  auto* row = static_cast<unsigned char*>(std::malloc(rowSize));
  if (!row) return;
  for (int y = 0; y < info->height / 2; ++y) {
    unsigned char* a = info->imageData + static_cast<size_t>(y) * rowSize;
    unsigned char* b = info->imageData + static_cast<size_t>(info->height - 1 - y) * rowSize;
    std::memcpy(row, a, rowSize);
    std::memcpy(a, b, rowSize);
    std::memcpy(b, row, rowSize);
  }
  std::free(row);
  info->flipped = 0;
}

sImageTGA* tgaLoad(const char* path) {
  auto* info = new (std::nothrow) sImageTGA();
  if (!info) return nullptr;
  FILE* file = path ? std::fopen(path, "rb") : nullptr;
  if (!file) {
    info->status = kTGAFileOpenError;
    return info;
  }

  bool ok = tgaLoadHeader(file, info);
  if (ok) {
    // Refuse sizes the file cannot hold before allocating for them: a raw image needs every byte,
    // a run-length one at least one packet of header and pixel per 128 pixels.
    const size_t bpp = bytesPerPixel(info);
    const long left = bytesLeft(file);
    const size_t pixels = pixelCount(info);
    const size_t room = left < 0 ? 0
                        : info->type == 10 ? static_cast<size_t>(left) / (bpp + 1) * 128
                                           : static_cast<size_t>(left) / bpp;
    if (pixels > room) ok = refuse(info, kTGAReadError, "file ends before the image does");
  }
  if (ok) {
    info->imageData = static_cast<unsigned char*>(std::malloc(pixelCount(info) * bytesPerPixel(info)));
    if (!info->imageData) ok = refuse(info, kTGAMemoryError, "not enough memory for the image");
  }
  if (ok) ok = info->type == 10 ? tgaLoadRLEImageData(file, info) : tgaLoadImageData(file, info);
  std::fclose(file);

  if (ok) {
    info->status = kTGAOk;
    if (info->flipped) {
      tgaFlipImage(info);
      if (info->flipped) refuse(info, kTGAMemoryError, "not enough memory to turn the rows");
    }
  }
  if (info->status != kTGAOk) {
    std::free(info->imageData);
    info->imageData = nullptr;
  }
  return info;
}

void tgaDestroy(sImageTGA* info) {
  if (!info) return;
  std::free(info->imageData);
  delete info;
}
