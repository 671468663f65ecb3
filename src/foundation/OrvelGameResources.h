// The registry of scene objects the game makes for its world, so leaving a game can drop them all.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/SceneObject.h"

namespace town {

// Class-wide registry, main thread only. The list keeps registration order and may hold an
// object more than once, or a null entry. An object destroyed by other means stays registered
// until Reset.
class OrvelGameResources {
  public:
    using SceneObjectPtr = platform::SceneObjectPtr;

    OrvelGameResources() = default;

    // A new empty scene object of that name, registered.
    static SceneObjectPtr CreateEmpty(const std::string& name);
    // A copy of the object template at the resource path, registered and returned (null when
    // the copy could not be made in the scene). Throws ArgumentException when the path names
    // no template.
    static SceneObjectPtr Create(const std::string& path);
    // As Create, but null without registering anything when no template is found.
    static SceneObjectPtr SafeCreate(const std::string& path);
    // Registers an object made elsewhere.
    static void AddSceneObject(const SceneObjectPtr& gameObject);
    // Removes the object's first registration (if any) and destroys it.
    static void Destroy(const SceneObjectPtr& gameObject);
    // Destroys every registered object in list order, then empties the list.
    static void Reset();

    // The registered objects, in order (tests and diagnostics).
    static const std::vector<SceneObjectPtr>& GameObjects() { return gameObjects; }

  private:
    static SceneObjectPtr Instantiate(const std::string& path, bool required);

    static std::vector<SceneObjectPtr> gameObjects;
};

}  // namespace town
