// A callable with an identity, and the copy-on-write list of them every dispatcher keeps.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace town {

// Two listeners are the same when they name the same member function on the same receiver, the
// same free function, or the same explicit key (an owner plus a slot number). A lambda has no
// identity of its own, so it is added under a key and removed by that key.
struct ListenerId {
    enum class Kind { None, Member, Free, Keyed };

    Kind kind = Kind::None;
    const void* receiver = nullptr;
    // The function pointer's bytes (member pointers can be twice a plain pointer), or the slot.
    std::array<unsigned char, 2 * sizeof(void*)> function{};

    bool operator==(const ListenerId&) const = default;

    struct Hash {
        size_t operator()(const ListenerId& id) const noexcept {
            size_t h = std::hash<const void*>()(id.receiver) ^ static_cast<size_t>(id.kind);
            for (unsigned char b : id.function) h = h * 131 + b;
            return h;
        }
    };

    template <class F>
    static ListenerId Of(Kind kind, const void* receiver, F function) {
        static_assert(sizeof(F) <= sizeof(ListenerId::function), "function pointer too large");
        ListenerId id;
        id.kind = kind;
        id.receiver = receiver;
        std::memcpy(id.function.data(), &function, sizeof(F));
        return id;
    }
};

template <class Signature>
class Listener;

template <class R, class... Args>
class Listener<R(Args...)> {
  public:
    using Function = std::function<R(Args...)>;

    Listener() = default;
    // A free function; a null one is an absent listener.
    Listener(R (*function)(Args...)) {  // NOLINT: converts like a delegate would
        if (function == nullptr) return;
        id_ = ListenerId::Of(ListenerId::Kind::Free, nullptr, function);
        call_ = function;
    }

    // receiver->method; a null receiver is an absent listener.
    template <class T>
    static Listener Of(T* receiver, R (T::*method)(Args...)) {
        Listener l;
        if (receiver == nullptr) return l;
        l.id_ = ListenerId::Of(ListenerId::Kind::Member, receiver, method);
        l.call_ = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
        return l;
    }
    template <class T>
    static Listener Of(const T* receiver, R (T::*method)(Args...) const) {
        Listener l;
        if (receiver == nullptr) return l;
        l.id_ = ListenerId::Of(ListenerId::Kind::Member, receiver, method);
        l.call_ = [receiver, method](Args... args) -> R {
            return (receiver->*method)(std::forward<Args>(args)...);
        };
        return l;
    }
    // Any callable under the key (owner, slot); the owner removes it with Key(owner, slot).
    static Listener Keyed(const void* owner, Function function, int slot = 0) {
        Listener l;
        if (owner == nullptr || !function) return l;
        l.id_ = ListenerId::Of(ListenerId::Kind::Keyed, owner, slot);
        l.call_ = std::move(function);
        return l;
    }
    // Names the keyed listener for removal; calling it does nothing.
    static Listener Key(const void* owner, int slot = 0) {
        Listener l;
        l.id_ = ListenerId::Of(ListenerId::Kind::Keyed, owner, slot);
        return l;
    }

    bool IsAbsent() const { return id_.kind == ListenerId::Kind::None; }
    const ListenerId& Id() const { return id_; }
    bool operator==(const Listener& other) const { return id_ == other.id_; }

    R operator()(Args... args) const {
        if (!call_) return R();
        return call_(std::forward<Args>(args)...);
    }

  private:
    ListenerId id_;
    Function call_;
};

// An ordered list of listeners that never holds one twice. Every change replaces the list as a
// whole, so a firing walks the snapshot it began with whatever its listeners add or remove.
template <class Signature>
class ListenerList {
  public:
    using Item = Listener<Signature>;
    using Snapshot = std::shared_ptr<const std::vector<Item>>;

    Snapshot Current() const { return items_; }
    bool Empty() const { return items_ == nullptr || items_->empty(); }
    size_t Count() const { return items_ == nullptr ? 0 : items_->size(); }

    // Moves a listener already held to the end.
    void Add(const Item& listener) {
        if (listener.IsAbsent()) return;
        auto next = std::make_shared<std::vector<Item>>();
        if (items_ != nullptr) {
            next->reserve(items_->size() + 1);
            for (const Item& item : *items_) {
                if (!(item == listener)) next->push_back(item);
            }
        }
        next->push_back(listener);
        items_ = std::move(next);
    }
    void Remove(const Item& listener) {
        if (Empty()) return;
        auto next = std::make_shared<std::vector<Item>>();
        next->reserve(items_->size());
        for (const Item& item : *items_) {
            if (!(item == listener)) next->push_back(item);
        }
        if (next->size() != items_->size()) items_ = std::move(next);
    }
    void Clear() { items_.reset(); }
    void Set(Snapshot items) { items_ = std::move(items); }

  private:
    Snapshot items_;
};

}  // namespace town
