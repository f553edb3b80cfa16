// LabelAtlas: a text label drawn from fixed-size cells of a character-map image, one cell per
// character (cell index = character code - first character), one quad per character, drawn in
// one call with one colour. The director's frame-rate counter and the game's numbers use it.
#pragma once

#include <cstdint>
#include <string>

#include "tessel2d/AtlasNode.h"
#include "tessel2d/TesselProtocols.h"

class LabelAtlas : public AtlasNode, public TesselNodeLabel {
 public:
  template <class T = LabelAtlas>
  static T* labelAtlasWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, char startCharMap) {
    return construct<T>(
        [&](T* l) { return l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap); });
  }
  static LabelAtlas* node() = delete;
  virtual bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char startCharMap);

  // Grows the atlas to the text's length when it holds fewer quads, and rebuilds the quads.
  void setString(const std::string& text) override;
  const std::string& string() const { return string_; }
  // One quad per character of the text, cells counted row by row from the image's top-left; a
  // character below the first cell or past the last one keeps its place and draws nothing.
  void updateAtlasValues() override;
  // Draws only as many quads as the current text has characters.
  void draw() override;

  std::string string_;
  uint8_t mapStartChar = 0;
};
