// MerchantHost: what the merchant's item pages and buy popup ask of the scene that holds them: to
// flash the money when a purchase is refused, and to buy or give up the item the popup shows.
#pragma once

class MerchantHost {
 public:
  virtual ~MerchantHost() = default;
  virtual void flashMoney() = 0;
  virtual void buySelectedItem() = 0;
  virtual void cancelSelectedItem() = 0;
};
