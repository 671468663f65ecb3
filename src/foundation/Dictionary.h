// The string-keyed map of the game's data: keeps insertion order and is shared by handle.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"

namespace town {

class Dictionary {
    // Keys are mostly short words: two overlapping words of the key mixed by one wide multiply,
    // rather than a general byte-stream hash.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept {
            const char* p = s.data();
            const size_t n = s.size();
            uint64_t seed = 0x9E3779B97F4A7C15ull ^ n;
            uint64_t a = 0;
            uint64_t b = 0;
            if (n > 16) {
                // Whole 16-byte blocks, then the last 16 bytes (which may overlap the last block).
                for (const char* end = p + n - 16; p < end; p += 16)
                    seed = Mix(Load(p) ^ kA, Load(p + 8) ^ seed);
                a = Load(s.data() + n - 16);
                b = Load(s.data() + n - 8);
            } else if (n >= 8) {
                a = Load(p);
                b = Load(p + n - 8);
            } else if (n >= 4) {
                a = Load4(p);
                b = Load4(p + n - 4);
            } else if (n > 0) {
                a = (uint64_t{static_cast<unsigned char>(p[0])} << 16) |
                    (uint64_t{static_cast<unsigned char>(p[n / 2])} << 8) |
                    static_cast<unsigned char>(p[n - 1]);
            }
            return static_cast<size_t>(Mix(a ^ kA, b ^ seed));
        }

      private:
        static constexpr uint64_t kA = 0xA0761D6478BD642Full;
        // The full 64 x 64-bit product; __extension__ keeps the pedantic build quiet about the
        // compiler's 128-bit type.
        __extension__ using Wide = unsigned __int128;
        static uint64_t Mix(uint64_t a, uint64_t b) {
            const Wide r = static_cast<Wide>(a) * b;
            return static_cast<uint64_t>(r) ^ static_cast<uint64_t>(r >> 64);
        }
        static uint64_t Load(const char* p) {
            uint64_t v;
            std::memcpy(&v, p, 8);
            return v;
        }
        static uint64_t Load4(const char* p) {
            uint32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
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
    void MakeRoom();

    Map map_;
};

}  // namespace town
