/*
 * Answers where an object's particle effects play and whether they show, both while the object
 * lives and after it is gone. Position and isVisible ask the owner through the virtual PositionOf
 * and VisibleOf, which the derived clients override to choose another place or rule. Each answered
 * position is remembered, and Detach cuts the link, after which only that remembered place is
 * given out. Detach must therefore run while the owner is still valid.
 */
#include "world/simulation/SimulatedParticleDelegates.h"

#include <memory>

#include "platform/engine/Transform.h"
#include "presentation/IDisplayController.h"
#include "presentation/Paperdoll.h"

namespace town {

platform::Vector3 Simulated::ParticleSystemRequestDelegate::Position() {
    if (owner) last = PositionOf(*owner);
    return last;
}

bool Simulated::ParticleSystemRequestDelegate::isVisible() {
    return owner ? VisibleOf(*owner) : VisibleWhenDetached();
}

void Simulated::ParticleSystemRequestDelegate::Detach(bool fresh) {
    // Goes through the virtual PositionOf, so the displays it reads must still be there; without
    // fresh, the last answer stands.
    if (owner && fresh) last = PositionOf(*owner);
    owner = nullptr;
}

platform::Vector3 Simulated::ParticleSystemRequestDelegate::MainPosition(Simulated& simulated) {
    const auto& display = simulated.displayController;
    return display ? display->Position() : platform::Vector3::zero;
}

platform::Vector3 Simulated::ParticleSystemRequestDelegate::ItemBubblePosition(
    Simulated& simulated) {
    if (const auto& item = simulated.thoughtItemBubbleDisplayController) return item->Position();
    if (const auto& bubble = simulated.thoughtDisplayController) return bubble->Position();
    return MainPosition(simulated);
}

platform::Vector3 Simulated::ParticleSystemRequestDelegate::PositionOf(Simulated& simulated) {
    // An offset not yet computed differs from a zero one: only the former prefers the bubble.
    if (!simulated.particleDisplayOffsetWorld) {
        if (const auto& bubble = simulated.thoughtDisplayController) return bubble->Position();
    }
    return MainPosition(simulated) +
           simulated.particleDisplayOffsetWorld.value_or(platform::Vector3::zero);
}

bool Simulated::ParticleSystemRequestDelegate::VisibleOf(Simulated& simulated) {
    const auto& display = simulated.displayController;
    return display && display->isVisible();
}

platform::Vector3 Simulated::EatParticleRequestDelegate::PositionOf(Simulated& simulated) {
    // The cast also gives null when there is no display, and MainPosition then answers zero.
    auto doll = std::dynamic_pointer_cast<Paperdoll>(simulated.displayController);
    if (!doll) return MainPosition(simulated);
    for (const char* bone : {"BN_MOUTH_OPENMOUTH", "BN_HEAD", "BN_HIP", "BN_ROOT"}) {
        if (platform::Transform* node = doll->GetBone(bone)) return node->position();
    }
    return doll->Position();
}

platform::Vector3 Simulated::SimulatedParticleRequestDelegate::PositionOf(Simulated& simulated) {
    const platform::Vector2& at = simulated.Position();
    const auto& display = simulated.displayController;
    const platform::Vector3 forward = display ? display->Forward() : platform::Vector3::zero;
    // Built on the ground position, not the display's: at (3, 4) with forward (0, 1, 0) and the
    // default offset, the result is (3, 5, 20).
    return platform::Vector3(at.x, at.y, 0.0f) + forward + offset;
}

}  // namespace town
