// The quad renderer: corners computed on the CPU (rotated only when the particle spins), one
// buffer upload of the live quads per step and one indexed draw per frame.
#include "tessel2d/QuadParticleSystem.h"

#include <cmath>
#include <cstdlib>

#include "foundation/Assert.h"
#include "foundation/Log.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/Support/Texture2D.h"
#include "ui/GLES.h"

bool QuadParticleSystem::initWithTotalParticles(int n) {
  TL_ASSERT(n <= kMaxParticles, "QuadParticleSystem doesn't support more than 16384 particles");
  if (!ParticleSystem::initWithTotalParticles(n)) return false;
  // One quad more than n is allocated, with six indices per quad; calloc zeroes colours and
  // positions.
  const size_t count = static_cast<size_t>(n) + 1;
  quads_ = static_cast<tlV2F_C4F_T2F_Quad*>(std::calloc(count, sizeof(tlV2F_C4F_T2F_Quad)));
  indices_ = static_cast<GLushort*>(std::calloc(count * 6, sizeof(GLushort)));
  // Either allocation may fail alone, so both are freed and nulled, leaving the destructor nothing
  // to release twice.
  if (!quads_ || !indices_) {
    LogFault("Particle system: not enough memory");
    std::free(quads_);
    std::free(indices_);
    quads_ = nullptr;
    indices_ = nullptr;
    return false;
  }
  // Texture coordinates and indices are written once here; writeParticle touches only colours and
  // positions.
  initTexCoords();
  initIndices();
  glGenBuffers(1, &quadsID_);
  glBindBuffer(GL_ARRAY_BUFFER, quadsID_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(tlV2F_C4F_T2F_Quad)) * n, quads_, GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return true;
}

QuadParticleSystem::~QuadParticleSystem() {
  std::free(quads_);
  std::free(indices_);
  if (quadsID_) glDeleteBuffers(1, &quadsID_);
}

void QuadParticleSystem::initTexCoords() {
  // The whole texture, padding included, upright: v = 0 is the image's top row.
  for (int i = 0; i < capacity(); ++i) {
    quads_[i].bl.texCoords = tlTex2F{0, 1};
    quads_[i].br.texCoords = tlTex2F{1, 1};
    quads_[i].tl.texCoords = tlTex2F{0, 0};
    quads_[i].tr.texCoords = tlTex2F{1, 0};
  }
}

void QuadParticleSystem::initIndices() {
  for (int i = 0; i < capacity(); ++i) {
    // Quad i owns vertices 4i to 4i+3; for i = 2, v = 8 and its six indices are 8, 9, 10, 11, 10,
    // 9.
    const GLushort v = static_cast<GLushort>(i * 4);
    GLushort* q = &indices_[i * 6];
    q[0] = v;
    q[1] = v + 1;
    q[2] = v + 2;
    q[3] = v + 3;
    // The second triangle reuses v+2 and v+1, so the two triangles share that edge and cover the
    // quad.
    q[4] = v + 2;
    q[5] = v + 1;
  }
}

void QuadParticleSystem::step(float dt) {
  updateParticles(dt);
  glBindBuffer(GL_ARRAY_BUFFER, quadsID_);
  // Only the first particleCount_ quads are uploaded, replacing the buffer's whole store each
  // step.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(sizeof(tlV2F_C4F_T2F_Quad)) * particleCount_, quads_,
               GL_DYNAMIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void QuadParticleSystem::writeParticle(sParticle& p, Point pos, float dt) {
  tlV2F_C4F_T2F_Quad& quad = quads_[particleIdx_];
  quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = p.color;

  const float h = p.size / 2;
  // The rotation is advanced in the particle itself, so it accumulates across steps.
  p.rotation += p.deltaRotation * dt;
  const float x = pos.x, y = pos.y;
  // An exact zero skips the trigonometry; the corners are the axis-aligned square of side p.size
  // around pos.
  if (p.rotation == 0) {
    quad.bl.vertices = tlVertex2F{x - h, y - h};
    quad.br.vertices = tlVertex2F{x + h, y - h};
    quad.tl.vertices = tlVertex2F{x - h, y + h};
    quad.tr.vertices = tlVertex2F{x + h, y + h};
    return;
  }
  // Rotations are clockwise in degrees.
  const float t = -p.rotation / 180.0f * kPi;
  const float c = std::cos(t), s = std::sin(t);
  auto corner = [&](float ox, float oy) { return tlVertex2F{ox * c - oy * s + x, ox * s + oy * c + y}; };
  quad.bl.vertices = corner(-h, -h);
  quad.br.vertices = corner(h, -h);
  quad.tl.vertices = corner(-h, h);
  quad.tr.vertices = corner(h, h);
}

void QuadParticleSystem::draw() {
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);

  glBindBuffer(GL_ARRAY_BUFFER, quadsID_);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Offsets 0, 8 and 24 place position (two floats), colour (four floats) and texture coordinates
  // within one vertex.
  glVertexPointer(2, GL_FLOAT, sizeof(tlV2F_C4F_T2F), reinterpret_cast<const void*>(0));
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(4, GL_FLOAT, sizeof(tlV2F_C4F_T2F), reinterpret_cast<const void*>(8));
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, sizeof(tlV2F_C4F_T2F), reinterpret_cast<const void*>(24));

  bool newBlend = false;
  // Additive blending wins over blendFunc_; the default is put back afterwards only if it was
  // changed.
  if (blendAdditive_) {
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    newBlend = true;
  } else if (blendFunc_.src != TL_BLEND_SRC || blendFunc_.dst != TL_BLEND_DST) {
    glBlendFunc(blendFunc_.src, blendFunc_.dst);
    newBlend = true;
  }

  // indices_ is read from client memory, six indices per live quad, so zero particles draw no
  // triangles.
  glDrawElements(GL_TRIANGLES, particleIdx_ * 6, GL_UNSIGNED_SHORT, indices_);

  if (newBlend) glBlendFunc(TL_BLEND_SRC, TL_BLEND_DST);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisable(GL_TEXTURE_2D);
}
