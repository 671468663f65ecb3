// The guidance step "disable_flee": a wanderer no longer flees when tapped, recorded as "df".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class DisableFlee : public SessionActionDefinition {
  public:
    static constexpr const char* ID = "id";

    static std::shared_ptr<DisableFlee> Create(const DictPtr& data, uint32_t id,
                                               ConditionPtr startConditions,
                                               uint32_t originatedFromQuest);

    // Fails without a did, with a negative one or when no object of the did is in the town.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> Did() const { return did; }

  private:
    DisableFlee() = default;

    std::optional<int32_t> did;
};

}  // namespace town
