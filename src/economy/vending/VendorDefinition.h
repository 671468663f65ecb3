// One vendor's look, sounds, stock lists and rush price, from a row of "Vendors".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Dictionary.h"

namespace town {

class VendorDefinition;
using VendorDefinitionPtr = std::shared_ptr<VendorDefinition>;

class VendorDefinition {
  public:
    // General offer slots unless the record gives "stock_count".
    static constexpr int32_t COUNT = 12;

    // From a "vendor" record; the button label is localised. "did" is required.
    static VendorDefinitionPtr FromDict(const DictPtr& data);

    int32_t InstanceCount() const { return count; }
    const CostPtr& RushCost() const { return rushCost; }
    std::string ToString() const;

    std::vector<int32_t> generalStock;
    std::vector<int32_t> specialStock;
    int32_t did = 0;
    std::string sessionActionId;
    std::string cancelButtonTexture;
    std::string titleTexture;
    std::string titleIconTexture;
    // Red, green, blue.
    std::vector<int32_t> backgroundColor;
    std::string buttonLabel;
    std::string openSound;
    std::string closeSound;
    std::optional<std::string> music;
    CostPtr rushCost;
    int32_t count = COUNT;
};

}  // namespace town
