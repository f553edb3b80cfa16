// TableView: a vertical list of cells in one section, filled from its data source and sized by its
// delegate; a tap on a row selects it (one row at a time) and tells the delegate, a drag scrolls.
// TableViewCell: one row, with optional background and selected-background views and a text label.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "ui/LabelView.h"
#include "ui/View.h"

struct IndexPath {
  int section = 0;
  int row = 0;
  bool operator==(const IndexPath&) const = default;
  static IndexPath indexPathForRow(int row, int inSection) { return IndexPath{inSection, row}; }
};

enum class TableViewStyle { Plain = 0, Grouped = 1 };
enum class TableViewCellStyle { Default = 0 };

class TableViewCell : public View {
 public:
  static TableViewCell* cellWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier);
  bool initWithStyle(TableViewCellStyle style, const std::string& reuseIdentifier);
  const std::string& reuseIdentifier() const { return reuseIdentifier_; }

  View* backgroundView() const { return background_.get(); }
  void setBackgroundView(View* view);
  // Shown in place of the background while the cell is selected.
  View* selectedBackgroundView() const { return selectedBackground_.get(); }
  void setSelectedBackgroundView(View* view);
  // Made on first use; shows nothing while its text is empty.
  LabelView* textLabel();

  bool isSelected() const { return selected_; }
  void setSelected(bool selected, bool animated);

  void layoutSubviews() override;
  void drawOverlay(OverlayPainter& painter) override;

 private:
  void arrange();

  std::string reuseIdentifier_;
  Ref<View> background_;
  Ref<View> selectedBackground_;
  Ref<LabelView> textLabel_;
  bool selected_ = false;
};

class TableView;

class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  virtual int tableView(TableView* tableView, int numberOfRowsInSection) = 0;
  // A new cell (autoreleased) for the row; the table keeps it while it shows the row.
  virtual TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, IndexPath indexPath) = 0;
};

class TableViewDelegate {
 public:
  virtual ~TableViewDelegate() = default;
  virtual float tableViewHeightForRowAtIndexPath(TableView* tableView, IndexPath indexPath) { return 44; }
  // A tap selected the row (it already shows selected).
  virtual void tableViewDidSelectRowAtIndexPath(TableView* tableView, IndexPath indexPath) {}
};

class TableView : public View {
 public:
  static TableView* tableViewWithFrame(Rect frame, TableViewStyle style);
  bool initWithFrame(Rect frame, TableViewStyle style);
  bool initWithFrame(Rect frame) override { return initWithFrame(frame, TableViewStyle::Plain); }
  TableViewStyle style() const { return style_; }

  TableViewDataSource* dataSource() const { return dataSource_; }
  void setDataSource(TableViewDataSource* d) { dataSource_ = d; }  // not owned
  TableViewDelegate* delegate() const { return delegate_; }
  void setDelegate(TableViewDelegate* d) { delegate_ = d; }  // not owned

  // Asks the data source for every row again (also done at the first layout).
  void reloadData();
  int numberOfRowsInSection(int section) const { return section == 0 ? int(cells_.size()) : 0; }
  // The cell showing the row, or nullptr.
  TableViewCell* cellForRowAtIndexPath(IndexPath indexPath) const;
  // The row under a point of the table's coordinates, or row -1.
  IndexPath indexPathForRowAtPoint(Point p) const;
  // The selected row, or row -1.
  IndexPath indexPathForSelectedRow() const;
  void deselectRowAtIndexPath(IndexPath indexPath, bool animated);
  // Rows are never edited here; the flag is kept for those who ask.
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated) { editing_ = editing; }

  // How far the rows are scrolled up, in points.
  float contentOffset() const { return bounds().origin.y; }
  void setContentOffset(float y);
  float contentHeight() const;

  void layoutSubviews() override;
  void touchesBegan(const TouchSet& touches, Event* event) override;
  void touchesMoved(const TouchSet& touches, Event* event) override;
  void touchesEnded(const TouchSet& touches, Event* event) override;
  void touchesCancelled(const TouchSet& touches, Event* event) override;

 private:
  void placeCells();
  void selectRow(int row);

  TableViewStyle style_ = TableViewStyle::Plain;
  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* delegate_ = nullptr;
  std::vector<Ref<TableViewCell>> cells_;
  std::vector<float> heights_;
  bool loaded_ = false;
  bool editing_ = false;
  // The touch in progress: the row it pressed, where it started, whether it became a drag.
  int pressedRow_ = -1;
  Point touchStart_;
  float offsetAtStart_ = 0;
  bool dragging_ = false;
};
