// The recorded action "df": a wanderer no longer flees when tapped.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

class DisableFleeAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "df";

    DisableFleeAction(int32_t did, std::optional<std::string> id);

    // "did" is required; "id" is null when absent.
    static std::shared_ptr<DisableFleeAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The wanderer of identity id, when in the world, gets its flee lock.
    void Apply(Game& game, uint64_t utcNow) override;
    // "disable_flee" true on the saved entry labelled id (nothing without one).
    void Confirm(const DictPtr& gameState) override;
    // "DisableFleeAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

  private:
    int32_t did;
    std::optional<std::string> id;
};

}  // namespace town
