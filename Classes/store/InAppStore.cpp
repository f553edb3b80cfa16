// The store screen: its views, the network check, the product list and its picture rows, taps
// that queue payments, and the progress display while a purchase is granted.
#include "store/InAppStore.h"

#include <algorithm>
#include <set>

#include "common/Events.h"
#include "foundation/Log.h"
#include "foundation/NotificationCenter.h"
#include "foundation/SharedInstance.h"
#include "graphics/Image.h"
#include "services/Reachability.h"
#include "tessel2d/Director.h"
#include "tessel2d/Support/EAGLView.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/ImageView.h"
#include "ui/TextField.h"

namespace {
// The store controllers whose screens are open: the list holds each until its screen closes, so a
// closed store takes its views and pictures with it instead of piling up over a long session.
class OpenedStores : public Object {
 public:
  std::vector<Ref<InAppStore>> stores;
};
constinit SharedInstance<OpenedStores> gOpened{shared::kGame + 40};

OpenedStores* opened() {
  // Creates the list on first use; openedStores uses peek, so asking for the open stores never
  // creates it.
  return gOpened.get([] { return new OpenedStores(); });
}

ImageView* picture(const char* path) {
  ImageView* view = ImageView::imageViewWithImage(Image::imageNamed(path));
  return view;
}
}  // namespace

InAppStore* InAppStore::openStore() {
  // adopt takes over the new object's first reference; the local Ref and then the list own the
  // store.
  Ref<InAppStore> store = Ref<InAppStore>::adopt(new InAppStore());
  store->init();
  // The list's reference keeps the store alive after the local Ref ends, so the returned raw
  // pointer stays usable until closeStore erases it.
  opened()->stores.push_back(store);
  store->loadView();
  // Without a director or GL view the store is built and listed, but its view is attached to
  // nothing.
  if (Director::hasSharedDirector())
    if (EAGLView* glView = Director::sharedDirector()->openGLView()) glView->addSubview(store->view());
  return store.get();
}

std::vector<InAppStore*> InAppStore::openedStores() {
  std::vector<InAppStore*> out;
  if (OpenedStores* list = gOpened.peek())
    for (const Ref<InAppStore>& s : list->stores) out.push_back(s.get());
  return out;
}

InAppStore::~InAppStore() {
  NotificationCenter::defaultCenter()->removeObserver(this);
  if (request_) request_->cancel();
  if (storeObserver_) PaymentQueue::defaultQueue()->removeTransactionObserver(storeObserver_.get());
  if (isViewLoaded()) view()->removeFromSuperview();
  LogInfo("InAppStore::dealloc");
}

// ---------------------------------------------------------------- the screen

void InAppStore::loadView() {
  ViewController::loadView();
  View* root = view();

  backgroundImageView_ = picture("DLC/DLC_background.png");
  backgroundImageView_->setFrame(Rect(0, 60, 320, 480));

  // The table covers the same area as the background picture and has a clear background, so the
  // picture shows between rows.
  storeTableView_ = TableView::tableViewWithFrame(Rect(0, 60, 320, 480), TableViewStyle::Grouped);
  storeTableView_->setBackgroundColor(Color::clear());
  storeTableView_->setAutoresizesSubviews(true);
  storeTableView_->setDelegate(this);
  storeTableView_->setDataSource(this);

  // The strip above the bar, where the status bar would be.
  NavigationBar* topBar = NavigationBar::navigationBarWithFrame(Rect(0, 0, 320, 20));
  topBar->setBarStyle(BarStyle::Black);
  root->addSubview(topBar);

  // The bar sits under the 20-point strip, from y 20 to 60, where the table and background begin.
  navBar_ = NavigationBar::navigationBarWithFrame(Rect(0, 20, 320, 40));
  navBar_->setBarStyle(BarStyle::Black);
  navBar_->setDelegate(this);
  NavigationItem* item = NavigationItem::itemWithTitle("Vondrel Store");
  item->setLeftBarButtonItem(BarButtonItem::itemWithTitle("Close", 21, this, SEL(InAppStore::closeStore)));
  navBar_->pushNavigationItem(item, false);

  // With no titles the table shows no rows until productsRequest fills them.
  storeData_.clear();

  spinner_ = ActivityIndicatorView::activityIndicatorWithStyle(ActivityIndicatorStyle::WhiteLarge);
  spinner_->setCenter(Point{100, 27});
  spinner_->startAnimating();

  messageTxt_ = TextField::textFieldWithFrame(Rect(0, 0, 150, 50));
  messageTxt_->setCenter(Point{180, 40});
  messageTxt_->setText("Loading...");
  messageTxt_->setTextColor(Color::white());
  messageTxt_->setTextAlignment(TextAlignment::Center);

  // A half-transparent blue strip with the spinner and "Loading..." covers the table while
  // products load and while a purchase runs.
  messageView_ = View::viewWithFrame(Rect(0, 220, 320, 50));
  messageView_->setBackgroundColor(Color(0, 0, 1, 0.5f));
  messageView_->addSubview(messageTxt_.get());
  messageView_->addSubview(spinner_.get());

  // Adding order is drawing order: background lowest, then the table and the message strip, with
  // the bar on top.
  root->addSubview(backgroundImageView_.get());
  root->addSubview(storeTableView_.get());
  root->addSubview(messageView_.get());
  root->addSubview(navBar_.get());

  storeObserver_ = InAppStoreObserver::observer();

  NotificationCenter* center = NotificationCenter::defaultCenter();
  center->addObserver(this, SEL(InAppStore::itemPurchasing), evt::kInAppItemPurchasing);
  center->addObserver(this, SEL(InAppStore::itemPurchased), evt::kInAppItemPurchased);

  if (checkStatus()) {
    requestProductData();
  } else {
    LogWarning("Failed to launch store - connection not open");
    // Offline, the strip is taken down and the table stays empty, leaving only Close to use.
    messageView_->removeFromSuperview();
  }
}

