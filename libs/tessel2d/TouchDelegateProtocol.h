// The two kinds of touch delegate the dispatcher serves. Standard delegates get whole touch sets
// and may stop the dispatch by answering YES; targeted delegates claim single touches when they
// begin and then get only the touches they claimed. Every callback but the targeted began is
// optional: its default body answers NO or does nothing, exactly as a delegate without it.
#pragma once

class Event;
class Touch;
class TouchSet;

class StandardTouchDelegate {
 public:
  enum class StandardOptional { TouchesBegan, TouchesMoved, TouchesEnded, TouchesCancelled };

  virtual ~StandardTouchDelegate() = default;
  // Whether the class provides the callback (the dispatch needs no answer: a missing callback
  // and the default body both answer NO).
  virtual bool implementsStandardTouch(StandardOptional op) const { return false; }
  virtual bool tlTouchesBegan(const TouchSet& touches, Event* event) { return false; }
  virtual bool tlTouchesMoved(const TouchSet& touches, Event* event) { return false; }
  virtual bool tlTouchesEnded(const TouchSet& touches, Event* event) { return false; }
  virtual bool tlTouchesCancelled(const TouchSet& touches, Event* event) { return false; }
};

class TargetedTouchDelegate {
 public:
  enum class TargetedOptional { TouchMoved, TouchEnded, TouchCancelled };

  virtual ~TargetedTouchDelegate() = default;
  // YES claims the touch: its later phases come to this delegate.
  virtual bool tlTouchBegan(Touch* touch, Event* event) = 0;
  virtual bool implementsTargetedTouch(TargetedOptional op) const { return false; }
  virtual void tlTouchMoved(Touch* touch, Event* event) {}
  virtual void tlTouchEnded(Touch* touch, Event* event) {}
  virtual void tlTouchCancelled(Touch* touch, Event* event) {}
};

// What the GL view forwards: the platform's four touch callbacks, touches and event unchanged.
class EAGLTouchDelegate {
 public:
  virtual ~EAGLTouchDelegate() = default;
  virtual void touchesBegan(const TouchSet& touches, Event* event) = 0;
  virtual void touchesMoved(const TouchSet& touches, Event* event) = 0;
  virtual void touchesEnded(const TouchSet& touches, Event* event) = 0;
  virtual void touchesCancelled(const TouchSet& touches, Event* event) = 0;
};
