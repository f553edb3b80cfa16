// Fixtures for the action tests: a node that records what actions set on it (and has colour,
// opacity and frames), a fake animation, a probe action that records its calls, and a fixture
// that steps the shared action manager by given time steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Ref.h"
#include "support/engine/EngineTest.h"
#include "tessel2d/ActionManager.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/TesselNode.h"
#include "tessel2d/TesselProtocols.h"

namespace actiontest {

// Every call of interest, in order, as text ("pos 1,2", "frame 3", "update A 0.5", "stop A" ...).
using Journal = std::vector<std::string>;

class RecNode : public TesselNode, public TesselNodeRGBA, public TesselNodeFrames {
 public:
  static RecNode* node() { return TesselNode::node<RecNode>(); }
  static RecNode* make(Journal* journal = nullptr) {
    RecNode* n = TesselNode::node<RecNode>();
    n->journal = journal;
    return n;
  }

  void setPosition(Point p) override {
    note("pos " + std::to_string(p.x) + "," + std::to_string(p.y));
    TesselNode::setPosition(p);
  }

  // TesselNodeRGBA
  void setOpacity(GLubyte o) override { opacity_ = o; }
  GLubyte opacity() const override { return opacity_; }
  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B c) override { color_ = c; }

  // TesselNodeFrames: frames are plain objects, numbered by their place in `knownFrames`.
  void setDisplayFrame(Object* frame) override {
    frameSets++;
    shown_ = frame;
    note("frame " + std::to_string(indexOf(frame)));
  }
  void setDisplayFrame(const std::string&, int) override {}
  bool isFrameDisplayed(Object* frame) const override { return frame == shown_.get(); }
  Object* displayFrame() override { return shown_.get(); }
  void addAnimation(TesselAnimation*) override {}
  TesselAnimation* animationByName(const std::string&) const override { return nullptr; }

  int shownIndex() const { return indexOf(shown_.get()); }
  int indexOf(const Object* frame) const {
    for (size_t i = 0; i < knownFrames.size(); i++) {
      if (knownFrames[i].get() == frame) return static_cast<int>(i);
    }
    return -1;
  }

  Journal* journal = nullptr;
  std::vector<Ref<Object>> knownFrames;
  int frameSets = 0;

 private:
  void note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
  GLubyte opacity_ = 255;
  tlColor3B color_ = tlWHITE;
  Ref<Object> shown_;
};

class FakeAnimation : public Object, public TesselAnimation {
 public:
  FakeAnimation(float delay, tlFrameList frames) : delay_(delay), frames_(std::move(frames)) {}
  const std::string& name() const override { return name_; }
  float delay() const override { return delay_; }
  const tlFrameList& frames() const override { return frames_; }

 private:
  std::string name_ = "anim";
  float delay_;
  tlFrameList frames_;
};

// An interval action that only records: its updates, stops and starts.
class Probe : public IntervalAction {
 public:
  static Probe* make(float duration, Journal* journal, std::string name) {
    Probe* p = construct<Probe>([&](Probe* a) { return a->initWithDuration(duration); });
    p->journal_ = journal;
    p->name_ = std::move(name);
    return p;
  }
  void startWithTarget(TesselNode* target) override {
    IntervalAction::startWithTarget(target);
    journal_->push_back("start " + name_);
  }
  void update(float t) override {
    updates.push_back(t);
    journal_->push_back("update " + name_ + " " + fmt(t));
    if (onUpdate) onUpdate(t);
  }
  void stop() override {
    stops++;
    journal_->push_back("stop " + name_);
    IntervalAction::stop();
    if (onStop) onStop();
  }
  Probe* copyWithZone() const override {
    auto* p = new Probe();
    p->initWithDuration(duration_);
    p->journal_ = journal_;
    p->name_ = name_;
    return p;
  }
  FiniteTimeAction* reverse() override { return make(duration_, journal_, name_ + "'"); }

  static std::string fmt(float t) {
    char buf[32];
    snprintf(buf, sizeof buf, "%g", static_cast<double>(t));
    return buf;
  }

  std::vector<float> updates;
  int stops = 0;
  std::function<void(float)> onUpdate;
  std::function<void()> onStop;

 private:
  Journal* journal_ = nullptr;
  std::string name_;
};

// Steps the shared action manager directly: each step is one scheduler tick's time step.
class ActionTest : public EngineTest {
 protected:
  ActionManager* manager() { return ActionManager::sharedManager(); }
  void tick(float dt) { manager()->tick(dt); }
  void ticks(std::initializer_list<float> dts) {
    for (float dt : dts) tick(dt);
  }
  // A node that counts as part of the running scene, so its actions are not paused.
  RecNode* runningNode() {
    RecNode* n = RecNode::make(&journal);
    n->onEnter();
    return n;
  }
  Journal journal;
};

}  // namespace actiontest
