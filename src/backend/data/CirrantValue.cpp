/*
 * Builds scalar nodes, reads them back leniently and writes them as text or JSON. The constructors
 * funnel into one per kind, which sets the tag and the storage that goes with it. Everything after
 * that switches on the tag, because it alone tells which union member is active.
 */
#include "backend/data/CirrantValue.h"

#include <charconv>
#include <limits>
#include <utility>

#include "backend/data/CirrantJSON.h"

namespace town {

namespace {

// NaN compares unequal even to itself, so callers detect a missing number with std::isnan, not ==.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

void AppendInt(std::string& out, int64_t value) {
    char buffer[24];
    // to_chars writes no terminating null, so the length has to come from the returned end.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error;  // 20 digits and a sign always fit
    out.append(buffer, static_cast<size_t>(end - buffer));
}

}  // namespace

CirrantValue::CirrantValue(int32_t value) : CirrantValue(static_cast<int64_t>(value)) {}

CirrantValue::CirrantValue(int64_t value) : CirrantObjectBase(IsType::Int), intVal_(value) {}

CirrantValue::CirrantValue(float value) : CirrantValue(static_cast<double>(value)) {}

// Naming floatVal_ here makes it the active union member in place of the default intVal_.
CirrantValue::CirrantValue(double value) : CirrantObjectBase(IsType::Float), floatVal_(value) {}

CirrantValue::CirrantValue(bool value)
    : CirrantObjectBase(IsType::Boolean), intVal_(value ? 1 : 0) {}

CirrantValue::CirrantValue(std::optional<std::string> value)
    : CirrantObjectBase(IsType::String), stringVal_(std::move(value)) {}

CirrantValue::CirrantValue(std::string value)
    : CirrantValue(std::optional<std::string>(std::move(value))) {}

CirrantValue::CirrantValue(std::string_view value)
    : CirrantValue(std::optional<std::string>(std::string(value))) {}

// Without this overload a string literal would pick the bool constructor, as pointer-to-bool
// outranks a conversion to a string class.
CirrantValue::CirrantValue(const char* value)
    : CirrantValue(value ? std::optional<std::string>(value) : std::nullopt) {}

int32_t CirrantValue::ToInt(const std::shared_ptr<CirrantValue>& value) {
    if (!value || value->Type() != IsType::Int) return 0;
    // Going through unsigned types drops the high bits: 4294967301 (2^32 + 5) gives 5, and
    // 2147483648 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value->intVal_)));
}

int64_t CirrantValue::ToLong(const std::shared_ptr<CirrantValue>& value) {
    // A Boolean gives 0 here even when true, unlike IntVal, which gives 1.
    return value && value->Type() == IsType::Int ? value->intVal_ : 0;
}

float CirrantValue::ToFloat(const std::shared_ptr<CirrantValue>& value) {
    return static_cast<float>(ToDouble(value));
}

double CirrantValue::ToDouble(const std::shared_ptr<CirrantValue>& value) {
    return value && value->Type() == IsType::Float ? value->floatVal_ : kNaN;
}

bool CirrantValue::ToBool(const std::shared_ptr<CirrantValue>& value) {
    return value && value->Type() == IsType::Boolean && value->intVal_ != 0;
}

std::optional<std::string> CirrantValue::ToText(const std::shared_ptr<CirrantValue>& value) {
    if (!value) return std::string();
    // StringText keeps a null text null and honours a subclass's override; ToString would flatten
    // null to empty.
    if (value->Type() == IsType::String) return value->StringText();
    return value->ToString();
}

std::string CirrantValue::ToString() const {
    switch (Type()) {
        case IsType::Int:
            return std::to_string(intVal_);
        case IsType::Float:
            return CirrantJSON::FloatText(floatVal_);
        case IsType::String:
            return stringVal_.value_or(std::string());
        case IsType::Boolean:
            return intVal_ != 0 ? "true" : "false";
        default:
            return std::string();
    }
}

std::string CirrantValue::ToJsonString() const { return CirrantJSON::Write(*this); }

void CirrantValue::AppendJson(std::string& out) const {
    switch (Type()) {
        case IsType::Int:
            AppendInt(out, intVal_);
            break;
        case IsType::Float:
            CirrantJSON::AppendFloat(out, floatVal_);
            break;
        case IsType::Boolean:
            out += intVal_ != 0 ? "true" : "false";
            break;
        case IsType::String:
            // Null and empty texts are written alike. This reads the stored text, not StringText,
            // so a subclass with its own text source must override AppendJson as well.
            CirrantJSON::AppendString(out, stringVal_ ? std::string_view(*stringVal_) : "");
            break;
        default:
            out += "\"\"";
            break;
    }
}

}  // namespace town
