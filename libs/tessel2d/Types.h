// The engine's plain value types: colours, blend factors, vertices and the interleaved quads
// that atlases, particles and grids hand to GL. Layouts are the GL buffer formats: keep them packed.
#pragma once

#include <GLES/gl.h>

#include <cstdint>

struct tlColor3B {
  GLubyte r = 0, g = 0, b = 0;
  bool operator==(const tlColor3B&) const = default;
};

struct tlColor4B {
  GLubyte r = 0, g = 0, b = 0, a = 0;
  bool operator==(const tlColor4B&) const = default;
};

// Floats nominally 0..1; particle colours are not clamped.
struct tlColor4F {
  GLfloat r = 0, g = 0, b = 0, a = 0;
  bool operator==(const tlColor4F&) const = default;
};

constexpr tlColor3B tlc3(GLubyte r, GLubyte g, GLubyte b) { return tlColor3B{r, g, b}; }
constexpr tlColor4B tlc4(GLubyte r, GLubyte g, GLubyte b, GLubyte a) { return tlColor4B{r, g, b, a}; }

inline constexpr tlColor3B tlWHITE{255, 255, 255};
inline constexpr tlColor3B tlBLACK{0, 0, 0};

// Source and destination blend factors. The engine's resting blend is premultiplied alpha.
struct tlBlendFunc {
  GLenum src = GL_ONE;
  GLenum dst = GL_ONE_MINUS_SRC_ALPHA;
  bool operator==(const tlBlendFunc&) const = default;
};

inline constexpr GLenum TL_BLEND_SRC = GL_ONE;
inline constexpr GLenum TL_BLEND_DST = GL_ONE_MINUS_SRC_ALPHA;

struct tlVertex2F {
  GLfloat x = 0, y = 0;
  bool operator==(const tlVertex2F&) const = default;
};

struct tlVertex3F {
  GLfloat x = 0, y = 0, z = 0;
  bool operator==(const tlVertex3F&) const = default;
};

// Texture coordinates; v = 0 is the top of the image.
struct tlTex2F {
  GLfloat u = 0, v = 0;
  bool operator==(const tlTex2F&) const = default;
};

// One interleaved vertex, 24 bytes: position at 0, colour at 12, texture coordinates at 16.
struct tlV3F_C4B_T2F {
  tlVertex3F vertices;
  tlColor4B colors;
  tlTex2F texCoords;
  bool operator==(const tlV3F_C4B_T2F&) const = default;
};

// The unit of every sprite atlas: top-left, bottom-left, top-right, bottom-right.
struct tlV3F_C4B_T2F_Quad {
  tlV3F_C4B_T2F tl;
  tlV3F_C4B_T2F bl;
  tlV3F_C4B_T2F tr;
  tlV3F_C4B_T2F br;
  bool operator==(const tlV3F_C4B_T2F_Quad&) const = default;
};

// Particle vertex, 32 bytes: position at 0, colour at 8, texture coordinates at 24.
struct tlV2F_C4F_T2F {
  tlVertex2F vertices;
  tlColor4F colors;
  tlTex2F texCoords;
};

// Particle quad: bottom-left, bottom-right, top-left, top-right.
struct tlV2F_C4F_T2F_Quad {
  tlV2F_C4F_T2F bl;
  tlV2F_C4F_T2F br;
  tlV2F_C4F_T2F tl;
  tlV2F_C4F_T2F tr;
};

// One point particle, 28 bytes.
struct tlPointSprite {
  tlVertex2F pos;
  tlColor4F colors;
  GLfloat size = 0;
};

// Columns and rows of a grid, or the (column, row) of one of its corners or tiles.
struct tlGridSize {
  int32_t x = 0, y = 0;
  bool operator==(const tlGridSize&) const = default;
};

constexpr tlGridSize tlg(int32_t x, int32_t y) { return tlGridSize{x, y}; }

// One tile of a tiled grid: bottom-left, bottom-right, top-left, top-right.
struct tlQuad3 {
  tlVertex3F bl;
  tlVertex3F br;
  tlVertex3F tl;
  tlVertex3F tr;
  bool operator==(const tlQuad3&) const = default;
};

static_assert(sizeof(tlV3F_C4B_T2F) == 24, "interleaved vertex must be packed");
static_assert(sizeof(tlV3F_C4B_T2F_Quad) == 96, "quad must be packed");
static_assert(sizeof(tlV2F_C4F_T2F) == 32, "particle vertex must be packed");
static_assert(sizeof(tlV2F_C4F_T2F_Quad) == 128, "particle quad must be packed");
static_assert(sizeof(tlPointSprite) == 28, "point sprite must be packed");
static_assert(sizeof(tlQuad3) == 48, "grid tile must be packed");
