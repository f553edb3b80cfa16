// SliderBar: a horizontal slider, a bar picture stretched to a length and a nub of the same batch
// dragged along it to pick a value between a minimum and a maximum. Follows Button.h's protocol.
#pragma once

#include "foundation/Ref.h"
#include "graphics/Geometry.h"
#include "tessel2d/AtlasSprite.h"
#include "widgets/Button.h"

class AtlasSpriteManager;

class SliderBar : public AtlasSprite {
 public:
  static SliderBar* node() = delete;
  // Autoreleased; neither the bar nor its nub is added to the manager. `max` must differ from
  // `min`; the current value is clamped into the range.
  static SliderBar* sliderWithBarRect(Rect bar, Rect andNubRect, AtlasSpriteManager* spriteManager, int barLength,
                                      float min, float max, float current);
  bool initWithBarRect(Rect bar, Rect andNubRect, AtlasSpriteManager* spriteManager, int barLength, float min,
                       float max, float current);
  ~SliderBar() override;

  // Puts the nub into the bar's batch just above the bar; add the bar first.
  void addNubToAtlas();
  // Moves the bar and carries the nub along at the same value.
  void setPosition(Point p) override;
  // Clamped; no call-back.
  void setValue(float value);
  void adjustValue(float amount);
  float current() const { return curr_; }
  float min() const { return min_; }
  float max() const { return max_; }
  void setCallbackObject(Object* target, Selector andSelector) { callback_.set(target, andSelector); }
  void callBack() { callback_.call(); }

  // The widget touch protocol: a drag starts only on the nub; every touch end calls back and is
  // claimed, wherever it is.
  bool onTouchDown(Point p);
  bool onTouchMove(Point p);
  bool onTouchUp(Point p);

  AtlasSprite* nub() const { return nub_.get(); }
  bool dragging() const { return dragging_; }

 private:
  float leftEnd() const;
  void placeNub();

  float min_ = 0;
  float max_ = 1;
  float curr_ = 0;
  float conversionScale_ = 1;
  Ref<AtlasSprite> nub_;
  bool dragging_ = false;
  WidgetCallback callback_;
};
