// The zoom-and-fade transition: the outgoing scene grows three times about the point under a
// white layer fading in, then the layer fades out over the incoming scene.
#include "effects/PointZoomFadeOutTransition.h"

#include "tessel2d/Director.h"
#include "tessel2d/InstantAction.h"
#include "tessel2d/IntervalAction.h"
#include "tessel2d/Layer.h"

// The object is built through construct, whose lambda passes t, scene and point on to
// initWithDuration.
PointZoomFadeOutTransition* PointZoomFadeOutTransition::transitionWithDuration(float t, Scene* scene, Point point) {
  return construct<PointZoomFadeOutTransition>(
      [&](PointZoomFadeOutTransition* x) { return x->initWithDuration(t, scene, point); });
}

bool PointZoomFadeOutTransition::initWithDuration(float t, Scene* scene, Point point) {
  if (!TransitionScene::initWithDuration(t, scene)) return false;
  // White at alpha 0, so the fade layer starts invisible and FadeIn brings it up to opaque white.
  RGBA_ = tlColor4B{255, 255, 255, 0};
  point_ = point;
  return true;
}

void PointZoomFadeOutTransition::onEnter() {
  TransitionScene::onEnter();
  Size s = Director::sharedDirector()->winSize();
  float d = duration_;

  inScene_->setScale(0.001f);
  inScene_->setAnchorPoint(Point{0, 0});
  if (outScene_) {
    outScene_->setScale(1.0f);
    // The anchor is the point as a fraction of the window. For example, point (160, 240) in a 320
    // by 480 window gives (0.5, 0.5), so the zoom grows about that spot.
    outScene_->setAnchorPoint(Point{point_.x / s.width, point_.y / s.height});
  }

  // This scales by 3 over d and then holds for d, so the outgoing scene's part lasts 2d.
  auto* zoom = static_cast<IntervalAction*>(Sequence::actions(
      {Spawn::actions({ScaleBy::actionWithDuration(d, 3.0f)}), DelayTime::actionWithDuration(d)}));
  runOnOutScene(zoom);
  inScene_->runAction(
      Sequence::actions({zoom->reverse(), CallFunc::actionWithTarget(this, SEL(TransitionScene::finish))}));

  ColorLayer* layer = ColorLayer::layerWithColor(RGBA_);
  // The incoming scene stays hidden until hideOutShowIn, which the layer's sequence calls once the
  // white is fully in.
  inScene_->setVisible(false);
  addChild(layer, 2, kSceneFade);
  layer->runAction(Sequence::actions({FadeIn::actionWithDuration(d),
                                      CallFunc::actionWithTarget(this, SEL(TransitionScene::hideOutShowIn)),
                                      FadeOut::actionWithDuration(d),
                                      CallFunc::actionWithTarget(this, SEL(TransitionScene::finish))}));
}

void PointZoomFadeOutTransition::onExit() {
  TransitionScene::onExit();
  // This takes the fade layer off by its tag when the transition leaves.
  removeChildByTag(kSceneFade, false);
}
