// A pool of reusable objects: a stack of idle items and the set of items handed out, which
// iterates in handing-out order.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/OrderedSet.h"

namespace town {

template <class T>
class MVPool {
  public:
    // Makes a new item.
    using Alloc = std::function<T()>;
    // Readies an item for the idle stack; a missing one does nothing.
    using Deactivate = std::function<void(const T&)>;

    MVPool() = default;

    // A pool whose idle stack holds size items made by the allocator.
    static std::shared_ptr<MVPool> CreatePool(int32_t size, const Alloc& allocDelegate) {
        auto pool = std::make_shared<MVPool>();
        for (int32_t i = 0; i < size; ++i) pool->AllocateToPool(allocDelegate);
        return pool;
    }

    // Makes one item onto the idle stack; gives the idle count.
    int32_t AllocateToPool(const Alloc& allocDelegate) {
        inactiveList.push_back(allocDelegate());
        return SizeOfPool();
    }

    // The number of idle items; items handed out are not counted.
    int32_t SizeOfPool() const { return static_cast<int32_t>(inactiveList.size()); }

    // Hands out the top idle item, or a new one from the allocator when none is idle.
    T Create(const Alloc& allocDelegate = nullptr) {
        if (inactiveList.empty() && !allocDelegate) {
            throw InvalidOperationException(
                "MVPool.Create(): Pool is empty and no alloc is provided.");
        }
        bool idle = !inactiveList.empty();
        T item = idle ? inactiveList.back() : allocDelegate();
        activeSet.Add(item);
        if (idle) inactiveList.pop_back();
        return item;
    }

    // Takes back an item the pool handed out; false, with nothing changed, for any other.
    bool Release(const T& item) {
        if (!activeSet.Contains(item)) return false;
        inactiveList.push_back(item);
        activeSet.Remove(item);
        return true;
    }

    // Passes every handed-out item, in handing-out order, to the callback and back onto the idle
    // stack. When a callback fails, the items already passed are idle and the rest (the failing
    // one included) stay handed out.
    void Clear(const Deactivate& deactivateDelegate = nullptr) {
        while (activeSet.Count() > 0) {
            T item = *activeSet.begin();
            if (deactivateDelegate) deactivateDelegate(item);
            inactiveList.push_back(item);
            activeSet.Remove(item);
        }
    }

    // Takes every item back, then empties the pool, passing each item it knew to the callback
    // once.
    void Purge(const Deactivate& deactivateDelegate = nullptr) {
        Clear();
        while (!inactiveList.empty()) {
            T item = std::move(inactiveList.back());
            inactiveList.pop_back();
            if (deactivateDelegate) deactivateDelegate(item);
        }
    }

    const OrderedSet<T>& ActiveSet() const { return activeSet; }

  private:
    std::vector<T> inactiveList;
    OrderedSet<T> activeSet;
};

}  // namespace town
