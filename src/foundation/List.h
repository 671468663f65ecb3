// The ordered value list of the game's data, optionally typed, shared by handle.
#pragma once

#include <vector>

#include "foundation/Value.h"

namespace town {

// The element kind of a typed list; Any holds every value.
enum class ListKind { Any, Int32, UInt32, Int64, UInt64, Float, Double, Bool, String, Dictionary };

class List {
  public:
    using const_iterator = std::vector<Value>::const_iterator;

    explicit List(ListKind kind = ListKind::Any) : kind_(kind) {}
    // A list of any kind holding these items.
    explicit List(std::vector<Value> items) : kind_(ListKind::Any), items_(std::move(items)) {}
    static ListPtr Create(ListKind kind = ListKind::Any) { return std::make_shared<List>(kind); }

    ListKind ElementKind() const { return kind_; }
    // Whether a value may be stored here: its kind matches, or it is null in a reference-kind
    // list (Any, String, Dictionary).
    bool Admits(const Value& value) const;
    // The element name in messages: Object, Int32, UInt32, Int64, UInt64, Single, Double,
    // Boolean, String, Dictionary.
    static const char* KindName(ListKind kind);

    size_t Count() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // Index checks raise an ArgumentException; a refused value an ArgumentException.
    const Value& Get(size_t index) const;
    const Value& operator[](size_t index) const { return Get(index); }
    void Set(size_t index, Value value);
    void Add(Value value);
    void Insert(size_t index, Value value);
    void RemoveAt(size_t index);
    // Removes the first equal element.
    bool Remove(const Value& value);
    void Clear() { items_.clear(); }
    int IndexOf(const Value& value) const;
    bool Contains(const Value& value) const { return IndexOf(value) >= 0; }
    void Reserve(size_t n) { items_.reserve(n); }

    const std::vector<Value>& Items() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // A copy of the same kind whose nested dictionaries and lists are copied too.
    ListPtr DeepCopy() const;

  private:
    void CheckAdmits(const Value& value) const;
    void CheckIndex(size_t index, size_t limit) const;

    ListKind kind_;
    std::vector<Value> items_;
};

}  // namespace town
