// The guidance step "force_treasure_spawn": a named treasure spawner places a treasure.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class ForceTreasureSpawn : public SessionActionDefinition {
  public:
    static constexpr const char* PERSIST_NAME = "persist_name";
    static constexpr const char* SUCCEED_ON_FAILURE = "succeed_on_failure";

    static std::shared_ptr<ForceTreasureSpawn> Create(const DictPtr& data, uint32_t id,
                                                      ConditionPtr startConditions,
                                                      uint32_t originatedFromQuest);

    // Succeeds when the spawner places one, else as "succeed_on_failure" says.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    const std::string& PersistName() const { return persistName; }

  private:
    ForceTreasureSpawn() = default;

    std::string persistName;
    std::optional<bool> succeedOnFailure;
};

}  // namespace town
