// A notification that something happened in the game: a type word, its data and a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"
#include "world/simulation/ITrigger.h"

namespace town {

class Trigger : public ITrigger {
  public:
    // Time stamp 0, no target and no drop id; a null data dictionary becomes an empty one.
    Trigger(std::string type, DictPtr data);
    Trigger(std::string type, DictPtr data, uint64_t utcTimeStamp, std::optional<Identity> target,
            std::optional<Identity> dropID);

    const std::string& Type() const override { return type; }
    const DictPtr& Data() const override { return data; }
    uint64_t TimeStamp() const override { return utcTimeStamp; }
    // The object a recorded action was aimed at; none for most triggers.
    const std::optional<Identity>& Target() const { return target; }
    // The item drop whose pickup this trigger waits for; none for most triggers.
    const std::optional<Identity>& DropID() const { return dropID; }

    // The shared trigger used where no event applies: type "nulltrigger", empty data, time 0.
    // Always the same object.
    static const std::shared_ptr<Trigger>& Null();

    // The saved form: "type", "utcTimeStamp", "data", then "target" and "dropID" (identity
    // texts) only when set. "data" is a new dictionary holding the trigger's entries in order,
    // except that identities become their text and the live object under "simulated" is left
    // out, so the form can be written as JSON; nested dictionaries and lists are treated the
    // same way.
    DictPtr ToDict() const;
    // Rebuilds a trigger from its saved form. "type", "utcTimeStamp" and "data" are required
    // (KeyNotFoundException when absent; a null dict is a NullReferenceException); "data" must
    // be a dictionary or null (empty data). "utcTimeStamp" may hold a number or its digits as
    // text: a null or empty value reads 0, one that does not convert is logged and reads 0.
    // "target" and "dropID" are read when present.
    static std::shared_ptr<Trigger> FromDict(const DictPtr& dict);

    // "Trigger:(type=" + type + ", data=" + the debug view of the data + ")".
    std::string ToString() const;

    static constexpr const char* NULL_TYPE = "nulltrigger";

  private:
    std::string type;
    DictPtr data;
    uint64_t utcTimeStamp = 0;
    std::optional<Identity> target;
    std::optional<Identity> dropID;
};

}  // namespace town
