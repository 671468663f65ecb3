// The ordered value list of the game's data, optionally typed, shared by handle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/Value.h"

namespace town {

class ParseArena;

// The element kind of a typed list; Any holds every value.
enum class ListKind { Any, Int32, UInt32, Int64, UInt64, Float, Double, Bool, String, Dictionary };

class List {
  public:
    using const_iterator = const Value*;

    // The items in place, read-only: indexed and walked, compared with other items or a
    // vector, and copied into a vector where one is asked for.
    class ItemsView {
      public:
        using value_type = Value;
        using iterator = const Value*;
        using const_iterator = const Value*;

        size_t size() const { return count_; }
        bool empty() const { return count_ == 0; }
        const Value& operator[](size_t index) const { return items_[index]; }
        const Value& front() const { return items_[0]; }
        const Value& back() const { return items_[count_ - 1]; }
        const Value* begin() const { return items_; }
        const Value* end() const { return items_ + count_; }
        operator std::vector<Value>() const { return std::vector<Value>(begin(), end()); }

        friend bool operator==(const ItemsView& a, const ItemsView& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        }
        friend bool operator==(const ItemsView& a, const std::vector<Value>& b) {
            return std::equal(a.begin(), a.end(), b.begin(), b.end());
        }

      private:
        friend class List;
        ItemsView(const Value* items, size_t count) : items_(items), count_(count) {}
        const Value* items_;
        size_t count_;
    };

  private:
    // Where Create(kind, capacity) has the allocator write the start of the room it allocated
    // with the handle: known only once the constructor runs.
    struct Room {
        void* const* items;
        size_t capacity;
    };

  public:
    explicit List(ListKind kind = ListKind::Any) : kind_(kind) {}
    // A list of any kind holding these items.
    explicit List(std::vector<Value> items);
    // Only for Create(kind, capacity): the items start in room that came with the handle.
    List(ListKind kind, Room room) noexcept
        : kind_(kind),
          items_(static_cast<Value*>(*room.items)),
          capacity_(static_cast<uint32_t>(room.capacity)) {}
    List(const List& other);
    List(List&& other) noexcept;
    List& operator=(const List& other);
    List& operator=(List&& other) noexcept;
    ~List();

    static ListPtr Create(ListKind kind = ListKind::Any) { return std::make_shared<List>(kind); }
    // One allocation holds the handle, the list and room for capacity items.
    static ListPtr Create(ListKind kind, size_t capacity);

    ListKind ElementKind() const { return kind_; }
    // Whether a value may be stored here: its kind matches, or it is null in a reference-kind
    // list (Any, String, Dictionary).
    bool Admits(const Value& value) const;
    // The element name in messages: Object, Int32, UInt32, Int64, UInt64, Single, Double,
    // Boolean, String, Dictionary.
    static const char* KindName(ListKind kind);

    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }
    // Index checks raise an ArgumentException; a refused value an ArgumentException.
    const Value& Get(size_t index) const;
    const Value& operator[](size_t index) const { return Get(index); }
    void Set(size_t index, Value value);
    void Add(Value value);
    void Insert(size_t index, Value value);
    void RemoveAt(size_t index);
    // Removes the first equal element.
    bool Remove(const Value& value);
    void Clear();
    int IndexOf(const Value& value) const;
    bool Contains(const Value& value) const { return IndexOf(value) >= 0; }
    // Room for n items without moving them again.
    void Reserve(size_t n);

    ItemsView Items() const { return ItemsView(items_, count_); }
    const_iterator begin() const { return items_; }
    const_iterator end() const { return items_ + count_; }

    // A copy of the same kind whose nested dictionaries and lists are copied too.
    ListPtr DeepCopy() const;

  private:
    // The JSON reader places lists in its arena and makes their items in place.
    friend class JsonTreeBuilder;

    void CheckAdmits(const Value& value) const;
    void CheckIndex(size_t index, size_t limit) const;
    // As Create(kind, capacity), the block taken from the arena.
    static ListPtr CreateIn(ParseArena& arena, size_t capacity);
    void Grow(size_t capacity);
    void DestroyItems() noexcept;
    // Takes other's items into this empty list, leaving other empty.
    void TakeFrom(List& other) noexcept;

    ListKind kind_;
    Value* items_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    // False while items_ is null or the room that came with the handle.
    bool ownsItems_ = false;
};

}  // namespace town
