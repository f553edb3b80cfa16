// The TMX tile-map reader. Every size and every byte of layer data is checked before it is used:
// a grid is only ever handed out complete, with exactly width x height ids.
#include "tessel2d_extras/TMXMapInfo.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"
#include "foundation/Log.h"
#include "foundation/StringUtil.h"
#include "tessel2d_extras/Support/Base64.h"
#include "tessel2d/Support/FileUtils.h"
#include "tessel2d_extras/Support/Inflate.h"

namespace {
int intAttribute(const Dictionary& attributes, const char* key) { return str::intValue(attributes.stringForKey(key)); }

// The folder part of a path ("" for a bare file name), without the trailing slash.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Resolves "." and ".." of a relative path by their names alone; false when the path is absolute,
// empty, or climbs above its starting folder.
bool normalisedInside(const std::string& relative, std::string* out) {
  if (relative.empty() || relative[0] == '/' || relative.find('\0') != std::string::npos) return false;
  std::vector<std::string> parts;
  if (!files::normalise(relative, parts) || parts.empty()) return false;
  out->clear();
  for (const auto& part : parts) {
    if (!out->empty()) *out += '/';
    *out += part;
  }
  return true;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// TMXTilesetInfo

Rect TMXTilesetInfo::rectForGID(uint32_t gid) const {
  const float tileWidth = tileSize_.width;
  const float tileHeight = tileSize_.height;
  // Tiles per image row. An image narrower than one tile (or sizes that make no sense) still
  // yields one column rather than a division by zero.
  const float perRow = (imageSize_.width - 2.f * margin_ + spacing_) / (spacing_ + tileWidth);
  uint32_t n = 1;
  if (std::isfinite(perRow) && perRow >= 1.f)
    n = perRow >= 4294967295.f ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(perRow);
  const uint32_t i = gid - firstGid_;
  return Rect(margin_ + static_cast<float>(i % n) * (spacing_ + tileWidth),
              margin_ + static_cast<float>(i / n) * (spacing_ + tileHeight), tileWidth, tileHeight);
}

std::string TMXTilesetInfo::description() const {
  return Format("<TMXTilesetInfo %s firstGid %u image %s>", name_, firstGid_, sourceImage_);
}

// ---------------------------------------------------------------------------------------------
// TMXLayerInfo

TMXLayerInfo::~TMXLayerInfo() {
  if (ownTiles_) std::free(tiles_);
}

std::string TMXLayerInfo::description() const {
  return Format("<TMXLayerInfo %s %gx%g>", name_, layerSize_.width, layerSize_.height);
}

// ---------------------------------------------------------------------------------------------
// TMXMapInfo

TMXMapInfo* TMXMapInfo::formatWithTMXFile(const std::string& path) {
  return construct<TMXMapInfo>([&](TMXMapInfo* info) { return info->initWithTMXFile(path); });
}

bool TMXMapInfo::initWithTMXFile(const std::string& path) {
  currentString_.clear();
  currentString_.reserve(1024);
  storingCharacters_ = false;
  layerAttribs_ = kNothingSeen;
  mapFolder_ = folderOf(path);
  mapPathRelative_ = path.empty() || path[0] != '/';

  Ref<XMLParser> parser = XMLParser::parserWithContentsOfFile(FileUtils::fullPathFromRelativePath(path));
  if (parser) {
    parser->setDelegate(this);
    parser->parse();  // whatever was read before an error stands
    parser->setDelegate(nullptr);
  }
  openLayer_ = nullptr;
  dataLayer_ = nullptr;
  storingCharacters_ = false;
  currentString_.clear();

  // Layers whose data was missing, cut off or refused are left empty, never without a grid.
  for (auto& layer : layers_) {
    if (layer->tiles()) continue;
    LogFault("TMX: layer \"%s\" has no usable tile data; it is left empty", layer->name());
    size_t count = static_cast<size_t>(layer->layerSize().width) * static_cast<size_t>(layer->layerSize().height);
    layer->setTiles(static_cast<uint32_t*>(std::calloc(count ? count : 1, sizeof(uint32_t))));
    layer->setOwnTiles(true);
  }
  return true;
}

void TMXMapInfo::didStartElement(const std::string& name, const Dictionary& attributes) {
  if (dataLayer_) {
    // Nothing inside tile data is read; only keep count of nested "data" so the right end closes it.
    if (name == "data") ++nestedData_;
    return;
  }
  if (name == "map") {
    const std::string orientation = attributes.stringForKey("orientation");
    if (orientation == "orthogonal") {
      orientation_ = TMXOrientationOrtho;
    } else if (orientation == "isometric") {
      orientation_ = TMXOrientationIso;
    } else if (orientation == "hexagonal") {
      orientation_ = TMXOrientationHex;
    }
    mapSize_ = Size(static_cast<float>(intAttribute(attributes, "width")),
                    static_cast<float>(intAttribute(attributes, "height")));
    tileSize_ = Size(static_cast<float>(intAttribute(attributes, "tilewidth")),
                     static_cast<float>(intAttribute(attributes, "tileheight")));
  } else if (name == "tileset") {
    Ref<TMXTilesetInfo> tileset = Ref<TMXTilesetInfo>::adopt(new TMXTilesetInfo());
    tileset->setName(attributes.stringForKey("name"));
    tileset->setFirstGid(static_cast<uint32_t>(intAttribute(attributes, "firstgid")));
    tileset->setSpacing(static_cast<uint32_t>(intAttribute(attributes, "spacing")));
    tileset->setMargin(static_cast<uint32_t>(intAttribute(attributes, "margin")));
    tileset->setTileSize(Size(static_cast<float>(intAttribute(attributes, "tilewidth")),
                              static_cast<float>(intAttribute(attributes, "tileheight"))));
    tilesets_.push_back(tileset);
  } else if (name == "image") {
    if (!tilesets_.empty()) tilesets_.back()->setSourceImage(imagePath(attributes.stringForKey("source")));
  } else if (name == "layer") {
    startLayer(attributes);
  } else if (name == "data") {
    startData(attributes);
  }
}

void TMXMapInfo::startLayer(const Dictionary& attributes) {
  Ref<TMXLayerInfo> layer = Ref<TMXLayerInfo>::adopt(new TMXLayerInfo());
  layer->init();
  layer->setName(attributes.stringForKey("name"));
  const int width = intAttribute(attributes, "width");
  const int height = intAttribute(attributes, "height");
  const uint64_t count = width < 0 || height < 0 ? 0 : uint64_t(width) * uint64_t(height);
  if (width < 0 || height < 0 || count > kMaxTiles - tilesRead_) {
    LogFault("TMX: layer \"%s\" has an unusable size of %d x %d tiles; it is left empty", layer->name(), width, height);
  } else if (count > 0) {
    // A layer with no cells keeps the size 0 x 0, so no walk over its rows runs without end.
    layer->setLayerSize(Size(static_cast<float>(width), static_cast<float>(height)));
    tilesRead_ += count;
  }
  // Only exactly "0" hides a layer.
  layer->setVisible(attributes.stringForKey("visible") != "0");
  if (const Value* opacity = attributes.find("opacity")) {
    // Out-of-range values are held to 0..255 rather than wrapped by the conversion.
    const float value = str::floatValue(opacity->stringValue()) * 255.f;
    layer->setOpacity(value >= 255.f ? 255 : value > 0.f ? static_cast<uint8_t>(value) : 0);
  }
  layers_.push_back(layer);
  openLayer_ = layer.get();
}

void TMXMapInfo::startData(const Dictionary& attributes) {
  if (!openLayer_) {
    LogFault("TMX: tile data outside a layer is ignored");
    return;
  }
  if (openLayer_->tiles()) {
    LogFault("TMX: layer \"%s\" has more than one tile data; the later ones are ignored", openLayer_->name());
    return;
  }
  // The flags belong to this data element alone: a layer never inherits another's encoding.
  layerAttribs_ = kNothingSeen;
  if (attributes.stringForKey("encoding") == "base64") {
    layerAttribs_ |= kBase64;
    const std::string compression = attributes.stringForKey("compression");
    if (compression == "gzip" || compression == "zlib") {
      // Inflating recognises either header, whichever name the file gives.
      layerAttribs_ |= kCompressed;
    } else if (!compression.empty()) {
      LogFault("TMX: layer \"%s\": compression \"%s\" is not supported", openLayer_->name(), compression);
      return;
    }
  }
  if (layerAttribs_ == kNothingSeen) {
    LogFault("TMX tile map: Only base64 and/or gzip maps are supported");
    return;
  }
  storingCharacters_ = true;
  currentString_.clear();
  dataLayer_ = openLayer_;
  nestedData_ = 0;
}

void TMXMapInfo::didEndElement(const std::string& name) {
  if (dataLayer_) {
    if (name != "data") return;
    if (nestedData_ > 0) {
      --nestedData_;
      return;
    }
    endData();
  } else if (name == "layer") {
    openLayer_ = nullptr;
  }
}

void TMXMapInfo::endData() {
  Ref<TMXLayerInfo> layer = std::move(dataLayer_);
  dataLayer_ = nullptr;
  storingCharacters_ = false;
  const std::string text = std::move(currentString_);
  currentString_.clear();

  const size_t count = static_cast<size_t>(layer->layerSize().width) * static_cast<size_t>(layer->layerSize().height);
  const size_t needed = count * sizeof(uint32_t);

  unsigned char* decoded = nullptr;
  size_t length = base64Decode(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &decoded);
  if (!decoded) return;
  if (layerAttribs_ & kCompressed) {
    unsigned char* inflated = nullptr;
    // Inflating stops at the layer's size: a small stream cannot grow past what the grid holds.
    length = inflateMemory(decoded, length, &inflated, needed);
    std::free(decoded);
    decoded = inflated;
    if (!decoded) return;
  }
  if (length != needed) {
    LogFault("TMX: layer \"%s\" has %zu bytes of tile data where its %zu tiles need %zu; it is left empty",
        layer->name(), length, count, needed);
    std::free(decoded);
    return;
  }
  // Ids are stored little-endian whatever the machine's order.
  auto* tiles = static_cast<uint32_t*>(std::malloc(count ? needed : sizeof(uint32_t)));
  if (!tiles) {
    std::free(decoded);
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* b = decoded + i * 4;
    tiles[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  std::free(decoded);
  layer->setTiles(tiles);
  layer->setOwnTiles(true);
}

void TMXMapInfo::foundCharacters(const std::string& text) {
  if (storingCharacters_) currentString_ += text;
}

std::string TMXMapInfo::imagePath(const std::string& source) const {
  std::string inside;
  if (!normalisedInside(source, &inside)) {
    LogFault("TMX: tileset image \"%s\" is refused: it is not a path inside the map's folder", source);
    return {};
  }
  std::string joined = mapFolder_.empty() ? inside : mapFolder_ == "/" ? "/" + inside : mapFolder_ + "/" + inside;
  // A map read from the bundle keeps its images inside the bundle, symbolic links included.
  if (mapPathRelative_) return Bundle::mainBundle()->containedPath(joined);
  return joined;
}

std::string TMXMapInfo::description() const {
  return Format("<TMXMapInfo orientation %d, %zu tilesets, %zu layers>", orientation_, tilesets_.size(),
                layers_.size());
}
