// TileMapAtlas: cells of the TGA map walked column by column into quads of the tile atlas.
#include "tessel2d_extras/TileMapAtlas.h"

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "foundation/Log.h"
#include "tessel2d/Support/FileUtils.h"

TileMapAtlas* TileMapAtlas::tileMapAtlasWithTileFile(const std::string& tile, const std::string& mapFile,
                                                     int tileWidth, int tileHeight) {
  // The init may raise; the half-made atlas must not leak then.
  Ref<TileMapAtlas> t = Ref<TileMapAtlas>::adopt(new TileMapAtlas());
  if (!t->initWithTileFile(tile, mapFile, tileWidth, tileHeight)) return nullptr;
  // The extra retain balances the reference t gives up when it leaves scope, so the autoreleased
  // object keeps one.
  t->retain();
  return autoreleased(t.get());
}

bool TileMapAtlas::initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                                    int tileHeight) {
  // The map is loaded and counted before the atlas is built, because the count of non-empty cells
  // becomes the atlas capacity.
  loadTGAfile(mapFile);
  calculateItemsToRender();
  if (!AtlasNode::initWithTileFile(tile, tileWidth, tileHeight, itemsToRender_)) return false;
  posToAtlasIndex_.clear();
  posToAtlasIndex_.reserve(static_cast<size_t>(itemsToRender_));
  // setTile asserts on this flag, and releaseMap clears it.
  hasIndex_ = true;
  updateAtlasValues();
  // Example: a 20 x 15 map of 32 x 32 tiles is 640 x 480.
  setContentSize(Size(static_cast<float>(tgaInfo_->width) * static_cast<float>(tileWidth),
                      static_cast<float>(tgaInfo_->height) * static_cast<float>(tileHeight)));
  return true;
}

TileMapAtlas::~TileMapAtlas() { tgaDestroy(tgaInfo_); }

// Builds the map key of a cell: (3, 7) gives "3,7".
std::string TileMapAtlas::key(int x, int y) { return Format("%d,%d", x, y); }

void TileMapAtlas::loadTGAfile(const std::string& file) {
  TL_ASSERT(!file.empty(), "file must be non-nil");
  std::string path = FileUtils::fullPathFromRelativePath(file);
  // An image from an earlier load is freed first, so loading twice does not keep the old one.
  tgaDestroy(tgaInfo_);
  tgaInfo_ = tgaLoad(path.c_str());
  if (!tgaInfo_ || tgaInfo_->status != kTGAOk) {
    raiseException("TileMapAtlasLoadTGA", "TileMapAtas cannot load TGA file");
  }
  // Cells are walked three bytes at a time; any other depth would be read out of bounds.
  if (tgaInfo_->pixelDepth != 24) {
    LogFault("TileMapAtlas: %s has %d bits per pixel, a map needs 24", file, static_cast<int>(tgaInfo_->pixelDepth));
    raiseException("TileMapAtlasLoadTGA", "TileMapAtas cannot load TGA file");
  }
}

void TileMapAtlas::calculateItemsToRender() {
  TL_ASSERT(tgaInfo_ != nullptr, "tgaInfo must be non-nil");
  itemsToRender_ = 0;
  const unsigned char* data = tgaInfo_->imageData;
  size_t cells = static_cast<size_t>(tgaInfo_->width) * static_cast<size_t>(tgaInfo_->height);
  // Counts cells whose first byte, the red index, is non-zero; a map with 3 filled cells makes an
  // atlas of 3 quads.
  for (size_t i = 0; i < cells; ++i)
    if (data[i * 3] != 0) ++itemsToRender_;
}

void TileMapAtlas::updateAtlasValues() {
  TL_ASSERT(tgaInfo_ != nullptr, "tgaInfo must be non-nil");
  // Never more quads than the atlas holds.
  int limit = std::min(itemsToRender_, static_cast<int>(textureAtlas_->capacity()));
  int total = 0;
  // Walks column by column. On a 2 x 2 map with (0,0), (0,1) and (1,1) filled, their atlas indices
  // become 0, 1 and 2, and posToAtlasIndex_ records each.
  for (int x = 0; x < tgaInfo_->width; ++x) {
    for (int y = 0; y < tgaInfo_->height; ++y) {
      // Stops at the limit even in mid-column. Cells past it get no quad and no map entry, so
      // atlasIndexAt returns -1 for them.
      if (total >= limit) return;
      const unsigned char* p = tgaInfo_->imageData + (static_cast<size_t>(x) + static_cast<size_t>(y) * tgaInfo_->width) * 3;
      tlColor3B value{p[0], p[1], p[2]};
      if (value.r != 0) {
        updateAtlasValueAt(tlGridSize{x, y}, value, total);
        posToAtlasIndex_[key(x, y)] = total;
        ++total;
      }
    }
  }
}

