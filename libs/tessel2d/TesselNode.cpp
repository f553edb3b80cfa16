// The node tree: children by z, enter/exit/cleanup, timers and actions, drawing transforms and
// point conversion.
#include "tessel2d/TesselNode.h"

#include <GLES/gl.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "foundation/Assert.h"
#include "foundation/Format.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/Camera.h"
#include "tessel2d/Director.h"
#include "tessel2d/Grid.h"
#include "tessel2d/Layer.h"
#include "tessel2d/LifetimeObserver.h"
#include "tessel2d/Support/ClassName.h"
#include "tessel2d/Support/PointHelpers.h"
#include "ui/Touch.h"

namespace {

// The tree walks go over a copy, so a callback that changes the list cannot break the walk.
std::vector<Ref<TesselNode>> snapshot(const std::vector<Ref<TesselNode>>& children) { return children; }

// A layer taken off the screen should go; a watchdog may want to see that it does.
void tellLayerRemoved(TesselNode* child, TesselNode* parent) {
  // Nothing happens when no observer is installed, and only children that are layers are reported.
  if (LifetimeObserver* observer = LifetimeObserver::installed()) {
    if (auto* layer = dynamic_cast<Layer*>(child)) observer->layerRemoved(layer, parent);
  }
}
}  // namespace

TesselNode::TesselNode() = default;

// Drops the camera and grid, then clears each child's parent pointer and runs its cleanup. This
// leaves no child pointing at this node, and none keeps its actions or timer entries.
TesselNode::~TesselNode() {
  camera_ = nullptr;
  grid_ = nullptr;
  for (const Ref<TesselNode>& child : snapshot(children_)) {
    child->parent_ = nullptr;
    child->cleanup();
  }
  children_.clear();
  scheduledSelectors_.clear();
}

bool TesselNode::init() { return true; }

std::string TesselNode::description() const {
  return Format("<%s = %08X | Tag = %i>", tlClassName(this), tlAddress32(this), tag_);
}

// ---------------------------------------------------------------- geometry

