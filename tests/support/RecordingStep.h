// A guidance step that counts the steps the manager runs on it and lets a test act in them, a
// spawn that counts its destruction, and a start condition that records the triggers it sees.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Json.h"
#include "guidance/SessionActionDefinition.h"
#include "guidance/SessionActionSpawn.h"
#include "quests/BaseCondition.h"
#include "quests/ConditionState.h"
#include "quests/ConstantCondition.h"
#include "quests/DumbCondition.h"

namespace town::test {

class RecordingStep : public SessionActionDefinition {
  public:
    using Act = std::function<void(Game& game, SessionActionTracker& action)>;

    // The step of the JSON's shared keys with that start (always true when null), id 0.
    static std::shared_ptr<RecordingStep> Make(const std::string& json,
                                               ConditionPtr starting = nullptr,
                                               bool clearOnSessionChange = true) {
        auto step = std::make_shared<RecordingStep>();
        step->clears = clearOnSessionChange;
        step->Parse(Json::Parse(json).AsDictionary(), 0,
                    starting ? std::move(starting) : std::make_shared<ConstantCondition>(3, true),
                    std::make_shared<DumbCondition>(0), 0);
        return step;
    }

    bool ClearOnSessionChange() const override { return clears; }
    void PreActivate(Game& game, SessionActionTracker& action) const override {
        ++preActivates;
        if (onPreActivate) onPreActivate(game, action);
    }
    bool ActiveProcess(Game& /*game*/, SessionActionTracker& /*action*/) const override {
        ++activeProcesses;
        return false;
    }
    void PostComplete(Game& /*game*/, SessionActionTracker& /*action*/) const override {
        ++postCompletes;
    }
    void OnObliterate(Game& /*game*/, SessionActionTracker& /*tracker*/) const override {
        ++obliterates;
    }
    void OnDestroy(Game& /*game*/) const override { ++destroys; }

    bool clears = true;
    Act onPreActivate;
    mutable int preActivates = 0;
    mutable int activeProcesses = 0;
    mutable int postCompletes = 0;
    mutable int obliterates = 0;
    mutable int destroys = 0;
};

class RecordingSpawn : public SessionActionSpawn {
  public:
    void Destroy() override { ++destroyed; }
    int destroyed = 0;
};

// Never decided; each trigger it is asked about is appended to seen by its type.
class TriggerLogCondition : public BaseCondition {
  public:
    explicit TriggerLogCondition(std::vector<std::string>& seen) : seen_(seen) {
        Initialize(1, 1, std::nullopt, {});
    }
    std::string Description(Game* /*game*/) const override { return "trigger log"; }
    void Evaluate(ConditionState& state, Game* /*game*/, const TriggerPtr& trigger) const override {
        seen_.push_back(trigger->Type());
        state.SelfExam = ConditionResult::UNDECIDED;
    }

  private:
    std::vector<std::string>& seen_;
};

}  // namespace town::test
