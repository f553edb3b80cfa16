// Product look-ups through the payment backend, answered on a later pass of the main run loop.
#include "services/ProductsRequest.h"

#include <algorithm>

#include "foundation/Log.h"
#include "foundation/RunLoop.h"

Product* Product::productWithInfo(const ProductInfo& info) {
  Product* p = new Product();
  p->info_ = info;
  return autoreleased(p);
}

// Held as a std::set, so identifiers are unique and sorted, and later lookups see them in that
// order.
ProductsRequest* ProductsRequest::requestWithProductIdentifiers(const std::set<std::string>& identifiers) {
  ProductsRequest* r = new ProductsRequest();
  r->identifiers_ = identifiers;
  return autoreleased(r);
}

void ProductsRequest::start() {
  // started_ makes every call after the first a no-op, even after a cancel.
  if (started_) return;
  started_ = true;
  // keep holds the request alive until answer() has run.
  Ref<ProductsRequest> keep(this);
  RunLoop::main()->performOnMainThread([keep] { keep->answer(); });
}

void ProductsRequest::answer() {
  // A cancelled request never asks the backend.
  if (!delegate_) return;
  std::vector<std::string> ids(identifiers_.begin(), identifiers_.end());
  std::vector<ProductInfo> found;
  // On failure the delegate hears only requestDidFail, never productsRequest.
  if (!PaymentBackend::current()->lookUp(ids, found)) {
    LogWarning("Products request failed");
    delegate_->requestDidFail(this);
    return;
  }
  std::vector<Ref<Product>> products;
  for (const ProductInfo& info : found) products.emplace_back(Product::productWithInfo(info));
  std::vector<std::string> invalid;
  // Invalid identifiers keep the sorted set order; asking for {a, b} when only b is found gives
  // [a].
  for (const std::string& id : ids)
    if (std::none_of(found.begin(), found.end(), [&](const ProductInfo& p) { return p.identifier == id; })) invalid.push_back(id);
  Ref<ProductsResponse> response = Ref<ProductsResponse>::adopt(new ProductsResponse(std::move(products), std::move(invalid)));
  delegate_->productsRequest(this, response);
}
