// Table rows: loading from the data source, placement, tap selection and drag scrolling.
#include "ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "ui/OverlayPainter.h"

namespace {
// A finger that moves further than this is scrolling, not tapping.
constexpr float kDragThreshold = 10;
// In grouped style this margin is the left and right inset of every row and the space above the
// first and below the last row, which is why contentHeight adds it twice.
constexpr float kGroupedInset = 10;
}  // namespace

TableViewCell* TableViewCell::cellWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier) {
  return construct<TableViewCell>([&](TableViewCell* c) { return c->initWithStyle(style, reuseIdentifier); });
}

bool TableViewCell::initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier) {
  // Every cell starts 320 by 44; the table later gives it its real frame in placeCells.
  if (!initWithFrame(Rect(0, 0, 320, 44))) return false;
  reuseIdentifier_ = reuseIdentifier;
  return true;
}

void TableViewCell::setBackgroundView(View* view) {
  // The view being replaced leaves the cell, and arrange adds the new one and restacks all layers.
  if (background_) background_->removeFromSuperview();
  background_ = view;
  arrange();
}

void TableViewCell::setSelectedBackgroundView(View* view) {
  if (selectedBackground_) selectedBackground_->removeFromSuperview();
  selectedBackground_ = view;
  arrange();
}

LabelView* TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = LabelView::labelWithFrame(RectZero);
    textLabel_->setTextColor(overlay::kText);
    textLabel_->setUserInteractionEnabled(false);
    arrange();
  }
  return textLabel_.get();
}

void TableViewCell::setSelected(bool selected, bool animated) {
  selected_ = selected;
  arrange();
}

// Background, selected background and label, bottom to top, each filling the cell.
void TableViewCell::arrange() {
  Rect b = bounds();
  View* layers[] = {background_.get(), selectedBackground_.get(), textLabel_.get()};
  for (View* v : layers) {
    if (!v) continue;
    if (v->superview() != this) addSubview(v);
    bringSubviewToFront(v);
    // Only the label is inset, by 10 points on each side: in a 300-point cell it sits at x 10 with
    // width 280, and in a 15-point cell its width clamps to 0.
    v->setFrame(v == textLabel_.get() ? Rect(10, 0, std::max(0.0f, b.width() - 20), b.height()) : b);
  }
  // The selected background shows only while selected, and the plain background hides only when a
  // selected background takes its place; without one it stays visible.
  if (selectedBackground_) selectedBackground_->setHidden(!selected_);
  if (background_) background_->setHidden(selected_ && selectedBackground_);
}

void TableViewCell::layoutSubviews() { arrange(); }

void TableViewCell::drawOverlay(OverlayPainter& painter) {
  View::drawOverlay(painter);
  // A cell with a background view draws no panel; the panel drawn otherwise is 1 point short at
  // top and bottom, leaving a 2-point gap between neighbouring rows.
  if (background_) return;
  // A row without pictures of its own gets the overlays' panel look.
  PanelStyle style;
  style.radius = 8;
  style.shadow = false;
  // Pressed colours are used only when selection has no picture of its own to show.
  if (selected_ && !selectedBackground_) {
    style.top = overlay::kButtonPressedTop;
    style.bottom = overlay::kButtonPressedBottom;
  }
  painter.drawPanel(Rect(bounds().minX(), bounds().minY() + 1, bounds().width(), bounds().height() - 2), style);
}

TableView* TableView::tableViewWithFrame(Rect frame, TableViewStyle style) {
  return construct<TableView>([&](TableView* t) { return t->initWithFrame(frame, style); });
}

bool TableView::initWithFrame(Rect frame, TableViewStyle style) {
  if (!View::initWithFrame(frame)) return false;
  style_ = style;
  // Rows scrolled outside the table's bounds are clipped away.
  setClipsToBounds(true);
  return true;
}

void TableView::reloadData() {
  // Keeps the table alive across data source and delegate calls, which run outside its control.
  Ref<TableView> keep(this);
  loaded_ = true;
  for (auto& c : cells_) c->removeFromSuperview();
  cells_.clear();
  heights_.clear();
  // A touch in progress cannot select a row index from the old list.
  pressedRow_ = -1;
  // Rows are asked for section 0 only; a negative count becomes 0, and no data source gives an
  // empty table.
  int rows = dataSource_ ? std::max(0, dataSource_->tableView(this, 0)) : 0;
  for (int row = 0; row < rows; ++row) {
    IndexPath path{0, row};
    Ref<TableViewCell> cell(dataSource_->tableViewCellForRowAtIndexPath(this, path));
    // A missing cell becomes a blank one, so cells_ and heights_ always have one entry per row.
    if (!cell) cell = TableViewCell::cellWithStyle(TableViewCellStyle::Default, "");
    // The table tracks taps on its rows itself.
    cell->setUserInteractionEnabled(false);
    cells_.push_back(cell);
    // Negative heights clamp to 0; without a delegate every row is 44 points.
    heights_.push_back(delegate_ ? std::max(0.0f, delegate_->tableViewHeightForRowAtIndexPath(this, path)) : 44);
    addSubview(cell);
  }
  placeCells();
}

