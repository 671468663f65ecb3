/*
 * Supplies the fence's own box offset, sprite prefix and piece definitions to the shared enclosure
 * code, and forwards updates and destruction to it only while IsValid holds.
 */
#include "world/grid/Fence.h"

namespace town {

Fence::Fence(const AlignedBox& box, EnclosureManager& manager, const BillboardDelegate& billboard) {
    // Called from the body, where virtual calls already reach Fence's overrides.
    Construct(box, BOX_OFFSET, manager, billboard);
}

std::optional<std::string> Fence::GetMaterialName(EnclosureManager::PieceType type) const {
    return EnclosureManager::SpriteName("Fence_", type);
}

const EnclosureManager::PieceDef* Fence::GetDef(EnclosureManager& manager,
                                                std::string_view pieceName) const {
    return manager.FindDef(manager.fenceDefs, "fence", pieceName);
}

void Fence::OnUpdate(WorldView& world, EnclosureManager& manager) {
    if (IsValid()) Enclosure::OnUpdate(world, manager);
}

void Fence::Destroy() {
    if (IsValid()) Enclosure::Destroy();
}

}  // namespace town
