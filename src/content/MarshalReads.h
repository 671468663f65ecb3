// Reads shared by the kind marshallers: values taken as stored, optional booleans, the point of
// interest, idle timings and the kind's state machine and start state.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "content/Blueprint.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Value.h"

namespace town {

class MarshalReads {
  public:
    // The stored value under key; an absent key is a KeyNotFoundException.
    static const Value& Stored(const DictPtr& data, std::string_view key);
    // A stored boolean, exactly; any other kind (null included) is an InvalidCastException.
    static bool StoredBool(const DictPtr& data, std::string_view key);
    // A stored text or null; any other kind is an InvalidCastException.
    static Value StoredText(const DictPtr& data, std::string_view key);
    // StoredText when the key is present, else fallback.
    static Value StoredTextOr(const DictPtr& data, std::string_view key, const char* fallback);
    // When key is present: the invariable property of that name = StoredBool.
    static void SetStoredBoolIfPresent(Blueprint& blueprint, const DictPtr& data,
                                       std::string_view key);
    // When key is present: the invariable property of that name = StoredText.
    static void SetStoredTextIfPresent(Blueprint& blueprint, const DictPtr& data,
                                       std::string_view key);

    // No value for an absent key or a stored null, else the boolean (MVUtils::LoadBool rules).
    static std::optional<bool> OptionalBool(const DictPtr& data, std::string_view key);
    // Null for an absent key, else RewardDefinition::FromObject of the stored value.
    static Value OptionalReward(const DictPtr& data, std::string_view key);

    // "point_of_interest": the integers "x" and "y" of that object as a 2D vector, (0, 0)
    // when absent or null.
    static void SetPointOfInterest(Blueprint& blueprint, const DictPtr& data);
    // The four idle timings from "idle" ("cooldown" and "duration", each "min" and "max"); the
    // defaults 10, 45, 3 and 15 with a warning when "idle" is absent.
    static void SetIdleTimings(Blueprint& blueprint, const DictPtr& data);

    // "machine" and "action": the kind's shared machine and its state named start, looked up
    // in the kind's action table (an absent name is a KeyNotFoundException).
    // A table not yet generated is a NullReferenceException.
    template <class Machine, class Actions>
    static void SetStates(Blueprint& blueprint, const std::shared_ptr<Machine>& machine,
                          const std::shared_ptr<Actions>& actions, std::string_view start) {
        if (!actions)
            throw NullReferenceException("Object reference not set to an instance of an object.");
        auto found = actions->find(std::string(start));
        if (found == actions->end())
            throw KeyNotFoundException("The given key '" + std::string(start) +
                                       "' was not present in the dictionary.");
        // The machine only points at the table's states: the blueprint's handle keeps the
        // table alive with it, so a later regeneration cannot leave it dangling.
        struct Keeper {
            std::shared_ptr<Machine> machine;
            std::shared_ptr<Actions> actions;
        };
        std::shared_ptr<Machine> kept;
        if (machine) {
            auto keeper = std::make_shared<Keeper>(Keeper{machine, actions});
            kept = std::shared_ptr<Machine>(keeper, machine.get());
        }
        blueprint.Invariable().SetItem("machine", Value::FromObject(kept));
        blueprint.Invariable().SetItem("action", Value::FromObject(found->second));
    }
};

}  // namespace town
