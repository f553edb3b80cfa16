// Overlay drawing with GL ES 1.1: premultiplied colours and textures blended over the frame, a CPU
// transform per vertex, scissor clipping, and the texture cache of pictures and rendered text.
#include "ui/OverlayPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "graphics/BitmapContext.h"
#include "foundation/SharedInstance.h"
#include "graphics/Image.h"
#include "ui/GLContext.h"
#include "ui/GLES.h"

namespace {
// One uploaded texture. `frame` is the frameCounter of the last painter that drew it, and the
// painter's destructor deletes entries whose frame is older.
struct CachedTexture {
  GLuint name = 0;
  float s = 1, t = 1;       // the picture's share of the power-of-two texture
  float width = 0, height = 0;  // text: the rendered block's size in points
  uint64_t frame = 0;
};
// Keyed "image:" plus the bitmap's unique ID, or "text:" plus every input that shapes the rendered
// block.
std::unordered_map<std::string, CachedTexture>& cache() {
  static std::unordered_map<std::string, CachedTexture> c;
  return c;
}
// A reset forgets the cached pictures; their textures are deleted where their context still is
// current (a closed display took them with it).
void forgetCache() {
  if (GLContext::currentContext())
    for (auto& [key, tex] : cache()) glDeleteTextures(1, &tex.name);
  cache().clear();
}
// forgetCache is given to it as the reset routine, and every painter calls changing() on it when
// built.
constinit SharedState cacheState{shared::kDevices + 10, &forgetCache};
// Advanced once per painter, so each painter is one frame for the cache sweep.
uint64_t frameCounter = 0;

// The smallest power of two not below v: pot(0) = 1, pot(100) = 128, pot(320) = 512.
uint32_t pot(uint32_t v) {
  uint32_t p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Leaves the new texture bound, and end() restores the binding. The same format serves as both
// internal and source format. Clamping keeps the padded edge from wrapping into the picture under
// linear filtering.
GLuint upload(GLenum format, uint32_t w, uint32_t h, const std::vector<uint8_t>& pixels) {
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), GLsizei(w), GLsizei(h), 0, format, GL_UNSIGNED_BYTE, pixels.data());
  return name;
}

// The outline of a rounded rectangle, clockwise from the top-left corner's start.
std::vector<Point> roundedContour(Rect r, float radius) {
  // The radius is clamped to half the shorter side so opposite arcs meet at most: a 40 x 20 rect
  // with radius 15 uses 10.
  radius = std::max(0.0f, std::min({radius, r.width() / 2, r.height() / 2}));
  std::vector<Point> pts;
  // A square contour has 4 points, while a rounded one has 4 x (kSteps+1) = 28. strokeRoundedRect
  // compares these counts.
  if (radius <= 0) return {r.origin, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
  constexpr int kSteps = 6;
  const Point centres[4] = {{r.minX() + radius, r.minY() + radius},
                            {r.maxX() - radius, r.minY() + radius},
                            {r.maxX() - radius, r.maxY() - radius},
                            {r.minX() + radius, r.maxY() - radius}};
  constexpr float kPi = 3.14159265f;
  for (int c = 0; c < 4; ++c) {
    // With y pointing down, angle pi is due left and 3pi/2 is straight up. Each corner sweeps a
    // quarter turn from there, so the top-left arc runs from its left end to its top, and the arcs
    // follow clockwise on screen.
    float start = kPi + c * kPi / 2;
    for (int i = 0; i <= kSteps; ++i) {
      float a = start + (kPi / 2) * float(i) / kSteps;
      pts.push_back({centres[c].x + radius * std::cos(a), centres[c].y + radius * std::sin(a)});
    }
  }
  return pts;
}

// The blend is per component and `f` is not clamped.
Color lerp(Color a, Color b, float f) {
  return Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f);
}
}  // namespace

