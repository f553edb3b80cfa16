// The TMX tile-map reader: the map's description (orientation, sizes), its tilesets and its layers
// with their grids of global tile ids, read with the event-driven XML parser.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/XMLParser.h"
#include "graphics/Geometry.h"

enum {
  TMXOrientationOrtho = 0,
  TMXOrientationHex = 1,
  TMXOrientationIso = 2,
};

// One tileset: where its tiles lie in its image.
class TMXTilesetInfo : public Object {
 public:
  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  uint32_t firstGid() const { return firstGid_; }
  void setFirstGid(uint32_t gid) { firstGid_ = gid; }
  Size tileSize() const { return tileSize_; }
  void setTileSize(Size size) { tileSize_ = size; }
  uint32_t spacing() const { return spacing_; }
  void setSpacing(uint32_t spacing) { spacing_ = spacing; }
  uint32_t margin() const { return margin_; }
  void setMargin(uint32_t margin) { margin_ = margin; }
  // The image to load: the file's path taken relative to the map file's folder and kept inside it;
  // "" when the file names none or names one outside that folder.
  const std::string& sourceImage() const { return sourceImage_; }
  void setSourceImage(const std::string& path) { sourceImage_ = path; }
  // Not in the file: set from the loaded texture before any tile is placed.
  Size imageSize() const { return imageSize_; }
  void setImageSize(Size size) { imageSize_ = size; }

  // The tile's rectangle in the image, in pixels from the image's top-left corner.
  Rect rectForGID(uint32_t gid) const;

  std::string description() const override;

 private:
  std::string name_;
  uint32_t firstGid_ = 0;
  Size tileSize_;
  uint32_t spacing_ = 0;
  uint32_t margin_ = 0;
  std::string sourceImage_;
  Size imageSize_;
};

// One layer: its name, size, look, and its grid of global tile ids.
class TMXLayerInfo : public Object {
 public:
  bool init() { return true; }

  const std::string& name() const { return name_; }
  void setName(const std::string& name) { name_ = name; }
  Size layerSize() const { return layerSize_; }
  void setLayerSize(Size size) { layerSize_ = size; }
  // width x height ids, row by row from the top row, left to right; 0 = no tile. After a read
  // every layer has a complete grid (all zero when its data was missing or refused).
  // Allocated with malloc; freed here while ownTiles() is set.
  uint32_t* tiles() const { return tiles_; }
  void setTiles(uint32_t* tiles) { tiles_ = tiles; }
  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  uint8_t opacity() const { return opacity_; }
  void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  // Whoever takes the grid over clears this.
  bool ownTiles() const { return ownTiles_; }
  void setOwnTiles(bool own) { ownTiles_ = own; }
  uint32_t minGID() const { return minGID_; }
  void setMinGID(uint32_t gid) { minGID_ = gid; }
  uint32_t maxGID() const { return maxGID_; }
  void setMaxGID(uint32_t gid) { maxGID_ = gid; }

  std::string description() const override;

 protected:
  ~TMXLayerInfo() override;

 private:
  std::string name_;
  Size layerSize_;
  uint32_t* tiles_ = nullptr;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  bool ownTiles_ = true;
  uint32_t minGID_ = 100000;
  uint32_t maxGID_ = 0;
};

// The description of a map file. Reads base64 layer data, inflated when compressed with zlib or
// gzip. Anything the file gets wrong is logged and left out; the read itself never fails.
class TMXMapInfo : public Object, public XMLParserDelegate {
 public:
  // The most tiles all layers of one map may hold together.
  static constexpr uint64_t kMaxTiles = uint64_t(1) << 24;

  static TMXMapInfo* formatWithTMXFile(const std::string& path);
  bool initWithTMXFile(const std::string& path);

  int orientation() const { return orientation_; }
  void setOrientation(int orientation) { orientation_ = orientation; }
  Size mapSize() const { return mapSize_; }
  void setMapSize(Size size) { mapSize_ = size; }
  Size tileSize() const { return tileSize_; }
  void setTileSize(Size size) { tileSize_ = size; }
  const std::vector<Ref<TMXLayerInfo>>& layers() const { return layers_; }
  void setLayers(std::vector<Ref<TMXLayerInfo>> layers) { layers_ = std::move(layers); }
  const std::vector<Ref<TMXTilesetInfo>>& tilesets() const { return tilesets_; }
  void setTilesets(std::vector<Ref<TMXTilesetInfo>> tilesets) { tilesets_ = std::move(tilesets); }

  // The XML parser's callbacks.
  void didStartElement(const std::string& name, const Dictionary& attributes) override;
  void didEndElement(const std::string& name) override;
  void foundCharacters(const std::string& text) override;
  void parseErrorOccurred(const std::string& message, int line, int column) override {}

  std::string description() const override;

 private:
  // Decoding flags of the data element being read.
  enum { kNothingSeen = 1, kBase64 = 2, kCompressed = 4 };

  void startLayer(const Dictionary& attributes);
  void startData(const Dictionary& attributes);
  void endData();
  std::string imagePath(const std::string& source) const;

  std::string currentString_;
  bool storingCharacters_ = false;
  int layerAttribs_ = kNothingSeen;
  int orientation_ = TMXOrientationOrtho;
  Size mapSize_;
  Size tileSize_;
  std::vector<Ref<TMXLayerInfo>> layers_;
  std::vector<Ref<TMXTilesetInfo>> tilesets_;

  std::string mapFolder_;           // the map file's folder, as given (may be bundle-relative)
  bool mapPathRelative_ = false;
  TMXLayerInfo* openLayer_ = nullptr;  // the layer element being read (owned by layers_)
  Ref<TMXLayerInfo> dataLayer_;        // the layer the data element being read belongs to
  int nestedData_ = 0;                 // data elements inside the one being read
  uint64_t tilesRead_ = 0;
};
