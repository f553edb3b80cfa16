// Reads the "common" and "char" lines of a baked font's text file; every other line (the page,
// the kerning) is not needed to measure text.
#include "BakedFont.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace content {

BakedFont BakedFont::read(const std::string& path) {
  BakedFont font;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    std::map<std::string, int> v;
    for (std::string w; words >> w;) {
      const size_t eq = w.find('=');
      if (eq != std::string::npos) v[w.substr(0, eq)] = std::atoi(w.c_str() + eq + 1);
    }
    if (kind == "common") font.lineHeight = v["lineHeight"];
    if (kind == "char") font.glyphs[v["id"]] = {v["xoffset"], v["yoffset"], v["width"], v["height"], v["xadvance"]};
  }
  return font;
}

}  // namespace content