// Everything the painter changes, as it was before the first draw.
struct OverlayPainter::SavedGL {
  GLint viewport[4], scissorBox[4];
  GLboolean scissor, blend, texture2D, depth, alphaTest, cull, lighting, fog;
  GLint blendSrc, blendDst, textureBinding, arrayBuffer, elementBuffer, matrixMode, texEnvMode, unpackAlignment;
  GLint activeTexture, clientActiveTexture;
  GLboolean vertexArray, colorArray, texCoordArray, normalArray;
  GLfloat color[4];
  // end() puts a pointer back only when its recorded size is non-zero.
  struct Pointer {
    GLint size = 0, type = 0, stride = 0;
    void* data = nullptr;
  } vertex, colour, texCoord;
};

// No GL call is made here; the base state is a default State with alpha 1 and no clip.
OverlayPainter::OverlayPainter(int width, int height) : width_(width), height_(height) {
  cacheState.changing();
  ++frameCounter;
  state_.push_back(State{});
}

// Any frame that draws no picture or text drops every cached texture in this sweep.
OverlayPainter::~OverlayPainter() {
  if (begun_) end();
  // Textures this frame did not use belong to views that are gone or changed.
  auto& c = cache();
  for (auto it = c.begin(); it != c.end();) {
    if (it->second.frame != frameCounter) {
      glDeleteTextures(1, &it->second.name);
      it = c.erase(it);
    } else {
      ++it;
    }
  }
}

size_t OverlayPainter::cachedTextureCount() { return cache().size(); }

void OverlayPainter::save() { state_.push_back(state_.back()); }

// The base entry is never popped, so an extra restore leaves the base state in place.
void OverlayPainter::restore() {
  if (state_.size() > 1) state_.pop_back();
}

void OverlayPainter::concat(const AffineTransform& t) { state_.back().ctm = t.concat(state_.back().ctm); }

// The factor is clamped and alpha only multiplies down: 0.5 then 0.5 gives 0.25.
void OverlayPainter::multiplyAlpha(float a) { state_.back().alpha *= std::clamp(a, 0.0f, 1.0f); }

// The clip is kept in window points, so later transforms do not move it. Nested clips intersect,
// and restore() drops them with the state entry.
void OverlayPainter::clipToRect(Rect r) {
  State& s = state_.back();
  Rect box = rectApplyAffineTransform(r, s.ctm);
  s.clip = s.clipped ? rectIntersection(s.clip, box) : box;
  s.clipped = true;
}

