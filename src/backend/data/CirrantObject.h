// Wraps any object of the game or the engine so that a backend dictionary or context holds it.
#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantObject : public CirrantObjectBase {
  public:
    // The object's text is its ToString() when its class has one, else the empty text.
    template <typename T>
    explicit CirrantObject(std::shared_ptr<T> object)
        : CirrantObjectBase(IsType::Object),
          mObject(std::const_pointer_cast<std::remove_const_t<T>>(std::move(object))),
          mClass(&typeid(std::remove_const_t<T>)),
          mText(&TextOf<std::remove_const_t<T>>) {}

    // The wrapped object (may be null).
    const std::shared_ptr<void>& Object() const { return mObject; }
    // The wrapped object when it was wrapped as a T; null otherwise.
    template <typename T>
    std::shared_ptr<T> ObjectAs() const {
        if (*mClass != typeid(std::remove_const_t<T>)) return nullptr;
        return std::static_pointer_cast<T>(mObject);
    }

    // The wrapped object's text; empty when there is none.
    std::string ToString() const override { return mObject ? mText(mObject.get()) : std::string(); }
    std::string ToJsonString() const final;
    // The text as a JSON string.
    void AppendJson(std::string& out) const override;

  private:
    template <typename T>
    static std::string TextOf(const void* object) {
        if constexpr (requires(const T& t) {
                          { t.ToString() } -> std::convertible_to<std::string>;
                      }) {
            return static_cast<const T*>(object)->ToString();
        } else {
            return std::string();
        }
    }

    std::shared_ptr<void> mObject;
    const std::type_info* mClass;
    std::string (*mText)(const void*);
};

}  // namespace town
