/*
 * Collects the bodies of a subtree by casting each component, and reuses the result while the
 * sequence of component versions is the one recorded. The check still walks the objects each time,
 * but not their components.
 */
#include "gui/toolkit/SubtreeBodies.h"

#include "gui/toolkit/ZN2DBody.h"
#include "platform/engine/SceneObject.h"

namespace town {

namespace {

template <class Visit>
void EachObject(const platform::SceneObject& object, const Visit& visit) {
    visit(object);
    for (const platform::SceneObjectPtr& child : object.children()) EachObject(*child, visit);
}

}  // namespace

const std::vector<ZN2DBody*>& SubtreeBodies::Of(const platform::SceneObject& root) {
    if (Unchanged(root)) return bodies_;
    bodies_.clear();
    EachObject(root, [this](const platform::SceneObject& object) {
        for (const auto& component : object.components()) {
            if (auto* body = dynamic_cast<ZN2DBody*>(component.get())) bodies_.push_back(body);
        }
    });
    return bodies_;
}

// Compares and rewrites the record in one walk. With 4, 7, 9 recorded and 4, 8, 9 met, the record
// is cut to 4 at the second object, and 8 and 9 are appended.
bool SubtreeBodies::Unchanged(const platform::SceneObject& root) {
    size_t matched = 0;
    bool same = true;
    EachObject(root, [&](const platform::SceneObject& object) {
        const uint64_t version = object.componentsVersion();
        if (same && matched < versions_.size() && versions_[matched] == version) {
            ++matched;
            return;
        }
        if (same) {
            // Kept storage: once grown to the subtree's size, the record allocates no more.
            versions_.resize(matched);
            same = false;
        }
        versions_.push_back(version);
    });
    // Catches a subtree that lost only its last objects: every version met has matched, yet the
    // record is longer.
    if (same && matched < versions_.size()) {
        versions_.resize(matched);
        same = false;
    }
    return same;
}

}  // namespace town
