/*
 * Withdraws a tap posted by MockClickSimulated by reading that step's mailbox key and dropping the
 * result. It has no data of its own beyond what the base class parses and writes.
 */
#include "guidance/definitions/MockClickSimulatedCancel.h"

#include <utility>

#include "guidance/SessionActionTracker.h"
#include "guidance/definitions/MockClickSimulated.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"

namespace town {

std::shared_ptr<MockClickSimulatedCancel> MockClickSimulatedCancel::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<MockClickSimulatedCancel>(new MockClickSimulatedCancel());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    return step;
}

DictPtr MockClickSimulatedCancel::ToDict() const { return SessionActionDefinition::ToDict(); }

void MockClickSimulatedCancel::HandleCancel(Session& session, SessionActionTracker& action) const {
    // Checking the key is what removes the entry, so the returned value is ignored on purpose. The
    // key must stay the one MockClickSimulated posts under. With nothing posted, the run still
    // succeeds.
    session.CheckAsyncRequest(MockClickSimulated::ACTION);
    action.MarkStarted();
    action.MarkSucceeded();
}

}  // namespace town
