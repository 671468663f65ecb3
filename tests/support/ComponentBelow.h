// Finds a component of a type at or below a scene object, depth first in child order.
#pragma once

#include <memory>

#include "platform/engine/SceneObject.h"

namespace town::test {

// The first T on the object or any descendant; null when none or no object.
template <class T>
std::shared_ptr<T> ComponentBelow(platform::SceneObject* object) {
    if (!object) return nullptr;
    if (auto found = object->GetComponent<T>()) return found;
    for (const platform::SceneObjectPtr& child : object->children())
        if (auto found = ComponentBelow<T>(child.get())) return found;
    return nullptr;
}

}  // namespace town::test
