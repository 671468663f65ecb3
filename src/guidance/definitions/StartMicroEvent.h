// The guidance step "start_micro_event": a micro event starts now, recorded as "msa".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class StartMicroEvent : public SessionActionDefinition {
  public:
    static constexpr const char* ID = "id";

    static std::shared_ptr<StartMicroEvent> Create(const DictPtr& data, uint32_t id,
                                                   ConditionPtr startConditions,
                                                   uint32_t originatedFromQuest);

    // Fails without a did, with a negative one, when the event runs already or has no data.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> Did() const { return did; }

  private:
    StartMicroEvent() = default;

    std::optional<int32_t> did;
};

}  // namespace town
