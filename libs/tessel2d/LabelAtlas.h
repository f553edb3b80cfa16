// LabelAtlas: a text label drawn from fixed-size cells of a character-map image, one cell per
// character (cell index = character code - first character).
#pragma once

#include <string>

#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"

class LabelAtlas : public TesselNode, public TesselNodeLabel {
 public:
  static LabelAtlas* labelAtlasWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                          int itemHeight, char startCharMap);
  virtual bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                              int itemHeight, char startCharMap);
  void setString(const std::string& text) override;
};