void OverlayPainter::begin() {
  begun_ = true;
  saved_ = new SavedGL();
  SavedGL& g = *saved_;
  glGetIntegerv(GL_VIEWPORT, g.viewport);
  glGetIntegerv(GL_SCISSOR_BOX, g.scissorBox);
  g.scissor = glIsEnabled(GL_SCISSOR_TEST);
  g.blend = glIsEnabled(GL_BLEND);
  g.depth = glIsEnabled(GL_DEPTH_TEST);
  g.alphaTest = glIsEnabled(GL_ALPHA_TEST);
  g.cull = glIsEnabled(GL_CULL_FACE);
  g.lighting = glIsEnabled(GL_LIGHTING);
  g.fog = glIsEnabled(GL_FOG);
  glGetIntegerv(GL_BLEND_SRC, &g.blendSrc);
  glGetIntegerv(GL_BLEND_DST, &g.blendDst);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &g.activeTexture);
  glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &g.clientActiveTexture);
  // The active units are read before switching to unit 0. The texture enable, binding and
  // environment are read after the switch, so they belong to unit 0, which the painter draws with.
  glActiveTexture(GL_TEXTURE0);
  glClientActiveTexture(GL_TEXTURE0);
  g.texture2D = glIsEnabled(GL_TEXTURE_2D);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &g.textureBinding);
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &g.texEnvMode);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &g.arrayBuffer);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &g.elementBuffer);
  glGetIntegerv(GL_MATRIX_MODE, &g.matrixMode);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &g.unpackAlignment);
  g.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
  g.colorArray = glIsEnabled(GL_COLOR_ARRAY);
  g.texCoordArray = glIsEnabled(GL_TEXTURE_COORD_ARRAY);
  g.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
  glGetFloatv(GL_CURRENT_COLOR, g.color);
  auto pointer = [](GLenum sizeQ, GLenum typeQ, GLenum strideQ, GLenum ptrQ, SavedGL::Pointer& p) {
    if (sizeQ) glGetIntegerv(sizeQ, &p.size);
    glGetIntegerv(typeQ, &p.type);
    glGetIntegerv(strideQ, &p.stride);
    glGetPointerv(ptrQ, &p.data);
  };
  pointer(GL_VERTEX_ARRAY_SIZE, GL_VERTEX_ARRAY_TYPE, GL_VERTEX_ARRAY_STRIDE, GL_VERTEX_ARRAY_POINTER, g.vertex);
  pointer(GL_COLOR_ARRAY_SIZE, GL_COLOR_ARRAY_TYPE, GL_COLOR_ARRAY_STRIDE, GL_COLOR_ARRAY_POINTER, g.colour);
  pointer(GL_TEXTURE_COORD_ARRAY_SIZE, GL_TEXTURE_COORD_ARRAY_TYPE, GL_TEXTURE_COORD_ARRAY_STRIDE,
          GL_TEXTURE_COORD_ARRAY_POINTER, g.texCoord);

  // The viewport covers the whole buffer. The blend takes premultiplied colour. Buffers are
  // unbound so the client pointers below point at CPU arrays. Unpack alignment 1 fits
  // luminance-alpha rows of 2 or 4 bytes.
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glDisableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Each matrix is pushed and reset. The orthographic projection puts y = 0 at the top, one unit
  // per pixel; vertices arrive already transformed, so modelview stays identity.
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrthof(0, float(width_), float(height_), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

// Needs a prior begin(), since it reads saved_. The matrices are popped in the reverse of the
// order they were pushed.
void OverlayPainter::end() {
  SavedGL& g = *saved_;
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glMatrixMode(GLenum(g.matrixMode));
  glViewport(g.viewport[0], g.viewport[1], g.viewport[2], g.viewport[3]);
  glScissor(g.scissorBox[0], g.scissorBox[1], g.scissorBox[2], g.scissorBox[3]);
  auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
  auto setClient = [](GLenum cap, GLboolean on) { on ? glEnableClientState(cap) : glDisableClientState(cap); };
  set(GL_SCISSOR_TEST, g.scissor);
  set(GL_BLEND, g.blend);
  set(GL_DEPTH_TEST, g.depth);
  set(GL_ALPHA_TEST, g.alphaTest);
  set(GL_CULL_FACE, g.cull);
  set(GL_LIGHTING, g.lighting);
  set(GL_FOG, g.fog);
  set(GL_TEXTURE_2D, g.texture2D);
  glBlendFunc(GLenum(g.blendSrc), GLenum(g.blendDst));
  glBindTexture(GL_TEXTURE_2D, GLuint(g.textureBinding));
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, g.texEnvMode);
  glPixelStorei(GL_UNPACK_ALIGNMENT, g.unpackAlignment);
  glColor4f(g.color[0], g.color[1], g.color[2], g.color[3]);
  // Client pointers are read through the array buffer bound when they were set: put them back first.
  glBindBuffer(GL_ARRAY_BUFFER, GLuint(g.arrayBuffer));
  if (g.vertex.size) glVertexPointer(g.vertex.size, GLenum(g.vertex.type), g.vertex.stride, g.vertex.data);
  if (g.colour.size) glColorPointer(g.colour.size, GLenum(g.colour.type), g.colour.stride, g.colour.data);
  if (g.texCoord.size)
    glTexCoordPointer(g.texCoord.size, GLenum(g.texCoord.type), g.texCoord.stride, g.texCoord.data);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, GLuint(g.elementBuffer));
  setClient(GL_VERTEX_ARRAY, g.vertexArray);
  setClient(GL_COLOR_ARRAY, g.colorArray);
  setClient(GL_TEXTURE_COORD_ARRAY, g.texCoordArray);
  setClient(GL_NORMAL_ARRAY, g.normalArray);
  // Restored last, because the texture state above was put back while unit 0 was active.
  glActiveTexture(GLenum(g.activeTexture));
  glClientActiveTexture(GLenum(g.clientActiveTexture));
  delete saved_;
  saved_ = nullptr;
}

