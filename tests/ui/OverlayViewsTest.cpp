// Overlay views driven as a player drives them: taps on alert buttons and table rows, typing into
// a text field through its delegate's change filter, the spinner on and off its parent, and one
// frame read back with an alert drawn over a scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/Clock.h"
#include "foundation/StringUtil.h"
#include "support/HeadlessGL.h"
#include "ui/ActivityIndicatorView.h"
#include "graphics/Image.h"
#include "ui/AlertView.h"
#include "ui/ButtonView.h"
#include "ui/ImageView.h"
#include "ui/LabelView.h"
#include "ui/NavigationBar.h"
#include "ui/OverlayPainter.h"
#include "ui/TableView.h"
#include "ui/TextField.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace {
// A key window of the game's size with a full-screen view standing in for the GL view.
struct Screen {
  Ref<Window> window{Window::windowWithFrame(RectMake(0, 0, 320, 480))};
  Ref<View> glView{View::viewWithFrame(RectMake(0, 0, 320, 480))};
  // Event clock in seconds; every event pushes it forward, so pointer timestamps keep rising
  // across taps and drags.
  double now = 10;
  Screen() {
    window->addSubview(glView);
    window->makeKeyAndVisible();
  }
  ~Screen() {
    // Any alert still shown is dismissed without animation, so none stays in the shared visible
    // list for the next test.
    for (AlertView* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
  }
  void tap(Point p) {
    // A tap is down then up at one point with pointer 1, half a second after the last event and
    // 0.1 s long, so taps get distinct, rising times.
    window->pointerDown(1, p, now += 0.5);
    window->pointerUp(1, p, now += 0.1);
  }
  // The centre of an alert button in window points.
  Point buttonCentre(AlertView* alert, int index) {
    // The button rect is in the alert's own coordinates; converting its centre to no view gives
    // window points for tap.
    Rect r = alert->buttonRectAtIndex(index);
    return alert->convertPointToView(PointMake(r.minX() + r.width() / 2, r.minY() + r.height() / 2), nullptr);
  }
};

// Counts touches that begin on it, showing whether a tap got past a modal alert.
class TouchCounter : public View {
 public:
  int touches = 0;
  void touchesBegan(const TouchSet&, Event*) override { ++touches; }
};

// The name-entry dialog as the profiles screen builds it: a field in a Cancel/OK alert, Return
// confirming like OK, and a confirmation that dismisses the alert itself.
class NameEntry : public Object, public AlertViewDelegate, public TextFieldDelegate {
 public:
  // Button indexes passed to alertView, in order.
  std::vector<int> clicks;
  // Every range and replacement offered to the change filter, recorded before deciding, so refused
  // changes appear too.
  std::vector<std::pair<TextRange, std::string>> offered;
  Ref<AlertView> alert;
  Ref<TextField> field;

  // Builds a new alert and field on each call, so reopening after a dismissal starts from fresh
  // views.
  void open() {
    alert = Ref<AlertView>::adopt(new AlertView());
    alert->initWithFrame(RectZero);
    alert->setTitle("Please enter a profile name");
    alert->setMessage("\t\t");
    alert->setDelegate(this);
    alert->addButtonWithTitle("Cancel");
    alert->addButtonWithTitle("OK");
    alert->setAlpha(0.95f);
    // The 100-point downward translation shows up in the field's window position as 45 + 100 = 145
    // below the alert frame's top.
    alert->setTransform(AffineTransform::makeTranslation(0, 100));
    field = TextField::textFieldWithFrame(RectMake(20, 45, 245, 25));
    field->setBackgroundColor(Color::white());
    field->setDelegate(this);
    alert->addSubview(field);
    // The field becomes first responder before the alert is shown; the test expects it still to be
    // first responder once shown.
    field->becomeFirstResponder();
    alert->show();
  }
  void alertView(AlertView* a, int index) override {
    clicks.push_back(index);
    // Only OK is dismissed here; Cancel closes the alert by itself, and a dismissal made inside
    // this callback does not call it again.
    if (index == 1) a->dismissWithClickedButtonIndex(1, true);
  }
  bool textFieldShouldReturn(TextField* f) override {
    f->resignFirstResponder();
    // Return takes the OK path only while the alert is shown, so Return and an OK tap leave the
    // same record {1}.
    if (alert->isVisible()) alertView(alert, 1);
    return true;
  }
  // Typing stops at 14 characters; a typed double quote is refused.
  bool textField(TextField* f, TextRange range, const std::string& replacement) override {
    offered.emplace_back(range, replacement);
    // Past 13 characters only insertions (empty range) are refused: with 14 characters typing at
    // {14, 0} fails, while backspace at {13, 1} still goes through.
    if (str::length(f->text()) > 13 && range.length == 0) return false;
    // Only a replacement that is exactly one double quote is refused; a paste with a quote among
    // other characters passes.
    return replacement != "\"";
  }
};
}  // namespace

