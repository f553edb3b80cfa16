// Touches and touch events: one Touch object per press, kept from began to ended or cancelled and
// never reused; TouchSet is a set of touches by identity; Event carries the touches of one delivery.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "ui/Geometry.h"

class View;
class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

class Touch : public Object {
 public:
  // Location in `view`'s coordinates (points, origin top-left); nullptr gives window coordinates.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  // The view the touch began in; it receives every later phase of the touch.
  View* view() const { return view_.get(); }
  Window* window() const { return window_; }
  TouchPhase phase() const { return phase_; }
  int tapCount() const { return tapCount_; }
  // Seconds on the platform clock when the touch last changed.
  double timestamp() const { return timestamp_; }
  // A process-wide serial number, never reused; identity is the object itself.
  uint64_t serial() const { return serial_; }

  std::string description() const override;

  // Creates a touch in the began phase at a window location (the platform's input code and tests).
  static Touch* touchBegan(Window* window, View* view, Point windowLocation, int tapCount, double timestamp);
  // Moves the touch to the next phase; the old location becomes the previous location.
  void update(TouchPhase phase, Point windowLocation, double timestamp);

 private:
  Touch() = default;
  ~Touch() override;
  Ref<View> view_;            // kept alive until the touch ends, even when it leaves its window
  Window* window_ = nullptr;  // not owned
  Point location_;
  Point previous_;
  TouchPhase phase_ = TouchPhase::Began;
  int tapCount_ = 1;
  double timestamp_ = 0;
  uint64_t serial_ = 0;
};

// A set of touches compared by identity, in insertion order. Holds a retain on each member.
class TouchSet {
 public:
  TouchSet() = default;
  TouchSet(std::initializer_list<Touch*> touches);

  size_t count() const { return touches_.size(); }
  bool empty() const { return touches_.empty(); }
  bool contains(const Touch* t) const;
  // Any member (the first), or nullptr for an empty set.
  Touch* anyObject() const { return touches_.empty() ? nullptr : touches_.front().get(); }
  void add(Touch* t);
  void remove(const Touch* t);
  void removeAll() { touches_.clear(); }

  auto begin() const { return touches_.begin(); }
  auto end() const { return touches_.end(); }

 private:
  std::vector<Ref<Touch>> touches_;
};

// One delivery of touches. `allTouches` are every touch currently known to the window,
// `touchesForView` those whose view is the given one.
class Event : public Object {
 public:
  static Event* eventWithTouches(const TouchSet& all, double timestamp);
  const TouchSet& allTouches() const { return all_; }
  TouchSet touchesForView(const View* view) const;
  double timestamp() const { return timestamp_; }

 private:
  TouchSet all_;
  double timestamp_ = 0;
};
