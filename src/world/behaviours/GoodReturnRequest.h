// A dragged good that nobody took flying back to the HUD's goods widget.
#pragma once

#include <cstdint>
#include <string>

#include "world/behaviours/GoodWidgetTransfer.h"

namespace town {

// The start is stored while the end is supplied on each call, so only the start has to be known at
// construction.
class GoodReturnRequest : public GoodWidgetTransfer {
  public:
    // Both constants go to the base constructor, which is possible because static constants exist
    // before any member is set up.
    static constexpr float SPEED = 40.0f;
    static constexpr float D_RAD = 20.0f;

    GoodReturnRequest(platform::Vector2 initialScreenPosition, int32_t goodId,
                      std::string materialName);

    platform::Vector2 GetOriginalScreenPosition(Session& session,
                                                platform::Vector2 hudWidgetPosition) override;
    platform::Vector2 GetTargetScreenPosition(Session& session,
                                              platform::Vector2 hudWidgetPosition) override;

    // In screen coordinates, so camera movement does not shift it.
    platform::Vector2 initialScreenPosition;
};

}  // namespace town
