// A registry of constructors by key; the entity registry keeps one of blueprint name -> entity.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "content/Ctor.h"
#include "foundation/Exception.h"
#include "foundation/TextFormat.h"
#include "gamestate/Identity.h"

namespace town {

template <class K, class T>
class Factory {
  public:
    using CtorPtr = std::shared_ptr<Ctor<T>>;

    Factory() = default;

    // Adds the pair; a key already registered fails and keeps the first constructor. A null
    // constructor is refused, so Create never meets one.
    void Register(const K& key, CtorPtr constructor) {
        if (!constructor)
            throw ArgumentException("Value cannot be null. (Parameter 'constructor')");
        if (ctors.find(key) != ctors.end())
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    KeyText(key));
        ctors.emplace(key, std::move(constructor));
    }

    // A new product of the constructor registered under key; an unregistered key fails.
    std::shared_ptr<T> Create(const K& key) { return Find(key)->Create(); }
    std::shared_ptr<T> Create(const K& key, const Identity& id) { return Find(key)->Create(id); }

    // Forgets every registration.
    void Reset() { ctors.clear(); }

    // The constructors by key; held by reference, made by the registering caller.
    std::unordered_map<K, CtorPtr> ctors;

  private:
    const CtorPtr& Find(const K& key) const {
        auto it = ctors.find(key);
        if (it == ctors.end())
            throw KeyNotFoundException("The given key '" + KeyText(key) +
                                       "' was not present in the dictionary.");
        return it->second;
    }

    static std::string KeyText(const K& key) {
        if constexpr (std::is_constructible_v<Value, const K&>) {
            return TextFormat::Format("{0}", key);
        } else {
            return std::string();
        }
    }
};

}  // namespace town
