// Menu: a full-screen layer of menu items that claims single touches ahead of the ordinary
// layers, tracks the item under the finger, activates the one the touch ends on, and lays its
// items out in lines, rows or columns.
#pragma once

#include <vector>

#include "tessel2d/Layer.h"
#include "tessel2d_extras/MenuItem.h"

class Menu : public Layer, public TesselNodeRGBA {
 public:
  enum State { kWaiting = 0, kTrackingTouch = 1 };

  static Menu* node() = delete;
  static Menu* menuWithItems(const std::vector<MenuItem*>& items);
  // Raises "MenuInit": a menu is built from its items.
  bool init() override;
  bool initWithItems(const std::vector<MenuItem*>& items);

  using TesselNode::addChild;
  // Only menu items are accepted.
  TesselNode* addChild(TesselNode* child, int z, int tag) override;

  void registerWithTouchDispatcher() override;
  void onExit() override;
  bool tlTouchBegan(Touch* touch, Event* event) override;
  bool implementsTargetedTouch(TargetedOptional) const override { return true; }
  void tlTouchMoved(Touch* touch, Event* event) override;
  void tlTouchEnded(Touch* touch, Event* event) override;
  void tlTouchCancelled(Touch* touch, Event* event) override;
  // The first child whose content box holds the touch, or none.
  MenuItem* itemForTouch(Touch* touch);

  tlColor3B color() const override { return color_; }
  void setColor(tlColor3B color) override;
  GLubyte opacity() const override { return opacity_; }
  void setOpacity(GLubyte opacity) override;
  bool implementsRGBA(RGBAOptional op) const override { return op == RGBAOptional::RGB; }
  void setRGB(GLubyte r, GLubyte g, GLubyte b) override;

  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  void alignItemsHorizontallyWithPadding(float padding);
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  void alignItemsVerticallyWithPadding(float padding);
  // Each number is how many items stand in that row, top row first.
  void alignItemsInColumns(const std::vector<unsigned>& rows);
  // Each number is how many items stand in that column, leftmost first.
  void alignItemsInRows(const std::vector<unsigned>& columns);

  int state = kWaiting;
  MenuItem* selectedItem = nullptr;
  GLubyte opacity_ = 0;
  tlColor3B color_{0, 0, 0};
};
