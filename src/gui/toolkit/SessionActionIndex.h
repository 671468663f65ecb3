// The guidance-tagged elements at and below one scene object, sorted by tag, kept until the
// subtree's objects, components or tags change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace town {

namespace platform {
class SceneObject;
}

class KXGUIElement;

// Guidance asks for several tags on every pass over the same screens; walking the whole screen
// for each was the cost. One walk fills this, and it is done again only when the root's
// tree-below version moves (activity is not part of it: callers check it on what they get).
class SessionActionIndex {
  public:
    struct Entry {
        // Of the tag: entries sort by it first, so a rebuild compares numbers, not texts.
        size_t hash = 0;
        // Views the element's own tag: any change of the tag renews the version first.
        std::string_view sessionActionId;
        KXGUIElement* element = nullptr;
        // Place in the walk: the object first (its elements in component order), then its
        // children in child order, depth first, inactive ones included.
        uint32_t order = 0;
    };

    // The elements tagged exactly `sessionActionId` at and below `root`, in walk order; empty
    // when none. Valid until the tree below `root` changes.
    std::span<const Entry> Tagged(const platform::SceneObject& root,
                                  std::string_view sessionActionId);

  private:
    void Rebuild(const platform::SceneObject& root);

    // 0 is never a version, so the first question builds.
    uint64_t version_ = 0;
    // Sorted by the tag's hash, the tag, then walk order; its room is kept between rebuilds.
    std::vector<Entry> entries_;
};

}  // namespace town
