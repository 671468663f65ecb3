// One run of a guidance step: its status, the progress of its start and end conditions, its
// per-run values, its tag, its slave and its postponement.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "guidance/SessionActionDefinition.h"
#include "quests/ConditionState.h"
#include "quests/ICondition.h"

namespace town {

class Game;

// Made with std::make_shared: handlers and spawns are handed the tracker by reference and keep
// a share of it.
class SessionActionTracker : public std::enable_shared_from_this<SessionActionTracker> {
  public:
    enum class StatusCode : int32_t {
        INITIAL = 0,
        POSTPONED = 1,
        REQUESTED = 2,
        STARTED = 3,
        FINISHED_SUCCESS = 4,
        FINISHED_FAILURE = 5,
        OBLITERATED = 6,
    };

    // The step's own start condition; not manual-success, no tag, not a slave.
    explicit SessionActionTracker(SessionActionDefinitionPtr definition);
    SessionActionTracker(SessionActionDefinitionPtr definition,
                         ConditionPtr startConditionsOverride);
    SessionActionTracker(SessionActionDefinitionPtr definition,
                         ConditionPtr startConditionsOverride, std::optional<std::string> tag,
                         bool slave);
    SessionActionTracker(SessionActionDefinitionPtr definition,
                         ConditionPtr startConditionsOverride, bool manualSuccess,
                         std::optional<std::string> tag, bool slave);

    // The stored status, except that a REQUESTED or STARTED tracker whose end conditions are
    // decided finishes here: PASS succeeds, FAIL fails (succeeds when failproof).
    StatusCode Status();
    // "INITIAL", "POSTPONED", ...
    static const char* StatusName(StatusCode status);
    // FINISHED_SUCCESS, FINISHED_FAILURE or OBLITERATED.
    static bool IsFinished(StatusCode status);
    // The held tracker while its run goes on; null once it has ended or is gone, so that a tap
    // landing late changes nothing.
    static std::shared_ptr<SessionActionTracker> Running(
        const std::weak_ptr<SessionActionTracker>& held);

    const SessionActionDefinitionPtr& Definition() const { return definition; }
    // The definition as T; a definition of another class is an InvalidCastException.
    template <class T>
    std::shared_ptr<const T> GetDefinition() const {
        auto typed = std::dynamic_pointer_cast<const T>(definition);
        if (!typed) throw InvalidCastException("The session action is not of the asked class");
        return typed;
    }
    const ConditionPtr& StartConditions() const { return activationProgress->Definition(); }
    ConditionState& ActivationProgress() { return *activationProgress; }
    ConditionState& SuccessProgress() { return *successProgress; }
    bool ManualSuccess() const { return manualSuccess; }
    // Null: the tracker has no tag.
    const std::optional<std::string>& Tag() const { return tag; }
    void SetTag(std::optional<std::string> newTag) { tag = std::move(newTag); }
    const std::shared_ptr<SessionActionTracker>& Slave() const { return slave; }
    bool Enslaved() const { return enslaved; }

    // The per-run value under the key; a missing key is a KeyNotFoundException and a value of
    // another type an InvalidCastException. T is Value, int32_t, bool, std::string, ListPtr,
    // DictPtr or a std::shared_ptr to an object filed with Value::FromObject.
    template <class T>
    T GetDynamic(const std::string& key) const;
    void SetDynamic(const std::string& key, Value val) { dynamic->Set(key, std::move(val)); }

    // False for a slave, else the definition's answer.
    bool RepeatOnFail() const;
    bool IsPostponeComplete() const;
    // The same against a given now (UTC ticks), for a game whose guidance keeps its own clock.
    bool IsPostponeComplete(int64_t nowTicks) const;
    // True until the first postponement, for a step that asks for a delay.
    bool ShouldSetPostponeTimer() const;
    // The tracker may be requested once the step's postpone seconds from now have passed.
    void StartPostponeTimer();
    void StartPostponeTimer(int64_t nowTicks);

    void MarkPostponed() { status = StatusCode::POSTPONED; }
    void MarkRequested() { status = StatusCode::REQUESTED; }
    // Also lets the slave activate on the next pass.
    void MarkStarted();
    // Succeeds this tracker and its STARTED slaves down the chain.
    void MarkSucceeded();
    // Succeeds this tracker's default end condition and those down its slave chain.
    void MarkSucceeded(bool failIfObliterated);
    // Fails the default end condition (succeeds it when failproof), down the slave chain.
    void MarkFailed();
    // This tracker and its slaves: OBLITERATED, and each definition's OnObliterate.
    void MarkObliterated(Game& game);
    // Back to INITIAL after a mode change: obliterates this tracker and its slaves, destroys the
    // step and forgets the slave; the conditions' progress, per-run values, tag and postponement
    // stay.
    void ReActivate(Game& game);
    // Recalculates the end conditions of this tracker and down its slave chain.
    void RecalculateProgress(const TriggerPtr& trigger);

    // Once per activation: the definition's PreActivate, then the slave's tracker, requested.
    void PreActivate(Game& game);
    bool ActiveProcess(Game& game) { return definition->ActiveProcess(game, *this); }
    void PostComplete(Game& game) { definition->PostComplete(game, *this); }
    void Destroy(Game& game) { definition->OnDestroy(game); }
    void AssertNotObliterated() const {}

    std::string ToString() const;

  private:
    SessionActionDefinitionPtr definition;
    StatusCode status = StatusCode::INITIAL;
    std::unique_ptr<ConditionState> activationProgress;
    std::unique_ptr<ConditionState> successProgress;
    bool manualSuccess = false;
    DictPtr dynamic;
    std::optional<std::string> tag;
    bool didPreActivate = false;
    std::shared_ptr<SessionActionTracker> slave;
    bool enslaved = false;
    // Unset until the first postponement; UTC ticks.
    std::optional<int64_t> postponeComplete;
};

template <class T>
T SessionActionTracker::GetDynamic(const std::string& key) const {
    if (!dynamic->ContainsKey(key))
        throw KeyNotFoundException("The session action has no dynamic value " + key);
    const Value& value = dynamic->Get(key);
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return value.AsInt32();
    } else if constexpr (std::is_same_v<T, bool>) {
        return value.AsBool();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.AsString();
    } else if constexpr (std::is_same_v<T, ListPtr>) {
        if (!value.IsList()) throw InvalidCastException("The dynamic value " + key + " is no list");
        return value.AsList();
    } else if constexpr (std::is_same_v<T, DictPtr>) {
        if (!value.IsDictionary())
            throw InvalidCastException("The dynamic value " + key + " is no dictionary");
        return value.AsDictionary();
    } else {
        auto object = value.AsObject<typename T::element_type>();
        if (!object) throw InvalidCastException("The dynamic value " + key + " is of another type");
        return object;
    }
}

}  // namespace town
