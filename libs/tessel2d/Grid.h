// Grid effects capture a node's drawing into a texture and draw it back as a mesh. The node tree
// only needs the base grid's switch and its two drawing hooks; the effects fill them in.
#pragma once

#include "foundation/Object.h"

class Camera;

class GridBase : public Object {
 public:
  bool active() const { return active_; }
  virtual void setActive(bool active) { active_ = active; }
  // Sent by a node's visit before anything of the node is drawn, and after all of it.
  virtual void beforeDraw() {}
  virtual void afterDraw(Camera* camera) {}

 protected:
  bool active_ = false;
};
