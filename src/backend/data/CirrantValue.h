// One scalar of the backend data model: an integer, a number, a text or a Boolean.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantValue : public CirrantObjectBase {
  public:
    explicit CirrantValue(int32_t value);
    explicit CirrantValue(int64_t value);
    // A float is widened to double, so 0.1f holds 0.100000001490116...
    explicit CirrantValue(float value);
    explicit CirrantValue(double value);
    explicit CirrantValue(bool value);
    // A null text is kept as null.
    explicit CirrantValue(std::optional<std::string> value);
    explicit CirrantValue(const std::string& value);
    explicit CirrantValue(const char* value);

    // The integer of an Int, 1 or 0 of a Boolean, else 0.
    int64_t IntVal() const { return intVal_; }
    // The number of a Float, else 0.
    double FloatVal() const { return floatVal_; }
    // The text of a String (may be null), else null.
    const std::optional<std::string>& StringVal() const { return stringVal_; }

    // Decimal digits, the number's text, the text itself (empty for null), "true" or "false".
    std::string ToString() const override;
    std::string ToJsonString() const override;

  private:
    int64_t intVal_ = 0;
    double floatVal_ = 0;
    std::optional<std::string> stringVal_;
};

}  // namespace town
