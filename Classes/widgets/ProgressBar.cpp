// The two-sprite progress bar: background and tinted foreground, both anchored at their
// bottom-left corners so the foreground shrinks towards its left or bottom end.
#include "widgets/ProgressBar.h"

#include "tessel2d/AtlasSprite.h"
#include "tessel2d/AtlasSpriteManager.h"

// Builds the bar through init and returns it autoreleased; init itself never reports a failure.
ProgressBar* ProgressBar::progressBar(Point position, unsigned R, unsigned G, unsigned B, Size withScale,
                                      AtlasSpriteManager* andAtlas, Rect bgRect, Rect fgRect) {
  return construct<ProgressBar>(
      [&](ProgressBar* p) { return p->init(position, R, G, B, withScale, andAtlas, bgRect, fgRect); });
}

bool ProgressBar::init(Point position, unsigned R, unsigned G, unsigned B, Size withScale,
                       AtlasSpriteManager* andAtlas, Rect bgRect, Rect fgRect) {
  // The background's anchor (0,0) makes `position` its bottom-left corner, and the scale stretches
  // it from there.
  bgBar_ = AtlasSprite::spriteWithRect(bgRect, andAtlas);
  bgBar_->setScaleX(withScale.width);
  bgBar_->setScaleY(withScale.height);
  bgBar_->setPosition(position);
  bgBar_->setAnchorPoint(Point{0, 0});

  fgBar_ = AtlasSprite::spriteWithRect(fgRect, andAtlas);
  fgBar_->setScaleX(withScale.width);
  fgBar_->setScaleY(withScale.height);
  // The offset scales with the bar: at position (10,20) with withScale (2,3), the foreground's
  // corner is at (12,26).
  fgBar_->setPosition(Point{position.x + withScale.width, position.y + 2 * withScale.height});
  fgBar_->setColor(tlColor3B{GLubyte(R), GLubyte(G), GLubyte(B)});
  fgBar_->setAnchorPoint(Point{0, 0});
  return true;
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::scaleProgressBar(float fx, float withScaleY) {
  // Scales are relative to the background's current scale, not absolute: with a background scaleX
  // of 2, fx 0.5 gives the foreground 1. The (0,0) anchor keeps the left and bottom edges fixed
  // while it shrinks.
  fgBar_->setScaleX(bgBar_->scaleX() * fx);
  fgBar_->setScaleY(bgBar_->scaleY() * withScaleY);
}

void ProgressBar::setVisible(bool visible) {
  // The background and foreground are always shown or hidden together.
  bgBar_->setVisible(visible);
  fgBar_->setVisible(visible);
}