TEST(AlertView, ButtonsReturnAndCodeDismissTellTheDelegateOncePerTap) {
  Screen screen;
  Ref<TouchCounter> beneath = Ref<TouchCounter>::adopt(new TouchCounter());
  beneath->initWithFrame(RectMake(0, 0, 320, 480));
  screen.glView->addSubview(beneath);

  NameEntry entry;
  entry.open();
  ASSERT_TRUE(entry.alert->isVisible());
  EXPECT_TRUE(entry.field->isFirstResponder());
  EXPECT_EQ(entry.alert->retainCount(), 3);  // ours, the shown list's and the window's
  // Moved 100 points down, as the transform says; the field sits inside it.
  Point fieldInWindow = entry.field->convertPointToView(PointZero, nullptr);
  // The field's origin in the window is 20 right of the alert frame's left and 145 below its top,
  // the 100-point translation included.
  EXPECT_EQ(fieldInWindow.x, entry.alert->frame().minX() + 20);
  EXPECT_EQ(fieldInWindow.y, entry.alert->frame().minY() + 145);

  // Modal: a tap anywhere else reaches nothing beneath and clicks nothing.
  screen.tap(PointMake(5, 5));
  EXPECT_EQ(beneath->touches, 0);
  EXPECT_TRUE(entry.clicks.empty());

  screen.tap(screen.buttonCentre(entry.alert, 1));
  EXPECT_EQ(entry.clicks, std::vector<int>{1});  // dismissed in the callback, not told again
  EXPECT_FALSE(entry.alert->isVisible());
  EXPECT_FALSE(entry.field->isFirstResponder());
  // Off the window after dismissal, so the same corner tap that reached nothing now reaches the
  // view beneath.
  EXPECT_EQ(entry.alert->superview(), nullptr);
  screen.tap(PointMake(5, 5));
  EXPECT_EQ(beneath->touches, 1);

  entry.clicks.clear();
  entry.open();
  screen.tap(screen.buttonCentre(entry.alert, 0));  // Cancel: the alert closes itself
  EXPECT_EQ(entry.clicks, std::vector<int>{0});
  EXPECT_FALSE(entry.alert->isVisible());

  entry.clicks.clear();
  entry.open();
  // returnKey runs textFieldShouldReturn, which calls alertView with index 1, which dismisses.
  entry.field->returnKey();
  EXPECT_EQ(entry.clicks, std::vector<int>{1});
  EXPECT_FALSE(entry.alert->isVisible());

  entry.clicks.clear();
  entry.open();
  // Dismissing from code tells the delegate nothing, and dismissing an already dismissed alert
  // again leaves the visible list empty.
  entry.alert->dismissWithClickedButtonIndex(1, true);
  entry.alert->dismissWithClickedButtonIndex(1, true);
  EXPECT_TRUE(entry.clicks.empty());
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
}

