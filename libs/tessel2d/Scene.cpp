// A scene centres its anchor on the window without moving its children.
#include "tessel2d/Scene.h"

#include "tessel2d/Director.h"

bool Scene::init() {
  if (!TesselNode::init()) return false;
  setRelativeAnchorPoint(false);
  setAnchorPoint(Point{0.5f, 0.5f});
  setContentSize(Director::sharedDirector()->winSize());
  return true;
}
