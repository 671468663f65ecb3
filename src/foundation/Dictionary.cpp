#include "foundation/Dictionary.h"

#include "foundation/Exception.h"
#include "foundation/List.h"

namespace town {

const Value& Dictionary::Get(std::string_view key) const {
    auto it = map_.find(key);
    if (it == map_.end())
        throw KeyNotFoundException("The given key '" + std::string(key) +
                                   "' was not present in the dictionary.");
    return it->second;
}

const Value* Dictionary::Find(std::string_view key) const {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it->second;
}

Value* Dictionary::Find(std::string_view key) {
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : &it.value();
}

bool Dictionary::TryGetValue(std::string_view key, Value& value) const {
    auto it = map_.find(key);
    if (it == map_.end()) {
        value = Value();
        return false;
    }
    value = it->second;
    return true;
}

namespace {

// The room a dictionary takes at its first insertion: most hold a handful of keys, and growing
// from one entry rehashes and moves them four times over.
constexpr size_t kFirstCapacity = 4;

}  // namespace

void Dictionary::MakeRoom() {
    if (map_.bucket_count() == 0) map_.reserve(kFirstCapacity);
}

void Dictionary::Set(std::string_view key, Value value) {
    MakeRoom();
    // A key that fits the text's inline storage costs nothing to make, so one lookup both finds
    // and inserts it; a longer one is made only when it is new.
    if (key.size() <= std::string().capacity()) {
        auto [it, added] = map_.try_emplace(std::string(key), std::move(value));
        if (!added) it.value() = std::move(value);
        return;
    }
    auto it = map_.find(key);
    if (it != map_.end()) {
        it.value() = std::move(value);
    } else {
        map_.emplace(std::string(key), std::move(value));
    }
}

void Dictionary::Add(std::string_view key, Value value) {
    if (ContainsKey(key))
        throw ArgumentException("An item with the same key has already been added. Key: " +
                                std::string(key));
    MakeRoom();
    map_.emplace(std::string(key), std::move(value));
}

bool Dictionary::Remove(std::string_view key) {
    auto it = map_.find(key);
    if (it == map_.end()) return false;
    map_.erase(it);
    return true;
}

std::vector<std::string> Dictionary::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(map_.size());
    for (const auto& [k, v] : map_) keys.push_back(k);
    return keys;
}

DictPtr Dictionary::DeepCopy() const {
    auto copy = std::make_shared<Dictionary>(map_.size());
    for (const auto& [k, v] : map_) copy->map_.emplace(k, v.DeepCopy());
    return copy;
}

}  // namespace town
