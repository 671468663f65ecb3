// A notification that something happened in the game: a type word, its data and a time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class Trigger;
using TriggerPtr = std::shared_ptr<Trigger>;

class Trigger {
  public:
    // Time stamp 0, no target and no drop id; a null data dictionary becomes an empty one.
    Trigger(std::string type, DictPtr data);

    const std::string& Type() const { return type; }
    const DictPtr& Data() const { return data; }
    uint64_t TimeStamp() const { return utcTimeStamp; }

  private:
    std::string type;
    DictPtr data;
    uint64_t utcTimeStamp = 0;
};

}  // namespace town
