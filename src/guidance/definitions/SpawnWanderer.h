// The guidance step "spawn_wanderer": a wanderer comes out into the town, recorded as "sw".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class SpawnWanderer : public SessionActionDefinition {
  public:
    static constexpr const char* WANDERER_ID = "id";

    static std::shared_ptr<SpawnWanderer> Create(const DictPtr& data, uint32_t id,
                                                 ConditionPtr startConditions,
                                                 uint32_t originatedFromQuest);

    // Fails on a missing or negative did or one the content has no wanderer of; a wanderer of
    // the did already in the town comes out at once, else a new one is made that comes out at
    // the next step.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> WandererID() const { return wandererID; }

  private:
    SpawnWanderer() = default;

    std::optional<int32_t> wandererID;
};

}  // namespace town
