// The reward row service answered by the screens layer: its reward widgets, and the amounts,
// textures and portraits read from the content.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gui/toolkit/RewardRowService.h"

namespace town {

class ScreenRewardRows : public RewardRowService {
  public:
    std::shared_ptr<KXGUIImage> MakeRewardWidget(
        const std::shared_ptr<platform::ObjectTemplate>& widgetTemplate, KXGUIElement* parent,
        float xOffset, const std::string& texture, int32_t amount,
        const std::string& prefix) override;
    void ReadRewardAmounts(const Reward& reward, Amounts& resources, Amounts& buildings) override;
    // The texture from the session's game's resource table.
    std::string ResourceTexture(Session& session, int32_t resourceDid) override;
    // The building blueprint's "portrait".
    std::string BuildingPortrait(Session& session, int32_t buildingDid) override;
};

}  // namespace town