TEST(TextField, ChangesAreOfferedInUTF16UnitsAndFiltered) {
  struct Case {
    const char* name;
    std::string before;
    enum { Type, Paste, Backspace } key;
    std::string input;
    TextRange range;
    std::string replacement;
    std::string after;
  };
  const std::string thirteen = "abcdefghijklm", fourteen = thirteen + "n";
  // Ranges are in UTF-16 units: the case named as an accented letter is one unit, and the emoji
  // after "A" is two, so its backspace offers {1, 2}.
  const Case cases[] = {
      {"typed letter", "Ann", Case::Type, "a", {3, 0}, "a", "Anna"},
      {"14th character", thirteen, Case::Type, "n", {13, 0}, "n", fourteen},
      {"15th character refused", fourteen, Case::Type, "o", {14, 0}, "o", fourteen},
      {"deleting at the limit", fourteen, Case::Backspace, "", {13, 1}, "", thirteen},
      {"double quote refused", "Ann", Case::Type, "\"", {3, 0}, "\"", "Ann"},
      {"paste holding a quote is one change", "A", Case::Paste, "b\"c", {1, 0}, "b\"c", "Ab\"c"},
      {"accented letter is one unit", "Zo", Case::Type, "\xC3\xAB", {2, 0}, "\xC3\xAB", "Zo\xC3\xAB"},
      {"emoji deleted as two units", "A\xF0\x9F\x98\x80", Case::Backspace, "", {1, 2}, "", "A"},
      {"line break never typed", "A", Case::Type, "\n", {0, 0}, "", "A"},
      {"nothing to delete", "", Case::Backspace, "", {0, 0}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh NameEntry per case keeps offered to this case only; its alert is never opened, so
    // the filter reads only the field's text.
    NameEntry entry;
    Ref<TextField> field(TextField::textFieldWithFrame(RectMake(0, 0, 245, 25)));
    field->setDelegate(&entry);
    // setText is not offered to the delegate, otherwise offered would hold two entries below.
    field->setText(c.before);
    if (c.key == Case::Backspace) field->deleteBackward();
    else field->insertText(c.input);
    // Cases expecting an empty replacement at {0, 0} expect no offer at all: a typed line break
    // and a backspace on empty text never reach the delegate.
    if (c.replacement.empty() && c.range == TextRange{0, 0}) {
      EXPECT_TRUE(entry.offered.empty());
    } else {
      ASSERT_EQ(entry.offered.size(), 1u);
      EXPECT_EQ(entry.offered[0].first, c.range);
      EXPECT_EQ(entry.offered[0].second, c.replacement);
    }
    EXPECT_EQ(field->text(), c.after);
  }
}

namespace {
// Three 80-point rows with plain background views; on selection it records the row and whether the
// selected background showed during the call, then deselects.
class Rows : public Object, public TableViewDataSource, public TableViewDelegate {
 public:
  std::vector<int> selected;
  bool selectedShownAtCall = false;
  int tableView(TableView*, int) override { return 3; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView*, IndexPath) override {
    TableViewCell* cell = TableViewCell::cellWithStyle(TableViewCellStyle::Default, "");
    cell->setBackgroundView(View::viewWithFrame(RectZero));
    cell->setSelectedBackgroundView(View::viewWithFrame(RectZero));
    cell->setBackgroundColor(Color::clear());
    return cell;
  }
  float tableViewHeightForRowAtIndexPath(TableView*, IndexPath) override { return 80; }
  void tableViewDidSelectRowAtIndexPath(TableView* table, IndexPath path) override {
    selected.push_back(path.row);
    selectedShownAtCall = !table->cellForRowAtIndexPath(path)->selectedBackgroundView()->isHidden();
    table->deselectRowAtIndexPath(path, true);
  }
};
}  // namespace

TEST(TableView, ATapSelectsOneRowAndADragScrolls) {
  Screen screen;
  Rows rows;
  Ref<TableView> table(TableView::tableViewWithFrame(RectMake(0, 60, 320, 200), TableViewStyle::Grouped));
  table->setDataSource(&rows);
  table->setDelegate(&rows);
  screen.glView->addSubview(table);
  screen.window->layoutIfNeeded();
  ASSERT_EQ(table->numberOfRowsInSection(0), 3);
  // In the grouped style rows are inset 10 points on each side and the first starts 10 down, so
  // row 1 begins at 10 + 80 = 90.
  EXPECT_EQ(table->cellForRowAtIndexPath({0, 1})->frame(), RectMake(10, 90, 300, 80));

  // 60 for the table's top, 10 for the inset, 80 for row 0 and 40 to reach half of row 1: y 190.
  screen.tap(PointMake(160, 60 + 10 + 80 + 40));  // the middle of row 1
  EXPECT_EQ(rows.selected, std::vector<int>{1});
  EXPECT_TRUE(rows.selectedShownAtCall);
  // Row -1 means no row is selected.
  EXPECT_EQ(table->indexPathForSelectedRow().row, -1);  // deselected by the delegate

  // A drag scrolls the rows (260 points of content in 200) and selects nothing.
  Point from = PointMake(160, 200), to = PointMake(160, 100);
  // Content is 10 + 3 * 80 + 10 = 260 points in a 200-point view, leaving 60 points of room, less
  // than the 100 dragged.
  screen.window->pointerDown(1, from, screen.now += 1);
  screen.window->pointerMoved(1, to, screen.now += 0.1);
  screen.window->pointerUp(1, to, screen.now += 0.1);
  EXPECT_EQ(table->contentOffset(), 60);
  EXPECT_EQ(rows.selected, std::vector<int>{1});
  // y 110 is table y 50, content y 110 after the 60-point scroll, inside row 1's 90 to 170.
  screen.tap(PointMake(160, 60 + 10 + 40));  // row 0's place before the scroll: now row 1
  EXPECT_EQ(rows.selected, (std::vector<int>{1, 1}));
}

TEST(ActivityIndicatorView, GoesOnTopOfItsParentAndOffAgain) {
  Screen screen;
  Ref<ActivityIndicatorView> never(ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle::WhiteLarge));
  never->stopAnimating();
  never->removeFromSuperview();  // never added: nothing happens
  EXPECT_EQ(never->superview(), nullptr);
  EXPECT_FALSE(never->isAnimating());

  Ref<ActivityIndicatorView> spinner(ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle::WhiteLarge));
  // The large style fixes the size at 37 by 37.
  EXPECT_EQ(spinner->frame().size, SizeMake(37, 37));
  spinner->setCenter(PointMake(160, 270));
  // Centre minus half the size: 160 - 18.5 = 141.5 and 270 - 18.5 = 251.5.
  EXPECT_EQ(spinner->frame().origin, PointMake(141.5f, 251.5f));
  spinner->startAnimating();
  screen.glView->addSubview(spinner);
  // A full-screen view added after the spinner covers it until bringSubviewToFront moves the
  // spinner last.
  screen.glView->addSubview(View::viewWithFrame(RectMake(0, 0, 320, 480)));
  screen.glView->bringSubviewToFront(spinner);
  EXPECT_EQ(screen.glView->subviews().back().get(), spinner.get());
  EXPECT_TRUE(spinner->isAnimating());
  // It never takes a touch from the view beneath it.
  EXPECT_NE(screen.window->hitTest(PointMake(160, 270)), spinner.get());

  spinner->stopAnimating();
  spinner->removeFromSuperview();
  EXPECT_EQ(spinner->superview(), nullptr);
  // Only the covering view remains once the spinner is removed.
  EXPECT_EQ(screen.glView->subviews().size(), 1u);
}

