// TMXTiledMap and TMXLayer: layers built from the map reader's descriptions, tile placement per
// orientation, and reading, setting and removing tiles with the atlas kept in position order.
#include "tessel2d_extras/TMXTiledMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureMgr.h"

// ---------------------------------------------------------------- TMXLayer

TMXLayer* TMXLayer::layerWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map) {
  return construct<TMXLayer>([&](TMXLayer* l) { return l->initWithTilesetInfo(tileset, layer, map); });
}

bool TMXLayer::initWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map) {
  Texture2D* texture = nullptr;
  // A null tileset, or one whose image path is empty, leaves the texture null, and the atlas is
  // still initialised with it.
  if (tileset) {
    if (tileset->sourceImage().empty()) {
      LogFault("TMXLayer: tileset %s has no image; layer %s is built without a texture", tileset->name(), layer->name());
    } else {
      texture = TextureMgr::sharedTextureMgr()->addImage(tileset->sourceImage());
    }
  }
  Size size = layer->layerSize();
  double cells = static_cast<double>(size.width) * static_cast<double>(size.height);
  // This is the starting atlas capacity, taken from the cell count. A 10 x 10 layer gives 100 *
  // 0.35 + 1 = 36 quads, and the + 1 keeps a 0 x 0 layer at 1.
  uint32_t capacity = static_cast<uint32_t>(cells * 0.35 + 1);
  if (!AtlasSpriteManager::initWithTexture(texture, capacity)) return false;
  layerName_ = layer->name();
  layerSize_ = size;
  // The layer takes the reader's tile buffer pointer and frees it in its destructor and in
  // releaseMap. That is why parseLayer clears the info's ownership once the layer exists.
  tiles_ = layer->tiles();
  tileset_ = Ref<TMXTilesetInfo>(tileset);
  mapTileSize_ = map->tileSize();
  layerOrientation_ = map->orientation();
  atlasIndexArray_.clear();
  // The array holds one entry per non-empty cell, so the cell count is its upper bound. At least 1
  // slot is reserved even for an empty layer.
  atlasIndexArray_.reserve(std::max<size_t>(1, static_cast<size_t>(cells)));
  // Example: 30 x 20 cells of 32 x 32 give a 960 x 640 content size.
  setContentSize(Size(size.width * mapTileSize_.width, size.height * mapTileSize_.height));
  return true;
}

// tiles_ is null after releaseMap, and free of a null pointer does nothing, so the two never free
// the buffer twice.
TMXLayer::~TMXLayer() { std::free(tiles_); }

// Drops the cell data and the atlas index list; the quads already in the atlas stay. Every later
// read, set or remove trips checkPosition's assertion.
void TMXLayer::releaseMap() {
  std::free(tiles_);
  tiles_ = nullptr;
  atlasIndexArray_.clear();
  atlasIndexArray_.shrink_to_fit();
  released_ = true;
}

// Guards every tile read and write: the position must lie inside the layer and the cell data must
// still be present.
void TMXLayer::checkPosition(Point pos) const {
  TL_ASSERT(pos.x >= 0 && pos.x < layerSize_.width && pos.y >= 0 && pos.y < layerSize_.height,
            "TMXLayer: invalid position");
  TL_ASSERT(tiles_ != nullptr && !released_, "TMXLayer: the tiles map has been released");
}

uint32_t TMXLayer::positionIndex(Point pos) const {
  // Gives the row-major cell number, which is also the z order and tag of tile sprites. On a
  // 10-wide layer, (3, 2) gives 3 + 2 * 10 = 23.
  return static_cast<uint32_t>(pos.x) + static_cast<uint32_t>(pos.y) * static_cast<uint32_t>(layerSize_.width);
}

// With no tileset, every gid maps to an empty rect.
Rect TMXLayer::rectForGID(uint32_t gid) const { return tileset_ ? tileset_->rectForGID(gid) : Rect(); }

uint32_t TMXLayer::tileGIDAt(Point pos) const {
  checkPosition(pos);
  return tiles_[positionIndex(pos)];
}

Point TMXLayer::positionAt(Point pos) const {
  // Unknown orientations put every tile at the origin.
  switch (layerOrientation_) {
    case TMXOrientationOrtho: return positionForOrthoAt(pos);
    case TMXOrientationIso: return positionForIsoAt(pos);
    case TMXOrientationHex: return positionForHexAt(pos);
    default: return Point(0, 0);
  }
}

