// Ribbon and MotionStreak: strip building across recycled segments, fading by age, and the
// streak that feeds its world position to its ribbon.
#include "tessel2d_extras/Ribbon.h"

#include <cmath>
#include <cstring>

#include "foundation/Format.h"
#include "tessel2d/Support/PointHelpers.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/TextureMgr.h"
#include "ui/GLES.h"

// ---------------------------------------------------------------- RibbonSegment

bool RibbonSegment::init() {
  reset();
  return true;
}

// Only the counters are reset; old point data stays and is overwritten as points are added.
void RibbonSegment::reset() {
  end = 0;
  begin = 0;
  finished = false;
}

void RibbonSegment::draw(float curTime, float fadeTime, tlColor4B color) {
  // A segment whose every slot has faded is marked finished, which lets addPointAt move it to the
  // free list.
  if (begin >= static_cast<unsigned>(kRibbonSegmentPoints)) {
    finished = true;
    return;
  }
  if (begin >= end) return;
  // While no time has accumulated, the strip is drawn in one flat color with its own alpha instead
  // of fading per point.
  if (curTime != 0) {
    glEnableClientState(GL_COLOR_ARRAY);
    for (unsigned i = begin; i < end; ++i) {
      // Alpha falls linearly with age: with fadeTime 2, a point aged 1 gives s=0.5 and alpha 127.
      // Past fadeTime the point is transparent and begin moves past it.
      float s = (curTime - creationTime[i]) / fadeTime;
      GLubyte alpha;
      if (s > 1) {
        alpha = 0;
        ++begin;
      } else {
        alpha = static_cast<GLubyte>(255 * (1 - s));
      }
      for (int k = 0; k < 2; ++k) {
        // Each point owns two vertices, one per strip edge: 8 color bytes, 6 vertex floats and 4
        // texture floats per point.
        GLubyte* c = &colors[i * 8 + k * 4];
        c[0] = color.r;
        c[1] = color.g;
        c[2] = color.b;
        c[3] = alpha;
      }
    }
    // If every point has just expired, nothing is drawn.
    if (begin >= end) return;
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, &colors[begin * 8]);
  } else {
    glDisableClientState(GL_COLOR_ARRAY);
    glColor4ub(color.r, color.g, color.b, color.a);
  }
  glVertexPointer(3, GL_FLOAT, 0, &verts[begin * 6]);
  glTexCoordPointer(2, GL_FLOAT, 0, &coords[begin * 4]);
  // Two vertices per remaining point form the triangle strip.
  glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>((end - begin) * 2));
}

std::string RibbonSegment::description() const {
  return Format("<%s = %08X | end = %u, begin = %u>", "RibbonSegment",
                static_cast<unsigned>(reinterpret_cast<uintptr_t>(this)), end, begin);
}

// ---------------------------------------------------------------- Ribbon

Ribbon* Ribbon::ribbonWithWidth(float width, const std::string& image, float length, tlColor4B color, float fade) {
  return construct<Ribbon>([&](Ribbon* r) { return r->initWithWidth(width, image, length, color, fade); });
}

