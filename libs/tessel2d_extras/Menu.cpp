// Menu: item hit test, single-touch tracking and the four layouts.
#include "tessel2d_extras/Menu.h"

#include <algorithm>

#include "foundation/Assert.h"
#include "tessel2d/Director.h"
#include "tessel2d/TouchDispatcher.h"
#include "ui/Touch.h"

namespace {
// Asked before every handler of a higher priority value, the priority-0 layers included.
constexpr int kMenuPriority = static_cast<int>(0x80000001u);

// This platform never draws a status bar, so it takes no room from the screen.
constexpr float kStatusBarExtent = 0;
}  // namespace

// Builds the menu through construct, which runs initWithItems on the new object.
Menu* Menu::menuWithItems(const std::vector<MenuItem*>& items) {
  return construct<Menu>([&](Menu* m) { return m->initWithItems(items); });
}

bool Menu::init() { raiseException("MenuInit", "Use initWithItems instead"); }

// Sizes the layer to the whole window and positions it at the window centre. The layout methods
// below place items around the menu's (0, 0). Null entries are skipped without using up a z value,
// so {a, null, b} gives a z 0 and b z 1.
bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  setIsTouchEnabled(true);
  setRelativeAnchorPoint(false);
  setAnchorPoint(Point(0.5f, 0.5f));
  Size s = Director::sharedDirector()->winSize();
  setContentSize(s);
  setPosition(Point(s.width / 2, (s.height - kStatusBarExtent) / 2));
  int z = 0;
  for (MenuItem* item : items) {
    if (item) addChild(item, z++);
  }
  selectedItem = nullptr;
  state = kWaiting;
  return true;
}

// itemForTouch static_casts every child to MenuItem, so this assertion is what makes that cast
// sound.
TesselNode* Menu::addChild(TesselNode* child, int z, int tag) {
  TL_ASSERT(dynamic_cast<MenuItem*>(child) != nullptr, "Menu only supports MenuItem objects as children");
  return TesselNode::addChild(child, z, tag);
}

// Registers at kMenuPriority so the menu is asked about a touch before the ordinary layers are.
void Menu::registerWithTouchDispatcher() {
  TouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kMenuPriority, true);
}

void Menu::onExit() {
  // Once off the dispatcher no cancel arrives for a tracked touch; without this reset a menu
  // that comes back would refuse every new touch.
  if (state == kTrackingTouch) {
    if (selectedItem) selectedItem->unselected();
    selectedItem = nullptr;
    state = kWaiting;
  }
  Layer::onExit();
}

// The touch is converted to GL coordinates and then into each item's own space. rect() with its
// origin zeroed is the item's content box in local space. Bounds are half-open, and the first
// child in children_ order wins when items overlap.
MenuItem* Menu::itemForTouch(Touch* touch) {
  Point loc = touch->locationInView(touch->view());
  loc = Director::sharedDirector()->convertToGL(loc);
  for (const auto& child : children_) {
    auto* item = static_cast<MenuItem*>(child.get());
    Point local = item->convertToNodeSpace(loc);
    Rect r = item->rect();
    r.origin = Point(0, 0);
    if (local.x >= r.origin.x && local.x < r.origin.x + r.size.width && local.y >= r.origin.y &&
        local.y < r.origin.y + r.size.height)
      return item;
  }
  return nullptr;
}

// Only one touch is tracked at a time: a second finger is refused while tracking. A touch that
// starts on no item is also refused, which leaves it for lower-priority handlers.
bool Menu::tlTouchBegan(Touch* touch, Event*) {
  if (state != kWaiting) return false;
  selectedItem = itemForTouch(touch);
  if (!selectedItem) return false;
  selectedItem->selected();
  state = kTrackingTouch;
  return true;
}

// Sliding off an item unselects it, and sliding onto another selects that one. Over empty space
// selectedItem becomes null, so ending the touch there activates nothing.
void Menu::tlTouchMoved(Touch* touch, Event*) {
  TL_ASSERT(state == kTrackingTouch, "[Menu tlTouchMoved] -- invalid state");
  MenuItem* current = itemForTouch(touch);
  if (current != selectedItem) {
    if (selectedItem) selectedItem->unselected();
    selectedItem = current;
    if (selectedItem) selectedItem->selected();
  }
}

