/*
 * Answers tag lookups from a sorted flat list instead of a walk per question. A lookup first
 * compares the root's tree version with the one recorded, refills and sorts the list if they
 * differ, then finds the run of matching entries by binary search.
 */
#include "gui/toolkit/SessionActionIndex.h"

#include <algorithm>
#include <functional>

#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/SceneObject.h"

namespace town {

namespace {

size_t Hash(std::string_view sessionActionId) {
    return std::hash<std::string_view>{}(sessionActionId);
}

// Tags are compared only between equal hashes.
bool SameTagBefore(const SessionActionIndex::Entry& a, const SessionActionIndex::Entry& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    return a.sessionActionId < b.sessionActionId;
}

bool Before(const SessionActionIndex::Entry& a, const SessionActionIndex::Entry& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    if (a.sessionActionId != b.sessionActionId) return a.sessionActionId < b.sessionActionId;
    // The walk place breaks ties, since std::sort by itself keeps no order among entries of equal
    // tag.
    return a.order < b.order;
}

void Collect(const platform::SceneObject& object, std::vector<SessionActionIndex::Entry>& out,
             uint32_t& order) {
    for (const auto& component : object.components()) {
        auto* element = dynamic_cast<KXGUIElement*>(component.get());
        if (element == nullptr) continue;
        // Untagged elements take a number too, so the numbers in the list may have gaps; only
        // their order counts.
        const uint32_t at = order++;
        if (const auto& id = element->SessionActionId())
            out.push_back({Hash(*id), *id, element, at});
    }
    for (const platform::SceneObjectPtr& child : object.children()) Collect(*child, out, order);
}

}  // namespace

std::span<const SessionActionIndex::Entry> SessionActionIndex::Tagged(
    const platform::SceneObject& root, std::string_view sessionActionId) {
    if (version_ != root.treeBelowVersion()) Rebuild(root);
    // The probe's null element and 0 go unread, as SameTagBefore looks at hash and tag only;
    // entries of one tag at places 2 and 5 therefore both match.
    const auto [first, last] =
        std::equal_range(entries_.begin(), entries_.end(),
                         Entry{Hash(sessionActionId), sessionActionId, nullptr, 0}, SameTagBefore);
    return {first, last};
}

void SessionActionIndex::Rebuild(const platform::SceneObject& root) {
    entries_.clear();
    uint32_t order = 0;
    Collect(root, entries_, order);
    std::sort(entries_.begin(), entries_.end(), Before);
    version_ = root.treeBelowVersion();
}

}  // namespace town
