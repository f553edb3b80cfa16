// The gem sprite: its two animations and its idle, hover and deleted states.
#include "board/Gem.h"

#include "tessel2d/IntervalAction.h"

namespace {
// Each idle gem shows its still image as a one-frame animation with this delay.
constexpr float kIdleDelay = 1.0f;
constexpr float kHoverDelay = 0.125f;
// The hover animation's frame count, and the texel step from one hover frame to the next.
constexpr int kHoverFrames = 5;
constexpr float kFrameStride = 32;
}  // namespace

Gem* Gem::gemWithRect(Rect rect, AtlasSpriteManager* atlas, int type) {
  return construct<Gem>([&](Gem* g) { return g->initWithRect(rect, atlas, type); });
}

bool Gem::initWithRect(Rect rect, AtlasSpriteManager* atlas, int type) {
  if (!AtlasSprite::initWithRect(rect, atlas)) return false;
  setPosition(PointZero);
  gemType_ = type;
  deleted_ = false;
  buildActions(rect, 1);
  setGemState(kIdle);
  return true;
}

Gem::~Gem() = default;

void Gem::buildActions(Rect r, float gap) {
  AtlasAnimation* idle = AtlasAnimation::animationWithName("idle", kIdleDelay);
  idle->addFrameWithRect(r);
  idleAction_ = Animate::actionWithAnimation(idle, false);

  AtlasAnimation* hover = AtlasAnimation::animationWithName("hover", kHoverDelay);
  for (int k = 1; k <= kHoverFrames; ++k) {
    // Frame k starts at the still image's right edge plus k strides plus the gap: for x 0, width
    // 32 and gap 1, the frames start at 65, 97, 129, 161 and 193.
    hover->addFrameWithRect(Rect{r.origin.x + r.size.width + kFrameStride * k + gap, r.origin.y, r.size.width, r.size.height});
  }
  hoverAction_ = RepeatForever::actionWithAction(Animate::actionWithAnimation(hover, true));
}

void Gem::setGemState(int state) {
  if (state == gemState_) return;
  gemState_ = state;
  // Both animations stop first, so at most one of them runs, and a state other than idle or hover
  // leaves the gem still.
  stopAction(idleAction_.get());
  stopAction(hoverAction_.get());
  if (state == kIdle) {
    runAction(idleAction_.get());
  } else if (state == kHover) {
    runAction(hoverAction_.get());
  }
}

void Gem::setDeleted(bool deleted) {
  // The visibility follows the flag, so removed gems waiting above the board for the refill are
  // not drawn.
  deleted_ = deleted;
  setVisible(!deleted);
}

void Gem::resetType(Rect rect, int type) {
  gemType_ = type;
  deleted_ = false;
  buildActions(rect, 0);
  setGemState(kIdle);
  // The rectangle is set directly because setGemState does nothing when the gem is already idle,
  // so the rebuilt idle action may not run.
  setTextureRect(rect);
}
