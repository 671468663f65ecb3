// The bridge's conversions between the engine's dictionaries and lists and the library's.
#include <memory>
#include <string>

#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantNullValue.h"
#include "backend/data/CirrantValue.h"
#include "foundation/Dictionary.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

namespace {

using Kind = CirrantObjectBase::IsType;

// The library node of an engine value; none for a type the library has no kind for.
std::shared_ptr<CirrantObjectBase> ToLibrary(const Value& value) {
    // Nested dictionaries and lists go back through ConvertDictionary and ConvertArray, which call
    // this again for their own values, so the depth of recursion follows the nesting of the data.
    switch (value.Kind()) {
        case ValueKind::String:
            return std::make_shared<CirrantValue>(value.AsString());
        case ValueKind::Int32:
            return std::make_shared<CirrantValue>(value.AsInt32());
        case ValueKind::Float:
            return std::make_shared<CirrantValue>(value.AsFloat());
        // Parsed JSON gives doubles for fractional numbers: they are the library's numbers.
        case ValueKind::Double:
            return std::make_shared<CirrantValue>(value.AsDouble());
        case ValueKind::Int64:
            return std::make_shared<CirrantValue>(value.AsInt64());
        case ValueKind::UInt64:
            return std::make_shared<CirrantValue>(static_cast<int64_t>(value.AsUInt64()));
        case ValueKind::Bool:
            return std::make_shared<CirrantValue>(value.AsBool());
        case ValueKind::Dictionary:
            return KXJTCirrant::ConvertDictionary(value.AsDictionary());
        case ValueKind::List:
            return KXJTCirrant::ConvertArray(value.AsList());
        case ValueKind::Null:
            // An engine null becomes a node of its own, because a null pointer from this function
            // means unsupported and makes the caller log and skip the value.
            return std::make_shared<CirrantNullValue>();
        case ValueKind::UInt32:
        case ValueKind::Object:
            break;
    }
    return nullptr;
}

// The text for the log lines of nodes that were skipped; the empty string covers a value outside
// the listed kinds.
const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Int:
            return "Int";
        case Kind::Float:
            return "Float";
        case Kind::String:
            return "String";
        case Kind::Array:
            return "Array";
        case Kind::Dictionary:
            return "Dictionary";
        case Kind::Object:
            return "Object";
        case Kind::Module:
            return "Module";
        case Kind::Management:
            return "Management";
        case Kind::Boolean:
            return "Boolean";
        case Kind::Null:
            return "Null";
    }
    return "";
}

// The engine value of a library node; none for the kinds without a plain value. A list drops
// the library's nulls as well.
std::optional<Value> ToEngine(const std::shared_ptr<CirrantObjectBase>& node, bool inList) {
    // An absent node and an unsupported kind both give no value; the callers tell them apart by
    // testing the node, and log only the second.
    if (!node) return std::nullopt;
    switch (node->Type()) {
        case Kind::Int:
            return Value(std::static_pointer_cast<CirrantValue>(node)->IntVal());
        case Kind::Float:
            return Value(std::static_pointer_cast<CirrantValue>(node)->FloatVal());
        case Kind::String:
            return Value(std::static_pointer_cast<CirrantValue>(node)->StringText());
        case Kind::Boolean:
            return Value(std::static_pointer_cast<CirrantValue>(node)->IntVal() != 0);
        case Kind::Array:
            // The cast is checked because the Array kind alone does not tell the element type: a
            // node that is no ObjectArray gives no value instead of being read as the wrong class.
            if (auto array = std::dynamic_pointer_cast<KXJTCirrant::ObjectArray>(node))
                return Value(KXJTCirrant::ConvertArrayToGeneric(array));
            return std::nullopt;
        case Kind::Dictionary:
            return Value(KXJTCirrant::ConvertDictionaryToGeneric(
                std::static_pointer_cast<CirrantDictionary>(node)));
        case Kind::Null:
            // In a list the null is dropped and later entries move up: 1, null, 3 becomes 1, 3. In
            // a dictionary the key stays, with a null value.
            if (inList) return std::nullopt;
            return Value();
        case Kind::Object:
        case Kind::Module:
        case Kind::Management:
            break;
    }
    return std::nullopt;
}

}  // namespace

// A null dictionary gives an empty one, so a null container inside a value is not mistaken for an
// unsupported type.
std::shared_ptr<CirrantDictionary> KXJTCirrant::ConvertDictionary(const DictPtr& dict) {
    auto result = std::make_shared<CirrantDictionary>();
    if (!dict) return result;
    for (const auto& [key, value] : *dict) {
        if (std::shared_ptr<CirrantObjectBase> node = ToLibrary(value)) {
            result->addValue(std::move(node), key);
        } else {
            MVUtils::ErrorLog("ConvertDictionary: Unknown Type: " + key + " : " + value.KindName());
        }
    }
    return result;
}

// Skipped values leave no gap, so indexes in the result can be lower than in the engine's list:
// with an unsupported second value, the third lands at index 1.
std::shared_ptr<KXJTCirrant::ObjectArray> KXJTCirrant::ConvertArray(const ListPtr& list) {
    auto result = std::make_shared<ObjectArray>(list ? static_cast<int32_t>(list->Count()) : 1);
    if (!list) return result;
    for (const Value& value : *list) {
        if (std::shared_ptr<CirrantObjectBase> node = ToLibrary(value)) {
            result->addObject(std::move(node));
        } else {
            MVUtils::ErrorLog("ConvertArray: Unknown Type: " + value.ToString() + " : " +
                              value.KindName());
        }
    }
    return result;
}

DictPtr KXJTCirrant::ConvertDictionaryToGeneric(const std::shared_ptr<CirrantDictionary>& dict) {
    DictPtr result = Dictionary::Create();
    if (!dict) return result;
    // Key and node are paired by position, which relies on allKeys() and objectAtIndex() using the
    // same order.
    for (int32_t i = 0; i < dict->count(); ++i) {
        const std::string& key = dict->allKeys()[static_cast<size_t>(i)];
        const std::shared_ptr<CirrantObjectBase>& node = dict->objectAtIndex(i);
        // A nested dictionary comes back here through ToEngine, with inList false for its own
        // entries even when it sits in a list, so its nulls are kept.
        if (std::optional<Value> value = ToEngine(node, false)) {
            result->Set(key, std::move(*value));
        } else if (node) {
            MVUtils::ErrorLog("ConvertDictionary: Unknown Type: " + key + " : " +
                              KindName(node->Type()));
        }
    }
    return result;
}

// Inner containers are built new as well, so adding to or removing from the result leaves the
// library's array as it was.
ListPtr KXJTCirrant::ConvertArrayToGeneric(const std::shared_ptr<ObjectArray>& array) {
    auto result = std::make_shared<List>();
    if (!array) return result;
    for (int32_t i = 0; i < array->count(); ++i) {
        const std::shared_ptr<CirrantObjectBase>& node = array->objectAtIndex(i);
        if (std::optional<Value> value = ToEngine(node, true)) {
            result->Add(std::move(*value));
        } else if (node) {
            // A library null in the array lands here too: ToEngine gave no value for it although
            // the node exists, so it is logged with the kind "Null".
            MVUtils::ErrorLog("ConvertArray: Unknown Type: " + node->ToString() + " : " +
                              KindName(node->Type()));
        }
    }
    return result;
}

}  // namespace town
