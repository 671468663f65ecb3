#include "world/behaviours/GoodWidgetTransfer.h"

#include <utility>

#include "gui/toolkit/widgets/KXGUIPulseImage.h"

namespace town {

GoodWidgetTransfer::GoodWidgetTransfer(int32_t goodId, std::string materialName, float speed,
                                       float dRad)
    : speed(speed), dRad(dRad), goodId(goodId), materialName(std::move(materialName)) {}

bool GoodWidgetTransfer::Step(platform::Vector2& position, platform::Vector2 target, float speed) {
    const platform::Vector2 offset = target - position;
    const float d2 = offset.sqrMagnitude();
    if (d2 > 0.0f) position = position + offset / offset.magnitude() * speed;
    return d2 <= 2.0f * speed * speed;
}

bool GoodWidgetTransfer::Fly(Session& session, platform::Vector2 hudWidgetPosition) {
    if (!icon) return true;
    platform::Vector2 position = icon->GetScreenPosition();
    const bool finished =
        Step(position, GetTargetScreenPosition(session, hudWidgetPosition), speed);
    icon->SetScreenPosition(position);
    return finished;
}

}  // namespace town
