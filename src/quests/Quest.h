// The run-time record of one quest: its progress, condition states, times and reminder flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "quests/ConditionState.h"
#include "quests/ConditionalProgress.h"

namespace town {

class SessionActionDefinition;
class SessionActionTracker;

// One entry of the game state's farm "quests" list. The progress objects hold the saved ids;
// the condition states are rebuilt from them and are what the saved form is written from.
class Quest {
  public:
    static constexpr const char* CONDITIONS = "conditions";
    static constexpr const char* MET_START_CONDITION_IDS = "met_start_condition_ids";
    static constexpr const char* MET_END_CONDITION_IDS = "met_end_condition_ids";
    static constexpr const char* START_TIME = "start_time";
    static constexpr const char* COMPLETION_TIME = "completion_time";
    static constexpr const char* DID = "did";
    static constexpr const char* REMINDED = "reminded";

    Quest(uint32_t did, ConditionalProgress startProgress, ConditionalProgress endProgress,
          std::optional<uint64_t> startTime, std::optional<uint64_t> completionTime,
          bool triggeredReminder);

    uint32_t Did() const { return did; }
    ConditionState* StartConditions() const { return startConditions.get(); }
    void SetStartConditions(std::unique_ptr<ConditionState> state) {
        startConditions = std::move(state);
    }
    std::vector<std::unique_ptr<ConditionState>>& EndConditions() { return endConditions; }
    const std::vector<std::unique_ptr<ConditionState>>& EndConditions() const {
        return endConditions;
    }
    const ConditionalProgress& StartProgress() const { return startProgress; }
    void SetStartProgress(ConditionalProgress progress) { startProgress = std::move(progress); }
    const ConditionalProgress& EndProgress() const { return endProgress; }
    void SetEndProgress(ConditionalProgress progress) { endProgress = std::move(progress); }
    const std::optional<uint64_t>& StartTime() const { return startTime; }
    const std::optional<uint64_t>& CompletionTime() const { return completionTime; }
    bool TriggeredReminder() const { return triggeredReminder; }
    void SetTriggeredReminder(bool shown) { triggeredReminder = shown; }

    void Start(uint64_t utcTime) { startTime = utcTime; }
    void Complete(uint64_t utcTime) { completionTime = utcTime; }
    // The tag under which the quest's guidance trackers are requested and removed.
    std::string TrackerTag() const { return TrackerTagOf(did); }
    static std::string TrackerTagOf(uint32_t questDid) {
        return "quest_" + std::to_string(questDid);
    }

    // None when "conditions" is empty (such an entry is skipped). Without a start time but with
    // a completion time, the quest counts as started then.
    static std::unique_ptr<Quest> FromDict(const DictPtr& data);
    // Keys in the saved order. The ids come from the condition states; a record whose states
    // are not built yet writes its loaded progress, so nothing read is lost.
    DictPtr ToDict() const;
    std::string ToString() const;

    // A new tracker of a guidance step, made by the guidance layer; none before its hook is
    // installed or for no step.
    static std::shared_ptr<SessionActionTracker> InstantiateSessionAction(
        const std::shared_ptr<const SessionActionDefinition>& definition);

  private:
    ConditionalProgress StartIds() const;
    ConditionalProgress EndIds() const;

    uint32_t did;
    ConditionalProgress startProgress;
    ConditionalProgress endProgress;
    std::unique_ptr<ConditionState> startConditions;
    std::vector<std::unique_ptr<ConditionState>> endConditions;
    std::optional<uint64_t> startTime;
    std::optional<uint64_t> completionTime;
    bool triggeredReminder;
};

}  // namespace town
