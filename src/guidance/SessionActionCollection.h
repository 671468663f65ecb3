// The base of the guidance steps that group other steps: their member steps, read from
// "actions", and the member trackers each run builds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "guidance/SessionActionDefinition.h"

namespace town {

class SessionActionTracker;

class SessionActionCollection : public SessionActionDefinition {
  public:
    using Trackers = std::vector<std::shared_ptr<SessionActionTracker>>;

    const std::vector<SessionActionDefinitionPtr>& Collection() const { return collection; }

    // A mode change tears down and re-requests only the members; the group keeps watching them.
    bool ClearOnSessionChange() const override { return false; }
    // One tracker per member (always ready to start, the group's tag) as the run's
    // "collection"; then the group is STARTED.
    void PreActivate(Game& game, SessionActionTracker& action) const override;
    void SetDynamicProperties(DictPtr& propertiesDict) const override;
    // The shared keys, then "actions": each member's own dictionary, in order, so that a group
    // written into a saved game reads back.
    DictPtr ToDict() const override;

    // The member trackers of a run.
    static Trackers Members(const SessionActionTracker& action);

  protected:
    SessionActionCollection() = default;
    using SessionActionDefinition::Parse;
    // The shared keys, then "actions" (required): member k gets the id id + k and an always
    // true start. A member the factory cannot build is left out; its id is used up all the same.
    virtual void Parse(const DictPtr& data, uint32_t id, ConditionPtr startConditions,
                       uint32_t originatedFromQuest);

  private:
    std::vector<SessionActionDefinitionPtr> collection;
};

}  // namespace town
