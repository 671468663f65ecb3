/*
 * Keeps Values in one block of raw memory, of which exactly the first count_ slots hold
 * constructed items. The block either comes with the list's own shared allocation or is a separate
 * heap block, and ownsItems_ tells which, so only the latter is deleted here. Growth moves the
 * items into a new heap block. Set, Add and Insert check index and kind before they change
 * anything, so a refused value leaves the list as it was.
 */
#include "foundation/List.h"

#include <new>
#include <utility>

#include "foundation/Exception.h"
#include "foundation/ParseArena.h"

namespace town {
namespace {

// The room a list takes at its first addition.
constexpr size_t kFirstCapacity = 4;

}  // namespace

List::List(std::vector<Value> items) : kind_(ListKind::Any) {
    Reserve(items.size());
    for (Value& item : items) new (items_ + count_++) Value(std::move(item));
}

ListPtr List::Create(ListKind kind, size_t capacity) {
    if (capacity == 0) return Create(kind);
    void* room = nullptr;
    // The allocator runs before the constructor, so the room is known when it is needed.
    return std::allocate_shared<List>(
        ArenaAllocator<List>(BlockRequest{nullptr, capacity * sizeof(Value), &room}), kind,
        Room{&room, capacity});
}

ListPtr List::CreateIn(ParseArena& arena, size_t capacity) {
    void* room = nullptr;
    return std::allocate_shared<List>(
        ArenaAllocator<List>(BlockRequest{&arena, capacity * sizeof(Value), &room}), ListKind::Any,
        Room{&room, capacity});
}

// A destructor does not run for a constructor that throws, so the handler frees everything itself.
// Raising count_ only after each copy succeeds limits the cleanup to finished items.
List::List(const List& other) : kind_(other.kind_) {
    Reserve(other.count_);
    try {
        for (const Value& item : other) {
            new (items_ + count_) Value(item);
            ++count_;
        }
    } catch (...) {
        DestroyItems();
        if (ownsItems_) ::operator delete(items_);
        throw;
    }
}

List::List(List&& other) noexcept : kind_(other.kind_) { TakeFrom(other); }

List& List::operator=(const List& other) {
    if (this != &other) {
        // Copying first leaves this list unchanged if a copy throws, and keeps the source readable
        // even if Clear destroys it as part of an item.
        List copy(other);
        Clear();
        kind_ = copy.kind_;
        TakeFrom(copy);
    }
    return *this;
}

List& List::operator=(List&& other) noexcept {
    if (this != &other) {
        Clear();
        kind_ = other.kind_;
        TakeFrom(other);
    }
    return *this;
}

List::~List() {
    DestroyItems();
    if (ownsItems_) ::operator delete(items_);
}

// Requires this list to be empty already: items_ and count_ are overwritten without destroying
// what they described. The kind is left to the caller.
void List::TakeFrom(List& other) noexcept {
    if (other.ownsItems_) {
        if (ownsItems_) ::operator delete(items_);
        items_ = std::exchange(other.items_, nullptr);
        count_ = std::exchange(other.count_, 0);
        capacity_ = std::exchange(other.capacity_, 0);
        ownsItems_ = std::exchange(other.ownsItems_, false);
        return;
    }
    // Items in room that belongs to other's handle are moved one by one; values move without
    // throwing, and a failed allocation ends the program as it would in any noexcept move.
    Reserve(other.count_);
    for (uint32_t i = 0; i < other.count_; ++i) new (items_ + i) Value(std::move(other.items_[i]));
    count_ = other.count_;
    other.Clear();
}

// Ends the items but keeps the block and its capacity, so a cleared list refills without
// allocating.
void List::DestroyItems() noexcept {
    for (uint32_t i = 0; i < count_; ++i)
        if (!items_[i].HoldsNothingToFree()) items_[i].~Value();
    count_ = 0;
}

void List::Reserve(size_t n) {
    if (n > capacity_) Grow(n);
}

void List::Grow(size_t capacity) {
    // Counts and capacities are stored in 32 bits.
    if (capacity > UINT32_MAX - 1) throw std::bad_alloc();
    // Allocating before the first move means a failure here leaves the old block intact.
    auto* fresh = static_cast<Value*>(::operator new(capacity * sizeof(Value)));
    for (uint32_t i = 0; i < count_; ++i) {
        new (fresh + i) Value(std::move(items_[i]));
        items_[i].~Value();
    }
    if (ownsItems_) ::operator delete(items_);
    items_ = fresh;
    capacity_ = static_cast<uint32_t>(capacity);
    ownsItems_ = true;
}

// Kinds must match exactly, with no numeric conversion: a list of Int64 refuses an Int32. Null is
// admitted only by Any, String and Dictionary lists.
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

// The limit itself is refused. Callers pass count_ to reach an existing item, while Insert passes
// count_ + 1 so that the end is a valid place.
void List::CheckIndex(size_t index, size_t limit) const {
    if (index >= limit)
        throw ArgumentException(
            "Index was out of range. Must be non-negative and less than the "
            "size of the collection.");
}

const Value& List::Get(size_t index) const {
    CheckIndex(index, count_);
    return items_[index];
}

void List::Set(size_t index, Value value) {
    CheckIndex(index, count_);
    CheckAdmits(value);
    items_[index] = std::move(value);
}

void List::Add(Value value) {
    CheckAdmits(value);
    // Capacity runs 0, 4, 8, 16. The value was taken by value, so adding one of this list's own
    // items survives the move to a new block.
    if (count_ == capacity_) Grow(std::max<size_t>(kFirstCapacity, size_t{capacity_} * 2));
    new (items_ + count_) Value(std::move(value));
    ++count_;
}

void List::Insert(size_t index, Value value) {
    CheckIndex(index, count_ + 1);
    CheckAdmits(value);
    if (count_ == capacity_) Grow(std::max<size_t>(kFirstCapacity, size_t{capacity_} * 2));
    if (index == count_) {
        new (items_ + count_) Value(std::move(value));
    } else {
        // Slot count_ is raw memory, so the last item is constructed there; the other slots are
        // live and take assignments. Inserting X at 1 in [A, B, C] builds C in slot 3, moves B to
        // slot 2 and assigns X to slot 1.
        new (items_ + count_) Value(std::move(items_[count_ - 1]));
        std::move_backward(items_ + index, items_ + count_ - 1, items_ + count_);
        items_[index] = std::move(value);
    }
    ++count_;
}

void List::RemoveAt(size_t index) {
    CheckIndex(index, count_);
    // Shifts the tail down by one, which leaves a moved-from item in the last slot to be
    // destroyed. Removing the last item shifts nothing.
    std::move(items_ + index + 1, items_ + count_, items_ + index);
    items_[--count_].~Value();
}

// Removes the first equal item only; later duplicates stay.
bool List::Remove(const Value& value) {
    int i = IndexOf(value);
    if (i < 0) return false;
    RemoveAt(static_cast<size_t>(i));
    return true;
}

void List::Clear() { DestroyItems(); }

int List::IndexOf(const Value& value) const {
    for (uint32_t i = 0; i < count_; ++i)
        if (items_[i] == value) return static_cast<int>(i);
    return -1;
}

ListPtr List::DeepCopy() const {
    // The room fits all items and the kind is the same, so they are placed without growth or kind
    // checks. Nested values are copied through Value::DeepCopy.
    auto copy = Create(kind_, count_);
    for (const Value& item : *this) {
        new (copy->items_ + copy->count_) Value(item.DeepCopy());
        ++copy->count_;
    }
    return copy;
}

}  // namespace town
