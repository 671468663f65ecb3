// The class-wide registry of game scene objects.
#include "foundation/OrvelGameResources.h"

#include <algorithm>
#include <memory>

#include "foundation/Exception.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"

namespace town {

// Creating, copying and adopting an object all append here, so the order is the order of
// registration. Destroy takes out single entries, and Reset empties the list.
std::vector<platform::SceneObjectPtr> OrvelGameResources::gameObjects;

platform::SceneObjectPtr OrvelGameResources::CreateEmpty(const std::string& name) {
    auto gameObject = platform::SceneObject::Create(name);
    gameObjects.push_back(gameObject);
    return gameObject;
}

platform::SceneObjectPtr OrvelGameResources::Instantiate(const std::string& path, bool required) {
    auto original = platform::Resources::Load<platform::ObjectTemplate>(path);
    // A missing template is dealt with before anything is copied or registered, so neither the
    // exception nor the null return changes the list.
    if (!original) {
        if (required) throw ArgumentException("No object template to copy at: " + path);
        return nullptr;
    }
    auto gameObject = platform::Instantiator::Instantiate(original);
    gameObjects.push_back(gameObject);
    return gameObject;
}

platform::SceneObjectPtr OrvelGameResources::Create(const std::string& path) {
    return Instantiate(path, true);
}

platform::SceneObjectPtr OrvelGameResources::SafeCreate(const std::string& path) {
    return Instantiate(path, false);
}

void OrvelGameResources::AddSceneObject(const SceneObjectPtr& gameObject) {
    gameObjects.push_back(gameObject);
}

void OrvelGameResources::Destroy(const SceneObjectPtr& gameObject) {
    // Just the first match goes: with A, B, A registered, destroying A leaves B, A. An object that
    // was never registered is still destroyed below.
    auto found = std::find(gameObjects.begin(), gameObjects.end(), gameObject);
    if (found != gameObjects.end()) gameObjects.erase(found);
    platform::SceneObject::Destroy(gameObject.get());
}

void OrvelGameResources::Reset() {
    std::vector<SceneObjectPtr> registered;
    // The swap empties the shared list before the first object is destroyed, so a registration or
    // removal made during destruction cannot upset this loop.
    registered.swap(gameObjects);
    for (const auto& gameObject : registered) platform::SceneObject::Destroy(gameObject.get());
}

}  // namespace town