namespace {
// Rounds by adding 0.49 and truncating: 12.6 becomes 13 and 12.4 becomes 12.
float snap(float v) { return static_cast<float>(static_cast<int>(v + 0.49f)); }
}  // namespace

Point TMXLayer::positionForOrthoAt(Point pos) const {
  // Rows count down from the top. On a 10-row layer of 32 x 32 tiles, cell (2, 0) lands at (64,
  // 288) and row 9 at y = 0.
  return Point(snap(pos.x * mapTileSize_.width), snap((layerSize_.height - pos.y - 1) * mapTileSize_.height));
}

Point TMXLayer::positionForIsoAt(Point pos) const {
  // With 64 x 32 tiles on a 10 x 10 layer, cell (0, 0) maps to (288, 288) and cell (9, 9) to (288,
  // 0).
  return Point(snap(mapTileSize_.width / 2 * (layerSize_.width + pos.x - pos.y - 1)),
               snap(mapTileSize_.height / 2 * (layerSize_.height * 2 - pos.x - pos.y - 2)));
}

Point TMXLayer::positionForHexAt(Point pos) const {
  // Odd columns sit half a tile lower, and columns step by three quarters of a tile width. With 64
  // x 32 tiles and 10 rows, cell (1, 0) lands at (48, 272).
  float diffY = (static_cast<int>(pos.x) % 2 == 1) ? -mapTileSize_.height / 2 : 0;
  return Point(snap(pos.x * mapTileSize_.width * 3 / 4),
               snap((layerSize_.height - pos.y - 1) * mapTileSize_.height + diffY));
}

// One sprite kept by the layer serves as a stamp. It is re-inited with the gid's rect and placed,
// and the callers then copy it into the atlas or point it at an existing quad.
void TMXLayer::placeReusedTile(uint32_t gid, Point pos) {
  Rect rect = rectForGID(gid);
  if (!reusedTile_) {
    reusedTile_ = Ref<AtlasSprite>(AtlasSprite::spriteWithRect(rect, this));
  } else {
    reusedTile_->initWithRect(rect, this);
  }
  reusedTile_->setPosition(positionAt(pos));
  reusedTile_->setAnchorPoint(Point(0, 0));
}

void TMXLayer::appendTileForGID(uint32_t gid, Point pos) {
  // Valid only while cells arrive in rising cell-number order, as parseLayer's row-by-row walk
  // gives. The quad goes at the end, and atlasIndexArray_ must stay sorted for the binary
  // searches.
  placeReusedTile(gid, pos);
  uint32_t index = static_cast<uint32_t>(atlasIndexArray_.size());
  addQuadFromSprite(reusedTile_.get(), index);
  atlasIndexArray_.push_back(positionIndex(pos));
}

uint32_t TMXLayer::atlasIndexForExistantZ(uint32_t z) const {
  // atlasIndexArray_ is sorted by cell number, so a cell's quad index is its rank. With [3, 7,
  // 12], cell 7 is at index 1.
  auto it = std::lower_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z);
  TL_ASSERT(it != atlasIndexArray_.end() && *it == z, "TMX atlas index not found. Shall not happen");
  return static_cast<uint32_t>(it - atlasIndexArray_.begin());
}

uint32_t TMXLayer::atlasIndexForNewZ(uint32_t z) const {
  // Returns the insertion point after any equal entry. With [3, 7, 12], a new cell 9 goes to index
  // 2.
  auto it = std::upper_bound(atlasIndexArray_.begin(), atlasIndexArray_.end(), z);
  return static_cast<uint32_t>(it - atlasIndexArray_.begin());
}

AtlasSprite* TMXLayer::tileAt(Point pos) {
  checkPosition(pos);
  uint32_t z = positionIndex(pos);
  uint32_t gid = tiles_[z];
  if (gid == 0) return nullptr;
  // A sprite made earlier for this cell is found by its tag, the cell number, so repeated calls
  // return the same sprite.
  if (auto* existing = dynamic_cast<AtlasSprite*>(getChildByTag(static_cast<int>(z)))) return existing;
  AtlasSprite* tile = AtlasSprite::spriteWithRect(rectForGID(gid), this);
  tile->setPosition(positionAt(pos));
  tile->setAnchorPoint(Point(0, 0));
  // The sprite is attached to the quad the cell already has instead of adding a new one; its z and
  // tag are both the cell number.
  uint32_t index = atlasIndexForExistantZ(z);
  addSpriteWithoutQuad(tile, static_cast<int>(index), static_cast<int>(z));
  return tile;
}

