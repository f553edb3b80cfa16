// PointZoomFadeOutTransition: the map screens' way deeper in. The outgoing screen zooms about a
// point while white fades in over it; then the white fades away and the incoming screen takes
// over after twice the duration.
#pragma once

#include "graphics/Geometry.h"
#include "tessel2d/Transition.h"
#include "tessel2d/Types.h"

class PointZoomFadeOutTransition : public TransitionScene {
 public:
  static PointZoomFadeOutTransition* node() = delete;
  // Autoreleased; hand it to the director's replaceScene.
  static PointZoomFadeOutTransition* transitionWithDuration(float t, Scene* scene, Point point);
  bool initWithDuration(float t, Scene* scene, Point point);
  using TransitionScene::initWithDuration;

  void onEnter() override;
  void onExit() override;

  Point point() const { return point_; }

 private:
  tlColor4B RGBA_;
  Point point_;
};
