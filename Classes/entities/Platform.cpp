// Ledges: their span and height, with or without a sprite.
#include "entities/Platform.h"

#include "tessel2d/AtlasSpriteManager.h"

Platform* Platform::platformWithHeight(float y, float left, float right) {
  return construct<Platform>([&](Platform* p) { return p->initWithHeight(y, left, right); });
}

Platform* Platform::platformWithAtlas(float y, float left, float right, AtlasSpriteManager* manager, Rect rect) {
  return construct<Platform>([&](Platform* p) { return p->initWithAtlas(y, left, right, manager, rect); });
}

bool Platform::initWithHeight(float y, float andLeft, float andRight) {
  // With no rectangle and no manager, the ledge exists only for the isBeneath test and its span.
  if (!AtlasSprite::initWithRect(RectZero, nullptr)) return false;
  y_ = y;
  left_ = andLeft;
  right_ = andRight;
  return true;
}

bool Platform::initWithAtlas(float y, float andLeft, float andRight, AtlasSpriteManager* withAtlas, Rect andRect) {
  // The sprite is tied to the given manager's texture; nothing here ties the span to the
  // rectangle's width.
  if (!AtlasSprite::initWithRect(andRect, withAtlas)) return false;
  y_ = y;
  left_ = andLeft;
  right_ = andRight;
  return true;
}

bool Platform::isBeneath(const TesselNode* node) const {
  const Point p = node->position();
  // With left 0, right 100 and y 50, a node at (50, 60) tests true; one at x 100, or at y exactly
  // 50, does not.
  return left_ < p.x && p.x < right_ && y_ < p.y;
}
