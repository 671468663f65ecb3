// A typed message from one identity to another, due at a time, with named properties.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

class Command;
using CommandPtr = std::shared_ptr<Command>;

// Made through the factory classes (MoveCommand, CompleteCommand, ...) and handed to the
// CommandRouter, which delivers it to its receiver once it falls due.
class Command {
  public:
    enum class TYPE : int32_t {
        MOVE = 0,
        FLIP = 1,
        RETURN = 2,
        RUSH = 3,
        EMPLOY = 4,
        ERECT = 5,
        RESIDE = 6,
        PRODUCE = 7,
        ADVANCE = 8,
        COMPLETE = 9,
        BONUS = 10,
        EXPIRE = 11,
        CLICKED = 12,
        DELEGATE_CLICK = 13,
        ABORT = 14,
        WANDER = 15,
        HUNGER = 16,
        WISH = 17,
        TEMPT = 18,
        FEED = 19,
        SPAWN = 20,
        PERFORM_TASK = 21,
        COLLECT_TASK_REWARD = 22,
        CRAFT = 23,
        CRAFTED = 24,
        CLEAR = 25,
        WAIT_AS_TASK_TARGET = 26,
        PURCHASE = 27,
        ACTIVATE = 28,
        EXPAND = 29,
        HUBCRAFT = 30,
        IDLE_PAUSE = 31,
        RESUME_FULL = 32,
        RESUME_WISHING = 33,
        GO_HOME = 34,
        STORE_RESIDENT = 35,
        FLEE = 36,
        CHEER = 37,
        TASK = 38,
        ENTER = 39,
        STAND = 40,
        BONUS_REWARD = 41,
        RUSH_TASK = 42,
        UPGRADE = 43,
        UPGRADE_COMPLETE = 44,
    };
    static constexpr int32_t TYPE_COUNT = 45;

    // Property names read by the receivers of FEED, TEMPT, CRAFTED and RUSH.
    static constexpr const char* PRODUCT_ID = "product_id";
    static constexpr const char* SLOT_ID = "slot_id";

    // Due now (MVUtils::EpochTime), no properties, no callback.
    Command(TYPE type, Identity sender, Identity receiver);

    TYPE Type() const { return type; }
    const Identity& Sender() const { return sender; }
    const Identity& Receiver() const { return receiver; }
    uint64_t TimeEpoch() const { return timeEpoch; }
    void SetTimeEpoch(uint64_t value) { timeEpoch = value; }
    void SetOnComplete(std::function<void()> callback) { onComplete = std::move(callback); }

    bool HasProperty(std::string_view name) const { return properties->ContainsKey(name); }
    // An absent name is a KeyNotFoundException.
    const Value& Item(std::string_view name) const { return properties->Get(name); }
    // Stores or replaces.
    void SetItem(std::string_view name, Value value) { properties->Set(name, std::move(value)); }

    // Runs the callback when there is one.
    void TryExecuteOnComplete() const;
    // "Command(" + sender + "," + receiver + "):" + the type's name.
    std::string Describe() const;
    // True when every key of matching is a property whose text form equals the matching
    // value's (so 2 matches "2"); a null or empty matching matches every command.
    bool Match(const DictPtr& matching) const;

    // The enumerator's name ("COMPLETE"); the number for a value outside the enumeration.
    static std::string TypeName(TYPE type);
    // The one text form both sides of Match go through: Value::ToString, with identities
    // and vectors written as their own text instead of a bare "Object".
    static std::string TextForm(const Value& value);

  private:
    TYPE type;
    Identity sender;
    Identity receiver;
    std::function<void()> onComplete;
    uint64_t timeEpoch;
    DictPtr properties;
};

}  // namespace town
