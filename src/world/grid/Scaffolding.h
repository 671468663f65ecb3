// The scaffolding that rises around a building while it is erected or upgraded.
#pragma once

#include "world/grid/Enclosure.h"

namespace town {

class Scaffolding : public Enclosure {
  public:
    static constexpr float BOX_OFFSET = 5.0f;

    Scaffolding(const AlignedBox& box, EnclosureManager& manager,
                const BillboardDelegate& billboard);

    std::optional<std::string> GetMaterialName(EnclosureManager::PieceType type) const override;
    const EnclosureManager::PieceDef* GetDef(EnclosureManager& manager,
                                             std::string_view pieceName) const override;
};

}  // namespace town
