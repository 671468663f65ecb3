/*
 * Builds the coupon's JSON text by hand in a fixed member order, leaving the writing of both
 * values to CirrantJSON.
 */
#include "backend/calls/CirrantCoupon.h"

#include "backend/data/CirrantJSON.h"

namespace town {

std::string CirrantCoupon::ToJsonString() const {
    std::string text = "{\n\"coupon\" : ";
    CirrantJSON::AppendString(text, mCoupon);
    text += ",\n\"receipt\" : ";
    CirrantJSON::AppendString(text, mReciept);
    text += "\n}";
    return text;
}

}  // namespace town