// Only the item under the finger at the end is activated. It is unselected first so its pressed
// look is undone before its target runs.
void Menu::tlTouchEnded(Touch*, Event*) {
  TL_ASSERT(state == kTrackingTouch, "[Menu tlTouchEnded] -- invalid state");
  // The item's target may tear the menu down; keep both alive for the call.
  Ref<Menu> self(this);
  Ref<MenuItem> item(selectedItem);
  if (item) {
    item->unselected();
    item->activate();
  }
  state = kWaiting;
}

// A cancelled touch undoes the pressed look without activating anything.
void Menu::tlTouchCancelled(Touch*, Event*) {
  TL_ASSERT(state == kTrackingTouch, "[Menu tlTouchCancelled] -- invalid state");
  if (selectedItem) selectedItem->unselected();
  state = kWaiting;
}

// The colour is stored here and forwarded only to children that are TesselNodeRGBA; other children
// keep their own colour.
void Menu::setColor(tlColor3B c) {
  color_ = c;
  for (const auto& child : children_)
    if (auto* r = dynamic_cast<TesselNodeRGBA*>(child.get())) r->setColor(c);
}

void Menu::setRGB(GLubyte r, GLubyte g, GLubyte b) { setColor(tlColor3B{r, g, b}); }

// Same forwarding rule as setColor, for opacity.
void Menu::setOpacity(GLubyte o) {
  opacity_ = o;
  for (const auto& child : children_)
    if (auto* r = dynamic_cast<TesselNodeRGBA*>(child.get())) r->setOpacity(o);
}

// Lays the scaled widths side by side, centred on x = 0. Example with widths 100 and 60 and
// padding 5: the total is -5 + 105 + 65 = 165 and x starts at -82.5. The first centre is -32.5, x
// becomes 22.5, and the second centre is 52.5, so the right edge lands at 82.5.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (const auto& c : children_) width += c->contentSize().width * c->scaleX() + padding;
  float x = -width / 2.0f;
  for (const auto& c : children_) {
    float w = c->contentSize().width * c->scaleX();
    c->setPosition(Point(x + w / 2.0f, 0));
    x += w + padding;
  }
}

// Mirror of the horizontal case, stacking top to bottom around y = 0. Example with heights 40 and
// 30 and padding 5: the total is 75 and y starts at 37.5. The centres are 17.5 and -22.5.
void Menu::alignItemsVerticallyWithPadding(float padding) {
  float height = -padding;
  for (const auto& c : children_) height += c->contentSize().height * c->scaleY() + padding;
  float y = height / 2.0f;
  for (const auto& c : children_) {
    float h = c->contentSize().height * c->scaleY();
    c->setPosition(Point(0, y - h / 2.0f));
    y -= h + padding;
  }
}

