// A store category of goods: its name and its product groups in sheet order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ResourceProductGroup.h"
#include "foundation/Dictionary.h"

namespace town {

class ResourceCategory;
using ResourceCategoryPtr = std::shared_ptr<ResourceCategory>;

class ResourceCategory {
  public:
    ResourceCategory() = default;

    // For each key in order the name becomes the key and one empty group is appended per text
    // of its list.
    static ResourceCategoryPtr FromDict(const DictPtr& data);

    // The first group of that name, or null.
    ResourceProductGroupPtr GetProductGroupByName(const std::string& groupName) const;

    std::string name;
    std::vector<ResourceProductGroupPtr> productGroups;
};

}  // namespace town