TEST(Controls, TouchUpInsideCallsTheTargetOnlyWhenEnabled) {
  struct Target : Object {
    int closes = 0, posts = 0;
    void close() { ++closes; }
    void post(Object*) { ++posts; }
  };
  Screen screen;
  Target target;
  Ref<ViewController> controller = Ref<ViewController>::adopt(new ViewController());
  // init does not load the view; view() loads it on first use with the full-screen frame.
  ASSERT_TRUE(controller->init());
  EXPECT_FALSE(controller->isViewLoaded());
  EXPECT_EQ(controller->view()->frame(), RectMake(0, 0, 320, 480));
  screen.glView->addSubview(controller->view());

  Ref<NavigationBar> bar(NavigationBar::navigationBarWithFrame(RectMake(0, 20, 320, 40)));
  bar->setBarStyle(BarStyle::Black);
  Ref<NavigationItem> item(NavigationItem::itemWithTitle("Vondrel Store"));
  item->setLeftBarButtonItem(BarButtonItem::itemWithTitle("Close", 21, &target, SEL(Target::close)));
  bar->pushNavigationItem(item, false);
  controller->view()->addSubview(bar);
  // leftButtonRect is in bar coordinates; the bar sits 20 points down at x 0, so only y is
  // shifted.
  Rect left = bar->leftButtonRect();
  screen.tap(PointMake(left.minX() + 5, 20 + left.minY() + 5));
  EXPECT_EQ(target.closes, 1);
  screen.tap(PointMake(300, 40));  // the title, not the button
  EXPECT_EQ(target.closes, 1);

  Ref<ButtonView> button(ButtonView::buttonWithType(ButtonType::RoundedRect));
  button->setFrame(RectMake(0, 0, 160, 31));
  // Setting the centre after the frame keeps the 160 by 31 size, giving the frame (80, 284.5, 160,
  // 31).
  button->setCenter(PointMake(160, 300));
  button->setTitle("Post to Wall");
  button->setTitleColor(Color::blue());
  button->setTitleColor(Color::lightGray(), ControlStateDisabled);
  button->addTarget(&target, SEL(Target::post));
  controller->view()->addSubview(button);
  button->setEnabled(false);
  // While disabled the disabled colour is current; the title, set only for the normal state, is
  // still used.
  EXPECT_EQ(button->currentTitleColor(), Color::lightGray());
  EXPECT_EQ(button->currentTitle(), "Post to Wall");
  screen.tap(PointMake(160, 300));
  EXPECT_EQ(target.posts, 0);
  button->setEnabled(true);
  screen.tap(PointMake(160, 300));
  EXPECT_EQ(target.posts, 1);
  // Released well away from the button: no action.
  screen.window->pointerDown(1, PointMake(160, 300), screen.now += 1);
  // Moving 120 points down ends far below the button's bottom at 315.5 before the release.
  screen.window->pointerMoved(1, PointMake(160, 420), screen.now += 0.1);
  screen.window->pointerUp(1, PointMake(160, 420), screen.now += 0.1);
  EXPECT_EQ(target.posts, 1);
}

