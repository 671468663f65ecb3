#include "world/simulation/Trigger.h"

#include <utility>

namespace town {

Trigger::Trigger(std::string type, DictPtr data)
    : type(std::move(type)), data(data ? std::move(data) : Dictionary::Create()) {}

}  // namespace town
