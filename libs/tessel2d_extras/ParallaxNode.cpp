// ParallaxNode: children placed at their ratio of the node's absolute movement before each
// drawing pass.
#include "tessel2d_extras/ParallaxNode.h"

#include "foundation/Assert.h"

CGPointObject* CGPointObject::pointWithCGPoint(Point ratio, Point offset) {
  return construct<CGPointObject>([&](CGPointObject* p) { return p->initWithCGPoint(ratio, offset); });
}

bool CGPointObject::initWithCGPoint(Point ratio, Point offset) {
  ratio_ = ratio;
  offset_ = offset;
  return true;
}

// (-100,-100) is a start marker, so the first visit places every child. A node whose absolute
// position is exactly (-100,-100) skips that placement until it moves.
bool ParallaxNode::init() {
  if (!TesselNode::init()) return false;
  parallaxArray_.clear();
  parallaxArray_.reserve(5);
  lastPosition = Point(-100, -100);
  return true;
}

TesselNode* ParallaxNode::addChild(TesselNode* child, int z, Point ratio, Point offset) {
  TL_ASSERT(child != nullptr, "Argument must be non-nil");
  CGPointObject* obj = CGPointObject::pointWithCGPoint(ratio, offset);
  obj->setChild(child);
  parallaxArray_.push_back(Ref<CGPointObject>(obj));
  Point pos = position();
  // The child is placed at once from the node's own position; visit recomputes its position from
  // the absolute position whenever that changes.
  child->setPosition(Point(offset.x + ratio.x * pos.x, offset.y + ratio.y * pos.y));
  return TesselNode::addChild(child, z, child->tag());
}

TesselNode* ParallaxNode::addChild(TesselNode*, int, int) {
  TL_ASSERT(false, "ParallaxNode: use addChild:z:parallaxRatio:positionOffset instead");
  return this;
}

void ParallaxNode::removeChild(TesselNode* child, bool cleanup) {
  // Only the first entry for this child is dropped. The child is passed to the base removal even
  // if it had no entry.
  for (auto it = parallaxArray_.begin(); it != parallaxArray_.end(); ++it) {
    if ((*it)->child() == child) {
      parallaxArray_.erase(it);
      break;
    }
  }
  TesselNode::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
  parallaxArray_.clear();
  TesselNode::removeAllChildrenWithCleanup(cleanup);
}

Point ParallaxNode::absolutePosition_() {
  Point ret = position();
  for (TesselNode* n = parent(); n != nullptr; n = n->parent()) {
    Point p = n->position();
    ret = Point(ret.x + p.x, ret.y + p.y);
  }
  return ret;
}

void ParallaxNode::visit() {
  Point p = absolutePosition_();
  // Children move only when the absolute position differs from the last placement, so a node that
  // stays still costs one walk up its ancestors per frame.
  if (p.x != lastPosition.x || p.y != lastPosition.y) {
    for (const auto& obj : parallaxArray_) {
      // Subtracting p cancels the node's own offset. With p=(100,0), ratio (0.5,1) and offset
      // (10,0), the child sits at (-40,0) locally, which is absolute x 60: half the node's
      // movement plus the offset.
      obj->child()->setPosition(
          Point(p.x * obj->ratio().x - p.x + obj->offset().x, p.y * obj->ratio().y - p.y + obj->offset().y));
    }
    lastPosition = p;
  }
  TesselNode::visit();
}