TEST(OverlayFrame, AnAlertIsDrawnOverTheSceneAndGLStateIsRestored) {
  HeadlessGL gl;
  // Without a headless GL context the test stops and prints why.
  ASSERT_TRUE(gl.ok()) << gl.error();
  Screen screen;
  // The scene: a plain green frame, as the engine would leave it.
  glClearColor(0.1f, 0.5f, 0.2f, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  // The clear colour in bytes: 0.1, 0.5 and 0.2 times 255 round to 26, 128 and 51.
  EXPECT_TRUE(gl.pixelNear(5, 5, RGBA{26, 128, 51}));

  NameEntry entry;
  entry.open();
  entry.field->setText("Doviruz");
  // Each frame clears to the scene colour, then present draws the views over it.
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  std::filesystem::create_directories(VONDREL_SCREENS_DIR);
  // The screenshot is for inspection; the checks read pixels from gl, and the corner at (5, 5) now
  // reads darker on every channel than the scene.
  gl.writePNG(std::string(VONDREL_SCREENS_DIR) + "/overlay-alert.png");

  // Outside the alert the scene shows through the dimmed backdrop.
  EXPECT_TRUE(gl.pixelNear(5, 5, RGBA{20, 74, 30}));
  // Inside the panel (left of the field, below the title), the parchment fill.
  Rect f = entry.alert->frame();
  // yDown counts from the window top: the alert frame's top, the 100-point translation, then 60
  // more; GL rows count from the bottom, hence 480 - yDown.
  int x = int(f.minX()) + 10, yDown = int(f.minY() + 100 + 60);
  RGBA panel = gl.pixel(x, 480 - yDown);
  // Bright and warmer in red than in blue, as the panel fill is expected to be.
  EXPECT_GT(panel.r, 200);
  EXPECT_GT(panel.g, 180);
  EXPECT_GT(panel.b, 130);
  EXPECT_GT(panel.r, panel.b + 30);
  // The field's white box, over the panel.
  RGBA field = gl.pixel(int(f.minX()) + 20 + 240, 480 - int(f.minY() + 100 + 45 + 3));
  // 20 + 240 lies near the right end of the 245-wide field, and 45 + 3 just inside its top, both
  // moved down the 100 points.
  EXPECT_GT(std::min({field.r, field.g, field.b}), 235) << field;

  // After drawing, blending, texturing and scissoring are off, the projection has 1 on its
  // diagonal and the viewport is 320 wide, so the engine's next frame starts from that state.
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  GLfloat projection[16];
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  EXPECT_EQ(projection[0], 1);
  EXPECT_EQ(projection[5], 1);
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 320);

  // Gone from the frame once dismissed; its text textures are dropped at the next frame.
  entry.alert->dismissWithClickedButtonIndex(0, false);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  EXPECT_TRUE(gl.pixelNear(5, 5, RGBA{26, 128, 51}));
  // The frame drawn after the dismissal leaves no cached text textures.
  EXPECT_EQ(OverlayPainter::cachedTextureCount(), 0u);
}

