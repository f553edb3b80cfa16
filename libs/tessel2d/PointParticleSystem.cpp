// The point renderer: one point sprite per live particle, textured whole by coordinate
// replacement, sized per particle through the OES point-size array.
#include "tessel2d/PointParticleSystem.h"

#include <cstdlib>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "tessel2d/Support/Texture2D.h"
#include "ui/GLES.h"

// The base class initialises first; if it fails, nothing here is allocated and the destructor
// finds vertices_ null and verticesID_ zero.
bool PointParticleSystem::initWithTotalParticles(int n) {
  if (!ParticleSystem::initWithTotalParticles(n)) return false;
  // calloc zeroes every sprite, so slots not yet written carry position, colour and size 0; one
  // slot more than n is reserved.
  vertices_ = static_cast<tlPointSprite*>(std::calloc(static_cast<size_t>(n) + 1, sizeof(tlPointSprite)));
  if (!vertices_) {
    LogFault("Particle system: not enough memory");
    return false;
  }
  glGenBuffers(1, &verticesID_);
  glBindBuffer(GL_ARRAY_BUFFER, verticesID_);
  // The buffer starts with room for n sprites copied from the zeroed array.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(tlPointSprite)) * n, vertices_, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

PointParticleSystem::~PointParticleSystem() {
  std::free(vertices_);
  // A zero name means init never reached glGenBuffers, so there is no buffer to delete.
  if (verticesID_) glDeleteBuffers(1, &verticesID_);
}

void PointParticleSystem::setStartSize(float size) {
  // The assertion lets through sizes up to 64 inclusive.
  TL_ASSERT(size <= 64, "PointParticleSystem doesn't support size > 64");
  startSize_ = size;
}

void PointParticleSystem::setStartSpin(float v) {
  // Points cannot rotate, so each spin setter accepts exactly zero.
  TL_ASSERT(v == 0, "PointParticleSystem doesn't support spinning");
  startSpin_ = v;
}

void PointParticleSystem::setStartSpinVar(float v) {
  TL_ASSERT(v == 0, "PointParticleSystem doesn't support spinning");
  startSpinVar_ = v;
}

void PointParticleSystem::setEndSpin(float v) {
  TL_ASSERT(v == 0, "PointParticleSystem doesn't support spinning");
  endSpin_ = v;
}

void PointParticleSystem::setEndSpinVar(float v) {
  TL_ASSERT(v == 0, "PointParticleSystem doesn't support spinning");
  endSpinVar_ = v;
}

void PointParticleSystem::step(float dt) {
  updateParticles(dt);
  glBindBuffer(GL_ARRAY_BUFFER, verticesID_);
  // Uploads the first particleCount_ sprites once updateParticles has run; glBufferData replaces
  // the buffer's whole store on each call.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(tlPointSprite)) * particleCount_, vertices_,
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void PointParticleSystem::writeParticle(sParticle& p, Point pos, float) {
  // Sprite slot particleIdx_ is overwritten; only position, colour and size are kept, and dt is
  // unused because points have no rotation.
  tlPointSprite& v = vertices_[particleIdx_];
  v.pos = tlVertex2F{pos.x, pos.y};
  v.colors = p.color;
  v.size = p.size;
}

void PointParticleSystem::draw() {
  if (particleIdx_ == 0) return;

  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
  glEnable(GL_POINT_SPRITE_OES);
  // Coordinate replacement spreads texture coordinates 0 to 1 across each point, so the whole
  // texture covers every sprite.
  glTexEnvi(GL_POINT_SPRITE_OES, GL_COORD_REPLACE_OES, GL_TRUE);

  glBindBuffer(GL_ARRAY_BUFFER, verticesID_);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Offsets 0, 8 and 24 are the byte positions of pos (two floats), colors (four floats from byte
  // 8) and size within one tlPointSprite.
  glVertexPointer(2, GL_FLOAT, sizeof(tlPointSprite), reinterpret_cast<const void*>(0));
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, sizeof(tlPointSprite), reinterpret_cast<const void*>(8));
  glEnableClientState(GL_POINT_SIZE_ARRAY_OES);
  glPointSizePointerOES(GL_FLOAT, sizeof(tlPointSprite), reinterpret_cast<const void*>(24));

  bool newBlend = false;
  // Additive blending wins over blendFunc_; the default is put back afterwards only when it was
  // changed, which assumes the default is current on entry.
  if (blendAdditive_) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    newBlend = true;
  } else if (blendFunc_.src != TL_BLEND_SRC || blendFunc_.dst != TL_BLEND_DST) {
    glBlendFunc(blendFunc_.src, blendFunc_.dst);
    newBlend = true;
  }

  glDrawArrays(GL_POINTS, 0, particleIdx_);

  if (newBlend) glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);
  // Buffer 0 is rebound so later client-array drawing reads its pointers as memory addresses.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_POINT_SIZE_ARRAY_OES);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_TEXTURE_2D);
  glDisable(GL_POINT_SPRITE_OES);
}
