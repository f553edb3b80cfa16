// ParallaxNode: a node whose children follow its movement at their own per-axis ratios, placed
// lazily before each drawing pass after the node (or one of its ancestors) moved.
#pragma once

#include <vector>

#include "foundation/Ref.h"
#include "tessel2d/TesselNode.h"

// One child's ratio and offset; the child itself is owned by the node's child list.
class CGPointObject : public Object {
 public:
  static CGPointObject* pointWithCGPoint(Point ratio, Point offset);
  bool initWithCGPoint(Point ratio, Point offset);

  Point ratio() const { return ratio_; }
  void setRatio(Point r) { ratio_ = r; }
  Point offset() const { return offset_; }
  void setOffset(Point o) { offset_ = o; }
  TesselNode* child() const { return child_; }
  void setChild(TesselNode* c) { child_ = c; }

  Point ratio_;
  Point offset_;
  TesselNode* child_ = nullptr;
};

class ParallaxNode : public TesselNode {
 public:
  static ParallaxNode* node() { return TesselNode::node<ParallaxNode>(); }
  bool init() override;

  using TesselNode::addChild;
  TesselNode* addChild(TesselNode* child, int z, Point ratio, Point offset);
  // Children need a ratio: this always fails its assertion and adds nothing.
  TesselNode* addChild(TesselNode* child, int z, int tag) override;
  void removeChild(TesselNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;
  void visit() override;

  // The node's position plus its ancestors' positions (scale and rotation left out).
  Point absolutePosition_();

  const std::vector<Ref<CGPointObject>>& parallaxArray() const { return parallaxArray_; }
  void setParallaxArray(std::vector<Ref<CGPointObject>> a) { parallaxArray_ = std::move(a); }

  std::vector<Ref<CGPointObject>> parallaxArray_;
  Point lastPosition{-100, -100};
};
