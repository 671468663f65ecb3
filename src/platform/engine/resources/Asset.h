// A loaded resource of any kind (text, texture, material, mesh, template, ...), by shared pointer.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "platform/engine/Texture.h"
#include "platform/engine/Texture2D.h"

namespace town::platform {

// Empty means none. The object is shared: every holder of an Asset, and of what As() returns,
// sees the same resource, as the resource cache hands it out.
class Asset {
  public:
    Asset() : type_(typeid(void)) {}
    template <class T>
    Asset(std::shared_ptr<T> object, std::string path = std::string())
        : object_(object),
          type_(object ? std::type_index(typeid(T)) : typeid(void)),
          path_(std::move(path)) {}

    explicit operator bool() const { return object_ != nullptr; }
    // The concrete type the resource was made as (void when none).
    std::type_index type() const { return type_; }
    // The resource path it was loaded from ("" when made in code).
    const std::string& path() const { return path_; }

    // Whether a resource made as `made` can be read as T: the same type, or a texture type
    // read as its Texture base.
    template <class T>
    static bool Accepts(std::type_index made) {
        if (made == std::type_index(typeid(T))) return true;
        if constexpr (std::is_same_v<T, Texture>) return made == std::type_index(typeid(Texture2D));
        return false;
    }
    // The resource as T; null when it is none or of another kind.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!object_) return nullptr;
        if (type_ == std::type_index(typeid(T))) return std::static_pointer_cast<T>(object_);
        if constexpr (std::is_same_v<T, Texture>) {
            if (type_ == std::type_index(typeid(Texture2D))) {
                return std::static_pointer_cast<Texture2D>(object_);
            }
        }
        return nullptr;
    }
    template <class T>
    bool Is() const {
        return object_ && Accepts<T>(type_);
    }

    // How many holders share the resource (the cache counts itself).
    long useCount() const { return object_.use_count(); }
    // The same resource, also when one side holds it through a base type.
    bool SameAs(const Asset& other) const {
        return object_ && !object_.owner_before(other.object_) &&
               !other.object_.owner_before(object_);
    }

  private:
    std::shared_ptr<void> object_;
    std::type_index type_;
    std::string path_;
};

}  // namespace town::platform
