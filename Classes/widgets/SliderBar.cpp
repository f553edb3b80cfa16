// The slider: bar geometry, value clamping and the nub drag.
#include "widgets/SliderBar.h"

#include <cmath>

#include "foundation/Assert.h"
#include "tessel2d/AtlasSpriteManager.h"

SliderBar* SliderBar::sliderWithBarRect(Rect bar, Rect andNubRect, AtlasSpriteManager* spriteManager, int barLength,
                                        float min, float max, float current) {
  return construct<SliderBar>([&](SliderBar* s) {
    return s->initWithBarRect(bar, andNubRect, spriteManager, barLength, min, max, current);
  });
}

bool SliderBar::initWithBarRect(Rect bar, Rect andNubRect, AtlasSpriteManager* spriteManager, int barLength,
                                float min, float max, float current) {
  // A range of one value gives no scale between points and values.
  TL_ASSERT(max != min, "SliderBar error - max must differ from min");
  // The bar sprite is made before any of its scale or nub geometry is set.
  if (!AtlasSprite::initWithRect(bar, spriteManager)) return false;
  // Stretches the bar to barLength points; a 100-wide rect with barLength 200 gets scaleX 2.
  setScaleX(float(barLength) / bar.size.width);
  min_ = min;
  max_ = max;
  curr_ = current < min ? min : current;
  if (curr_ > max) curr_ = max;
  // Points per unit of value; barLength 200 over min 0 and max 50 gives 4, so each unit moves the
  // nub 4 points.
  conversionScale_ = float(barLength) / (max - min);
  nub_ = AtlasSprite::spriteWithRect(andNubRect, spriteManager);
  placeNub();
  return true;
}

SliderBar::~SliderBar() {
  // The nub is added to a parent apart from the bar, so the bar takes it out when it goes.
  if (nub_ && nub_->parent()) nub_->parent()->removeChild(nub_.get(), true);
}

void SliderBar::addNubToAtlas() {
  // Does nothing while the bar has no parent, so the nub gets a batch only if the bar was added
  // first.
  if (parent_) parent_->addChild(nub_.get(), zOrder_ + 1);
}

// Treats the bar's position as its centre: at x 160, a 100-wide rect at scaleX 2 has its left end
// at 60.
float SliderBar::leftEnd() const { return position_.x - rect_.size.width * scaleX_ / 2; }

void SliderBar::placeNub() {
  // The null check lets setPosition run before the nub exists. With left end 60, value 25, min 0
  // and scale 4, the nub sits at x 160.
  if (nub_) nub_->setPosition(Point{leftEnd() + (curr_ - min_) * conversionScale_, position_.y});
}

void SliderBar::setPosition(Point p) {
  AtlasSprite::setPosition(p);
  placeNub();
}

void SliderBar::setValue(float value) {
  curr_ = value < min_ ? min_ : value;
  if (curr_ > max_) curr_ = max_;
  placeNub();
}

void SliderBar::adjustValue(float amount) { setValue(curr_ + amount); }

bool SliderBar::onTouchDown(Point p) {
  const Point n = nub_->position();
  const Size s = nub_->textureRect().size;
  // The touch must fall strictly inside the nub's scaled half-width and half-height; a touch on
  // the edge starts no drag.
  dragging_ = std::fabs(p.x - n.x) < s.width * nub_->scaleX() / 2 && std::fabs(p.y - n.y) < s.height * nub_->scaleY() / 2;
  return dragging_;
}

bool SliderBar::onTouchMove(Point p) {
  // Only the horizontal position counts: the finger may wander off the bar and still drag.
  if (dragging_) setValue(min_ + (p.x - leftEnd()) / conversionScale_);
  return dragging_;
}

bool SliderBar::onTouchUp(Point) {
  // Calls back whether or not a drag took place.
  callBack();
  return true;
}
