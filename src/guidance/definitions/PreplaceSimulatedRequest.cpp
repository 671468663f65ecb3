/*
 * Collects starting points for later placements in one map from did to position, shared by the
 * steps of this kind through the session's mailbox. Preplace takes the posted map out, or makes a
 * new one, adds its own did and posts the map again. Create needs both the did and the position.
 */
#include "guidance/definitions/PreplaceSimulatedRequest.h"

#include <string>
#include <utility>

#include "foundation/MVUtils.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/VisualSpawn.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "session/modes/Placing.h"

namespace town {

std::shared_ptr<PreplaceSimulatedRequest> PreplaceSimulatedRequest::Create(
    const DictPtr& data, uint32_t id, ConditionPtr startConditions, uint32_t originatedFromQuest) {
    auto step = std::shared_ptr<PreplaceSimulatedRequest>(new PreplaceSimulatedRequest());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    RequiredKey(data, DEFINITION_ID);
    RequiredKey(data, POSITION);
    step->targetDid = MVUtils::LoadInt(data, DEFINITION_ID);
    // The point is read as three coordinates but only x and y are kept, so a z in the data is lost
    // and ToDict writes the flat position.
    const platform::Vector3 point = ReadOffsetValue(data, POSITION, 1.0f);
    step->position = platform::Vector2(point.x, point.y);
    return step;
}

DictPtr PreplaceSimulatedRequest::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(DEFINITION_ID, targetDid);
    dict->Set(POSITION, VectorValue(position));
    return dict;
}

void PreplaceSimulatedRequest::Preplace(Session& session, SessionActionTracker& action) const {
    using Requests = Session::Placing::PreplaceRequests;
    // This takes the map out of the mailbox, so it has to be posted again below or the earlier
    // requests would be lost with it.
    const Value posted = session.CheckAsyncRequest(PREPLACE_REQUEST_DICT);
    std::shared_ptr<Requests> requests = posted.IsNull() ? nullptr : posted.AsObject<Requests>();
    // The warning comes whenever a map was already posted, even one for other dids. With 7 posted
    // and this step for 9, both points are kept; only a second request for 7 replaces the first.
    if (requests) {
        MVUtils::WarningLog(Value("We're clobbering another preplacement request on definition: " +
                                  std::to_string(targetDid)));
    } else {
        requests = std::make_shared<Requests>();
    }
    (*requests)[targetDid] = position;
    session.AddAsyncResponse(PREPLACE_REQUEST_DICT, Value::FromObject(requests));
    action.MarkStarted();
    action.MarkSucceeded();
}

}  // namespace town
