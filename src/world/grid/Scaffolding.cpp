/*
 * Encloses a box in pieces whose material names start with "Scaffold_" and whose definitions come
 * from the manager's scaffolding list.
 */
#include "world/grid/Scaffolding.h"

namespace town {

Scaffolding::Scaffolding(const AlignedBox& box, EnclosureManager& manager,
                         const BillboardDelegate& billboard) {
    // Calls to the overrides below reach this class from here, but not from the base constructor.
    Construct(box, BOX_OFFSET, manager, billboard);
}

std::optional<std::string> Scaffolding::GetMaterialName(EnclosureManager::PieceType type) const {
    return EnclosureManager::SpriteName("Scaffold_", type);
}

const EnclosureManager::PieceDef* Scaffolding::GetDef(EnclosureManager& manager,
                                                      std::string_view pieceName) const {
    return manager.FindDef(manager.scaffoldingDefs, "scaffolding", pieceName);
}

}  // namespace town
