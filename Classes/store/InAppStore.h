// InAppStore: the gnome-pack store, a screen of platform views over the running game. Lists the
// packs the payment service returns as picture rows; a tap on a row starts a payment, which its
// observer grants. Callers open it with openStore; the controller outlives its screen.
#pragma once

#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "services/ProductsRequest.h"
#include "store/InAppStoreObserver.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/ImageView.h"
#include "ui/NavigationBar.h"
#include "ui/TextField.h"
#include "ui/TableView.h"
#include "ui/ViewController.h"

class Notification;

class InAppStore : public ViewController,
                   public TableViewDataSource,
                   public TableViewDelegate,
                   public ProductsRequestDelegate,
                   public NavigationBarDelegate {
 public:
  static constexpr const char* k500GnomesTitle = "500 Golden Gnomes";
  static constexpr const char* k2000GnomesTitle = "2000 Golden Gnomes";

  // What the main menu and the puzzle game-over screen do: a new controller whose view goes over
  // the director's GL view. The controller is kept for the rest of the run (in a list the
  // program's end releases), not by the caller.
  static InAppStore* openStore();

  ~InAppStore() override;

  void loadView() override;
  bool checkStatus();
  void requestProductData();
  void productsRequest(ProductsRequest* request, ProductsResponse* didReceiveResponse) override;

  int tableView(TableView* tableView, int numberOfRowsInSection) override;
  float tableViewHeightForRowAtIndexPath(TableView* tableView, IndexPath indexPath) override { return 80; }
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, IndexPath indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, IndexPath indexPath) override;

  void closeStore();
  void itemPurchasing(Notification* n);
  void itemPurchased(Notification* n);

  const std::vector<std::string>& storeData() const { return storeData_; }
  void setStoreData(std::vector<std::string> data) { storeData_ = std::move(data); }
  TableView* storeTableView() const { return storeTableView_.get(); }
  void setStoreTableView(TableView* table) { storeTableView_ = table; }

  const std::vector<Ref<Product>>& content() const { return content_; }
  InAppStoreObserver* storeObserver() const { return storeObserver_.get(); }
  View* messageView() const { return messageView_.get(); }
  ActivityIndicatorView* spinner() const { return spinner_.get(); }
  NavigationBar* navBar() const { return navBar_.get(); }
  int internetConnectionStatus() const { return internetConnectionStatus_; }
  int remoteHostStatus() const { return remoteHostStatus_; }

  // The controllers whose screens are open (tests).
  static std::vector<InAppStore*> openedStores();

 private:
  Ref<ImageView> backgroundImageView_;
  Ref<TableView> storeTableView_;
  Ref<NavigationBar> navBar_;
  Ref<View> messageView_;
  Ref<TextField> messageTxt_;
  Ref<ActivityIndicatorView> spinner_;
  std::vector<std::string> storeData_;
  std::vector<Ref<Product>> content_;
  Ref<InAppStoreObserver> storeObserver_;
  Ref<ProductsRequest> request_;
  int internetConnectionStatus_ = 0;
  int remoteHostStatus_ = 0;
};
