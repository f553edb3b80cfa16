// TileMapAtlas: a grid map drawn from one tile image, its layout read from a 24-bit TGA image
// whose pixels are the cells (red = tile index, 0 = empty).
#pragma once

#include <string>
#include <unordered_map>

#include "tessel2d/AtlasNode.h"
#include "tessel2d_extras/Support/TGAReader.h"
#include "tessel2d/Types.h"

class TileMapAtlas : public AtlasNode {
 public:
  static TileMapAtlas* node() = delete;
  static TileMapAtlas* tileMapAtlasWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth,
                                                int tileHeight);
  // Raises "TileMapAtlasLoadTGA" when the map image cannot be read or is not 24 bits per pixel.
  bool initWithTileFile(const std::string& tile, const std::string& mapFile, int tileWidth, int tileHeight);
  ~TileMapAtlas() override;

  // The cell's bytes (red = tile index).
  tlColor3B tileAt(tlGridSize pos) const;
  // Changes a non-empty cell's tile; an empty cell has no quad and stays as it is.
  void setTile(tlColor3B tile, tlGridSize pos);
  // Frees the map image: the quads stay, cells can no longer be read or changed.
  void releaseMap();
  sImageTGA* tgaInfo() const { return tgaInfo_; }
  int itemsToRender() const { return itemsToRender_; }
  // The atlas index of a non-empty cell, -1 for none.
  int atlasIndexAt(tlGridSize pos) const;

  void loadTGAfile(const std::string& file);
  void calculateItemsToRender();
  void updateAtlasValues() override;
  void updateAtlasValueAt(tlGridSize pos, tlColor3B value, int index);

 private:
  static std::string key(int x, int y);
  sImageTGA* tgaInfo_ = nullptr;
  std::unordered_map<std::string, int> posToAtlasIndex_;
  bool hasIndex_ = false;
  int itemsToRender_ = 0;
};
