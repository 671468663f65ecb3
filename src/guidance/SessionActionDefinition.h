// One data-driven guidance step: the keys every kind of step shares, read from its dictionary.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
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

    // The steps a tracker runs, in the order of a run. A definition is shared by every tracker
    // of it, so what one run keeps lives in the tracker (its dynamic values), not here.
    // A failed run is repeated with a new tracker (never for a slave).
    virtual bool RepeatOnFail() const { return true; }
    // A running step is torn down and re-requested when a game mode removes its handler.
    virtual bool ClearOnSessionChange() const { return true; }
    // Once per tracker, when its start condition first passes.
    virtual void PreActivate(Game& game, SessionActionTracker& action) const;
    // Each pass while the tracker runs; true when it changed something that needs another pass.
    virtual bool ActiveProcess(Game& game, SessionActionTracker& action) const;
    // Once, when a running tracker has finished or was obliterated.
    virtual void PostComplete(Game& game, SessionActionTracker& action) const;
    // Fills (or replaces) a new tracker's per-run values.
    virtual void SetDynamicProperties(DictPtr& propertiesDict) const;
    virtual void OnObliterate(Game& game, SessionActionTracker& tracker) const;
    // Undoes what the step did to the game (whitelists, visuals) when its tracker ends.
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
    // A key the kind of step cannot do without: absent, it is a KeyNotFoundException naming
    // the key, which the factory reports as a content error.
    static const Value& RequiredKey(const DictPtr& actionData, const std::string& key);
    // An optional identity key: the identity made from its text, none when absent or null.
    static std::optional<Identity> TryLoadIdentity(const DictPtr& actionData,
                                                   const std::string& key);
    // An optional did as a written key: -1 when unset.
    static Value DidOrMinusOne(std::optional<int32_t> did) { return Value(did.value_or(-1)); }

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