namespace {
// A flat picture standing in for a bundle image.
Image* flatImage(int w, int h, RGBA c) {
  // Four bytes per pixel with the last set to 255; NoneSkipLast makes that byte ignored as alpha.
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = c.r;
    px[i + 1] = c.g;
    px[i + 2] = c.b;
    px[i + 3] = 255;
  }
  return Image::imageWithBitmap(Bitmap::bitmapWithPixels(uint32_t(w), uint32_t(h), std::move(px), ColorSpaceModel::RGB, ImageAlphaInfo::NoneSkipLast));
}

class PackRows : public Object, public TableViewDataSource, public TableViewDelegate {
 public:
  int tableView(TableView*, int) override { return 2; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView*, IndexPath path) override {
    TableViewCell* cell = TableViewCell::cellWithStyle(TableViewCellStyle::Default, "");
    // Row 0 gets one flat colour and row 1 another, so the first pack's picture can be told apart
    // by pixel; the selected background is white.
    cell->setBackgroundView(ImageView::imageViewWithImage(flatImage(300, 80, path.row ? RGBA{200, 120, 40} : RGBA{230, 190, 60})));
    cell->setSelectedBackgroundView(ImageView::imageViewWithImage(flatImage(300, 80, RGBA{255, 255, 255})));
    cell->setBackgroundColor(Color::clear());
    return cell;
  }
  float tableViewHeightForRowAtIndexPath(TableView*, IndexPath) override { return 80; }
};
}  // namespace

