// The recorded action "sw": a wanderer brought into the town (or called back at once).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object by identity: the wanderer is found by its did.
class SpawnWandererAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "sw";

    SpawnWandererAction(int32_t did, std::optional<std::string> id);

    // "did" is required; "id" is null when absent.
    static std::shared_ptr<SpawnWandererAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The first world object of the did comes back now through "spawn"; without one a new
    // wanderer is made and loaded hidden until utcNow. id becomes its identity text.
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved entry of the did may come back now; without one an entry is added.
    void Confirm(const DictPtr& gameState) override;
    // "SpawnWandererAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    int32_t Did() const { return did; }
    const std::optional<std::string>& Id() const { return id; }

  private:
    int32_t did;
    std::optional<std::string> id;
};

}  // namespace town
