// Builds the triggers world objects raise about themselves (for example a finished construction).
#pragma once

#include <memory>
#include <string>

#include "world/simulation/Trigger.h"

namespace town {

class Simulated;

class SimulatedTrigger {
  public:
    // What "simulated" holds: the object without keeping it alive. Get answers null once the
    // object is gone, so an observer that keeps the trigger never reads a freed object.
    struct Handle {
        std::weak_ptr<Simulated> object;
        std::shared_ptr<Simulated> Get() const { return object.lock(); }
    };

    // Data keys naming a world object.
    static constexpr const char* SIMULATED_GUID = "simulated_guid";
    static constexpr const char* SIMULATED_ID = "simulated_id";
    static constexpr const char* SIMULATED_TYPE = "simulated_type";
    static constexpr const char* SIMULATED = "simulated";
    // Spelled so: the quest condition of a finished construction listens to this word.
    static constexpr const char* CONSTRUCTION_COMPLETE = "contruction_complete";

    // A trigger of that type with time stamp 0, no target and no drop id, whose data hold the
    // object's identity (an Identity object), its definition id, the type word of all its type
    // flags, and a Handle on the object. The saved form leaves the handle out.
    static std::shared_ptr<Trigger> CreateTrigger(Simulated& simulated, const std::string& type);
    // The live object the data's handle names; null when there is none or it is gone.
    static std::shared_ptr<Simulated> GetSimulated(const DictPtr& data);
};

}  // namespace town
