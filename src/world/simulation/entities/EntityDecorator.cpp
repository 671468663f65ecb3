/*
 * Supplies the empty save and restore hooks inherited by decorators without saved keys, and the
 * warning GetDecorator logs before it makes a missing decorator.
 */
#include "world/simulation/entities/EntityDecorator.h"

#include "foundation/MVUtils.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

void EntityDecorator::SerializeDecorator(const DictPtr&) {}

void EntityDecorator::DeserializeDecorator(const DictPtr&) {}

void EntityDecorator::WarnMissing(const std::type_info& type) {
    MVUtils::WarningLog(
        Value("Could not find Entity decorator of type " + PropertyBag::TypeName(type)));
}

}  // namespace town
