/*
 * Builds a trigger in one go: a fresh dictionary is offered to the callback, then wrapped with the
 * current time.
 */
#include "world/simulation/TriggerableMixin.h"

#include "foundation/MVUtils.h"

namespace town {

std::shared_ptr<Trigger> TriggerableMixin::BuildTrigger(
    const std::string& type, const AddDataCallback& addMoreDataCallback,
    const std::optional<Identity>& target, const std::optional<Identity>& dropID) const {
    DictPtr data = Dictionary::Create();
    // The callback receives the pointer by reference, so whatever dictionary it leaves there is
    // the one the trigger gets.
    if (addMoreDataCallback) addMoreDataCallback(data);
    return std::make_shared<Trigger>(type, data, MVUtils::EpochTime(), target, dropID);
}

}  // namespace town
