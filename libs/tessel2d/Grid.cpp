// The grids: capture texture and grabber, the 2D projection used while capturing and the 3D one
// used while drawing back, and the two mesh layouts.
#include "tessel2d/Grid.h"

#include <cstring>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/Grabber.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/Support/glu.h"

namespace {
// The capture texture's side: fixed, so a window larger than this is captured only up to it.
constexpr uint32_t kCaptureSide = 512;

template <class T>
T* makeGrid(tlGridSize size) {
  // On failure or an exception, for example the raise from Grabber::grab, the new grid is released
  // before returning or rethrowing, so a failed init does not leak it.
  T* grid = new T();
  try {
    if (!grid->initWithSize(size)) {
      grid->release();
      return nullptr;
    }
  } catch (...) {
    grid->release();
    throw;
  }
  return autoreleased(grid);
}
}  // namespace

// ================================================================ GridBase

GridBase::~GridBase() {
  // Without a director there is no projection to put back (and none must be made for it).
  if (Director::hasSharedDirector()) setActive(false);
  // The references are dropped here, after setActive, which still runs while they are held.
  texture_ = nullptr;
  grabber_ = nullptr;
}

bool GridBase::initWithSize(tlGridSize gridSize) {
  active_ = false;
  reuseGrid_ = 0;
  gridSize_ = gridSize;

  Director* director = Director::sharedDirector();
  Size win = director->winSize();
  TexturePixelFormat format =
      director->pixelFormat() == kPixelFormatRGB565 ? TexturePixelFormat::RGB565 : TexturePixelFormat::RGBA8888;
  {
    // The buffer is always 512 * 512 * 4 = 1,048,576 zero bytes, four per pixel even when the
    // format is RGB565.
    std::vector<uint8_t> zeros(size_t(kCaptureSide) * kCaptureSide * 4, 0);
    auto texture = Ref<Texture2D>::adopt(new Texture2D());
    // The window size is passed as the texture's content size. The mesh samples only that part of
    // the 512-pixel square.
    if (!texture->initWithData(zeros.data(), format, kCaptureSide, kCaptureSide, win)) return false;
    texture_ = texture;
  }
  auto grabber = Ref<Grabber>::adopt(new Grabber());
  if (!grabber->init()) return false;
  grabber_ = grabber;
  // grab raises if the driver rejects the attachment, and makeGrid then releases this grid.
  grabber_->grab(texture_.get());

  // For a 480 x 320 window and a 10 x 8 grid, each cell is 48 x 40 points.
  step_ = Point{win.width / float(gridSize.x), win.height / float(gridSize.y)};
  return true;
}

std::string GridBase::description() const {
  return Format("<%s = %08X | Dimensions = %ix%i>", tlClassName(this), tlAddress32(this), gridSize_.x, gridSize_.y);
}

void GridBase::setActive(bool active) {
  active_ = active;
  if (!active) {
    Director* director = Director::sharedDirector();
    // Reapplying the director's current projection replaces the 3D projection that afterDraw left
    // in place.
    director->setProjection(director->projection());
  }
}

void GridBase::setTexture(Texture2D* texture) { texture_ = texture; }

void GridBase::setGrabber(Grabber* grabber) { grabber_ = grabber; }

// Grid3D and TiledGrid3D override both of these. The base raises an exception instead.
void GridBase::reuse() { raiseException("GridBase", "Abstract class needs implementation"); }

void GridBase::blit() { raiseException("GridBase", "Abstract class needs implementation"); }

void GridBase::beforeDraw() {
  // The 2D projection is set before the framebuffer is bound, so the node draws into the texture
  // in window coordinates.
  set2DProjection();
  grabber_->beforeRender(texture_.get());
}

void GridBase::afterDraw(Camera* camera) {
  // The framebuffer is unbound first, so the mesh is drawn to the previous target and not into its
  // own texture.
  grabber_->afterRender(texture_.get());
  set3DProjection();
  applyLandscape();

  // The camera replaces the model-view even when it has never moved: the mesh is always seen
  // through the node's own view.
  bool dirty = camera->dirty();
  // Forcing the flag makes locate apply the view, and restoring it leaves the camera's own dirty
  // state as it was.
  camera->setDirty(true);
  camera->locate();
  camera->setDirty(dirty);

  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_->name());
  blit();
  glDisable(GL_TEXTURE_2D);
}

