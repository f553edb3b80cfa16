// The game's texts stay on the paper they are written on: broken into lines as each viewer breaks
// them and drawn in the baked font, every line's letters lie on that viewer's paper or panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "BakedFont.h"
#include "SheetImages.h"
#include "art/HUDArt.h"
#include "art/MerchantBuyArt.h"
#include "art/StoryTemplateArt.h"
#include "art/TutorialTemplateArt.h"
#include "foundation/Bundle.h"
#include "foundation/FileSystem.h"

namespace {

// The lines the viewers make: cut after the last space once a line reaches the width, the rest of
// the text whole once its last character is reached; a word longer than the width is cut.
std::vector<std::string> breakLines(const std::string& text, size_t width) {
  std::vector<std::string> lines;
  size_t start = 0, cut = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool last = i + 1 == text.size();
    if (text[i] == ' ' || last) cut = i + 1;
    if (i - start >= width || last) {
      if (cut == start) cut = i + 1;
      lines.push_back(text.substr(start, cut - start));
      start = cut;
    }
  }
  return lines;
}

// The baked font's glyph boxes, laid out as a label lays them out (y up from the label's bottom).
struct Font {
  content::BakedFont baked;
  int lineHeight = 0;

  explicit Font(const std::string& path) : baked(content::BakedFont::read(path)), lineHeight(baked.lineHeight) {}
  // The label's width, and the box its letters ink.
  float layout(const std::string& text, Rect& ink) const {
    int pen = 0, left = 1 << 20, right = -(1 << 20), bottom = 1 << 20, top = -(1 << 20);
    for (unsigned char c : text) {
      const auto g = baked.glyphs.find(c);
      if (g == baked.glyphs.end()) continue;
      const content::BakedFont::Glyph& q = g->second;
      if (q.width > 0 && q.height > 0) {
        left = std::min(left, pen + q.xoffset);
        right = std::max(right, pen + q.xoffset + q.width);
        bottom = std::min(bottom, lineHeight - q.yoffset - q.height);
        top = std::max(top, lineHeight - q.yoffset);
      }
      pen += q.advance;
    }
    ink = right > left ? Rect{float(left), float(bottom), float(right - left), float(top - bottom)} : Rect{};
    return float(pen);
  }
};

