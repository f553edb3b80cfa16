// The character-map label: quads laid out cell by cell along the text.
#include "tessel2d/LabelAtlas.h"

#include <algorithm>

#include "foundation/StringUtil.h"
#include "tessel2d/TextureAtlas.h"

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth_,
                                int itemHeight_, char startCharMap) {
  if (!AtlasNode::initWithTileFile(charMapFile, itemWidth_, itemHeight_, int(str::length(text)))) return false;
  mapStartChar = uint8_t(startCharMap);
  setString(text);
  return true;
}

void LabelAtlas::setString(const std::string& text) {
  size_t n = str::length(text);
  // Characters past what one atlas addresses are not shown.
  if (textureAtlas_->totalQuads() < n) {
    textureAtlas_->resizeCapacity(uint32_t(std::min<size_t>(n, TextureAtlas::kMaxQuads)));
  }
  string_ = text;
  updateAtlasValues();
  setContentSize(Size(float(n) * float(itemWidth), float(itemHeight)));
}

void LabelAtlas::updateAtlasValues() {
  // Cells are addressed by the text's bytes: the label is meant for ASCII.
  size_t n = std::min<size_t>(str::length(string_), textureAtlas_->capacity());
  // A map that could not be loaded has no cells at all.
  const int cells = itemsPerRow * itemsPerColumn;
  for (size_t i = 0; i < n; ++i) {
    // A character the map has no cell for (the space of a padded number) keeps its place in the
    // text but shows nothing, rather than whatever lies past the map's last row.
    int k = int(uint8_t(string_[i])) - int(mapStartChar);
    tlV3F_C4B_T2F_Quad quad{};
    if (k >= 0 && k < cells) {
      float left = float(k % itemsPerRow) * texStepX;
      float top = float(k / itemsPerRow) * texStepY;
      float right = left + texStepX, bottom = top + texStepY;
      float x0 = float(int(i) * itemWidth), x1 = float(int(i + 1) * itemWidth), y1 = float(itemHeight);
      quad.tl.vertices = tlVertex3F{x0, y1, 0};
      quad.tl.texCoords = tlTex2F{left, top};
      quad.bl.vertices = tlVertex3F{x0, 0, 0};
      quad.bl.texCoords = tlTex2F{left, bottom};
      quad.tr.vertices = tlVertex3F{x1, y1, 0};
      quad.tr.texCoords = tlTex2F{right, top};
      quad.br.vertices = tlVertex3F{x1, 0, 0};
      quad.br.texCoords = tlTex2F{right, bottom};
    }
    textureAtlas_->updateQuad(quad, uint32_t(i));
  }
}

void LabelAtlas::draw() {
  size_t n = std::min<size_t>(str::length(string_), textureAtlas_->totalQuads());
  drawQuads(uint32_t(n));
}
