// The guidance step "complete_micro_event": a running micro event completes now, recorded as "mca".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "guidance/SessionActionDefinition.h"

namespace town {

class Session;

class CompleteMicroEvent : public SessionActionDefinition {
  public:
    static constexpr const char* ID = "id";

    static std::shared_ptr<CompleteMicroEvent> Create(const DictPtr& data, uint32_t id,
                                                      ConditionPtr startConditions,
                                                      uint32_t originatedFromQuest);

    // Fails without a did, with a negative one, or unless the event runs and is not complete.
    void Handle(Session& session, SessionActionTracker& action) const;

    DictPtr ToDict() const override;
    std::optional<int32_t> Did() const { return did; }

  private:
    CompleteMicroEvent() = default;

    std::optional<int32_t> did;
};

}  // namespace town
