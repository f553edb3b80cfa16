// TexturedDrawScope: switches GL on for one textured draw of quads (client arrays, 2D texturing,
// the node's blend and tint) and puts the resting state back when it ends.
#pragma once

#include <GLES/gl.h>

#include "tessel2d/Types.h"

// Every node leaves GL as it found it (no client array, no texturing, the premultiplied blend,
// a white current colour), so the next node's drawing does not inherit any of it. Tying the
// restore to scope keeps the three textured nodes from drifting apart, and keeps the state
// right when a draw is left early.
class TexturedDrawScope {
 public:
  // Every quad in one current colour: the vertex colours are not read.
  TexturedDrawScope(tlBlendFunc blend, tlColor4B tint) : tinted_(true) {
    begin(blend, false);
    glColor4ub(tint.r, tint.g, tint.b, tint.a);
  }
  // Each vertex in its own colour, from the colour array.
  explicit TexturedDrawScope(tlBlendFunc blend) : tinted_(false) { begin(blend, true); }

  ~TexturedDrawScope() {
    if (customBlend_) glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);
    if (tinted_) glColor4ub(255, 255, 255, 255);
    glDisable(GL_TEXTURE_2D);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    if (!tinted_) glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }

  TexturedDrawScope(const TexturedDrawScope&) = delete;
  TexturedDrawScope& operator=(const TexturedDrawScope&) = delete;

 private:
  void begin(tlBlendFunc blend, bool colourArray) {
    glEnableClientState(GL_VERTEX_ARRAY);
    if (colourArray) glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    customBlend_ = blend.src != TL_BLEND_SRC || blend.dst != TL_BLEND_DST;
    if (customBlend_) glBlendFunc(blend.src, blend.dst);
  }

  bool tinted_;
  bool customBlend_ = false;
};