// GL's scissor origin is bottom-left, so y is flipped and widened to whole pixels. With height 480
// and a clip from y 10.2 to 50, the box is y 430, height 40.
void OverlayPainter::prepare(bool textured) {
  if (!begun_) begin();
  const State& s = state_.back();
  if (s.clipped) {
    int x0 = int(std::floor(s.clip.minX())), x1 = int(std::ceil(s.clip.maxX()));
    int y0 = int(std::floor(s.clip.minY())), y1 = int(std::ceil(s.clip.maxY()));
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, height_ - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // Textured draws take their colour from glColor4f, which callers set, while untextured draws use
  // a per-vertex colour array.
  if (textured) {
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
  } else {
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
  }
}

// Fewer than 3 points draw nothing. When `colors` is shorter than `points`, its last entry
// repeats, so {c} colours every vertex.
void OverlayPainter::drawTriangles(unsigned mode, const std::vector<Point>& points, const std::vector<Color>& colors) {
  if (points.size() < 3) return;
  prepare(false);
  const State& s = state_.back();
  std::vector<GLfloat> v, c;
  v.reserve(points.size() * 2);
  c.reserve(points.size() * 4);
  for (size_t i = 0; i < points.size(); ++i) {
    Point p = pointApplyAffineTransform(points[i], s.ctm);
    v.push_back(p.x);
    v.push_back(p.y);
    const Color& k = colors[std::min(i, colors.size() - 1)];
    // Premultiplied: alpha is the colour's alpha times the state's, clamped, and rgb is scaled by
    // it.
    float a = std::clamp(k.a * s.alpha, 0.0f, 1.0f);
    c.insert(c.end(), {k.r * a, k.g * a, k.b * a, a});
  }
  glVertexPointer(2, GL_FLOAT, 0, v.data());
  glColorPointer(4, GL_FLOAT, 0, c.data());
  glDrawArrays(mode, 0, GLsizei(points.size()));
}

void OverlayPainter::fillRect(Rect r, Color c) {
  if (c.isClear() || alpha() <= 0) return;
  // The strip order top-left, top-right, bottom-left, bottom-right gives two triangles covering
  // the rect.
  drawTriangles(GL_TRIANGLE_STRIP, {r.origin, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}}, {c});
}

void OverlayPainter::fillRoundedRect(Rect r, float radius, Color top, Color bottom) {
  if ((top.isClear() && bottom.isClear()) || alpha() <= 0 || r.width() <= 0 || r.height() <= 0) return;
  std::vector<Point> contour = roundedContour(r, radius);
  // The fan starts at the centre and repeats the first contour point to close the shape.
  std::vector<Point> fan{{r.minX() + r.width() / 2, r.minY() + r.height() / 2}};
  fan.insert(fan.end(), contour.begin(), contour.end());
  fan.push_back(contour.front());
  std::vector<Color> colors;
  // Each vertex takes the gradient at its own height: on a rect from y 0 to 40, a point at y 10
  // gets f = 0.25 and the centre gets 0.5.
  for (const Point& p : fan) colors.push_back(lerp(top, bottom, (p.y - r.minY()) / r.height()));
  drawTriangles(GL_TRIANGLE_FAN, fan, colors);
}

