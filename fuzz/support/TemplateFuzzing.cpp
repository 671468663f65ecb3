/*
 * Checks that copying a template neither loses nor leaks objects. It copies the template, copies
 * the live result, compares each tree's size with the template's node count, then destroys both
 * and compares the scene's total with the one taken at the start.
 */
#include "support/TemplateFuzzing.h"

#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Instantiator.h"
#include "support/FuzzSupport.h"

namespace town::fuzz {

namespace {

// Counts the object itself and everything below it: a root with two childless children gives 3.
int CountObjects(const platform::SceneObject& object) {
    int count = 1;
    for (const auto& child : object.children()) count += CountObjects(*child);
    return count;
}

}  // namespace

void TemplateFuzzing::CheckCopies(const std::shared_ptr<platform::ObjectTemplate>& original) {
    using platform::Instantiator;
    using platform::SceneObject;
    // The one scene of the process, made on first use and kept.
    static platform::SceneGraph* scene = new platform::SceneGraph();
    // Taken on every call, since the scene outlives it and need not be empty.
    int before = scene->objectCount();
    int objects = static_cast<int>(original->nodes().size());
    platform::SceneObjectPtr copy = Instantiator::Instantiate(original, nullptr);
    Check(copy != nullptr, "a read template makes no copy");
    Check(CountObjects(*copy) == objects, "a copy has another number of objects");
    platform::SceneObjectPtr second = Instantiator::Instantiate(copy, nullptr);
    Check(second != nullptr, "a live copy cannot be copied");
    Check(CountObjects(*second) == objects, "a copy of a copy has another number of objects");
    SceneObject::DestroyImmediate(copy.get());
    SceneObject::DestroyImmediate(second.get());
    // Carries out pending destruction before the total is compared.
    scene->RunDestruction();
    Check(scene->objectCount() == before, "destroyed copies left objects behind");
}

}  // namespace town::fuzz
