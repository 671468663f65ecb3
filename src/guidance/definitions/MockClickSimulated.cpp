#include "guidance/definitions/MockClickSimulated.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"

namespace town {

std::shared_ptr<MockClickSimulated> MockClickSimulated::Create(const DictPtr& data, uint32_t id,
                                                               ConditionPtr startConditions,
                                                               uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<MockClickSimulated>(new MockClickSimulated());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->targetId = TryLoadIdentity(data, INSTANCE_ID);
    step->targetDid = MVUtils::TryLoadNullableInt(data, DEFINITION_ID);
    return step;
}

DictPtr MockClickSimulated::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    if (targetId) dict->Set(INSTANCE_ID, targetId->Describe());
    if (targetDid) dict->Set(DEFINITION_ID, *targetDid);
    return dict;
}

void MockClickSimulated::HandleClick(Session& session, SessionActionTracker& action,
                                     Simulated* simulated) const {
    // A null object is posted as an empty Value rather than skipped. The object goes in as a
    // shared pointer, so the posted entry shares ownership of it.
    session.AddAsyncResponse(
        ACTION, simulated ? Value::FromObject(simulated->shared_from_this()) : Value());
    // The run succeeds once the post is made, even with no object, and does not wait for the tap
    // to be handled.
    action.MarkStarted();
    action.MarkSucceeded();
}

}  // namespace town
