// One button binding of a selected world object on the interaction strip.
#pragma once

#include <memory>
#include <vector>

namespace town {

// The buttons themselves come with the play modes; world objects only hold and stack them.
class IControlBinding {
  public:
    virtual ~IControlBinding() = default;
};

// The buttons shown together for a selected object.
using ControlSet = std::vector<std::shared_ptr<IControlBinding>>;
using ControlSetPtr = std::shared_ptr<ControlSet>;

}  // namespace town
