// The fields and plain operations every condition shares.
#pragma once

#include "quests/ICondition.h"

namespace town {

class BaseCondition : public ICondition {
  public:
    uint32_t Id() const override { return id; }
    uint32_t Count() const override { return count; }
    const TypeList& RelevantTypes() const override { return relevantTypes; }
    const std::vector<uint32_t>& PrerequisiteConditions() const override {
        return prerequisiteConditions;
    }
    bool IsExpensiveToCalculate() const override { return false; }
    // floor when the own id is below it, else the own id plus 1.
    uint32_t FindNextId(uint32_t floor) const override;
    uint32_t FindNextId() const override { return FindNextId(Id()); }
    void FillSubstates(SubstateList& /*substates*/) const override {}
    // "BaseCondition:(id=.., count=..[, relevantTypes=[a,b,]])".
    std::string ToString() const override;

    void Initialize(uint32_t id, uint32_t count, TypeList relevantTypes,
                    std::vector<uint32_t> prerequisiteConditions);
    // True without relevant types, else when they hold the trigger's type (exact text).
    bool IsTypeApplicable(const ITrigger& trigger) const;

  private:
    uint32_t id = 0;
    uint32_t count = 0;
    TypeList relevantTypes;
    std::vector<uint32_t> prerequisiteConditions;
};

}  // namespace town
