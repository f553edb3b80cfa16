// Grids: a node's drawing captured into a texture through a Grabber and drawn back as a mesh
// through a 3D projection and the node's camera. Grid3D bends one continuous mesh; TiledGrid3D
// moves independent tiles of four vertices each.
#pragma once

#include <GLES/gl.h>

#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/Grabber.h"
#include "tessel2d/Support/Texture2D.h"
#include "tessel2d/Types.h"

class Camera;

class GridBase : public Object {
 public:
  GridBase() = default;
  ~GridBase() override;
  // Inactive, with a cleared 512 x 512 capture texture attached to a new grabber.
  virtual bool initWithSize(tlGridSize gridSize);
  std::string description() const override;

  bool active() const { return active_; }
  // Turning it off puts the director's projection back.
  virtual void setActive(bool active);
  int reuseGrid() const { return reuseGrid_; }
  void setReuseGrid(int times) { reuseGrid_ = times; }
  Texture2D* texture() const { return texture_.get(); }
  void setTexture(Texture2D* texture);
  Grabber* grabber() const { return grabber_.get(); }
  void setGrabber(Grabber* grabber);
  tlGridSize gridSize() const { return gridSize_; }
  Point step() const { return step_; }
  void setStep(Point step) { step_ = step; }

  // Both raise "GridBase" here; the two meshes implement them.
  virtual void reuse();
  virtual void blit();

  // Sent by a node's visit before anything of the node is drawn, and after all of it.
  virtual void beforeDraw();
  virtual void afterDraw(Camera* camera);
  void set2DProjection();
  void set3DProjection();
  void applyLandscape();

 protected:
  virtual void calculateVertexPoints() {}

  bool active_ = false;
  int reuseGrid_ = 0;
  tlGridSize gridSize_;
  Ref<Texture2D> texture_;
  Point step_;
  Ref<Grabber> grabber_;
};

class Grid3D : public GridBase {
 public:
  static Grid3D* gridWithSize(tlGridSize gridSize);
  bool initWithSize(tlGridSize gridSize) override;

  // Corners (column, row) from (0, 0) to (gx, gy); not checked.
  tlVertex3F vertex(tlGridSize pos) const;
  tlVertex3F originalVertex(tlGridSize pos) const;
  void setVertex(tlGridSize pos, tlVertex3F vertex);

  void reuse() override;
  void blit() override;

  const std::vector<GLfloat>& vertices() const { return vertices_; }
  const std::vector<GLfloat>& texCoordinates() const { return texCoordinates_; }
  const std::vector<GLushort>& indices() const { return indices_; }

 protected:
  void calculateVertexPoints() override;

 private:
  std::vector<GLfloat> texCoordinates_;
  std::vector<GLfloat> vertices_;
  std::vector<GLfloat> originalVertices_;
  std::vector<GLushort> indices_;
};

class TiledGrid3D : public GridBase {
 public:
  static TiledGrid3D* gridWithSize(tlGridSize gridSize);
  bool initWithSize(tlGridSize gridSize) override;

  // Tiles (column, row) from (0, 0) to (gx - 1, gy - 1); not checked.
  tlQuad3 tile(tlGridSize pos) const;
  tlQuad3 originalTile(tlGridSize pos) const;
  void setTile(tlGridSize pos, const tlQuad3& coords);

  void reuse() override;
  void blit() override;

  const std::vector<GLfloat>& vertices() const { return vertices_; }
  const std::vector<GLfloat>& texCoordinates() const { return texCoordinates_; }
  const std::vector<GLushort>& indices() const { return indices_; }

 protected:
  void calculateVertexPoints() override;

 private:
  std::vector<GLfloat> texCoordinates_;
  std::vector<GLfloat> vertices_;
  std::vector<GLfloat> originalVertices_;
  std::vector<GLushort> indices_;
};