void OverlayPainter::strokeRoundedRect(Rect r, float radius, float width, Color c) {
  if (c.isClear() || alpha() <= 0 || width <= 0) return;
  std::vector<Point> outer = roundedContour(r, radius);
  Rect in{r.minX() + width, r.minY() + width, r.width() - 2 * width, r.height() - 2 * width};
  if (in.width() <= 0 || in.height() <= 0) {
    fillRoundedRect(r, radius, c, c);
    return;
  }
  // The inner radius shrinks by the band width to keep the band even: radius 6, width 1.5 gives
  // 4.5, and both contours have 28 points.
  std::vector<Point> inner = roundedContour(in, std::max(0.0f, radius - width));
  if (inner.size() != outer.size()) {  // the inner corners became square
    fillRoundedRect(r, radius, c, c);
    return;
  }
  std::vector<Point> strip;
  // Outer and inner points alternate; running to i = size wraps back to the first pair and closes
  // the band.
  for (size_t i = 0; i <= outer.size(); ++i) {
    strip.push_back(outer[i % outer.size()]);
    strip.push_back(inner[i % inner.size()]);
  }
  drawTriangles(GL_TRIANGLE_STRIP, strip, {c});
}

void OverlayPainter::drawPanel(Rect r, const PanelStyle& style) {
  if (style.shadow) {
    // A soft shadow: a few widening, faint copies below and to the right of the light.
    for (int i = 3; i >= 1; --i) {
      Rect s{r.minX() - i + 1, r.minY() + 1 + i, r.width() + 2 * (i - 1), r.height() + 2 * (i - 1) - 1};
      fillRoundedRect(s, style.radius + i, style.outline.withAlpha(0), Color(overlay::kShadow).withAlpha(0.16f));
    }
  }
  fillRoundedRect(r, style.radius, style.top, style.bottom);
  strokeRoundedRect(r, style.radius, style.outlineWidth, style.outline);
  Rect rim{r.minX() + style.outlineWidth, r.minY() + style.outlineWidth, r.width() - 2 * style.outlineWidth,
           r.height() - 2 * style.outlineWidth};
  // A 1-point light band just inside the outline.
  strokeRoundedRect(rim, std::max(0.0f, style.radius - style.outlineWidth), 1, style.rim);
}

// `s` and `t` crop the power-of-two texture to the picture's share. The colour is whatever
// glColor4f was set to last.
void OverlayPainter::drawTexture(unsigned texture, Rect r, float s, float t) {
  prepare(true);
  const State& st = state_.back();
  Point corners[4] = {r.origin, {r.maxX(), r.minY()}, {r.minX(), r.maxY()}, {r.maxX(), r.maxY()}};
  GLfloat v[8];
  for (int i = 0; i < 4; ++i) {
    Point p = pointApplyAffineTransform(corners[i], st.ctm);
    v[2 * i] = p.x;
    v[2 * i + 1] = p.y;
  }
  const GLfloat tc[8] = {0, 0, s, 0, 0, t, s, t};
  glBindTexture(GL_TEXTURE_2D, texture);
  glVertexPointer(2, GL_FLOAT, 0, v);
  glTexCoordPointer(2, GL_FLOAT, 0, tc);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void OverlayPainter::drawImage(Image* image, Rect r) {
  if (!image || !image->bitmap() || alpha() <= 0) return;
  // Begins before any upload, so the GL state is saved before the texture binding changes and the
  // unpack alignment is already 1.
  if (!begun_) begin();
  Bitmap* bm = image->bitmap();
  std::string key = "image:" + std::to_string(bm->uniqueID());
  // A miss inserts an entry with name 0, which triggers the upload below.
  CachedTexture& tex = cache()[key];
  if (!tex.name) {
    uint32_t w = bm->width(), h = bm->height(), pw = pot(w), ph = pot(h);
    // The padding stays zero, which is transparent. A 100 x 60 bitmap goes into 128 x 64, with s =
    // 0.78125 and t = 0.9375.
    std::vector<uint8_t> pixels(size_t(pw) * ph * 4, 0);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) bm->premultipliedPixel(x, y, &pixels[(size_t(y) * pw + x) * 4]);
    tex.name = upload(GL_RGBA, pw, ph, pixels);
    tex.s = float(w) / float(pw);
    tex.t = float(h) / float(ph);
  }
  tex.frame = frameCounter;
  float a = alpha();
  // Premultiplied white at the painter's alpha: GL_MODULATE fades the texture's premultiplied
  // pixels evenly.
  glColor4f(a, a, a, a);
  drawTexture(tex.name, r, tex.s, tex.t);
}

