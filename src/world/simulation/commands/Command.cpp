/*
 * Implements the command message: construction, its completion callback, property matching and
 * text for logs. Type names come from a table indexed by the enumerator's number and checked while
 * compiling. Match compares properties through TextForm, so values of different kinds are equal
 * when their texts are.
 */
#include "world/simulation/commands/Command.h"

#include <array>

#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace {

struct TypeRow {
    Command::TYPE type;
    const char* name;
};

using T = Command::TYPE;
// One row per type, in the enumeration's order.
constexpr std::array<TypeRow, Command::TYPE_COUNT> kTypeNames = {{
    {T::MOVE, "MOVE"},
    {T::FLIP, "FLIP"},
    {T::RETURN, "RETURN"},
    {T::RUSH, "RUSH"},
    {T::EMPLOY, "EMPLOY"},
    {T::ERECT, "ERECT"},
    {T::RESIDE, "RESIDE"},
    {T::PRODUCE, "PRODUCE"},
    {T::ADVANCE, "ADVANCE"},
    {T::COMPLETE, "COMPLETE"},
    {T::BONUS, "BONUS"},
    {T::EXPIRE, "EXPIRE"},
    {T::CLICKED, "CLICKED"},
    {T::DELEGATE_CLICK, "DELEGATE_CLICK"},
    {T::ABORT, "ABORT"},
    {T::WANDER, "WANDER"},
    {T::HUNGER, "HUNGER"},
    {T::WISH, "WISH"},
    {T::TEMPT, "TEMPT"},
    {T::FEED, "FEED"},
    {T::SPAWN, "SPAWN"},
    {T::PERFORM_TASK, "PERFORM_TASK"},
    {T::COLLECT_TASK_REWARD, "COLLECT_TASK_REWARD"},
    {T::CRAFT, "CRAFT"},
    {T::CRAFTED, "CRAFTED"},
    {T::CLEAR, "CLEAR"},
    {T::WAIT_AS_TASK_TARGET, "WAIT_AS_TASK_TARGET"},
    {T::PURCHASE, "PURCHASE"},
    {T::ACTIVATE, "ACTIVATE"},
    {T::EXPAND, "EXPAND"},
    {T::HUBCRAFT, "HUBCRAFT"},
    {T::IDLE_PAUSE, "IDLE_PAUSE"},
    {T::RESUME_FULL, "RESUME_FULL"},
    {T::RESUME_WISHING, "RESUME_WISHING"},
    {T::GO_HOME, "GO_HOME"},
    {T::STORE_RESIDENT, "STORE_RESIDENT"},
    {T::FLEE, "FLEE"},
    {T::CHEER, "CHEER"},
    {T::TASK, "TASK"},
    {T::ENTER, "ENTER"},
    {T::STAND, "STAND"},
    {T::BONUS_REWARD, "BONUS_REWARD"},
    {T::RUSH_TASK, "RUSH_TASK"},
    {T::UPGRADE, "UPGRADE"},
    {T::UPGRADE_COMPLETE, "UPGRADE_COMPLETE"},
}};

// Every type has its own row at its own index, and every row a name.
constexpr bool EveryTypeHasItsRow() {
    // A row left out at the end is value-initialized to type 0 with a null name, so it fails this
    // test; two swapped rows fail because their types no longer equal their indexes. A new type
    // therefore needs its enumerator, a higher TYPE_COUNT and a row at the matching position.
    for (size_t i = 0; i < kTypeNames.size(); ++i) {
        if (static_cast<size_t>(kTypeNames[i].type) != i || kTypeNames[i].name == nullptr)
            return false;
    }
    return true;
}
static_assert(EveryTypeHasItsRow(), "kTypeNames needs exactly one row per Command::TYPE, in order");

}  // namespace

// The clock is read here, so a command is due from the moment it is made, not from when it is
// sent, unless SetTimeEpoch changes that.
Command::Command(TYPE type, Identity sender, Identity receiver)
    : type(type),
      sender(std::move(sender)),
      receiver(std::move(receiver)),
      timeEpoch(MVUtils::EpochTime()),
      properties(Dictionary::Create()) {}

void Command::TryExecuteOnComplete() const {
    // Calling an empty std::function would throw. The callback is kept after it runs, so a second
    // call runs it again.
    if (onComplete) onComplete();
}

std::string Command::Describe() const {
    return "Command(" + sender.Describe() + "," + receiver.Describe() + "):" + TypeName(type);
}

bool Command::Match(const DictPtr& matching) const {
    if (!matching) return true;
    // Only the keys of matching are looked up; further properties of the command don't prevent a
    // match.
    for (const auto& [key, value] : *matching) {
        const Value* own = properties->Find(key);
        if (own == nullptr || TextForm(*own) != TextForm(value)) return false;
    }
    return true;
}

std::string Command::TypeName(TYPE type) {
    const auto index = static_cast<int32_t>(type);
    // The range test guards the table index: 9 gives "COMPLETE", while 45 gives "45".
    if (index < 0 || index >= TYPE_COUNT) return std::to_string(index);
    return kTypeNames[static_cast<size_t>(index)].name;
}

std::string Command::TextForm(const Value& value) {
    // Objects of other types fall through to the general text below.
    if (value.IsObject()) {
        if (auto id = value.AsObject<Identity>()) return id->ToString();
        if (auto v2 = value.AsObject<platform::Vector2>()) return v2->ToString();
        if (auto v3 = value.AsObject<platform::Vector3>()) return v3->ToString();
    }
    return value.ToString();
}

}  // namespace town