TEST(OverlayFrame, StoreScreenAndSocialPanelAreDrawnOverTheGame) {
  VirtualClock clock(1000.0);  // the spinner's leading spoke is the top one
  // The spinner's drawing follows the current clock, so the fixed virtual time fixes which spoke
  // leads.
  Clock::setCurrent(&clock);
  HeadlessGL gl;
  ASSERT_TRUE(gl.ok()) << gl.error();
  Screen screen;
  std::filesystem::create_directories(VONDREL_SCREENS_DIR);
  glClearColor(0.3f, 0.2f, 0.4f, 1);

  // The gnome-pack store's views, as the store screen stacks them.
  Ref<ViewController> store = Ref<ViewController>::adopt(new ViewController());
  // loadView is called directly so the view exists before the store's subviews are stacked on it.
  store->init();
  store->loadView();
  View* view = store->view();
  view->addSubview(NavigationBar::navigationBarWithFrame(RectMake(0, 0, 320, 20)));
  ImageView* background = ImageView::imageViewWithImage(flatImage(320, 480, RGBA{40, 70, 120}));
  background->setFrame(RectMake(0, 60, 320, 480));
  view->addSubview(background);
  PackRows rows;
  TableView* table = TableView::tableViewWithFrame(RectMake(0, 60, 320, 480), TableViewStyle::Grouped);
  table->setBackgroundColor(Color::clear());
  table->setDataSource(&rows);
  table->setDelegate(&rows);
  view->addSubview(table);
  View* message = View::viewWithFrame(RectMake(0, 220, 320, 50));
  message->setBackgroundColor(Color(0, 0, 1, 0.5f));
  TextField* loading = TextField::textFieldWithFrame(RectMake(0, 0, 150, 50));
  loading->setCenter(PointMake(180, 40));
  loading->setText("Loading...");
  loading->setTextColor(Color::white());
  loading->setTextAlignment(TextAlignment::Center);
  ActivityIndicatorView* spinner = ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle::WhiteLarge);
  spinner->setCenter(PointMake(100, 27));
  spinner->startAnimating();
  message->addSubview(loading);
  message->addSubview(spinner);
  view->addSubview(message);
  NavigationBar* bar = NavigationBar::navigationBarWithFrame(RectMake(0, 20, 320, 40));
  bar->setBarStyle(BarStyle::Black);
  NavigationItem* item = NavigationItem::itemWithTitle("Vondrel Store");
  item->setLeftBarButtonItem(BarButtonItem::itemWithTitle("Close", 21, nullptr, Selector()));
  bar->pushNavigationItem(item, false);
  view->addSubview(bar);
  screen.glView->addSubview(view);
  screen.window->layoutIfNeeded();
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  gl.writePNG(std::string(VONDREL_SCREENS_DIR) + "/overlay-store.png");
  // Row 0 spans window y 70 to 150 (table at 60, inset 10) and x 10 to 310, so (160, 120) lies on
  // its picture.
  EXPECT_TRUE(gl.pixelNear(160, 480 - 120, RGBA{230, 190, 60}));  // the first pack's picture
  // y 300 is below the rows (which end at 230) and the message strip (220 to 270), where only the
  // background picture shows.
  EXPECT_TRUE(gl.pixelNear(160, 480 - 300, RGBA{40, 70, 120}));  // the background picture
  // The spinner's top spoke is drawn while it turns, and not once it stopped.
  EXPECT_GT(gl.pixel(100, 480 - (220 + 27 - 15)).r, 200);
  spinner->stopAnimating();
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  // The same pixel as before: the spinner centre (100, 27) inside the message at y 220 is window y
  // 247, and 15 points up, at y 232, is the top spoke.
  EXPECT_LT(gl.pixel(100, 480 - (220 + 27 - 15)).r, 100);
  view->removeFromSuperview();

  // The social panel: login, post and continue buttons and the done label on an opaque panel.
  View* panel = View::viewWithFrame(RectMake(0, 0, 196, 196));
  // 196 by 196 centred on (160, 240): the panel spans 62 to 258 across and 142 to 338 down.
  panel->setCenter(PointMake(160, 240));
  // 0.808, 0.776 and 0.780 times 255 round to 206, 198 and 199, the colour checked at the end.
  panel->setBackgroundColor(Color(0.808f, 0.776f, 0.780f, 1));
  struct PanelButton {
    const char* title;
    float y;
  };
  for (PanelButton s : {PanelButton{"Post to Wall", 110}, PanelButton{"Continue", 160}}) {
    ButtonView* b = ButtonView::buttonWithType(ButtonType::RoundedRect);
    // Post to Wall is 160 wide and Continue 90, both centred at x 98 in the panel.
    b->setFrame(RectMake(0, 0, s.y == 110 ? 160 : 90, 31));
    b->setCenter(PointMake(98, s.y));
    b->setTitle(s.title);
    b->setTitleColor(Color::blue());
    b->setTitleColor(Color::lightGray(), ControlStateDisabled);
    // Post to Wall is disabled and drawn in its disabled colour; Continue stays enabled.
    b->setEnabled(s.y != 110);
    panel->addSubview(b);
  }
  LabelView* done = LabelView::labelWithFrame(RectMake(0, 0, 90, 31));
  done->setCenter(PointMake(98, 60));
  done->setText("Done");
  done->setTextAlignment(TextAlignment::Center);
  panel->addSubview(done);
  screen.glView->addSubview(panel);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(gl.present());
  gl.writePNG(std::string(VONDREL_SCREENS_DIR) + "/overlay-panel.png");
  // 5 points into the panel's top-left corner, window (67, 147), clear of the label and both
  // buttons, so only the opaque fill shows.
  EXPECT_TRUE(gl.pixelNear(160 - 98 + 5, 480 - (240 - 98 + 5), RGBA{206, 198, 199}));
}
