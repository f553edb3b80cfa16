// TMXTiledMap: a node built from a TMX file, one TMXLayer child per visible layer. TMXLayer: one
// layer's tiles as quads of one atlas; tiles become sprites only when asked for.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"
#include "tessel2d_extras/TMXMapInfo.h"

class TMXLayer : public AtlasSpriteManager {
 public:
  static TMXLayer* node() = delete;
  static TMXLayer* layerWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map);
  bool initWithTilesetInfo(TMXTilesetInfo* tileset, TMXLayerInfo* layer, TMXMapInfo* map);
  ~TMXLayer() override;

  uint32_t tileGIDAt(Point pos) const;
  AtlasSprite* tileAt(Point pos);
  void setTileGID(uint32_t gid, Point pos);
  void removeTileAt(Point pos);
  Point positionAt(Point pos) const;
  void releaseMap();

  void appendTileForGID(uint32_t gid, Point pos);
  void insertTileForGID(uint32_t gid, Point pos);
  void updateTileForGID(uint32_t gid, Point pos);
  uint32_t atlasIndexForExistantZ(uint32_t z) const;
  uint32_t atlasIndexForNewZ(uint32_t z) const;
  Point positionForOrthoAt(Point pos) const;
  Point positionForIsoAt(Point pos) const;
  Point positionForHexAt(Point pos) const;

  const std::string& layerName() const { return layerName_; }
  void setLayerName(const std::string& n) { layerName_ = n; }
  TMXTilesetInfo* tileset() const { return tileset_.get(); }
  void setTileset(TMXTilesetInfo* t) { tileset_ = Ref<TMXTilesetInfo>(t); }
  Size layerSize() const { return layerSize_; }
  Size mapTileSize() const { return mapTileSize_; }
  uint32_t* tiles() const { return tiles_; }
  int layerOrientation() const { return layerOrientation_; }
  const std::vector<uint32_t>& atlasIndexArray() const { return atlasIndexArray_; }

 private:
  void checkPosition(Point pos) const;
  uint32_t positionIndex(Point pos) const;
  Rect rectForGID(uint32_t gid) const;
  void placeReusedTile(uint32_t gid, Point pos);

  Ref<TMXTilesetInfo> tileset_;
  std::string layerName_;
  Size layerSize_;
  Size mapTileSize_;
  uint32_t* tiles_ = nullptr;  // malloc'd, owned
  int layerOrientation_ = TMXOrientationOrtho;
  Ref<AtlasSprite> reusedTile_;
  std::vector<uint32_t> atlasIndexArray_;
  bool released_ = false;
};

class TMXTiledMap : public TesselNode {
 public:
  static TMXTiledMap* node() = delete;
  static TMXTiledMap* tiledMapWithTMXFile(const std::string& path);
  // A file without tilesets (a missing one included) is logged and makes an empty map.
  bool initWithTMXFile(const std::string& path);

  TMXLayer* layerNamed(const std::string& name) const;
  Size mapSize() const { return mapSize_; }
  Size tileSize() const { return tileSize_; }
  int mapOrientation() const { return mapOrientation_; }

  // A layer whose tiles need more than one tileset is logged and gives none.
  TMXLayer* parseLayer(TMXLayerInfo* layer, TMXMapInfo* map);
  TMXTilesetInfo* tilesetForLayer(TMXLayerInfo* layer, TMXMapInfo* map);

 private:
  Size mapSize_;
  Size tileSize_;
  int mapOrientation_ = TMXOrientationOrtho;
};
