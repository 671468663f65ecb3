// The recorded action "m": a building moved within the town, stored in the inventory or placed
// back from it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building; the player causes it. No position means stored; a resident list goes
// with storing and with placing back.
class MoveAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "m";

    // A resident that moves with its building.
    class ResidentInfo {
      public:
        std::string id;
        int32_t did = 0;
        std::optional<int32_t> hungerId;
        std::optional<int32_t> prevHungerId;
        std::optional<uint64_t> wishExpiresAt;
        uint64_t hungryAt = 0;
        std::optional<uint64_t> fullnessLength;

        // From a resident world object's entity.
        static ResidentInfo FromResident(const Simulated& resident);
        // "id", "did", "wish_product_id", "wish_expires_at", "hungry_at".
        DictPtr ToDict() const;
        // "id", "did" and "hungry_at" required; the wish, previous wish, expiry and fullness
        // optional.
        static ResidentInfo FromDict(const DictPtr& data);
    };
    using ResidentInfos = std::optional<std::vector<ResidentInfo>>;

    // The object's position truncated toward zero, its flip and its residents' infos.
    MoveAction(const Simulated& building, const std::optional<std::vector<Simulated*>>& residents);
    MoveAction(Identity id, std::optional<int32_t> x, std::optional<int32_t> y,
               std::optional<bool> flip, const std::optional<std::vector<Simulated*>>& residents);
    MoveAction(Identity id, std::optional<int32_t> x, std::optional<int32_t> y,
               std::optional<bool> flip, ResidentInfos residentInfos);

    // "target", "x", "y", "flip" and "residents" are required; null means no value.
    static std::shared_ptr<MoveAction> FromDict(const DictPtr& data);
    // The envelope, then "x", "y", "flip" and "residents" (null when absent).
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "MoveAction"; }
    // Moves, stores or places back the building and its residents in the live world.
    void Apply(Game& game, uint64_t utcNow) override;
    // Writes the new position into the building's entry; storing marks its residents inactive,
    // placing back starts a new rent period and reactivates (or adds) its residents.
    void Confirm(const DictPtr& gameState) override;

    const std::optional<int32_t>& X() const { return x; }
    const std::optional<int32_t>& Y() const { return y; }
    const std::optional<bool>& Flip() const { return flip; }
    const ResidentInfos& Residents() const { return residentInfos; }

  private:
    void Move(Game& game, Simulated& building);
    void Store(Game& game, Simulated& building);
    void PlaceBack(Game& game, uint64_t utcNow);

    std::optional<int32_t> x;
    std::optional<int32_t> y;
    std::optional<bool> flip;
    ResidentInfos residentInfos;
};

}  // namespace town
