// A good's icon flying between the HUD's goods widget and the town: the request a world state
// or game mode posts and the HUD flies frame by frame.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"

namespace town {

class KXGUIPulseImage;
class Session;

// Screen points are GUI pixels, origin top left, y down.
class GoodWidgetTransfer {
  public:
    GoodWidgetTransfer(int32_t goodId, std::string materialName, float speed, float dRad);
    virtual ~GoodWidgetTransfer() = default;

    // In this slot order: where the flight starts, and where it goes (asked every frame).
    virtual platform::Vector2 GetOriginalScreenPosition(Session& session,
                                                        platform::Vector2 hudWidgetPosition) = 0;
    virtual platform::Vector2 GetTargetScreenPosition(Session& session,
                                                      platform::Vector2 hudWidgetPosition) = 0;

    // One frame of the flight: the icon moves a full step of speed towards the target; true
    // when it was within sqrt(2) x speed of it before the step (the flight is then finished).
    bool Fly(Session& session, platform::Vector2 hudWidgetPosition);
    // The same on a bare point.
    static bool Step(platform::Vector2& position, platform::Vector2 target, float speed);

    // Set by the HUD when the flight starts.
    std::shared_ptr<KXGUIPulseImage> icon;
    float speed;
    float dRad;
    int32_t goodId;
    std::string materialName;
};

}  // namespace town
