// ProductsRequest: asks the payment backend which of a set of product identifiers it sells. The
// answer (or the failure) reaches the delegate on the main thread after start() has returned; the
// request keeps itself alive until then. Product: one product's identifier and localized title.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/Ref.h"
#include "services/PaymentBackend.h"

class Product : public Object {
 public:
  static Product* productWithInfo(const ProductInfo& info);
  const std::string& productIdentifier() const { return info_.identifier; }
  const std::string& localizedTitle() const { return info_.title; }

 private:
  ProductInfo info_;
};

class ProductsResponse : public Object {
 public:
  ProductsResponse(std::vector<Ref<Product>> products, std::vector<std::string> invalid)
      : products_(std::move(products)), invalid_(std::move(invalid)) {}
  // In the catalogue's order.
  const std::vector<Ref<Product>>& products() const { return products_; }
  // Asked-for identifiers that no product has.
  const std::vector<std::string>& invalidProductIdentifiers() const { return invalid_; }

 private:
  std::vector<Ref<Product>> products_;
  std::vector<std::string> invalid_;
};

class ProductsRequest;

class ProductsRequestDelegate {
 public:
  virtual ~ProductsRequestDelegate() = default;
  virtual void productsRequest(ProductsRequest* request, ProductsResponse* didReceiveResponse) = 0;
  // The backend could not answer; no response follows.
  virtual void requestDidFail(ProductsRequest* request) {}
};

class ProductsRequest : public Object {
 public:
  static ProductsRequest* requestWithProductIdentifiers(const std::set<std::string>& identifiers);
  ProductsRequestDelegate* delegate() const { return delegate_; }
  void setDelegate(ProductsRequestDelegate* d) { delegate_ = d; }  // not owned
  // Sends the request once; later calls are ignored.
  void start();
  // The delegate hears nothing more.
  void cancel() { delegate_ = nullptr; }

 private:
  void answer();

  std::set<std::string> identifiers_;
  ProductsRequestDelegate* delegate_ = nullptr;
  bool started_ = false;
};
