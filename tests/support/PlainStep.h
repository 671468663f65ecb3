// A guidance step with only the keys every kind of step shares, for tests that need a step
// while the session-action factory knows no kind of step.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "foundation/Dictionary.h"
#include "guidance/SessionActionDefinition.h"
#include "quests/DumbCondition.h"

namespace town::test {

class PlainStep : public SessionActionDefinition {
  public:
    // The step of the data with that start condition, id and originating quest.
    static std::shared_ptr<PlainStep> Make(const DictPtr& data, ConditionPtr starting,
                                           uint32_t quest = 0, uint32_t id = 0) {
        auto step = std::make_shared<PlainStep>();
        step->Parse(data, id, std::move(starting), std::make_shared<DumbCondition>(0), quest);
        return step;
    }
};

}  // namespace town::test
