#include "world/simulation/commands/Command.h"

#include <array>

#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace {

constexpr std::array<const char*, Command::TYPE_COUNT> kTypeNames = {
    "MOVE",
    "FLIP",
    "RETURN",
    "RUSH",
    "EMPLOY",
    "ERECT",
    "RESIDE",
    "PRODUCE",
    "ADVANCE",
    "COMPLETE",
    "BONUS",
    "EXPIRE",
    "CLICKED",
    "DELEGATE_CLICK",
    "ABORT",
    "WANDER",
    "HUNGER",
    "WISH",
    "TEMPT",
    "FEED",
    "SPAWN",
    "PERFORM_TASK",
    "COLLECT_TASK_REWARD",
    "CRAFT",
    "CRAFTED",
    "CLEAR",
    "WAIT_AS_TASK_TARGET",
    "PURCHASE",
    "ACTIVATE",
    "EXPAND",
    "HUBCRAFT",
    "IDLE_PAUSE",
    "RESUME_FULL",
    "RESUME_WISHING",
    "GO_HOME",
    "STORE_RESIDENT",
    "FLEE",
    "CHEER",
    "TASK",
    "ENTER",
    "STAND",
    "BONUS_REWARD",
    "RUSH_TASK",
    "UPGRADE",
    "UPGRADE_COMPLETE",
};

}  // namespace

Command::Command(TYPE type, Identity sender, Identity receiver)
    : type(type),
      sender(std::move(sender)),
      receiver(std::move(receiver)),
      timeEpoch(MVUtils::EpochTime()),
      properties(Dictionary::Create()) {}

void Command::TryExecuteOnComplete() const {
    if (onComplete) onComplete();
}

std::string Command::Describe() const {
    return "Command(" + sender.Describe() + "," + receiver.Describe() + "):" + TypeName(type);
}

bool Command::Match(const DictPtr& matching) const {
    if (!matching) return true;
    for (const auto& [key, value] : *matching) {
        const Value* own = properties->Find(key);
        if (own == nullptr || TextForm(*own) != TextForm(value)) return false;
    }
    return true;
}

std::string Command::TypeName(TYPE type) {
    const auto index = static_cast<int32_t>(type);
    if (index < 0 || index >= TYPE_COUNT) return std::to_string(index);
    return kTypeNames[static_cast<size_t>(index)];
}

std::string Command::TextForm(const Value& value) {
    if (value.IsObject()) {
        if (auto id = value.AsObject<Identity>()) return id->ToString();
        if (auto v2 = value.AsObject<platform::Vector2>()) return v2->ToString();
        if (auto v3 = value.AsObject<platform::Vector3>()) return v3->ToString();
    }
    return value.ToString();
}

}  // namespace town
