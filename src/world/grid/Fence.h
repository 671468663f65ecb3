// The low fence, one layer high, around a building while it is erected or upgraded.
#pragma once

#include "world/grid/Enclosure.h"

namespace town {

class Fence : public Enclosure {
  public:
    static constexpr float BOX_OFFSET = 5.0f;

    Fence(const AlignedBox& box, EnclosureManager& manager, const BillboardDelegate& billboard);

    std::optional<std::string> GetMaterialName(EnclosureManager::PieceType type) const override;
    const EnclosureManager::PieceDef* GetDef(EnclosureManager& manager,
                                             std::string_view pieceName) const override;
    // Nothing for a fence refused as too small.
    void OnUpdate(WorldView& world, EnclosureManager& manager) override;
    void Destroy() override;
};

}  // namespace town
