// A set that remembers insertion order: lookups go through a hash map, enumeration follows the
// order in which items were added.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <span>
#include <string>
#include <unordered_map>

#include "foundation/Exception.h"

namespace town {

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class OrderedSet {
  public:
    using const_iterator = typename std::list<T>::const_iterator;

    OrderedSet() = default;
    // The given equality (with its matching hash) instead of T's own.
    explicit OrderedSet(Hash hash, KeyEqual equal = KeyEqual())
        : dictionary(0, std::move(hash), std::move(equal)) {}
    // Copies keep their own nodes: the lookup is rebuilt over the copied list.
    OrderedSet(const OrderedSet& other)
        : dictionary(0, other.dictionary.hash_function(), other.dictionary.key_eq()) {
        for (const T& item : other.linkedList) Add(item);
    }
    OrderedSet& operator=(const OrderedSet& other) {
        if (this != &other) {
            OrderedSet copy(other);
            swap(copy);
        }
        return *this;
    }
    OrderedSet(OrderedSet&&) noexcept = default;
    OrderedSet& operator=(OrderedSet&&) noexcept = default;

    // Appends item to the order; false, and its place kept, when it is present.
    bool Add(const T& item) {
        if (dictionary.find(item) != dictionary.end()) return false;
        linkedList.push_back(item);
        auto node = std::prev(linkedList.end());
        try {
            dictionary.emplace(item, node);
        } catch (...) {
            linkedList.erase(node);
            throw;
        }
        return true;
    }

    bool Remove(const T& item) {
        auto found = dictionary.find(item);
        if (found == dictionary.end()) return false;
        auto node = found->second;
        dictionary.erase(found);
        linkedList.erase(node);
        return true;
    }

    bool Contains(const T& item) const { return dictionary.find(item) != dictionary.end(); }
    int32_t Count() const { return static_cast<int32_t>(linkedList.size()); }
    bool IsReadOnly() const { return false; }

    void Clear() {
        linkedList.clear();
        dictionary.clear();
    }

    // Copies the items in order into array from arrayIndex on; without room for all of them an
    // ArgumentException, and nothing is copied.
    void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > array.size() ||
            array.size() - static_cast<size_t>(arrayIndex) < linkedList.size()) {
            throw ArgumentException("The array has no room for " + std::to_string(Count()) +
                                    " items from index " + std::to_string(arrayIndex) + ".");
        }
        size_t at = static_cast<size_t>(arrayIndex);
        for (const T& item : linkedList) array[at++] = item;
    }

    // The most recently added item still in the set; an InvalidOperationException when empty.
    const T& Last() const {
        if (linkedList.empty()) throw InvalidOperationException("The set is empty.");
        return linkedList.back();
    }

    const_iterator begin() const { return linkedList.begin(); }
    const_iterator end() const { return linkedList.end(); }

    void swap(OrderedSet& other) noexcept {
        dictionary.swap(other.dictionary);
        linkedList.swap(other.linkedList);
    }

  private:
    std::unordered_map<T, typename std::list<T>::iterator, Hash, KeyEqual> dictionary;
    std::list<T> linkedList;
};

}  // namespace town
