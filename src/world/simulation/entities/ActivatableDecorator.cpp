/*
 * Keeps one activation time under two spellings: "activatedTime" in the live variable bag and
 * "activated_time" in saved data.
 */
#include "world/simulation/entities/ActivatableDecorator.h"

#include "foundation/MVUtils.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

uint64_t ActivatableDecorator::Activated() const {
    return PropertyBag::GetOr<uint64_t>(Variable(), "activatedTime", 0);
}

void ActivatableDecorator::SetActivated(uint64_t value) {
    Variable().SetItem("activatedTime", Value(value));
}

void ActivatableDecorator::SerializeDecorator(const DictPtr& data) {
    data->Set("activated_time", Value(Activated()));
}

void ActivatableDecorator::DeserializeDecorator(const DictPtr& data) {
    // Without the saved key the current time stays as it is; it is not reset to 0.
    if (data->ContainsKey("activated_time"))
        SetActivated(MVUtils::LoadUlong(data, "activated_time", 0));
}

void ActivatableDecorator::Serialize(const DictPtr& data, uint64_t startTime) {
    data->Set("activated_time", Value(startTime));
}

}  // namespace town
