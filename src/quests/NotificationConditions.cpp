/*
 * Turns a notification's condition dictionary into a state object that takes triggers through
 * Recalculate and answers through Passed.
 */
#include "quests/NotificationConditions.h"

#include <utility>

#include "quests/ConditionFactory.h"
#include "quests/ConditionState.h"

namespace town {
namespace {

class ConditionStateOf : public NotificationConditionService::State {
  public:
    explicit ConditionStateOf(ConditionPtr definition)
        : definition_(std::move(definition)),
          state_(std::make_unique<ConditionState>(definition_)) {}

    void Recalculate(Game* game, const TriggerPtr& trigger) override {
        state_->Recalculate(game, trigger);
    }
    // An undecided condition counts as not passed.
    bool Passed() const override { return state_->Examine() == ConditionResult::PASS; }
    // Progress lives in the ConditionState, so a new one built from the kept definition starts
    // over.
    void Reset() override { state_ = std::make_unique<ConditionState>(definition_); }

  private:
    // Must stay declared before state_, whose initialiser reads it; members are initialised in
    // declaration order.
    ConditionPtr definition_;
    std::unique_ptr<ConditionState> state_;
};

}  // namespace

std::unique_ptr<NotificationConditionService::State> NotificationConditions::FromDict(
    const DictPtr& conditions) const {
    ConditionPtr definition = ConditionFactory::FromDict(conditions);
    if (!definition) return nullptr;
    return std::make_unique<ConditionStateOf>(std::move(definition));
}

}  // namespace town
