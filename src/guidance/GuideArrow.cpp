/*
 * Builds bouncing arrows from a template and moves them every frame. Spawn copies the template's
 * settings into a new arrow, whose Initialize runs the base set-up first, because the bounce and
 * the material both need the widget that set-up leaves in element. OnUpdate then reads the bounce
 * at the current frame time, places the widget and lets the base decide whether the arrow lives
 * on.
 */
#include "guidance/GuideArrow.h"

#include "foundation/CommonUtils.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Material.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/resources/Resources.h"

namespace town {

namespace {
// Hops of 0.55 GUI units in 0.79 s, then 0.18 s squashed.
constexpr float kGravity = -7.0f;
// With a pull of 7 the rise takes sqrt(2 * 0.55 / 7) = 0.396 s and the fall as long, so changing
// the height or the gravity also changes the hop's duration.
constexpr float kHeight = 0.55f;
constexpr float kStickTime = 0.18f;
constexpr float kSquash = 0.3f;
// In front of the target, so the arrow is drawn over it.
constexpr float kNearer = -0.4f;
}  // namespace

std::string GuideArrow::MaterialForDevice() {
    using Lod = CommonUtils::LevelOfDetail;
    switch (CommonUtils::TextureLod()) {
        case Lod::Standard:
            return std::string(MATERIAL) + "_lr";
        case Lod::Low:
            return std::string(MATERIAL) + "_lr2";
        default:
            return MATERIAL;
    }
}

std::shared_ptr<GuideArrow> GuideArrow::Spawn(
    Game& game, const std::shared_ptr<SessionActionTracker>& parentAction,
    const std::shared_ptr<KXGUIElement>& elementTarget,
    const std::shared_ptr<KXGUIScreen>& containingScreen) const {
    auto arrow = std::make_shared<GuideArrow>();
    arrow->Initialize(game, parentAction, offset + platform::Vector3(0.0f, 0.0f, kNearer),
                      rotationCwDeg, alpha, scale, elementTarget, containingScreen, PREFAB_NAME);
    return arrow;
}

void GuideArrow::Initialize(Game& game, const std::shared_ptr<SessionActionTracker>& action,
                            platform::Vector3 offsetGiven, float rotationGiven, float alphaGiven,
                            platform::Vector2 scaleGiven,
                            const std::shared_ptr<KXGUIElement>& elementTarget,
                            const std::shared_ptr<KXGUIScreen>& containingScreen,
                            const std::string& pointerTemplate) {
    ClickableUiPointer::Initialize(game, action, offsetGiven, rotationGiven, alphaGiven, scaleGiven,
                                   elementTarget, containingScreen, pointerTemplate);
    // Stays at 1 by 1 when there is no widget; otherwise the scale is read now, because OnUpdate
    // overwrites it on every frame.
    platform::Vector2 resting(1.0f, 1.0f);
    if (element && element->sceneObject()) {
        const platform::Vector3 local = element->sceneObject()->transform().localScale();
        resting = platform::Vector2(local.x, local.y);
    }
    // The bounce starts at the present frame time, the same clock OnUpdate samples, so the two
    // must not be moved to different clocks.
    bouncer = JumpPattern(kGravity, kHeight, kStickTime, kSquash, 0.0f, FrameTime(), resting);
    if (element && element->sceneObject()) {
        if (auto renderer = element->sceneObject()->GetComponent<platform::Renderer>()) {
            std::shared_ptr<platform::Material> before = renderer->sharedMaterial();
            std::shared_ptr<platform::Material> chosen =
                platform::Resources::Load<platform::Material>(MaterialForDevice());
            // A material that fails to load leaves the prefab's own in place.
            if (chosen) {
                renderer->SetSharedMaterial(chosen);
                // Comes after the swap, and only for a different material; otherwise it would
                // unload the one just assigned.
                if (before && before != chosen) platform::Resources::UnloadAsset(before);
            }
        }
    }
    if (elementTarget && elementTarget->sceneObject()) {
        platform::Transform* up = elementTarget->sceneObject()->transform().parent();
        if (up && up->sceneObject())
            if (auto holder = up->sceneObject()->GetComponent<KXGUIElement>())
                holder->EnableRejectButton(false);
    }
}

SessionActionManager::SpawnReturnCode GuideArrow::OnUpdate(Game& game) {
    platform::Vector2 squash(1.0f, 1.0f);
    const float h = bouncer.ValueAndSquishAtTime(FrameTime(), squash);
    if (element && element->sceneObject()) {
        platform::Transform& node = element->sceneObject()->transform();
        // The hop is added to the fixed offset, not to the last position, so it cannot drift:
        // offset (1, 2), direction (0, 1) and h 0.3 give (1, 2.3).
        node.SetLocalPosition(
            platform::Vector3(offset.x + direction.x * h, offset.y + direction.y * h, offset.z));
        node.SetLocalEulerAngles(platform::Vector3(0.0f, 0.0f, -rotationCwDeg));
        node.SetLocalScale(platform::Vector3(squash.x, squash.y, 0.0f));
    }
    return ClickableUiPointer::OnUpdate(game);
}

}  // namespace town
