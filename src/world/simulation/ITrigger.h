// What every routed trigger offers its observers: a type word, a time stamp and its data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/Dictionary.h"

namespace town {

class ITrigger {
  public:
    virtual ~ITrigger() = default;
    // What happened, the word conditions listen to.
    virtual const std::string& Type() const = 0;
    // UTC epoch seconds of the event; 0 for a trigger made without a time.
    virtual uint64_t TimeStamp() const = 0;
    // The event's details; never null.
    virtual const DictPtr& Data() const = 0;
};

// A handle to any trigger; triggers are compared by object identity.
using TriggerPtr = std::shared_ptr<ITrigger>;

}  // namespace town