void TMXLayer::setTileGID(uint32_t gid, Point pos) {
  checkPosition(pos);
  uint32_t current = tileGIDAt(pos);
  // An unchanged gid does nothing. Otherwise 0 removes the tile, an empty cell gets a new quad
  // inserted, and a filled cell is rewritten in place.
  if (current == gid) return;
  if (gid == 0) {
    removeTileAt(pos);
    return;
  }
  if (current == 0) {
    insertTileForGID(gid, pos);
    return;
  }
  uint32_t z = positionIndex(pos);
  // A cell already made a sprite by tileAt changes through that sprite's texture rect; any other
  // cell goes through the stamp.
  if (auto* sprite = dynamic_cast<AtlasSprite*>(getChildByTag(static_cast<int>(z)))) {
    sprite->setTextureRect(rectForGID(gid));
    tiles_[z] = gid;
  } else {
    updateTileForGID(gid, pos);
  }
}

void TMXLayer::insertTileForGID(uint32_t gid, Point pos) {
  placeReusedTile(gid, pos);
  uint32_t z = positionIndex(pos);
  // The new quad and its cell number go in at the same index, which keeps the quad order and
  // atlasIndexArray_ in step.
  uint32_t index = atlasIndexForNewZ(z);
  addQuadFromSprite(reusedTile_.get(), index);
  atlasIndexArray_.insert(atlasIndexArray_.begin() + index, z);
  // Sprites at or past the insertion index now sit one quad further on. With sprites on 1 and 4
  // and an insert at 2, only the second moves, to 5.
  for (const auto& child : children_) {
    auto* sprite = static_cast<AtlasSprite*>(child.get());
    if (sprite->atlasIndex() >= index) sprite->setAtlasIndex(sprite->atlasIndex() + 1);
  }
  tiles_[z] = gid;
}

void TMXLayer::updateTileForGID(uint32_t gid, Point pos) {
  placeReusedTile(gid, pos);
  uint32_t z = positionIndex(pos);
  // Points the stamp at the cell's existing quad index before updatePosition is called on it.
  reusedTile_->setAtlasIndex(atlasIndexForExistantZ(z));
  reusedTile_->updatePosition();
  tiles_[z] = gid;
}

void TMXLayer::removeTileAt(Point pos) {
  checkPosition(pos);
  uint32_t z = positionIndex(pos);
  if (tiles_[z] == 0) return;
  // The index must be looked up before the cell number is erased from the array below.
  uint32_t index = atlasIndexForExistantZ(z);
  tiles_[z] = 0;
  atlasIndexArray_.erase(atlasIndexArray_.begin() + index);
  textureAtlas_->removeQuadAtIndex(index);
  if (TesselNode* sprite = getChildByTag(static_cast<int>(z))) {
    // A plain node removal: the manager's own would remove a second quad and renumber by child order.
    TesselNode::removeChild(sprite, true);
  }
  // Quads after the removed one have moved down by one, so the sprites on them follow.
  for (const auto& child : children_) {
    auto* sprite = static_cast<AtlasSprite*>(child.get());
    if (sprite->atlasIndex() > index) sprite->setAtlasIndex(sprite->atlasIndex() - 1);
  }
}

// ---------------------------------------------------------------- TMXTiledMap

TMXTiledMap* TMXTiledMap::tiledMapWithTMXFile(const std::string& path) {
  return construct<TMXTiledMap>([&](TMXTiledMap* m) { return m->initWithTMXFile(path); });
}

