/*
 * Builds a store category from a dictionary of category name to group names, and finds a group by
 * scanning in order.
 */
#include "content/ResourceCategory.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

ResourceCategoryPtr ResourceCategory::FromDict(const DictPtr& data) {
    auto category = std::make_shared<ResourceCategory>();
    for (const auto& [key, value] : *data) {
        // ResourceManager passes one key per dictionary. With several, the last key would name the
        // category while the groups of all keys pile up.
        category->name = key;
        ListPtr groups = MVUtils::LoadList(data, key, ListKind::String);
        for (const Value& group : *groups) {
            category->productGroups.push_back(
                std::make_shared<ResourceProductGroup>(group.AsString()));
        }
    }
    return category;
}

ResourceProductGroupPtr ResourceCategory::GetProductGroupByName(
    const std::string& groupName) const {
    for (const ResourceProductGroupPtr& group : productGroups) {
        if (group->name == groupName) return group;
    }
    return nullptr;
}

}  // namespace town
