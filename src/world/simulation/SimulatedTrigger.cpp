/*
 * Packs a world object into a trigger's data dictionary and unpacks it again. CreateTrigger stores
 * plain identifying values beside a weak handle; GetSimulated looks the handle up under the same
 * key and turns it back into a live object, so both must agree on key and stored type.
 */
#include "world/simulation/SimulatedTrigger.h"

#include "content/EntityTypeNamingHelper.h"
#include "world/simulation/Simulated.h"

namespace town {

std::shared_ptr<Trigger> SimulatedTrigger::CreateTrigger(Simulated& simulated,
                                                         const std::string& type) {
    const Entity& entity = *simulated.Entity();
    auto data = Dictionary::Create();
    data->Set(SIMULATED_GUID, Value::FromObject(std::make_shared<Identity>(entity.Id())));
    data->Set(SIMULATED_ID, entity.DefinitionId());
    data->Set(SIMULATED_TYPE, EntityTypeNamingHelper::TypeToString(entity.AllTypes()));
    // weak_from_this needs an object already owned by a shared_ptr; otherwise the handle is empty
    // and Get answers null.
    data->Set(SIMULATED,
              Value::FromObject(std::make_shared<Handle>(Handle{simulated.weak_from_this()})));
    return std::make_shared<Trigger>(type, data);
}

std::shared_ptr<Simulated> SimulatedTrigger::GetSimulated(const DictPtr& data) {
    if (!data) return nullptr;
    const Value* value = data->Find(SIMULATED);
    if (!value) return nullptr;
    std::shared_ptr<Handle> handle = value->AsObject<Handle>();
    return handle ? handle->Get() : nullptr;
}

}  // namespace town