void OverlayPainter::drawText(const std::string& shown, Rect r, const TextStyle& style) {
  // The font has no glyph for a tab; callers use tabs to make room, so they are blanks here.
  std::string text = shown;
  std::replace(text.begin(), text.end(), '\t', ' ');
  // An empty string, a clear colour, zero alpha or a rect under 1 point draws nothing; a missing
  // font also returns before GL is touched.
  if (text.empty() || style.color.isClear() || alpha() <= 0 || r.width() < 1 || r.height() < 1) return;
  Font* font = Font::fontWithName(style.fontName, style.fontSize);
  if (!font) return;
  if (!begun_) begin();
  uint32_t w = uint32_t(std::ceil(r.width()));
  // Colour and alpha are left out of the key because they are applied at draw time, so the same
  // text in another colour shares a texture.
  std::string key = "text:" + style.fontName + "|" + std::to_string(style.fontSize) + "|" + std::to_string(w) + "|" +
                    std::to_string(int(std::ceil(r.height()))) + "|" + std::to_string(int(style.alignment)) + "|" +
                    std::to_string(int(style.lineBreak)) + "|" + text;
  CachedTexture& tex = cache()[key];
  if (!tex.name) {
    Size used = sizeWithFont(text, font, r.width(), style.lineBreak);
    // The block is the text's used height, clamped to the rect's height and at least 1. For a 200
    // x 30 rect holding 50 points of text: h = 30, and the texture is 256 x 32.
    uint32_t h = uint32_t(std::ceil(std::max(std::min(used.height, r.height()), 1.0f)));
    uint32_t pw = pot(w), ph = pot(h);
    auto ctx = BitmapContext::create(pw, ph, ColorSpaceModel::Gray, ImageAlphaInfo::None);
    // On failure the entry keeps name 0, so the next call tries again.
    if (!ctx) return;
    ctx->setFillColor(1, 1, 1, 1);
    ctx->translateCTM(0, float(ph));
    // Flips the context's y axis so the text is laid out top-down, as the overlay coordinates are.
    ctx->scaleCTM(1, -1);
    graphics::pushContext(ctx.get());
    drawStringInRect(text, Rect(0, 0, float(w), float(h)), font, style.lineBreak, style.alignment);
    graphics::popContext();
    // Coverage as luminance and alpha: modulated by a premultiplied colour it stays premultiplied.
    std::vector<uint8_t> la(size_t(pw) * ph * 2);
    const uint8_t* g = ctx->data();
    for (size_t i = 0; i < size_t(pw) * ph; ++i) la[2 * i] = la[2 * i + 1] = g[i];
    tex.name = upload(GL_LUMINANCE_ALPHA, pw, ph, la);
    tex.s = float(w) / float(pw);
    tex.t = float(h) / float(ph);
    tex.width = float(w);
    tex.height = float(h);
  }
  tex.frame = frameCounter;
  float a = std::clamp(style.color.a * alpha(), 0.0f, 1.0f);
  glColor4f(style.color.r * a, style.color.g * a, style.color.b * a, a);
  float top = r.minY();
  // Centring uses the clamped rendered height: a 20-point block in a 44-point rect moves down 12,
  // and a block that fills the rect moves 0.
  if (style.centreVertically) top += std::floor((r.height() - tex.height) / 2);
  // Drawn at the rendered size rather than the rect's, one pixel per point, so the text is never
  // stretched.
  drawTexture(tex.name, Rect(r.minX(), top, tex.width, tex.height), tex.s, tex.t);
}
