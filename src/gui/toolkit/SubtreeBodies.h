// The touch bodies of a GUI element's subtree, found once and looked for again only when an object
// of the subtree, or the components of one, changed.
#pragma once

#include <cstdint>
#include <vector>

namespace town {

namespace platform {
class SceneObject;
}

class ZN2DBody;

// Elements that follow something realign their bodies every frame; finding them means a cast of
// every component below, which costs more than the realignment itself.
class SubtreeBodies {
  public:
    // Every body of the subtree under root, inactive ones included, depth first in child order.
    // Valid until the subtree next changes: call again before each use.
    const std::vector<ZN2DBody*>& Of(const platform::SceneObject& root);

  private:
    // Whether the subtree still holds the objects and components it held at the last search;
    // brings the record up to date when it does not.
    bool Unchanged(const platform::SceneObject& root);

    // The components' versions of the subtree's objects in walk order, which no other object or
    // component set ever has: an object added, dropped or moved, or a component added or
    // removed, shows as a different sequence.
    std::vector<uint64_t> versions_;
    std::vector<ZN2DBody*> bodies_;
};

}  // namespace town
