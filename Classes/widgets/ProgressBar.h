// ProgressBar: a fill level shown by two sprites of one batch, a background frame and a tinted
// foreground scaled to the fraction. The owner adds both sprites to its batch.
#pragma once

#include "foundation/Object.h"
#include "foundation/Ref.h"
#include "graphics/Geometry.h"

class AtlasSprite;
class AtlasSpriteManager;

class ProgressBar : public Object {
 public:
  // Autoreleased. `withScale` scales both sprites; the foreground stands one texture pixel right of
  // and two above the background's bottom-left corner, at that scale.
  static ProgressBar* progressBar(Point position, unsigned R, unsigned G, unsigned B, Size withScale,
                                  AtlasSpriteManager* andAtlas, Rect bgRect, Rect fgRect);
  bool init(Point position, unsigned R, unsigned G, unsigned B, Size withScale, AtlasSpriteManager* andAtlas,
            Rect bgRect, Rect fgRect);
  ~ProgressBar() override;

  // The foreground's scale becomes the background's times (fx, fy); nothing is clamped.
  void scaleProgressBar(float fx, float withScaleY);
  void setVisible(bool visible);

  AtlasSprite* bgBar() const { return bgBar_.get(); }
  AtlasSprite* fgBar() const { return fgBar_.get(); }

 private:
  Ref<AtlasSprite> bgBar_;
  Ref<AtlasSprite> fgBar_;
};
