// The character-map label's interface; its drawing comes with the atlas node it is built on.
#include "tessel2d/LabelAtlas.h"

LabelAtlas* LabelAtlas::labelAtlasWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap) {
  return construct<LabelAtlas>(
      [&](LabelAtlas* l) { return l->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap); });
}

bool LabelAtlas::initWithString(const std::string&, const std::string&, int, int, char) { return false; }

void LabelAtlas::setString(const std::string&) {}
