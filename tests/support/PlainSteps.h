// The guidance step factory making plain steps, for quests or for feature unlock actions, for
// tests that need steps while the session-action factory knows no kind of step.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "foundation/MVUtils.h"
#include "guidance/GuidanceSteps.h"
#include "quests/ConstantCondition.h"
#include "support/PlainStep.h"

namespace town::test {

class PlainSteps : public GuidanceSteps {
  public:
    enum class Of { Quests, UnlockActions };

    // Plain steps of that kind, the factory's of the other; of unlock actions only those of the
    // type, when one is given.
    explicit PlainSteps(Of of, std::optional<std::string> unlockType = std::nullopt)
        : of_(of), unlockType_(std::move(unlockType)) {}

    StepPtr Create(const DictPtr& data, std::shared_ptr<const ICondition> starting,
                   uint32_t questDid, uint32_t index) const override {
        if (of_ != Of::Quests)
            return GuidanceSteps::Create(data, std::move(starting), questDid, index);
        return PlainStep::Make(data, std::move(starting), questDid);
    }
    StepPtr CreateUnlockStep(const DictPtr& data) const override {
        if (of_ != Of::UnlockActions ||
            (unlockType_ && MVUtils::LoadString(data, "type") != *unlockType_))
            return GuidanceSteps::CreateUnlockStep(data);
        return PlainStep::Make(data, std::make_shared<ConstantCondition>(0, true));
    }

  private:
    Of of_;
    std::optional<std::string> unlockType_;
};

}  // namespace town::test