bool InAppStore::checkStatus() {
  Reachability* reachability = Reachability::sharedReachability();
  remoteHostStatus_ = reachability->remoteHostStatus();
  internetConnectionStatus_ = reachability->internetConnectionStatus();
  if (internetConnectionStatus_ != NotReachable) return true;
  AlertView::alertWithTitle("Network Status", "Sorry, a network connection is not available. Please try again later.",
                            nullptr, "OK", {})
      ->show();
  return false;
}

// ---------------------------------------------------------------- products

void InAppStore::requestProductData() {
  LogInfo("requestProductData");
  request_ = ProductsRequest::requestWithProductIdentifiers(
      std::set<std::string>{InAppStoreObserver::product500Identifier(), InAppStoreObserver::product2000Identifier()});
  request_->setDelegate(this);
  // The observer is added before the request starts; closeStore and the destructor take it off the
  // queue again.
  PaymentQueue::defaultQueue()->addTransactionObserver(storeObserver_.get());
  request_->start();
}

void InAppStore::productsRequest(ProductsRequest*, ProductsResponse* response) {
  LogInfo("RECIEVED RESPONSE");
  // content_ and storeData_ are filled in the same order, so row i's title belongs to content_[i],
  // the product that a tap on row i buys.
  content_ = response->products();
  for (const Ref<Product>& product : content_) {
    storeData_.push_back(product->localizedTitle());
    storeTableView_->reloadData();
  }
  // The loading strip goes once the response is in, even when it lists no products.
  spinner_->stopAnimating();
  messageView_->removeFromSuperview();
}

// ---------------------------------------------------------------- rows

int InAppStore::tableView(TableView*, int) { return int(storeData_.size()); }

TableViewCell* InAppStore::tableViewCellForRowAtIndexPath(TableView* tableView, IndexPath indexPath) {
  TableViewCell* cell = TableViewCell::cellWithStyle(TableViewCellStyle::Default, "");
  Array titles(storeData_.begin(), storeData_.end());
  LogInfo("%@", Value(std::move(titles)));
  const std::string& title = storeData_[size_t(indexPath.row)];
  // The pictures are the whole row; a title of neither pack shows none.
  if (title == k500GnomesTitle) {
    cell->setBackgroundView(picture("DLC/DLC_500gnomes.png"));
    cell->setSelectedBackgroundView(picture("DLC/DLC_500gnomes_selected.png"));
  } else if (title == k2000GnomesTitle) {
    cell->setBackgroundView(picture("DLC/DLC_2000gnomes.png"));
    cell->setSelectedBackgroundView(picture("DLC/DLC_2000gnomes_selected.png"));
  }
  cell->setBackgroundColor(Color::clear());
  tableView->setEditing(false, false);
  return cell;
}

void InAppStore::tableViewDidSelectRowAtIndexPath(TableView* tableView, IndexPath indexPath) {
  // Checked against content_, so a row without a product queues nothing; a purchase's progress
  // comes back through the purchasing and purchased events.
  if (indexPath.row >= 0 && size_t(indexPath.row) < content_.size())
    PaymentQueue::defaultQueue()->addPayment(Payment::paymentWithProduct(content_[size_t(indexPath.row)].get()));
  // The highlight clears at once, so the selected picture shows only during the tap.
  tableView->deselectRowAtIndexPath(indexPath, true);
}

// ---------------------------------------------------------------- closing and progress

void InAppStore::closeStore() {
  // keep holds the store until this function returns, because erasing it from the list below can
  // drop its last other reference.
  Ref<InAppStore> keep(this);
  view()->removeFromSuperview();
  PaymentQueue::defaultQueue()->removeTransactionObserver(storeObserver_.get());
  NotificationCenter::defaultCenter()->removeObserver(this);
  // Close runs inside the bar button's own touch: the controller, and the bar it owns, go when
  // the event is over.
  if (OpenedStores* list = gOpened.peek()) {
    auto& stores = list->stores;
    auto it = std::find_if(stores.begin(), stores.end(), [this](const Ref<InAppStore>& s) { return s.get() == this; });
    if (it != stores.end()) {
      // autorelease schedules a release for later and retain makes up for it now; once the list
      // entry is erased and keep ends, that pending release frees the store after the event.
      autorelease();
      retain();
      stores.erase(it);
    }
  }
}

void InAppStore::itemPurchasing(Notification*) {
  // The strip is re-added on top of the root, over the bar too, for as long as the purchase runs.
  spinner_->startAnimating();
  view()->addSubview(messageView_.get());
}

void InAppStore::itemPurchased(Notification*) {
  // Once the purchase is granted, the spinner and strip go; another purchase brings them back
  // through itemPurchasing.
  spinner_->stopAnimating();
  messageView_->removeFromSuperview();
}