// The sentences of a source file of the game (adjacent literals joined), from the lines that
// `only` matches; log and assertion texts left out.
std::vector<std::string> codeTexts(const char* file, const char* only = "") {
  std::string source;
  EXPECT_TRUE(files::readFile(std::string(VONDREL_SOURCE_DIR) + "/Classes/" + file, source)) << file;
  source = std::regex_replace(source, std::regex(R"re("\s*\n\s*")re"), "");
  const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re"), filter(only), logCall(R"(\bLog\w*\()");
  std::vector<std::string> texts;
  std::istringstream lines(source);
  for (std::string line; std::getline(lines, line);) {
    if (!std::regex_search(line, filter) || std::regex_search(line, logCall) || line.find("ASSERT") != std::string::npos)
      continue;
    for (std::sregex_iterator m(line.begin(), line.end(), literal), end; m != end; ++m) {
      const std::string text = std::regex_replace((*m)[1].str(), std::regex(R"(\\(.))"), "$1");
      if (std::count(text.begin(), text.end(), ' ') >= 3 && text.find('%') == std::string::npos) texts.push_back(text);
    }
  }
  EXPECT_FALSE(texts.empty()) << file;
  return texts;
}

// An attribute of the bundle's data files under `folder` whose names match `files`, where the
// element matches `element`.
std::vector<std::string> dataTexts(const std::string& folder, const char* files, const char* element, const char* attribute) {
  const std::regex name(files), tag(std::string("<") + element + R"re(\b[^>]*?\b)re" + attribute + R"re(="([^"]*)")re");
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Bundle::mainBundle()->fullPath(folder))) {
    if (!entry.is_regular_file() || !std::regex_match(entry.path().filename().string(), name)) continue;
    std::string xml;
    EXPECT_TRUE(files::readFile(entry.path().string(), xml));
    for (std::sregex_iterator m(xml.begin(), xml.end(), tag), end; m != end; ++m) {
      std::string text = (*m)[1];
      for (const auto& [entity, ch] : {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        text = std::regex_replace(text, std::regex(entity), ch);
      texts.push_back(text);
    }
  }
  EXPECT_FALSE(texts.empty()) << folder << " " << element;
  return texts;
}

std::vector<std::string> prefixed(const std::string& prefix, std::vector<std::string> texts) {
  for (std::string& t : texts) t = prefix + t;
  return texts;
}
std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The picture a viewer's text is written on: a sheet's rectangle at a place and scale.
struct Paper {
  const char* sheet;  // none: the screen itself, kept clear of its edges
  Rect rect;
  Point centre;
  float scaleX = 1, scaleY = 1;
};

struct Viewer {
  const char* name;
  std::vector<std::string> texts;
  size_t lineWidth;
  Point first;         // the first line's anchor point
  Point anchor;        // of every line
  float rotation = 0;  // degrees clockwise about the anchor
  bool centred = false;  // the block of lines centred on `first` (a text box's centre alignment)
  Paper paper;
};

constexpr float kScale = 0.7f, kLineStep = 20;

double luminance(const uint8_t* p) {
  auto linear = [](double c) {
    c /= 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

// A message box's text as the box lays it out: at (x, y + bh / 2), 0.9 w wide, left aligned and
// centred up and down, lines of w / 11 characters, on the panel scaled to w x h.
Viewer messageBox(const char* name, std::vector<std::string> texts, Point at, Size size, float bh) {
  return Viewer{name,
                std::move(texts),
                size_t(size.width / 11),
                Point{at.x - 0.45f * 0.9f * size.width, at.y + bh / 2},
                Point{0, 0.5f},
                0,
                true,
                Paper{HUDArt::kSheet.path, HUDArt::kPanel, at, size.width / 250, size.height / 250}};
}

}  // namespace

TEST(PageTextFit, EveryLineOfTheGamesTextsStaysOnItsPaper) {
  Bundle::setResourceRoot("");
  Bundle::resetMainBundle();
  const Font font(Bundle::mainBundle()->fullPath("Fonts/markerfelt.fnt"));
  ASSERT_GT(font.lineHeight, 0);

  const std::vector<std::string> triggers = dataTexts("Levels", R"(level\d*\.xml)", "trigger", "text");
  const std::vector<std::string> messages =
      joined({codeTexts("story/HUD.cpp"), codeTexts("frontend/RegionMapLayer.cpp"), codeTexts("frontend/ProfileLayer.cpp"),
              codeTexts("ranch/RanchScene.cpp")});
  const Paper screen{nullptr, {}, {}};
  const Viewer viewers[] = {
      {"tutorial viewer",
       joined({codeTexts("frontend/HelpLayer.cpp", "TutorialPanels/"), codeTexts("puzzle/PuzzleModeScene.cpp"),
               codeTexts("ranch/RanchScene.cpp", "Pages,"), dataTexts("Levels", R"(level\d*\.xml)", "page", "text")}),
       32, Point{30, 198}, Point{0, 0}, 0, false,
       Paper{TutorialTemplateArt::kSheet.path, TutorialTemplateArt::kTemplate, Point{160, 240}}},
      {"story viewer",
       joined({codeTexts("frontend/HelpLayer.cpp", "StoryPanels/"), codeTexts("frontend/RegionMapLayer.cpp"),
               dataTexts("WorldMap", R"(.*\.xml)", "page", "text")}),
       28, Point{25, 190}, Point{0, 0}, 3, false,
       Paper{StoryTemplateArt::kSheet.path, StoryTemplateArt::kTemplate, Point{160, 240}}},
      messageBox("message box", messages, Point{160, 240}, Size{250, 250}, 50 * 0.82f),
      // A power's lesson opens a box whose OK is the power's button (40 high), telling of the
      // power given for it when the player had none; a lesson without a power, a small plain box.
      messageBox("lesson box", joined({triggers, prefixed("You have been given another jump power.  ", triggers)}),
                 Point{160, 140}, Size{250, 210}, 40),
      messageBox("plain lesson box", triggers, Point{160, 160}, Size{200, 200}, 50 * 0.82f * 200 / 250),
      {"loading tips", prefixed("Tip: ", codeTexts("frontend/LoadingScreen.cpp")), 29, Point{160, 130},
       Point{0.5f, 0.5f}, 0, true, screen},
      {"merchant's descriptions", dataTexts("Merchant", R"(.*\.xml)", "item", "description"), 29, Point{160, 290},
       Point{0.5f, 0.5f}, 0, true,
       Paper{MerchantBuyArt::kSheet.path, MerchantBuyArt::kPopup, Point{170, 310}}},
  };

  for (const Viewer& v : viewers) {
    SCOPED_TRACE(v.name);
    testimg::Pixels paper;
    if (v.paper.sheet) {
      paper = sheetimg::loadSheet(Bundle::mainBundle()->fullPath(v.paper.sheet));
      ASSERT_GT(paper.w, 0);
    }
    // Paper is opaque and light; the screen is paper 8 points clear of its edges.
    auto onPaper = [&](Point p) {
      if (!v.paper.sheet) return p.x >= 8 && p.x <= 312 && p.y >= 8 && p.y <= 472;
      const Paper& q = v.paper;
      const float u = (p.x - q.centre.x) / q.scaleX + q.rect.size.width / 2;
      const float w = (q.centre.y - p.y) / q.scaleY + q.rect.size.height / 2;
      if (u < 0 || w < 0 || u >= q.rect.size.width || w >= q.rect.size.height) return false;
      const uint8_t* px = &paper.px[(size_t(q.rect.origin.y + w) * size_t(paper.w) + size_t(q.rect.origin.x + u)) * 4];
      return px[3] == 255 && luminance(px) >= 0.45;
    };
    float widest = 0;
    for (const std::string& text : v.texts) {
      const std::vector<std::string> lines = breakLines(text, v.lineWidth);
      const float lift = v.centred ? kLineStep * float(lines.size() - 1) / 2 : 0;
      for (size_t k = 0; k < lines.size(); ++k) {
        Rect ink;
        const float width = font.layout(lines[k], ink);
        if (ink.size.width <= 0) continue;
        const Point at{v.first.x, v.first.y - kLineStep * float(k) + lift};
        const float turn = v.rotation * float(M_PI) / 180, c = std::cos(turn), s = std::sin(turn);
        // Across the middle of the letters, from two points before the first to two after the
        // last (the paper may rule a line under them).
        bool inside = true;
        Point off{};
        const float y = (ink.origin.y + ink.size.height / 2) * kScale;
        for (float x = ink.origin.x * kScale - 2; x <= (ink.origin.x + ink.size.width) * kScale + 2 && inside; x += 1) {
          const float lx = x - v.anchor.x * width * kScale, ly = y - v.anchor.y * float(font.lineHeight) * kScale;
          const Point p{at.x + c * lx + s * ly, at.y - s * lx + c * ly};
          if (!onPaper(p)) {
            inside = false;
            off = p;
          }
        }
        widest = std::max(widest, (ink.origin.x + ink.size.width) * kScale - v.anchor.x * width * kScale);
        EXPECT_TRUE(inside) << "\"" << lines[k] << "\" leaves the paper at " << off.x << ", " << off.y;
      }
    }
    EXPECT_GT(widest, 100) << "no text of this viewer was measured";
  }
}