void GridBase::set2DProjection() {
  Size win = Director::sharedDirector()->winSize();
  glLoadIdentity();
  glViewport(0, 0, GLsizei(win.width), GLsizei(win.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit equals one window point, with a depth range of -100 to 100.
  glOrthof(0, win.width, 0, win.height, -100, 100);
  glMatrixMode(GL_MODELVIEW);
}

void GridBase::set3DProjection() {
  Size size = Director::sharedDirector()->displaySize();
  glViewport(0, 0, GLsizei(size.width), GLsizei(size.height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A 60-degree field of view with the display's aspect ratio, near plane 0.5 and far plane 1500.
  gluPerspective(60, size.width / size.height, 0.5f, 1500.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The eye sits over the display centre at Camera::getZEye(), looking straight down onto the z =
  // 0 plane.
  gluLookAt(size.width / 2, size.height / 2, Camera::getZEye(), size.width / 2, size.height / 2, 0, 0.0f, 1.0f, 0.0f);
}

// The grid turns its picture back the way the director turns each frame.
void GridBase::applyLandscape() { Director::sharedDirector()->applyLandscape(); }

// ================================================================ Grid3D

Grid3D* Grid3D::gridWithSize(tlGridSize gridSize) { return makeGrid<Grid3D>(gridSize); }

bool Grid3D::initWithSize(tlGridSize gridSize) {
  if (!GridBase::initWithSize(gridSize)) return false;
  calculateVertexPoints();
  return true;
}

void Grid3D::calculateVertexPoints() {
  const int gx = gridSize_.x, gy = gridSize_.y;
  // Texture coordinates divide by the texture's pixel size, not the window size. At x = 480 that
  // is 480 / 512 = 0.9375.
  const float W = float(texture_->pixelsWide()), H = float(texture_->pixelsHigh());
  const size_t corners = size_t(gx + 1) * size_t(gy + 1);
  vertices_.assign(corners * 3, 0);
  texCoordinates_.assign(corners * 2, 0);
  indices_.assign(size_t(gx) * size_t(gy) * 6, 0);

  for (int i = 0; i <= gx; ++i) {
    for (int j = 0; j <= gy; ++j) {
      // Corners are stored column by column: corner (i, j) sits at i * (gy + 1) + j. A 2 x 2 grid
      // has 9 corners, 27 vertex floats, 18 texture floats and 24 indices.
      size_t k = size_t(i) * size_t(gy + 1) + size_t(j);
      float x = float(i) * step_.x, y = float(j) * step_.y;
      vertices_[k * 3] = x;
      vertices_[k * 3 + 1] = y;
      vertices_[k * 3 + 2] = 0;
      texCoordinates_[k * 2] = x / W;
      texCoordinates_[k * 2 + 1] = y / H;
    }
  }
  for (int i = 0; i < gx; ++i) {
    for (int j = 0; j < gy; ++j) {
      // Cells are listed row by row, an order that differs from the corner order. The draw order
      // does not depend on it.
      size_t cell = size_t(j) * size_t(gx) + size_t(i);
      GLushort a = GLushort(i * (gy + 1) + j);
      GLushort b = GLushort((i + 1) * (gy + 1) + j);
      // a is bottom-left, b bottom-right, c top-right and d top-left. The cell is split into
      // triangles a-b-d and b-c-d. Indices are 16-bit, so corner numbers must stay within 65535.
      GLushort c = GLushort(b + 1), d = GLushort(a + 1);
      const GLushort tri[6] = {a, b, d, b, c, d};
      std::memcpy(&indices_[cell * 6], tri, sizeof(tri));
    }
  }
  // This is the undeformed mesh that vertex effects read with originalVertex.
  originalVertices_ = vertices_;
}

tlVertex3F Grid3D::vertex(tlGridSize pos) const {
  // The same i * (gy + 1) + j layout as calculateVertexPoints. Positions run from 0 to gx and 0 to
  // gy, and nothing checks them.
  size_t k = (size_t(pos.x) * size_t(gridSize_.y + 1) + size_t(pos.y)) * 3;
  return tlVertex3F{vertices_[k], vertices_[k + 1], vertices_[k + 2]};
}

tlVertex3F Grid3D::originalVertex(tlGridSize pos) const {
  size_t k = (size_t(pos.x) * size_t(gridSize_.y + 1) + size_t(pos.y)) * 3;
  return tlVertex3F{originalVertices_[k], originalVertices_[k + 1], originalVertices_[k + 2]};
}

void Grid3D::setVertex(tlGridSize pos, tlVertex3F v) {
  size_t k = (size_t(pos.x) * size_t(gridSize_.y + 1) + size_t(pos.y)) * 3;
  vertices_[k] = v.x;
  vertices_[k + 1] = v.y;
  vertices_[k + 2] = v.z;
}

void Grid3D::reuse() {
  // While reuse passes remain, the current deformed vertices become the new originals, so the next
  // effect starts from them.
  if (reuseGrid_ > 0) {
    originalVertices_ = vertices_;
    --reuseGrid_;
  }
}

void Grid3D::blit() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
  glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates_.data());
  // The index count is gx * gy * 6, covering every cell.
  glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

// ================================================================ TiledGrid3D

TiledGrid3D* TiledGrid3D::gridWithSize(tlGridSize gridSize) { return makeGrid<TiledGrid3D>(gridSize); }

bool TiledGrid3D::initWithSize(tlGridSize gridSize) {
  if (!GridBase::initWithSize(gridSize)) return false;
  calculateVertexPoints();
  return true;
}

void TiledGrid3D::calculateVertexPoints() {
  const int gx = gridSize_.x, gy = gridSize_.y;
  const float W = float(texture_->pixelsWide()), H = float(texture_->pixelsHigh());
  const size_t tiles = size_t(gx) * size_t(gy);
  // Each tile gets its own four corners, 12 floats, so tiles can move apart. Neighbouring tiles
  // store the same positions separately.
  vertices_.assign(tiles * 12, 0);
  texCoordinates_.assign(tiles * 8, 0);
  indices_.assign(tiles * 6, 0);

  for (int i = 0; i < gx; ++i) {
    for (int j = 0; j < gy; ++j) {
      // Tile (i, j) sits at i * gy + j. Its corners go in the order x1y1, x2y1, x1y2, x2y2:
      // bottom-left, bottom-right, top-left, top-right.
      size_t k = size_t(i) * size_t(gy) + size_t(j);
      float x1 = float(i) * step_.x, x2 = x1 + step_.x;
      float y1 = float(j) * step_.y, y2 = y1 + step_.y;
      const GLfloat pos[12] = {x1, y1, 0, x2, y1, 0, x1, y2, 0, x2, y2, 0};
      const GLfloat tex[8] = {x1 / W, y1 / H, x2 / W, y1 / H, x1 / W, y2 / H, x2 / W, y2 / H};
      std::memcpy(&vertices_[k * 12], pos, sizeof(pos));
      std::memcpy(&texCoordinates_[k * 8], tex, sizeof(tex));
    }
  }
  for (size_t k = 0; k < tiles; ++k) {
    GLushort b = GLushort(k * 4);
    // The triangles are b, b+1, b+2 and b+1, b+2, b+3, using the corner order set above.
    const GLushort tri[6] = {b, GLushort(b + 1), GLushort(b + 2), GLushort(b + 1), GLushort(b + 2), GLushort(b + 3)};
    std::memcpy(&indices_[k * 6], tri, sizeof(tri));
  }
  originalVertices_ = vertices_;
}

namespace {
tlQuad3 quadAt(const std::vector<GLfloat>& v, size_t k) {
  // This reads the tile's 12 floats as four corners in storage order.
  const GLfloat* f = &v[k * 12];
  return tlQuad3{{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7], f[8]}, {f[9], f[10], f[11]}};
}
}  // namespace

tlQuad3 TiledGrid3D::tile(tlGridSize pos) const {
  return quadAt(vertices_, size_t(pos.x) * size_t(gridSize_.y) + size_t(pos.y));
}

tlQuad3 TiledGrid3D::originalTile(tlGridSize pos) const {
  return quadAt(originalVertices_, size_t(pos.x) * size_t(gridSize_.y) + size_t(pos.y));
}

void TiledGrid3D::setTile(tlGridSize pos, const tlQuad3& coords) {
  GLfloat* f = &vertices_[(size_t(pos.x) * size_t(gridSize_.y) + size_t(pos.y)) * 12];
  // The corners are written in the same bl, br, tl, tr order that calculateVertexPoints uses. pos
  // is not checked against the grid size.
  for (const tlVertex3F* v : {&coords.bl, &coords.br, &coords.tl, &coords.tr}) {
    *f++ = v->x;
    *f++ = v->y;
    *f++ = v->z;
  }
}

void TiledGrid3D::reuse() {
  // This works as in Grid3D::reuse: the moved tiles become the new originals while passes remain.
  if (reuseGrid_ > 0) {
    originalVertices_ = vertices_;
    --reuseGrid_;
  }
}

void TiledGrid3D::blit() {
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, vertices_.data());
  glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates_.data());
  // The index count is tiles * 6, covering each tile's two triangles.
  glDrawElements(GL_TRIANGLES, GLsizei(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
