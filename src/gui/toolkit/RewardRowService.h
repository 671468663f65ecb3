// What a dialog's row of reward widgets takes of the layers above the GUI toolkit: the widget
// itself, a reward's amounts, a resource's texture and a building's portrait.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <memory>
#include <string>

namespace town {

namespace platform {
class ObjectTemplate;
}

class KXGUIElement;
class KXGUIImage;
class Reward;
class Session;

// Service: ServiceRegistry<RewardRowService>, since the GUI toolkit holds a session, never a
// game; the screens layer answers, as it owns the widget class. Without one no row is laid.
class RewardRowService {
  public:
    // Id -> amount in the order the ids first came.
    using Amounts = tsl::ordered_map<int32_t, int32_t>;

    virtual ~RewardRowService() = default;

    // One reward widget (icon, prefix, amount) from the template under the parent at the x
    // offset; null when none could be made.
    virtual std::shared_ptr<KXGUIImage> MakeRewardWidget(
        const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
        float xOffset, const std::string& texture, int32_t amount, const std::string& prefix) = 0;
    // The reward's resource and building amounts.
    virtual void ReadRewardAmounts(const Reward& reward, Amounts& resources,
                                   Amounts& buildings) = 0;
    // "" when the resource has no texture.
    virtual std::string ResourceTexture(Session& session, int32_t resourceDid) = 0;
    // "" when the building has no portrait.
    virtual std::string BuildingPortrait(Session& session, int32_t buildingDid) = 0;
};

}  // namespace town
