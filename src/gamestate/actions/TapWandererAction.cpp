/*
 * Records a tap as the wanderer's identity and did, and turns that pair into a dictionary and
 * back; replay and saving are left to the base class.
 */
#include "gamestate/actions/TapWandererAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"

namespace town {

TapWandererAction::TapWandererAction(Identity target, int32_t did)
    : PersistedSimulatedAction(TYPE, std::move(target), "TapWandererAction"), dId(did) {}

// Reads the identity and did out of the world object at once, so the record holds no reference to
// it.
TapWandererAction::TapWandererAction(const Simulated& wanderer)
    : TapWandererAction(wanderer.Id(), wanderer.Entity()->DefinitionId()) {}

std::shared_ptr<TapWandererAction> TapWandererAction::FromDict(const DictPtr& data) {
    return std::make_shared<TapWandererAction>(RecordFields::TargetOf(data),
                                               MVUtils::LoadInt(data, "did"));
}

DictPtr TapWandererAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("did", dId);
    return data;
}

}  // namespace town
