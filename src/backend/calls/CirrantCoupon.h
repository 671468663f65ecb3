// One reward coupon: its id and the receipt that proves it.
#pragma once

#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantCoupon : public CirrantObjectBase {
  public:
    CirrantCoupon(std::string id, std::string reciept)
        : CirrantObjectBase(IsType::Object), mCoupon(std::move(id)), mReciept(std::move(reciept)) {}

    std::string ToString() const override { return mCoupon; }
    // {\n"coupon" : <id>,\n"receipt" : <receipt>\n}
    std::string ToJsonString() const override;

    const std::string& Coupon() const { return mCoupon; }
    const std::string& Reciept() const { return mReciept; }

  private:
    std::string mCoupon;
    std::string mReciept;
};

}  // namespace town