// The first pass only measures. Each row adds its tallest item plus a 5-unit gap to a total that
// starts at -5. The assertions check that the counts in rows match the number of children exactly.
// Example: rows {2, 1} with heights 40, 30, 20 gives -5 + 45 + 25 = 65.
void Menu::alignItemsInColumns(const std::vector<unsigned>& rows) {
  int height = -5;
  size_t row = 0;
  unsigned rowHeight = 0;
  unsigned columnsOccupied = 0;
  for (const auto& c : children_) {
    TL_ASSERT(row < rows.size(), "Too many menu items for the amount of rows/columns.");
    unsigned rowColumns = rows[row];
    TL_ASSERT(rowColumns != 0, "Can't have zero columns on a row");
    rowHeight = std::max(rowHeight, static_cast<unsigned>(c->contentSize().height));
    ++columnsOccupied;
    if (columnsOccupied >= rowColumns) {
      height += static_cast<int>(rowHeight) + 5;
      columnsOccupied = 0;
      rowHeight = 0;
      ++row;
    }
  }
  TL_ASSERT(columnsOccupied == 0, "Too many rows/columns for available menu items.");

  // The second pass reuses the row counters; columnsOccupied is already 0 after a matching first
  // pass. y starts at height / 2 in integer division, so 65 gives 32.
  float winWidth = Director::sharedDirector()->winSize().width;
  row = 0;
  rowHeight = 0;
  unsigned rowColumns = 0;
  float w = 0, x = 0;
  float y = static_cast<float>(height / 2);
  for (const auto& c : children_) {
    // Each row splits the window width into rowColumns + 1 equal parts and starts at the first
    // division. With winWidth 480 and 2 columns, w is 160, so the first item lands at 160 - 240 =
    // -80. x then advances by w + 10 to 330, putting the second item at 90.
    if (rowColumns == 0) {
      rowColumns = rows[row];
      w = winWidth / static_cast<float>(rowColumns + 1);
      x = w;
    }
    Size s = c->contentSize();
    rowHeight = std::max(rowHeight, static_cast<unsigned>(s.height));
    // Items in a row share a top edge at y. With y 32, a 40-high item is centred at 12 and a
    // 30-high one at 17.
    c->setPosition(Point(x - winWidth / 2, y - s.height / 2));
    x += w + 10;
    ++columnsOccupied;
    if (columnsOccupied >= rowColumns) {
      y -= static_cast<float>(rowHeight + 5);
      columnsOccupied = 0;
      rowColumns = 0;
      rowHeight = 0;
      ++row;
    }
  }
}

// The first pass records each column's widest item and its stacked height, as item heights plus 5
// each, starting from -5. The total width adds each column's width plus 10, starting from -10. As
// in alignItemsInColumns, the counts in columns must match the children exactly.
void Menu::alignItemsInRows(const std::vector<unsigned>& columns) {
  std::vector<unsigned> columnWidths;
  std::vector<int> columnHeights;
  int width = -10;
  int columnHeight = -5;
  size_t column = 0;
  unsigned columnWidth = 0;
  unsigned rowsOccupied = 0;
  for (const auto& c : children_) {
    TL_ASSERT(column < columns.size(), "Too many menu items for the amount of rows/columns.");
    unsigned columnRows = columns[column];
    TL_ASSERT(columnRows != 0, "Can't have zero rows on a column");
    Size s = c->contentSize();
    columnWidth = std::max(columnWidth, static_cast<unsigned>(s.width));
    columnHeight += static_cast<int>(s.height + 5);
    ++rowsOccupied;
    if (rowsOccupied >= columnRows) {
      columnWidths.push_back(columnWidth);
      columnHeights.push_back(columnHeight);
      width += static_cast<int>(columnWidth) + 10;
      rowsOccupied = 0;
      columnWidth = 0;
      columnHeight = -5;
      ++column;
    }
  }
  TL_ASSERT(rowsOccupied == 0, "Too many rows/columns for available menu items.");

  float winHeight = Director::sharedDirector()->winSize().height;
  column = 0;
  columnWidth = 0;
  unsigned columnRows = 0;
  // x starts at minus half the total width, and each item is placed at x plus half its column's
  // recorded width, using integer division. Example: one column of widths 100 and 80 and heights
  // 40 and 30 gives a width of 100 and x of -50, so both items sit at x = 0.
  float x = static_cast<float>(-(width / 2));
  float y = 0;
  for (const auto& c : children_) {
    if (columnRows == 0) {
      columnRows = columns[column];
      // Adding winHeight here and subtracting it at placement cancels out, so each column starts
      // at half its recorded height. For the example above that is 75 / 2 = 37.5. The next item is
      // 40 + 10 lower, at -12.5.
      y = (static_cast<float>(columnHeights[column]) + winHeight) / 2;
    }
    Size s = c->contentSize();
    columnWidth = std::max(columnWidth, static_cast<unsigned>(s.width));
    c->setPosition(Point(x + static_cast<float>(columnWidths[column] / 2), y - winHeight / 2));
    y -= s.height + 10;
    ++rowsOccupied;
    if (rowsOccupied >= columnRows) {
      // The step uses the widest item seen in this column plus 5.
      x += static_cast<float>(columnWidth + 5);
      rowsOccupied = 0;
      columnRows = 0;
      columnWidth = 0;
      ++column;
    }
  }
}
