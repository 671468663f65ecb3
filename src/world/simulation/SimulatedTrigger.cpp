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
    // An empty owner: the handle points at the object without keeping it alive.
    data->Set(SIMULATED, Value::FromObject(
                             std::shared_ptr<Simulated>(std::shared_ptr<Simulated>(), &simulated)));
    return std::make_shared<Trigger>(type, data);
}

}  // namespace town
