// The string-keyed map of the game's data: keeps insertion order and is shared by handle.
#pragma once

#include <tsl/ordered_map.h>

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace town {

class Dictionary {
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return a == b; }
    };

  public:
    // Entries live in one vector: fewer allocations than the default deque, and faster walks.
    // A pointer from Find stays valid until the next insertion.
    using Map = tsl::ordered_map<std::string, Value, KeyHash, KeyEqual,
                                 std::allocator<std::pair<std::string, Value>>,
                                 std::vector<std::pair<std::string, Value>>>;
    using iterator = Map::iterator;
    using const_iterator = Map::const_iterator;

    Dictionary() = default;
    explicit Dictionary(size_t capacity) { map_.reserve(capacity); }
    static DictPtr Create() { return std::make_shared<Dictionary>(); }

    size_t Count() const { return map_.size(); }
    bool ContainsKey(std::string_view key) const { return map_.find(key) != map_.end(); }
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
    void Clear() { map_.clear(); }
    std::vector<std::string> Keys() const;

    iterator begin() { return map_.begin(); }
    iterator end() { return map_.end(); }
    const_iterator begin() const { return map_.begin(); }
    const_iterator end() const { return map_.end(); }

    // A copy whose nested dictionaries and lists are copied too.
    DictPtr DeepCopy() const;

  private:
    Map map_;
};

}  // namespace town