float TableView::contentHeight() const {
  float h = 0;
  for (float r : heights_) h += r;
  // Grouped rows of 44 and 60 give 104 plus 20, so 124; a grouped table with no rows gives 0.
  return h + (style_ == TableViewStyle::Grouped && !heights_.empty() ? 2 * kGroupedInset : 0);
}

void TableView::placeCells() {
  float inset = style_ == TableViewStyle::Grouped ? kGroupedInset : 0;
  float y = inset;
  for (size_t i = 0; i < cells_.size(); ++i) {
    // Cells stack in content coordinates: a grouped table 320 wide with rows 44 and 60 places them
    // at x 10, width 300, y 10 and y 54.
    cells_[i]->setFrame(Rect(inset, y, std::max(0.0f, bounds().width() - 2 * inset), heights_[i]));
    cells_[i]->layoutIfNeeded();
    y += heights_[i];
  }
  // Reapplying the current offset clamps it to the new content height, for instance after rows are
  // removed.
  setContentOffset(contentOffset());
}

void TableView::layoutSubviews() {
  // The first layout loads the rows; later layouts only reposition them.
  if (!loaded_) reloadData();
  else placeCells();
}

void TableView::setContentOffset(float y) {
  // Content 500 high in a 400-high table allows offsets 0 to 100; content shorter than the table
  // allows only 0.
  float limit = std::max(0.0f, contentHeight() - bounds().height());
  Rect b = bounds();
  // Scrolling moves the bounds origin, so the cells' frames stay put while the visible window over
  // them shifts.
  b.origin.y = std::clamp(y, 0.0f, limit);
  setBounds(b);
}

TableViewCell* TableView::cellForRowAtIndexPath(IndexPath path) const {
  if (path.section != 0 || path.row < 0 || size_t(path.row) >= cells_.size()) return nullptr;
  return cells_[size_t(path.row)].get();
}

IndexPath TableView::indexPathForRowAtPoint(Point p) const {
  for (size_t i = 0; i < cells_.size(); ++i) {
    Rect f = cells_[i]->frame();
    // Edges are half-open, so a point on the line between two rows belongs to the lower one; the
    // point is in the table's own coordinates, which already include the scroll offset.
    if (p.y >= f.minY() && p.y < f.maxY() && p.x >= f.minX() && p.x < f.maxX()) return IndexPath{0, int(i)};
  }
  return IndexPath{0, -1};
}

IndexPath TableView::indexPathForSelectedRow() const {
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i]->isSelected()) return IndexPath{0, int(i)};
  return IndexPath{0, -1};
}

void TableView::deselectRowAtIndexPath(IndexPath path, bool animated) {
  if (TableViewCell* c = cellForRowAtIndexPath(path)) c->setSelected(false, animated);
}

void TableView::selectRow(int row) {
  Ref<TableView> keep(this);
  // Marks the tapped row and clears every other one, then tells the delegate.
  for (size_t i = 0; i < cells_.size(); ++i) cells_[i]->setSelected(int(i) == row, false);
  if (delegate_) delegate_->tableViewDidSelectRowAtIndexPath(this, IndexPath{0, row});
}

void TableView::touchesBegan(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  if (!t) return;
  // The start is kept in window coordinates because the table's own coordinates shift while it
  // scrolls.
  touchStart_ = t->locationInView(nullptr);
  offsetAtStart_ = contentOffset();
  dragging_ = false;
  // Row -1 when the touch began outside every row.
  pressedRow_ = indexPathForRowAtPoint(t->locationInView(this)).row;
}

void TableView::touchesMoved(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  if (!t) return;
  Point p = t->locationInView(nullptr);
  float dy = p.y - touchStart_.y;
  // A move of 6 across and 8 down is exactly 10 and still a tap; anything further starts a drag
  // and drops the pressed row.
  if (!dragging_ && std::hypot(p.x - touchStart_.x, dy) > kDragThreshold) {
    dragging_ = true;
    pressedRow_ = -1;
  }
  // Offsets follow the finger from where the touch began: dragging up 30 from offset 0 asks for
  // offset 30, then clamped.
  if (dragging_) setContentOffset(offsetAtStart_ - dy);
}

void TableView::touchesEnded(const TouchSet& touches, Event*) {
  Touch* t = touches.anyObject();
  int row = pressedRow_;
  pressedRow_ = -1;
  if (!t || dragging_ || row < 0) return;
  if (indexPathForRowAtPoint(t->locationInView(this)).row == row) selectRow(row);
}

void TableView::touchesCancelled(const TouchSet&, Event*) {
  pressedRow_ = -1;
  // A cancelled touch ends without selecting anything.
  dragging_ = false;
}
