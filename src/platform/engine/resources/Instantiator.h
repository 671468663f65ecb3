// Makes scene objects from object templates, and copies of live objects.
#pragma once

#include <memory>

#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/ObjectTemplate.h"

namespace town::platform {

// The copy's root is named after the original with " (Clone)" added; the objects below keep
// their names. Every object, component and field is made before any component wakes: the root
// is activated last (when the original's root is active), so Awake and OnEnable already see
// the fields and the children. References inside the copied tree point into the copy.
class Instantiator {
  public:
    static constexpr const char* kCloneSuffix = " (Clone)";

    // Without a parent the copy is at the top of the current scene at the template's pose;
    // with one it is the parent's last child with the template's local pose. None (logged)
    // for a null template or when there is no scene.
    static SceneObjectPtr Instantiate(const std::shared_ptr<ObjectTemplate>& original,
                                      SceneObject* parent = nullptr);
    static SceneObjectPtr Instantiate(const ObjectTemplate& original,
                                      SceneObject* parent = nullptr);
    // A copy of a live object: at its world pose without a parent, at its local pose under
    // one. Components of types not in the ComponentRegistry are left out (logged). None
    // (logged) for a null or destroyed original.
    static SceneObjectPtr Instantiate(const SceneObjectPtr& original,
                                      SceneObject* parent = nullptr);
};

}  // namespace town::platform
