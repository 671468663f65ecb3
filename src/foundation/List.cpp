#include "foundation/List.h"

#include "foundation/Exception.h"

namespace town {

bool List::Admits(const Value& value) const {
    switch (kind_) {
        case ListKind::Any:
            return true;
        case ListKind::Int32:
            return value.Kind() == ValueKind::Int32;
        case ListKind::UInt32:
            return value.Kind() == ValueKind::UInt32;
        case ListKind::Int64:
            return value.Kind() == ValueKind::Int64;
        case ListKind::UInt64:
            return value.Kind() == ValueKind::UInt64;
        case ListKind::Float:
            return value.Kind() == ValueKind::Float;
        case ListKind::Double:
            return value.Kind() == ValueKind::Double;
        case ListKind::Bool:
            return value.Kind() == ValueKind::Bool;
        case ListKind::String:
            return value.IsNull() || value.IsString();
        case ListKind::Dictionary:
            return value.IsNull() || value.IsDictionary();
    }
    return false;
}

const char* List::KindName(ListKind kind) {
    switch (kind) {
        case ListKind::Any:
            return "Object";
        case ListKind::Int32:
            return "Int32";
        case ListKind::UInt32:
            return "UInt32";
        case ListKind::Int64:
            return "Int64";
        case ListKind::UInt64:
            return "UInt64";
        case ListKind::Float:
            return "Single";
        case ListKind::Double:
            return "Double";
        case ListKind::Bool:
            return "Boolean";
        case ListKind::String:
            return "String";
        case ListKind::Dictionary:
            return "Dictionary";
    }
    return "";
}

void List::CheckAdmits(const Value& value) const {
    if (!Admits(value))
        throw ArgumentException("The value \"" + value.ToString() + "\" is not of type \"" +
                                KindName(kind_) + "\" and cannot be used in this collection.");
}

void List::CheckIndex(size_t index, size_t limit) const {
    if (index >= limit)
        throw ArgumentException(
            "Index was out of range. Must be non-negative and less than the "
            "size of the collection.");
}

const Value& List::Get(size_t index) const {
    CheckIndex(index, items_.size());
    return items_[index];
}

void List::Set(size_t index, Value value) {
    CheckIndex(index, items_.size());
    CheckAdmits(value);
    items_[index] = std::move(value);
}

void List::Add(Value value) {
    CheckAdmits(value);
    items_.push_back(std::move(value));
}

void List::Insert(size_t index, Value value) {
    CheckIndex(index, items_.size() + 1);
    CheckAdmits(value);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

void List::RemoveAt(size_t index) {
    CheckIndex(index, items_.size());
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool List::Remove(const Value& value) {
    int i = IndexOf(value);
    if (i < 0) return false;
    RemoveAt(static_cast<size_t>(i));
    return true;
}

int List::IndexOf(const Value& value) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i] == value) return static_cast<int>(i);
    return -1;
}

ListPtr List::DeepCopy() const {
    auto copy = std::make_shared<List>(kind_);
    copy->items_.reserve(items_.size());
    for (const Value& v : items_) copy->items_.push_back(v.DeepCopy());
    return copy;
}

}  // namespace town
