// One scalar of the backend data model: an integer, a number, a text or a Boolean.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
    explicit CirrantValue(std::string value);
    explicit CirrantValue(std::string_view value);
    // A null pointer gives a null text.
    explicit CirrantValue(const char* value);

    // The integer of an Int, 1 or 0 of a Boolean, else 0.
    int64_t IntVal() const { return Type() == IsType::Float ? 0 : intVal_; }
    // The number of a Float, else 0.
    double FloatVal() const { return Type() == IsType::Float ? floatVal_ : 0; }
    // The stored text of a String (may be null), else null.
    const std::optional<std::string>& StringVal() const { return stringVal_; }
    // The text a String stands for now: the stored one, unless a subclass reads it from
    // elsewhere each time.
    virtual std::optional<std::string> StringText() const { return stringVal_; }

    // Readers that never fail: a missing value or one of another kind gives 0, NaN, false or
    // the empty text.
    // The low 32 bits of an Int; 0 otherwise.
    static int32_t ToInt(const std::shared_ptr<CirrantValue>& value);
    // The integer of an Int; 0 otherwise.
    static int64_t ToLong(const std::shared_ptr<CirrantValue>& value);
    // The number of a Float narrowed to float; NaN otherwise (an Int too).
    static float ToFloat(const std::shared_ptr<CirrantValue>& value);
    // The number of a Float; NaN otherwise (an Int too).
    static double ToDouble(const std::shared_ptr<CirrantValue>& value);
    // The flag of a Boolean; false otherwise (the text "true" too).
    static bool ToBool(const std::shared_ptr<CirrantValue>& value);
    // The value's text form (a String's text may be null); the empty text when there is none.
    static std::optional<std::string> ToText(const std::shared_ptr<CirrantValue>& value);

    // Decimal digits, the number's text, the text itself (empty for null), "true" or "false";
    // empty for any other kind.
    std::string ToString() const override;
    std::string ToJsonString() const final;
    void AppendJson(std::string& out) const override;

  protected:
    // A value of the given kind holding 0 and no text.
    explicit CirrantValue(IsType type) : CirrantObjectBase(type) {}

  private:
    // A Float keeps its number, every other kind its integer: one node stays small.
    union {
        int64_t intVal_ = 0;
        double floatVal_;
    };
    std::optional<std::string> stringVal_;
};

}  // namespace town