void TileMapAtlas::updateAtlasValueAt(tlGridSize pos, tlColor3B value, int index) {
  int r = value.r;
  float left = 0, top = 0;
  // A tile image that could not be loaded has no tiles to address.
  if (itemsPerRow > 0) {
    left = static_cast<float>(r % itemsPerRow) * texStepX;
    top = static_cast<float>(r / itemsPerRow) * texStepY;
  }
  float right = left + texStepX, bottom = top + texStepY;
  // The quad covers the cell's rectangle: cell (2, 3) with 16 x 16 items spans x 32 to 48 and y 48
  // to 64.
  float x0 = static_cast<float>(pos.x * itemWidth), y0 = static_cast<float>(pos.y * itemHeight);
  float x1 = static_cast<float>((pos.x + 1) * itemWidth), y1 = static_cast<float>((pos.y + 1) * itemHeight);
  tlV3F_C4B_T2F_Quad quad{};
  quad.bl.vertices = tlVertex3F{x0, y0, 0};
  quad.br.vertices = tlVertex3F{x1, y0, 0};
  quad.tl.vertices = tlVertex3F{x0, y1, 0};
  quad.tr.vertices = tlVertex3F{x1, y1, 0};
  quad.tl.texCoords = tlTex2F{left, top};
  quad.bl.texCoords = tlTex2F{left, bottom};
  quad.tr.texCoords = tlTex2F{right, top};
  quad.br.texCoords = tlTex2F{right, bottom};
  textureAtlas_->updateQuad(quad, static_cast<uint32_t>(index));
}

tlColor3B TileMapAtlas::tileAt(tlGridSize pos) const {
  TL_ASSERT(tgaInfo_ != nullptr, "tgaInfo must not be nil");
  TL_ASSERT(pos.x >= 0 && pos.x < tgaInfo_->width, "Invalid position.x");
  TL_ASSERT(pos.y >= 0 && pos.y < tgaInfo_->height, "Invalid position.y");
  const unsigned char* p = tgaInfo_->imageData + (static_cast<size_t>(pos.x) + static_cast<size_t>(pos.y) * tgaInfo_->width) * 3;
  return tlColor3B{p[0], p[1], p[2]};
}

int TileMapAtlas::atlasIndexAt(tlGridSize pos) const {
  auto it = posToAtlasIndex_.find(key(pos.x, pos.y));
  return it == posToAtlasIndex_.end() ? -1 : it->second;
}

void TileMapAtlas::setTile(tlColor3B tile, tlGridSize pos) {
  TL_ASSERT(tgaInfo_ != nullptr, "tgaInfo must not be nil");
  TL_ASSERT(hasIndex_, "posToAtlasIndex must not be nil");
  TL_ASSERT(pos.x >= 0 && pos.x < tgaInfo_->width, "Invalid position.x");
  TL_ASSERT(pos.y >= 0 && pos.y < tgaInfo_->height, "Invalid position.y");
  TL_ASSERT(tile.r != 0, "R component must be non 0");
  unsigned char* p = tgaInfo_->imageData + (static_cast<size_t>(pos.x) + static_cast<size_t>(pos.y) * tgaInfo_->width) * 3;
  // An empty cell has no quad, so it stays empty rather than being filled.
  if (p[0] == 0) return;
  p[0] = tile.r;
  p[1] = tile.g;
  p[2] = tile.b;
  // A filled cell past the atlas limit has no index, so only its bytes change.
  int index = atlasIndexAt(pos);
  if (index >= 0) updateAtlasValueAt(pos, tile, index);
}

void TileMapAtlas::releaseMap() {
  // Afterwards tileAt and setTile assert, and atlasIndexAt returns -1 for every cell.
  tgaDestroy(tgaInfo_);
  tgaInfo_ = nullptr;
  posToAtlasIndex_.clear();
  hasIndex_ = false;
}
