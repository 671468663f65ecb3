#include "backend/data/CirrantValue.h"

#include <utility>

#include "foundation/Json.h"
#include "foundation/Value.h"

namespace town {

CirrantValue::CirrantValue(int32_t value) : CirrantValue(static_cast<int64_t>(value)) {}

CirrantValue::CirrantValue(int64_t value) : CirrantObjectBase(IsType::Int), intVal_(value) {}

CirrantValue::CirrantValue(float value) : CirrantValue(static_cast<double>(value)) {}

CirrantValue::CirrantValue(double value) : CirrantObjectBase(IsType::Float), floatVal_(value) {}

CirrantValue::CirrantValue(bool value)
    : CirrantObjectBase(IsType::Boolean), intVal_(value ? 1 : 0) {}

CirrantValue::CirrantValue(std::optional<std::string> value)
    : CirrantObjectBase(IsType::String), stringVal_(std::move(value)) {}

CirrantValue::CirrantValue(const std::string& value)
    : CirrantValue(std::optional<std::string>(value)) {}

CirrantValue::CirrantValue(const char* value)
    : CirrantValue(value ? std::optional<std::string>(value) : std::nullopt) {}

std::string CirrantValue::ToString() const {
    switch (Type()) {
        case IsType::Int:
            return std::to_string(intVal_);
        case IsType::Float:
            return Json::Write(Value(floatVal_));
        case IsType::String:
            return stringVal_.value_or(std::string());
        case IsType::Boolean:
            return intVal_ != 0 ? "true" : "false";
        default:
            return std::string();
    }
}

std::string CirrantValue::ToJsonString() const {
    switch (Type()) {
        case IsType::Int:
            return Json::Write(Value(intVal_));
        case IsType::Float:
            return Json::Write(Value(floatVal_));
        case IsType::Boolean:
            return intVal_ != 0 ? "true" : "false";
        default:
            // A null text is written as the empty text, as the backend expects.
            return Json::Write(Value(stringVal_.value_or(std::string())));
    }
}

}  // namespace town
