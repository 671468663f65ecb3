// One data-driven guidance step: the keys every kind of step shares, read from its dictionary.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "quests/ICondition.h"

namespace town {

class Game;
class SessionActionTracker;

// Immutable once parsed and shared by every tracker that runs it. The kinds of step derive from
// it and add their own keys; the start condition is given by the creator, never read.
class SessionActionDefinition {
  public:
    virtual ~SessionActionDefinition() = default;
    SessionActionDefinition(const SessionActionDefinition&) = delete;
    SessionActionDefinition& operator=(const SessionActionDefinition&) = delete;

    // "SessionActionDefinition:(id=.., type=.., start_conditions=.., succeed_conditions=..,
    // sound=.., postpone=.., failproof=True|False, slave=..)".
    virtual std::string ToString() const;
    // "type", "sound" (null when none), "postpone", "end_conditions" (only when not the
    // default), "failproof" (0 or 1) and "slave" (when there is one), in that order.
    virtual DictPtr ToDict() const;
    virtual bool IsFailproof() const { return isFailproof; }

    // The steps a kind of step replaces; the run-time state of a run lives in its tracker.
    using DynamicProperties = std::map<std::string, std::any, std::less<>>;
    virtual bool RepeatOnFail() const { return true; }
    // Composites keep running through a change of game mode; every other step is torn down.
    virtual bool ClearOnSessionChange() const { return true; }
    virtual void PreActivate(Game& game, SessionActionTracker& action) const;
    // True when the step changed something that needs another processing pass.
    virtual bool ActiveProcess(Game& game, SessionActionTracker& action) const;
    virtual void PostComplete(Game& game, SessionActionTracker& action) const;
    virtual void SetDynamicProperties(DynamicProperties& propertiesDict) const;
    virtual void OnObliterate(Game& game, SessionActionTracker& tracker) const;
    virtual void OnDestroy(Game& game) const;

    uint32_t Id() const { return id; }
    const std::string& Type() const { return type; }
    const std::optional<std::string>& Sound() const { return sound; }
    float Postpone() const { return postpone; }
    const ConditionPtr& StartConditions() const { return startConditions; }
    const ConditionPtr& SucceedConditions() const { return succeedConditions; }
    const std::shared_ptr<const SessionActionDefinition>& Slave() const { return slave; }
    bool UsingDefaultSucceedConditions() const { return usingDefaultSucceedConditions; }

  protected:
    SessionActionDefinition() = default;
    // The shared keys: "type" (required), "failproof", "sound", "postpone", "end_conditions"
    // (else defaultSuccessConditions) and "slave" (built by the factory with an undecided start,
    // the same originating quest and id 0).
    virtual void Parse(const DictPtr& actionData, uint32_t id, ConditionPtr startConditions,
                       ConditionPtr defaultSuccessConditions, uint32_t originatedFromQuest);

  private:
    uint32_t id = 0;
    std::string type;
    ConditionPtr startConditions;
    ConditionPtr succeedConditions;
    bool usingDefaultSucceedConditions = true;
    bool isFailproof = false;
    std::optional<std::string> sound;
    float postpone = 0.0f;
    std::shared_ptr<const SessionActionDefinition> slave;
};

using SessionActionDefinitionPtr = std::shared_ptr<const SessionActionDefinition>;

}  // namespace town