void TesselNode::setPosition(Point p) {
  position_ = p;
  // Both cached matrices are only marked stale here; nodeToParentTransform and
  // parentToNodeTransform rebuild them on next use.
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setRotation(float degrees) {
  rotation_ = degrees;
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setScaleX(float s) {
  scaleX_ = s;
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setScaleY(float s) {
  scaleY_ = s;
  isTransformDirty_ = isInverseDirty_ = true;
}

float TesselNode::scale() const {
  // Only meaningful when both scales are equal; otherwise the assert fires.
  TL_ASSERT(scaleX_ == scaleY_, "TesselNode#scale. ScaleX != ScaleY. Don't know which one to return");
  return scaleX_;
}

void TesselNode::setScale(float s) {
  scaleX_ = scaleY_ = s;
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setRelativeAnchorPoint(bool relative) {
  relativeAnchorPoint_ = relative;
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setTransformAnchor(Point a) {
  transformAnchor_ = a;
  isTransformDirty_ = isInverseDirty_ = true;
}

void TesselNode::setAnchorPoint(Point p) {
  // The transform anchor is the anchor point in content units: (0.5, 0.5) on 100 x 40 gives (50,
  // 20). An unchanged value returns early without marking the matrices stale.
  if (p == anchorPoint_) return;
  anchorPoint_ = p;
  setTransformAnchor(Point{p.x * contentSize_.width, p.y * contentSize_.height});
}

void TesselNode::setContentSize(Size s) {
  if (s == contentSize_) return;
  contentSize_ = s;
  // Recomputed with the same product, so a transform anchor set directly is replaced whenever the
  // content size or anchor point changes.
  setTransformAnchor(Point{s.width * anchorPoint_.x, s.height * anchorPoint_.y});
}

void TesselNode::setGrid(GridBase* g) { grid_ = g; }

Camera* TesselNode::camera() {
  // Created on first request and kept from then on. visit asks for it when a grid is active, while
  // transform uses it only once it exists.
  if (!camera_) {
    Camera* c = new Camera();
    c->init();
    camera_ = Ref<Camera>::adopt(c);
  }
  return camera_.get();
}

Rect TesselNode::boundingBox() {
  Rect r{Point{0, 0}, contentSize_};
  // The content rectangle from the origin, mapped through the cached node-to-parent matrix, giving
  // the node's box in its parent's coordinates.
  return rectApplyAffineTransform(r, nodeToParentTransform());
}

// ---------------------------------------------------------------- tree

TesselNode* TesselNode::addChild(TesselNode* child, int z, int tag) {
  TL_ASSERT(child != nullptr, "Argument must be non-nil");
  TL_ASSERT(child->parent_ == nullptr, "child already added. It can't be added again");
  if (children_.empty()) children_.reserve(4);
  // The child is placed in z order before its tag and parent are set. onEnter runs only when this
  // node is already running; a child added to a tree that is not running starts its timers when
  // the tree enters. Returns this node, not the child.
  insertChild(child, z);
  child->setTag(tag);
  child->setParent(this);
  if (isRunning_) child->onEnter();
  return this;
}

TesselNode* TesselNode::addChild(TesselNode* child, int z) {
  TL_ASSERT(child != nullptr, "Argument must be non-nil");
  // Keeps the child's own tag; the next overload also keeps its own z order.
  return addChild(child, z, child->tag_);
}

TesselNode* TesselNode::addChild(TesselNode* child) {
  TL_ASSERT(child != nullptr, "Argument must be non-nil");
  return addChild(child, child->zOrder_, child->tag_);
}

void TesselNode::insertChild(TesselNode* child, int z) {
  // After every child of its z or below: children are sorted by z, so a batch filled with
  // thousands of figures is searched, not walked, for each one.
  auto it = std::upper_bound(children_.begin(), children_.end(), z,
                             [](int at, const Ref<TesselNode>& c) { return at < c->zOrder_; });
  // The upper bound keeps equal z values in insertion order: with z [-1, 0, 0, 2], a new z 0 lands
  // at index 3, after both zeros.
  children_.insert(it, Ref<TesselNode>(child));
  child->setZOrder(z);
}

void TesselNode::reorderChild(TesselNode* child, int z) {
  TL_ASSERT(child != nullptr, "Child must be non-nil");
  // Holds a reference across the erase so the list's drop cannot destroy the child. A node that is
  // not a child is ignored, and the reinsert puts it after siblings of its new z.
  Ref<TesselNode> keep(child);
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const Ref<TesselNode>& c) { return c.get() == child; });
  if (it == children_.end()) return;
  children_.erase(it);
  insertChild(child, z);
}

void TesselNode::removeChild(TesselNode* child, bool cleanup) {
  if (!child) return;
  // Null and nodes that are not children are ignored.
  bool isChild = std::any_of(children_.begin(), children_.end(),
                             [child](const Ref<TesselNode>& c) { return c.get() == child; });
  if (isChild) detachChild(child, cleanup);
}

void TesselNode::removeChildren(const std::vector<TesselNode*>& children, bool doCleanup) {
  std::unordered_set<const TesselNode*> gone;
  std::vector<Ref<TesselNode>> leaving;
  for (TesselNode* child : children)
    if (child && child->parent_ == this && gone.insert(child).second) leaving.emplace_back(child);
  if (leaving.empty()) return;
  for (const Ref<TesselNode>& child : leaving) {
    // One that an earlier one's exit took away is gone already.
    if (child->parent_ != this) continue;
    if (isRunning_) child->onExit();
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
  }
  // The list is filtered once, after every callback has run, and observers hear of the removals
  // only after that.
  std::erase_if(children_, [&gone](const Ref<TesselNode>& c) { return gone.count(c.get()) > 0; });
  if (isRunning_)
    for (const Ref<TesselNode>& child : leaving) tellLayerRemoved(child.get(), this);
}

void TesselNode::reorderChildren(const std::vector<std::pair<TesselNode*, int>>& moves) {
  // Each listed child's last move, as (child, 1 + its index), looked up by address below.
  std::vector<std::pair<const TesselNode*, size_t>> last;
  for (size_t i = 0; i < moves.size(); ++i)
    if (moves[i].first && moves[i].first->parent_ == this) last.emplace_back(moves[i].first, i + 1);
  if (last.empty()) return;
  // Sorted by address, then index, so the last entry of each address run is that child's last
  // move. With moves [(C,0), (A,5), (C,0)], C keeps rank 3 and A rank 2.
  std::sort(last.begin(), last.end());
  std::vector<std::pair<const TesselNode*, size_t>> byChild;
  for (size_t i = 0; i < last.size(); ++i)
    if (i + 1 == last.size() || last[i + 1].first != last[i].first) byChild.push_back(last[i]);
  struct Place {
    int z;
    size_t rank;  // 0 for a child not listed
    size_t index;
  };
  std::vector<Place> places;
  places.reserve(children_.size());
  for (size_t i = 0; i < children_.size(); ++i) {
    TesselNode* child = children_[i].get();
    // A binary search in byChild; listed children take the z of their last move here.
    auto it = std::lower_bound(byChild.begin(), byChild.end(), std::pair<const TesselNode*, size_t>(child, 0));
    size_t rank = 0;
    if (it != byChild.end() && it->first == child) {
      rank = it->second;
      child->setZOrder(moves[rank - 1].second);
    }
    places.push_back(Place{child->zOrder_, rank, i});
  }
  // Orders by z, then unlisted children before moved ones, then moved ones in the order of their
  // last moves. The stable sort keeps unlisted children in their old order. Continuing the example
  // with A and B at z 0 and C at z 1: B (z 0, rank 0), C (z 0, rank 3), A (z 5, rank 2) gives B,
  // C, A.
  std::stable_sort(places.begin(), places.end(),
                   [](const Place& a, const Place& b) { return a.z != b.z ? a.z < b.z : a.rank < b.rank; });
  std::vector<Ref<TesselNode>> sorted;
  sorted.reserve(children_.size());
  // Each child is moved out of the old list by its old index, so the new list holds the same
  // references.
  for (const Place& p : places) sorted.push_back(std::move(children_[p.index]));
  children_.swap(sorted);
}

void TesselNode::removeChildByTag(int tag, bool cleanup) {
  TL_ASSERT(tag != -1, "Invalid tag");
  // Removes only the first child, in z order, with that tag.
  if (TesselNode* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void TesselNode::detachChild(TesselNode* child, bool doCleanup) {
  // The list may hold the last reference; the child must outlive its own exit and cleanup.
  Ref<TesselNode> keep(child);
  // Exit, cleanup and clearing the parent all run while the child is still listed. The list entry
  // is erased afterwards, and the observer is told last.
  if (isRunning_) child->onExit();
  if (doCleanup) child->cleanup();
  child->setParent(nullptr);
  std::erase_if(children_, [child](const Ref<TesselNode>& c) { return c.get() == child; });
  if (isRunning_) tellLayerRemoved(child, this);
}

void TesselNode::removeAllChildrenWithCleanup(bool doCleanup) {
  // Same order as detachChild for every child, but the list is cleared once. Observers are told
  // only after it is empty, while the snapshot keeps each child alive through the notices.
  std::vector<Ref<TesselNode>> all = snapshot(children_);
  for (const Ref<TesselNode>& child : all) {
    if (isRunning_) child->onExit();
    if (doCleanup) child->cleanup();
    child->setParent(nullptr);
  }
  children_.clear();
  if (isRunning_)
    for (const Ref<TesselNode>& child : all) tellLayerRemoved(child.get(), this);
}

TesselNode* TesselNode::getChildByTag(int tag) const {
  TL_ASSERT(tag != -1, "Invalid tag");
  for (const Ref<TesselNode>& c : children_) {
    // The first match in z order wins.
    if (c->tag_ == tag) return c.get();
  }
  return nullptr;
}

// ---------------------------------------------------------------- actions

Action* TesselNode::runAction(Action* action) {
  TL_ASSERT(action != nullptr, "Argument must be non-nil");
  // The third argument is true while this node is not running; activateTimers resumes the target's
  // actions when the node enters.
  ActionManager::sharedManager()->addAction(action, this, !isRunning_);
  return action;
}

void TesselNode::stopAllActions() { ActionManager::sharedManager()->removeAllActionsFromTarget(this); }

void TesselNode::stopAction(Action* action) { ActionManager::sharedManager()->removeAction(action); }

void TesselNode::stopActionByTag(int tag) {
  TL_ASSERT(tag != -1, "Invalid tag");
  ActionManager::sharedManager()->removeActionByTag(tag, this);
}

Action* TesselNode::getActionByTag(int tag) {
  TL_ASSERT(tag != -1, "Invalid tag");
  return ActionManager::sharedManager()->getActionByTag(tag, this);
}

int TesselNode::numberOfRunningActions() { return ActionManager::sharedManager()->numberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------- scheduling

void TesselNode::schedule(Selector selector) { schedule(selector, 0); }

void TesselNode::schedule(Selector selector, float interval) {
  TL_ASSERT(bool(selector), "Argument must be non-nil");
  TL_ASSERT(interval >= 0, "Arguemnt must be positive");
  if (scheduledSelectors_.empty()) scheduledSelectors_.reserve(2);
  // Scheduling a selector again is ignored, and its first interval stays. The timer reaches the
  // scheduler now only when running; otherwise activateTimers registers it on enter.
  if (isScheduled(selector)) return;
  tessel::Timer* timer = tessel::Timer::timerWithTarget(this, selector, interval);
  if (isRunning_) Scheduler::sharedScheduler()->scheduleTimer(timer);
  scheduledSelectors_.emplace_back(selector, Ref<tessel::Timer>(timer));
}

void TesselNode::unschedule(Selector selector) {
  if (!selector) return;
  auto it = std::find_if(scheduledSelectors_.begin(), scheduledSelectors_.end(),
                         [&](const auto& entry) { return entry.first == selector; });
  if (it == scheduledSelectors_.end()) return;
  // A copy of the reference keeps the timer alive for the unschedule call after its entry is
  // erased. The scheduler is told only when running, since only then was the timer registered.
  Ref<tessel::Timer> timer = it->second;
  scheduledSelectors_.erase(it);
  if (isRunning_) Scheduler::sharedScheduler()->unscheduleTimer(timer.get());
}

bool TesselNode::isScheduled(const Selector& selector) const {
  return std::any_of(scheduledSelectors_.begin(), scheduledSelectors_.end(),
                     [&](const auto& entry) { return entry.first == selector; });
}

void TesselNode::activateTimers() {
  // Reaching the action manager first registers its timer ahead of this node's, so actions are
  // stepped before node callbacks even when the first node to enter has timers of its own.
  ActionManager::sharedManager()->resumeAllActionsForTarget(this);
  for (const auto& entry : scheduledSelectors_) Scheduler::sharedScheduler()->scheduleTimer(entry.second.get());
}

void TesselNode::deactivateTimers() {
  // Own timers are unregistered before the actions are paused, the reverse of activateTimers.
  for (const auto& entry : scheduledSelectors_) Scheduler::sharedScheduler()->unscheduleTimer(entry.second.get());
  ActionManager::sharedManager()->pauseAllActionsForTarget(this);
}

// ---------------------------------------------------------------- enter, exit, cleanup

void TesselNode::onEnter() {
  // Children enter first, then this node's timers start, and only then is it marked running.
  for (const Ref<TesselNode>& child : snapshot(children_)) child->onEnter();
  activateTimers();
  isRunning_ = true;
}

void TesselNode::onEnterTransitionDidFinish() {
  for (const Ref<TesselNode>& child : snapshot(children_)) child->onEnterTransitionDidFinish();
}

void TesselNode::onExit() {
  // Stops its own timers and clears the running flag before its children exit, so a child added to
  // this node during their exits is not entered.
  deactivateTimers();
  isRunning_ = false;
  for (const Ref<TesselNode>& child : snapshot(children_)) child->onExit();
}

void TesselNode::cleanup() {
  // Stops this node's actions and drops its timer entries, then does the same for each child. The
  // node stays in the tree.
  stopAllActions();
  scheduledSelectors_.clear();
  for (const Ref<TesselNode>& child : snapshot(children_)) child->cleanup();
}

// ---------------------------------------------------------------- drawing

void TesselNode::visit() {
  // A hidden node skips its whole subtree. The matrix push and pop keep this node's transform from
  // reaching its siblings.
  if (!visible_) return;
  glPushMatrix();

  bool gridActive = grid_ && grid_->active();
  if (gridActive) {
    grid_->beforeDraw();
    // With an active grid, the ancestors' transforms are applied again, root first, after
    // beforeDraw. afterDraw then receives this node's camera, which is created if needed.
    transformAncestors();
  }
  transform();

  // Children below zero first, then the node itself, then the rest (the list is sorted by z).
  // Drawing must not change the tree, so this walk indexes the live list instead of copying it
  // every frame.
  size_t i = 0;
  // With children at z -2, -1, 0 and 3, the first two are visited, then draw runs, then 0 and 3,
  // so a z 0 child draws above its parent.
  for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) children_[i]->visit();
  draw();
  for (; i < children_.size(); ++i) children_[i]->visit();

  if (gridActive) grid_->afterDraw(camera());
  glPopMatrix();
}

void TesselNode::transformAncestors() {
  if (parent_) {
    parent_->transformAncestors();
    parent_->transform();
  }
}

void TesselNode::transform() {
  // The camera is applied only when no grid is active and a camera has been created.
  if (!(grid_ && grid_->active()) && camera_) camera_->locate();

  Point a = transformAnchor_;
  Point p = position_;
  // With a relative anchor, translating by -a and then p + a nets p, so the anchor point lands on
  // the position; otherwise the content origin does. Rotation and scale happen about the anchor
  // either way: a (50, 20) and p (100, 100) put the unrotated content origin at (50, 80) when
  // relative. Each translate adds vertexZ_ in z.
  bool hasAnchor = !(a.x == 0 && a.y == 0);
  if (relativeAnchorPoint_ && hasAnchor) glTranslatef(-a.x, -a.y, vertexZ_);
  if (hasAnchor) {
    glTranslatef(p.x + a.x, p.y + a.y, vertexZ_);
  } else if (!(p.x == 0 && p.y == 0)) {
    glTranslatef(p.x, p.y, vertexZ_);
  }
  // Rotation is negated, so positive degrees turn clockwise.
  if (rotation_ != 0) glRotatef(-rotation_, 0, 0, 1);
  if (scaleX_ != 1 || scaleY_ != 1) glScalef(scaleX_, scaleY_, 1);
  if (hasAnchor) glTranslatef(-a.x, -a.y, vertexZ_);
}

// ---------------------------------------------------------------- transforms and conversions

AffineTransform TesselNode::nodeToParentTransform() {
  if (isTransformDirty_) {
    // Anchor and position are truncated toward zero: 10.7 becomes 10 and -0.5 becomes 0. The steps
    // mirror transform(): the anchor offset only when not relative, then position, rotation in
    // radians with the sign flipped (90 degrees gives -π/2), scale, and the anchor taken back.
    float ax = std::trunc(transformAnchor_.x), ay = std::trunc(transformAnchor_.y);
    AffineTransform t = AffineTransform::identity();
    if (!relativeAnchorPoint_) t = t.translate(ax, ay);
    t = t.translate(std::trunc(position_.x), std::trunc(position_.y));
    t = t.rotate(rotation_ / 180.0f * -kPi);
    t = t.scale(scaleX_, scaleY_);
    t = t.translate(-ax, -ay);
    transform_ = t;
    isTransformDirty_ = false;
  }
  return transform_;
}

AffineTransform TesselNode::parentToNodeTransform() {
  if (isInverseDirty_) {
    // Built from nodeToParentTransform, which may first rebuild the forward matrix.
    inverse_ = nodeToParentTransform().invert();
    isInverseDirty_ = false;
  }
  return inverse_;
}

AffineTransform TesselNode::nodeToWorldTransform() {
  AffineTransform t = nodeToParentTransform();
  // Not cached: each call walks every ancestor up to the root, concatenating each parent's matrix
  // after the node's.
  for (TesselNode* p = parent_; p; p = p->parent_) t = t.concat(p->nodeToParentTransform());
  return t;
}

// Rebuilds and inverts the whole chain on every call.
AffineTransform TesselNode::worldToNodeTransform() { return nodeToWorldTransform().invert(); }

Point TesselNode::convertToNodeSpace(Point worldPoint) {
  return pointApplyAffineTransform(worldPoint, worldToNodeTransform());
}

Point TesselNode::convertToWorldSpace(Point nodePoint) {
  return pointApplyAffineTransform(nodePoint, nodeToWorldTransform());
}

Point TesselNode::convertToNodeSpaceAR(Point worldPoint) {
  Point p = convertToNodeSpace(worldPoint);
  // The result is measured from the anchor rather than the content origin.
  return Point{p.x - transformAnchor_.x, p.y - transformAnchor_.y};
}

Point TesselNode::convertToWorldSpaceAR(Point nodePoint) {
  return convertToWorldSpace(Point{nodePoint.x + transformAnchor_.x, nodePoint.y + transformAnchor_.y});
}

Point TesselNode::convertToWindowSpace(Point nodePoint) {
  // The director turns world coordinates into window coordinates.
  return Director::sharedDirector()->convertToUI(convertToWorldSpace(nodePoint));
}

Point TesselNode::convertTouchToNodeSpace(Touch* touch) {
  // The director converts the touch's location in its own view to GL coordinates, which are then
  // treated as world coordinates.
  Point p = Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
  return convertToNodeSpace(p);
}

Point TesselNode::convertTouchToNodeSpaceAR(Touch* touch) {
  Point p = Director::sharedDirector()->convertToGL(touch->locationInView(touch->view()));
  return convertToNodeSpaceAR(p);
}