bool TMXTiledMap::initWithTMXFile(const std::string& path) {
  TL_ASSERT(!path.empty(), "TMXTiledMap: tmx file should not bi nil");
  if (!TesselNode::init()) return false;
  setContentSize(Size(0, 0));
  TMXMapInfo* map = TMXMapInfo::formatWithTMXFile(path);
  if (!map || map->tilesets().empty()) {
    // What a file holds never ends the program: the map stays empty.
    LogFault("TMXTiledMap: Map not found. Please check the filename.");
    return true;
  }
  mapSize_ = map->mapSize();
  tileSize_ = map->tileSize();
  mapOrientation_ = map->orientation();
  // index counts only the layers actually added, so z order and tags run 0, 1, 2 with no gaps for
  // hidden or skipped layers.
  int index = 0;
  for (const auto& layerInfo : map->layers()) {
    if (!layerInfo->visible()) continue;
    TMXLayer* layer = parseLayer(layerInfo.get(), map);
    if (!layer) continue;
    addChild(layer, index, index);
    Size cs = contentSize();
    Size ls = layer->contentSize();
    // The map takes the largest width and height among its layers: layers of 640 x 480 and 800 x
    // 320 give 800 x 480.
    setContentSize(Size(std::max(cs.width, ls.width), std::max(cs.height, ls.height)));
    ++index;
  }
  return true;
}

TMXTilesetInfo* TMXTiledMap::tilesetForLayer(TMXLayerInfo* layer, TMXMapInfo* map) {
  const uint32_t* tiles = layer->tiles();
  if (!tiles) return nullptr;
  size_t w = static_cast<size_t>(layer->layerSize().width), h = static_cast<size_t>(layer->layerSize().height);
  const auto& sets = map->tilesets();
  // Tilesets are tried from the last back, and the first one whose firstGid some non-zero gid
  // reaches is returned. With first gids 1 and 50 and tiles 3 and 60, the second is chosen, and
  // parseLayer then rejects the layer because 3 < 50.
  for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
    for (size_t y = 0; y < h; ++y)
      for (size_t x = 0; x < w; ++x) {
        uint32_t gid = tiles[x + y * w];
        if (gid != 0 && gid >= (*it)->firstGid()) return it->get();
      }
  }
  return nullptr;
}

TMXLayer* TMXTiledMap::parseLayer(TMXLayerInfo* info, TMXMapInfo* map) {
  if (!info->tiles()) {
    LogFault("TMXTiledMap: layer %s has no tile data; skipped", info->name());
    return nullptr;
  }
  TMXTilesetInfo* tileset = tilesetForLayer(info, map);
  // Checked before the layer takes the tiles: a layer drawing from two tilesets is skipped.
  uint32_t firstGid = tileset ? tileset->firstGid() : 0;
  size_t w = static_cast<size_t>(info->layerSize().width), h = static_cast<size_t>(info->layerSize().height);
  const uint32_t* gids = info->tiles();
  for (size_t i = 0; i < w * h; ++i) {
    if (gids[i] != 0 && gids[i] < firstGid) {
      LogFault("TMX: Only 1 tilset per layer is supported (layer %s skipped)", info->name());
      return nullptr;
    }
  }

  TMXLayer* layer = TMXLayer::layerWithTilesetInfo(tileset, info, map);
  if (!layer) return nullptr;
  // From here on the layer frees the tile buffer, so the info must not. A layer that failed to
  // build leaves ownership with the info.
  info->setOwnTiles(false);
  if (Texture2D* texture = layer->texture()) {
    if (tileset) tileset->setImageSize(texture->contentSize());
    texture->setAliasTexParameters();
  }
  // The info's gid range is widened by this layer's non-zero gids, starting from the range it
  // already held.
  uint32_t minGid = info->minGID(), maxGid = info->maxGID();
  for (size_t y = 0; y < h; ++y)
    for (size_t x = 0; x < w; ++x) {
      uint32_t gid = gids[x + y * w];
      if (gid == 0) continue;
      layer->appendTileForGID(gid, Point(static_cast<float>(x), static_cast<float>(y)));
      minGid = std::min(minGid, gid);
      maxGid = std::max(maxGid, gid);
    }
  info->setMinGID(minGid);
  info->setMaxGID(maxGid);
  return layer;
}

TMXLayer* TMXTiledMap::layerNamed(const std::string& name) const {
  for (const auto& child : children_) {
    // Children that are not layers are skipped; among layers sharing a name, the first in child
    // order is returned.
    auto* layer = dynamic_cast<TMXLayer*>(child.get());
    if (layer && layer->layerName() == name) return layer;
  }
  return nullptr;
}
