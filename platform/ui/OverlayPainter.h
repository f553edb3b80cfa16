// OverlayPainter: draws the overlay views into the frame that is about to be shown, with GL ES 1.1
// and the platform's text renderer, in window points (origin top-left, y down). It touches GL only
// once something is drawn and then puts back every piece of state it changed; textures of pictures
// and text live across frames and are dropped when a frame no longer uses them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/Font.h"
#include "ui/Color.h"
#include "ui/Geometry.h"

class Image;

// The overlays' shared look: parchment panels with a warm brown outline, a light inner rim and a soft
// drop shadow, and Comic Neue for their text.
namespace overlay {
inline constexpr const char* kFontName = "Comic Neue";
inline constexpr const char* kBoldFontName = "Comic Neue-Bold";
inline constexpr Color kPanelTop{0.99f, 0.95f, 0.84f, 1};
inline constexpr Color kPanelBottom{0.93f, 0.84f, 0.66f, 1};
inline constexpr Color kOutline{0.36f, 0.22f, 0.12f, 1};
inline constexpr Color kRim{1, 1, 0.96f, 0.75f};
inline constexpr Color kShadow{0.12f, 0.07f, 0.03f, 1};
inline constexpr Color kText{0.29f, 0.17f, 0.08f, 1};
inline constexpr Color kButtonTop{1.0f, 0.87f, 0.52f, 1};
inline constexpr Color kButtonBottom{0.91f, 0.66f, 0.27f, 1};
inline constexpr Color kButtonPressedTop{0.86f, 0.62f, 0.25f, 1};
inline constexpr Color kButtonPressedBottom{0.76f, 0.49f, 0.17f, 1};
inline constexpr Color kBackdrop{0.05f, 0.03f, 0.02f, 0.45f};
}  // namespace overlay

struct PanelStyle {
  Color top = overlay::kPanelTop;
  Color bottom = overlay::kPanelBottom;
  Color outline = overlay::kOutline;
  Color rim = overlay::kRim;
  float radius = 10;
  float outlineWidth = 2;
  bool shadow = true;
};

struct TextStyle {
  std::string fontName = overlay::kFontName;
  float fontSize = 17;
  Color color = overlay::kText;
  TextAlignment alignment = TextAlignment::Left;
  LineBreakMode lineBreak = LineBreakMode::WordWrap;
  bool centreVertically = true;
};

class OverlayPainter {
 public:
  // Draws into the framebuffer bound now, whose colour buffer is `width` x `height` pixels (one
  // pixel per point); the context that owns it is current.
  OverlayPainter(int width, int height);
  ~OverlayPainter();
  OverlayPainter(const OverlayPainter&) = delete;
  OverlayPainter& operator=(const OverlayPainter&) = delete;

  // The current transform, alpha and clip, saved and restored as a stack.
  void save();
  void restore();
  // Applies `t` to what is drawn next, before the transform already in place.
  void concat(const AffineTransform& t);
  void multiplyAlpha(float a);
  // Narrows drawing to the rectangle (current coordinates; its bounding box when turned).
  void clipToRect(Rect r);
  const AffineTransform& ctm() const { return state_.back().ctm; }
  float alpha() const { return state_.back().alpha; }

  void fillRect(Rect r, Color c);
  // A vertical gradient from `top` to `bottom`.
  void fillRoundedRect(Rect r, float radius, Color top, Color bottom);
  // A band `width` wide just inside the rounded rectangle's edge.
  void strokeRoundedRect(Rect r, float radius, float width, Color c);
  void drawPanel(Rect r, const PanelStyle& style = PanelStyle());
  // Stretches the picture over the rectangle.
  void drawImage(Image* image, Rect r);
  // Wrapped to the rectangle's width; lines below its height are left out. Tabs show as blanks.
  void drawText(const std::string& text, Rect r, const TextStyle& style);

  bool drewAnything() const { return begun_; }
  // Textures kept for the overlays' pictures and text (tests).
  static size_t cachedTextureCount();

 private:
  struct State {
    AffineTransform ctm;
    float alpha = 1;
    bool clipped = false;
    Rect clip;  // window points
  };
  void begin();
  void end();
  void prepare(bool textured);
  void drawTriangles(unsigned mode, const std::vector<Point>& points, const std::vector<Color>& colors);
  void drawTexture(unsigned texture, Rect r, float s, float t);

  int width_, height_;
  std::vector<State> state_;
  bool begun_ = false;
  struct SavedGL;
  SavedGL* saved_ = nullptr;
};
