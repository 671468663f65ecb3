// The string-keyed map of the game's data: keeps insertion order and is shared by handle.
#pragma once

// Kept for the files that reach the ordered map, and the standard headers it brings, through
// this header.
#include <tsl/ordered_map.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/Value.h"

namespace town {

class ParseArena;

class Dictionary {
  public:
    using Entry = std::pair<std::string, Value>;

    // Walks the entries in insertion order. Keys cannot be changed through it; value() gives
    // the stored value to change in place.
    template <bool Const>
    class Iterator {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        Iterator() = default;
        // A walk that may change values converts to one that only reads (a template, so the
        // implicit copy stays).
        template <bool OtherConst>
        requires(Const && !OtherConst) Iterator(const Iterator<OtherConst>& other)
            : at_(other.at_) {}

        reference operator*() const { return *at_; }
        pointer operator->() const { return at_; }
        reference operator[](difference_type n) const { return at_[n]; }
        const std::string& key() const { return at_->first; }
        std::conditional_t<Const, const Value&, Value&> value() const { return at_->second; }

        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) { return Iterator(at_++); }
        Iterator& operator--() {
            --at_;
            return *this;
        }
        Iterator operator--(int) { return Iterator(at_--); }
        Iterator& operator+=(difference_type n) {
            at_ += n;
            return *this;
        }
        Iterator& operator-=(difference_type n) {
            at_ -= n;
            return *this;
        }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return a.at_ - b.at_;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

      private:
        friend class Dictionary;
        template <bool>
        friend class Iterator;
        using Slot = std::conditional_t<Const, const Entry*, Entry*>;
        explicit Iterator(Slot at) : at_(at) {}
        Slot at_ = nullptr;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

  private:
    // Where Create(capacity) has the allocator write the start of the room it allocated with
    // the handle: known only once the constructor runs.
    struct Room {
        void* const* entries;
        size_t capacity;
    };

  public:
    Dictionary() = default;
    explicit Dictionary(size_t capacity) { Reserve(capacity); }
    // Only for Create(capacity): the entries start in room that came with the handle.
    explicit Dictionary(Room room) noexcept
        : entries_(static_cast<Entry*>(*room.entries)),
          capacity_(static_cast<uint32_t>(room.capacity)) {}
    Dictionary(const Dictionary& other);
    Dictionary(Dictionary&& other) noexcept;
    Dictionary& operator=(const Dictionary& other);
    Dictionary& operator=(Dictionary&& other) noexcept;
    ~Dictionary();

    static DictPtr Create() { return std::make_shared<Dictionary>(); }
    // One allocation holds the handle, the dictionary and room for capacity entries.
    static DictPtr Create(size_t capacity);

    size_t Count() const { return count_; }
    bool ContainsKey(std::string_view key) const { return IndexOf(key) != kAbsent; }
    // The stored value; an absent key is a KeyNotFoundException.
    const Value& Get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return Get(key); }
    // The stored value, or null when absent.
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // Value is the stored value or null; true when the key is present.
    bool TryGetValue(std::string_view key, Value& value) const;
    // Stores or replaces; a replaced value keeps its place.
    void Set(std::string_view key, Value value);
    // Adds a new key; a present one is an ArgumentException.
    void Add(std::string_view key, Value value);
    // Removes the key keeping the others' order; a re-added key goes last.
    bool Remove(std::string_view key);
    void Clear();
    std::vector<std::string> Keys() const;
    // Room for count entries without moving them again.
    void Reserve(size_t count);

    iterator begin() { return iterator(entries_); }
    iterator end() { return iterator(entries_ + count_); }
    const_iterator begin() const { return const_iterator(entries_); }
    const_iterator end() const { return const_iterator(entries_ + count_); }

    // A copy whose nested dictionaries and lists are copied too.
    DictPtr DeepCopy() const;

  private:
    // The JSON reader places dictionaries in its arena and appends the keys of one object
    // without looking each up.
    friend class JsonTreeBuilder;

    static constexpr uint32_t kAbsent = UINT32_MAX;
    // Up to this many entries a key is found by walking them, which beats hashing it; above,
    // a hash index is kept beside them.
    static constexpr uint32_t kWalkedCount = 16;

    static uint32_t HashKey(std::string_view key) noexcept;
    uint32_t IndexOf(std::string_view key) const;
    // Appends a key known to be absent.
    void Append(std::string_view key, Value&& value);
    void AppendCopy(const Entry& entry);
    void AfterAppend();
    void Grow(size_t capacity);
    void IndexEntry(uint32_t entry, uint32_t hash);
    void RebuildIndex();
    void DestroyEntries() noexcept;
    // Takes other's entries into this empty dictionary, leaving other empty.
    void TakeFrom(Dictionary& other) noexcept;
    // As Create(capacity), the block taken from the arena.
    static DictPtr CreateIn(ParseArena& arena, size_t capacity);
    // After entries were placed in reserved room without looking their keys up: gives a
    // repeated key its first place and last value, and builds the index.
    void FinishAppends();

    Entry* entries_ = nullptr;
    uint32_t count_ = 0;
    uint32_t capacity_ = 0;
    // False while entries_ is null or the room that came with the handle.
    bool ownsEntries_ = false;
    // Open addressing, a power of two slots: the key's hash in the high half, the entry's
    // position plus one in the low half, zero for a free slot. Null up to kWalkedCount entries.
    std::unique_ptr<uint64_t[]> index_;
    uint32_t indexMask_ = 0;
};

}  // namespace town
