// TesselNode: the base of everything drawn or taking part in a scene. Position, anchor, size,
// rotation and scale in the parent's space; children sorted by z; optional camera and grid;
// actions (through the action manager) and scheduled callbacks that run only while the node is
// in the running scene.
#pragma once

#include <concepts>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "foundation/Selector.h"
#include "graphics/Geometry.h"
#include "tessel2d/Scheduler.h"

class Action;
class Camera;
class GridBase;
class Touch;

class TesselNode;

// Whether T declares a usable `static T* node()` of its own: one it inherits returns another class
// (or, the base's, a plain TesselNode), and a deleted one cannot be called.
template <class T>
concept DeclaresOwnNode = requires {
  { T::node() } -> std::same_as<T*>;
};

class TesselNode : public Object {
 public:
  // A new autoreleased node of class T built with its plain `init`. Subclasses expose their
  // own `node()` through it (see Scene::node). A subclass without one is refused: a plain `init`
  // would build it half-made, so every node subclass declares its own `node()` or deletes it.
  // Called without a class, on TesselNode or on a subclass that has not declared its own, it
  // builds a plain TesselNode; a check of the tree finds such subclasses.
  template <class T = TesselNode>
  static T* node() {
    static_assert(std::same_as<T, TesselNode> || DeclaresOwnNode<T>,
                  "build a node subclass through its own node(), or delete it when a plain init() cannot build it");
    return construct<T>([](T* n) { return n->init(); });
  }

  TesselNode();
  ~TesselNode() override;
  virtual bool init();
  std::string description() const override;

  // --- geometry (each setter marks the cached transforms dirty) ---
  Point position() const { return position_; }
  virtual void setPosition(Point p);
  float rotation() const { return rotation_; }
  virtual void setRotation(float degrees);
  float scaleX() const { return scaleX_; }
  virtual void setScaleX(float s);
  float scaleY() const { return scaleY_; }
  virtual void setScaleY(float s);
  // Fails an assertion when the two scales differ.
  float scale() const;
  virtual void setScale(float s);
  Point anchorPoint() const { return anchorPoint_; }
  virtual void setAnchorPoint(Point p);
  Size contentSize() const { return contentSize_; }
  virtual void setContentSize(Size s);
  bool relativeAnchorPoint() const { return relativeAnchorPoint_; }
  void setRelativeAnchorPoint(bool relative);
  Point transformAnchor() const { return transformAnchor_; }
  float vertexZ() const { return vertexZ_; }
  virtual void setVertexZ(float z) { vertexZ_ = z; }
  bool visible() const { return visible_; }
  virtual void setVisible(bool v) { visible_ = v; }
  int zOrder() const { return zOrder_; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  TesselNode* parent() const { return parent_; }
  virtual void setParent(TesselNode* p) { parent_ = p; }
  void* userData() const { return userData_; }
  void setUserData(void* d) { userData_ = d; }
  GridBase* grid() const { return grid_.get(); }
  void setGrid(GridBase* g);
  // Created on first call.
  Camera* camera();
  bool hasCamera() const { return camera_ != nullptr; }
  bool isRunning() const { return isRunning_; }
  // Empty before the first child.
  const std::vector<Ref<TesselNode>>& children() const { return children_; }
  // The smallest axis-aligned rectangle in the parent's space around the node's content.
  Rect boundingBox();

  // --- tree ---
  // Returns this node (the parent). A subclass overriding it should add
  // `using TesselNode::addChild;` to keep the shorter forms visible.
  virtual TesselNode* addChild(TesselNode* child, int z, int tag);
  TesselNode* addChild(TesselNode* child, int z);
  TesselNode* addChild(TesselNode* child);
  virtual void removeChild(TesselNode* child, bool cleanup);
  void removeChildByTag(int tag, bool cleanup);
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  virtual void reorderChild(TesselNode* child, int z);
  // Many children at once, each in one pass over the children however many there are, with the
  // outcome of the one-at-a-time calls in list order; what is not a child is passed over.
  // removeChild for each listed child:
  virtual void removeChildren(const std::vector<TesselNode*>& children, bool cleanup);
  // reorderChild(child, z) for each pair: every child keeps the z of its last pair, and among
  // children of one z those not listed come first, then the listed ones in the order of their last pair.
  virtual void reorderChildren(const std::vector<std::pair<TesselNode*, int>>& moves);
  TesselNode* getChildByTag(int tag) const;

  // --- actions (through the shared action manager) ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag);
  int numberOfRunningActions();

  // --- scheduling: a timer per selector, live in the scheduler only while running ---
  void schedule(Selector selector);
  void schedule(Selector selector, float interval);
  void unschedule(Selector selector);
  void activateTimers();
  void deactivateTimers();
  bool isScheduled(const Selector& selector) const;

  // --- enter, exit, cleanup ---
  virtual void onEnter();
  virtual void onEnterTransitionDidFinish();
  virtual void onExit();
  virtual void cleanup();

  // --- drawing ---
  virtual void visit();
  virtual void transform();
  virtual void draw() {}
  void transformAncestors();

  // --- transforms and conversions ---
  AffineTransform nodeToParentTransform();
  AffineTransform parentToNodeTransform();
  AffineTransform nodeToWorldTransform();
  AffineTransform worldToNodeTransform();
  Point convertToNodeSpace(Point worldPoint);
  Point convertToWorldSpace(Point nodePoint);
  Point convertToNodeSpaceAR(Point worldPoint);
  Point convertToWorldSpaceAR(Point nodePoint);
  Point convertToWindowSpace(Point nodePoint);
  // A touch's location in its view, turned into engine coordinates, then into this node's.
  Point convertTouchToNodeSpace(Touch* touch);
  Point convertTouchToNodeSpaceAR(Touch* touch);

  // Fields the game reads (and, for position_ and visible_, writes) directly. A direct write
  // does not mark the cached transforms dirty; drawing reads the fields every frame anyway.
  float rotation_ = 0;
  float scaleX_ = 1;
  float scaleY_ = 1;
  Point position_;
  bool relativeAnchorPoint_ = true;
  Point transformAnchor_;
  Point anchorPoint_;
  Size contentSize_;
  AffineTransform transform_;
  AffineTransform inverse_;
  bool isTransformDirty_ = true;
  bool isInverseDirty_ = true;
  float vertexZ_ = 0;
  bool visible_ = true;
  Ref<Camera> camera_;
  Ref<GridBase> grid_;
  int zOrder_ = 0;
  std::vector<Ref<TesselNode>> children_;
  bool isRunning_ = false;
  TesselNode* parent_ = nullptr;
  int tag_ = -1;
  // Insertion-ordered, keyed by selector; nothing until the first schedule.
  std::vector<std::pair<Selector, Ref<tessel::Timer>>> scheduledSelectors_;
  void* userData_ = nullptr;

 protected:
  void setTransformAnchor(Point a);
  void insertChild(TesselNode* child, int z);
  void detachChild(TesselNode* child, bool cleanup);
  void setZOrder(int z) { zOrder_ = z; }
};