bool Ribbon::initWithWidth(float width, const std::string& image, float length, tlColor4B color, float fade) {
  if (!TesselNode::init()) return false;
  mSegments.clear();
  dSegments.clear();
  // One empty segment exists from the start, and recycling always keeps the last one, so
  // mSegments.back() is valid in addPointAt.
  mSegments.push_back(Ref<RibbonSegment>::adopt(new RibbonSegment()));
  textureLength_ = length;
  color_ = color;
  mFadeTime = fade;
  mLastLocation = Point(0, 0);
  mLastWidth = width / 2;
  mTexVPos = 0;
  mCurTime = 0;
  mPastFirstPoint = false;
  blendFunc_ = tlBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
  setTexture(TextureMgr::sharedTextureMgr()->addImage(image));
  // Repeat wrapping lets v grow past 1 and tile the image along the ribbon.
  if (texture_) texture_->setTexParameters(tlTexParams{GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
  return true;
}

void Ribbon::setTexture(Texture2D* texture) {
  texture_ = Ref<Texture2D>(texture);
  if (texture) setContentSize(texture->contentSize());
}

// Rotates counterclockwise by a radians.
Point Ribbon::rotatePoint(Point vec, float a) {
  float c = std::cos(a), s = std::sin(a);
  return Point(vec.x * c - vec.y * s, vec.x * s + vec.y * c);
}

float Ribbon::sideOfLine(Point p, Point l1, Point l2) {
  // The sign tells which side of the line through l1 and l2 the point lies on; zero means it lies
  // on the line.
  return (l1.x - l2.x) * (p.y - l1.y) - (l1.y - l2.y) * (p.x - l1.x);
}

void Ribbon::update(float delta) {
  mCurTime += delta;
  // The last step is kept so the first strip point can be stamped one step earlier.
  mDelta = delta;
}

void Ribbon::addPointAt(Point location, float width) {
  float h = width / 2;
  // The first point only records location and half-width, since a strip needs two points.
  if (!mPastFirstPoint) {
    mLastWidth = h;
    mLastLocation = location;
    mPastFirstPoint = true;
    return;
  }
  // a is the direction from the new point back to the last one, turned a quarter turn. Offsetting
  // ±h along it gives the two edge points across the direction of travel.
  float a = tlpToAngle(tlpSub(mLastLocation, location)) + 1.5707964f;
  Point e1 = tlpAdd(location, rotatePoint(Point(-h, 0), a));
  Point e2 = tlpAdd(location, rotatePoint(Point(h, 0), a));
  // v advances by distance over textureLength: a 16-unit step with length 32 adds 0.5.
  float v = tlpLength(tlpSub(mLastLocation, location)) / textureLength_ + mTexVPos;

  // Faded segments (never the one being filled) go back to the free list.
  if (mSegments.size() > 1) {
    std::vector<Ref<RibbonSegment>> live;
    for (size_t i = 0; i + 1 < mSegments.size(); ++i) {
      if (mSegments[i]->finished) {
        dSegments.push_back(mSegments[i]);
      } else {
        live.push_back(mSegments[i]);
      }
    }
    live.push_back(mSegments.back());
    mSegments = std::move(live);
  }

  RibbonSegment* seg = mSegments.back().get();
  // A full segment is continued in a recycled one (oldest freed first) or in a new one.
  if (seg->end >= static_cast<unsigned>(kRibbonSegmentPoints)) {
    Ref<RibbonSegment> next;
    if (!dSegments.empty()) {
      next = dSegments.front();
      dSegments.erase(dSegments.begin());
      next->reset();
    } else {
      next = Ref<RibbonSegment>::adopt(new RibbonSegment());
    }
    // Point 0 repeats the full segment's last point, so the strip stays continuous.
    unsigned last = kRibbonSegmentPoints - 1;
    next->creationTime[0] = seg->creationTime[last];
    std::memcpy(&next->verts[0], &seg->verts[last * 6], sizeof(GLfloat) * 6);
    std::memcpy(&next->coords[0], &seg->coords[last * 4], sizeof(GLfloat) * 4);
    next->end = 1;
    mSegments.push_back(next);
    seg = next.get();
  }

  // Only a segment that has never held a point gets the previous location's edges as its first
  // point. They use the current angle and the previous half-width.
  if (seg->end == 0) {
    Point l1 = tlpAdd(mLastLocation, rotatePoint(Point(-mLastWidth, 0), a));
    Point l2 = tlpAdd(mLastLocation, rotatePoint(Point(mLastWidth, 0), a));
    seg->creationTime[0] = mCurTime - mDelta;
    GLfloat* vx = seg->verts;
    vx[0] = l1.x, vx[1] = l1.y, vx[2] = 0, vx[3] = l2.x, vx[4] = l2.y, vx[5] = 0;
    GLfloat* tc = seg->coords;
    tc[0] = 0, tc[1] = mTexVPos, tc[2] = 1, tc[3] = mTexVPos;
    seg->end = 1;
  }

  unsigned i = seg->end;
  seg->creationTime[i] = mCurTime;
  GLfloat* vx = &seg->verts[i * 6];
  vx[0] = e1.x, vx[1] = e1.y, vx[2] = 0, vx[3] = e2.x, vx[4] = e2.y, vx[5] = 0;
  GLfloat* tc = &seg->coords[i * 4];
  tc[0] = 0, tc[1] = v, tc[2] = 1, tc[3] = v;

  mTexVPos = v;
  mLastLocation = location;
  mLastWidth = h;
  seg->end += 1;
}

void Ribbon::draw() {
  if (mSegments.empty()) return;
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnable(GL_TEXTURE_2D);
  if (texture_) glBindTexture(GL_TEXTURE_2D, texture_->name());
  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA is taken as the blend state outside. Any other pair is set for
  // this draw and that pair restored afterwards.
  bool newBlend = !(blendFunc_.src == GL_ONE && blendFunc_.dst == GL_ONE_MINUS_SRC_ALPHA);
  if (newBlend) glBlendFunc(blendFunc_.src, blendFunc_.dst);
  for (const auto& seg : mSegments) seg->draw(mCurTime, mFadeTime, color_);
  if (newBlend) glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_TEXTURE_2D);
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  // Segments may have enabled the color array, so it is switched off here.
  glDisableClientState(GL_COLOR_ARRAY);
}

// ---------------------------------------------------------------- MotionStreak

MotionStreak* MotionStreak::streakWithFade(float fade, float minSeg, const std::string& image, float width,
                                           float length, tlColor4B color) {
  return construct<MotionStreak>(
      [&](MotionStreak* m) { return m->initWithFade(fade, minSeg, image, width, length, color); });
}

bool MotionStreak::initWithFade(float fade, float minSeg, const std::string& image, float width, float length,
                                tlColor4B color) {
  if (!TesselNode::init()) return false;
  mSegThreshold = minSeg;
  mWidth = width;
  mLastLocation = Point(0, 0);
  ribbon_ = Ribbon::ribbonWithWidth(width, image, length, color, fade);
  if (!ribbon_) return false;
  addChild(ribbon_);
  schedule(SEL(MotionStreak::update), 0);
  return true;
}

void MotionStreak::update(float delta) {
  // q is the node's origin in world space. Offsetting the ribbon by -q stores points in world
  // coordinates, so the trail stays where it was laid as the streak moves, when ancestors only
  // translate.
  Point q = convertToWorldSpace(Point(0, 0));
  ribbon_->setPosition(Point(-q.x, -q.y));
  // A point is added only after moving more than mSegThreshold from the last one. The first
  // comparison is against (0,0).
  if (tlpLength(tlpSub(mLastLocation, q)) > mSegThreshold) {
    ribbon_->addPointAt(q, mWidth);
    mLastLocation = q;
  }
  // Time advances after the point is added, so the new point's creation time is the previous
  // total.
  ribbon_->update(delta);
}
