#include "backend/data/CirrantDictionary.h"

#include <algorithm>

#include "backend/data/CirrantValue.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/Value.h"

namespace town {

namespace {

constexpr int32_t kDefaultCapacity = 2;

}  // namespace

CirrantDictionary::CirrantDictionary() : CirrantDictionary(kDefaultCapacity) {}

CirrantDictionary::CirrantDictionary(int32_t capacity) : CirrantObjectBase(IsType::Dictionary) {
    entries_.reserve(static_cast<size_t>(std::max(capacity, 1)));
}

CirrantDictionary::CirrantDictionary(std::span<const uint8_t> json) : CirrantDictionary() {
    Value parsed;
    std::string_view text(reinterpret_cast<const char*>(json.data()), json.size());
    if (Json::TryParse(text, parsed) && parsed.IsDictionary()) ReadObject(*parsed.AsDictionary());
}

void CirrantDictionary::addValue(std::shared_ptr<CirrantObjectBase> value, std::string_view key) {
    if (!value) return;
    for (const auto& entry : entries_)
        if (entry.first == key) return;
    entries_.emplace_back(std::string(key), std::move(value));
}

std::string CirrantDictionary::ToJsonString() const { return Json::Write(ToJsonValue()); }

void CirrantDictionary::ReadObject(const Dictionary& source) {
    for (const auto& [key, value] : source) addValue(FromValue(value), key);
}

Value CirrantDictionary::ToJsonValue() const {
    DictPtr out = std::make_shared<Dictionary>(entries_.size());
    for (const auto& [key, node] : entries_) {
        Value written;
        if (const auto* dictionary = dynamic_cast<const CirrantDictionary*>(node.get())) {
            written = dictionary->ToJsonValue();
        } else if (const auto* scalar = dynamic_cast<const CirrantValue*>(node.get())) {
            switch (scalar->Type()) {
                case IsType::Int:
                    written = Value(scalar->IntVal());
                    break;
                case IsType::Float:
                    written = Value(scalar->FloatVal());
                    break;
                case IsType::Boolean:
                    written = Value(scalar->IntVal() != 0);
                    break;
                default:
                    written = Value(scalar->StringVal().value_or(std::string()));
                    break;
            }
        } else {
            written = Json::Parse(node->ToJsonString());
        }
        out->Add(key, std::move(written));
    }
    return Value(out);
}

std::shared_ptr<CirrantObjectBase> CirrantDictionary::FromValue(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Bool:
            return std::make_shared<CirrantValue>(value.AsBool());
        case ValueKind::Int32:
            return std::make_shared<CirrantValue>(value.AsInt32());
        case ValueKind::UInt32:
            return std::make_shared<CirrantValue>(static_cast<int64_t>(value.AsUInt32()));
        case ValueKind::Int64:
            return std::make_shared<CirrantValue>(value.AsInt64());
        case ValueKind::UInt64:
        case ValueKind::Float:
        case ValueKind::Double:
            return std::make_shared<CirrantValue>(value.NumberAsDouble());
        case ValueKind::String:
            return std::make_shared<CirrantValue>(value.AsString());
        case ValueKind::Dictionary: {
            const DictPtr& source = value.AsDictionary();
            auto nested =
                std::make_shared<CirrantDictionary>(static_cast<int32_t>(source->Count()));
            nested->ReadObject(*source);
            return nested;
        }
        default:
            return nullptr;
    }
}

}  // namespace town
