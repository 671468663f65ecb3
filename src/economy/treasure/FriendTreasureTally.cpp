/*
 * Adds the reward of a claimed chest to running counters in the player's private backend data.
 * Claim finds that data, lets Add raise the counters, and then asks for the profile update. Add
 * works on the dictionary it is handed and sends nothing itself.
 */
#include "economy/treasure/FriendTreasureTally.h"

#include <cstdint>

#include "backend/accounts/CirrantUser.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Stores a new value holding the old count plus the amount: 40 stored and 15 earned leaves 55.
void AddTo(CirrantDictionary& tally, const char* key, int64_t amount) {
    const int64_t before = CirrantValue::ToLong(tally.cirrantValue(key));
    tally.setValue(std::make_shared<CirrantValue>(before + amount), key);
}

}  // namespace

void FriendTreasureTally::Add(CirrantDictionary& privateData, const RewardPtr& reward) {
    // A value under the key that is not a dictionary fails the cast and is replaced like a missing
    // one.
    auto tally =
        std::dynamic_pointer_cast<CirrantDictionary>(privateData.objectWithKey(REWARD_KEY));
    if (!tally) {
        tally = std::make_shared<CirrantDictionary>();
        privateData.setValue(tally, REWARD_KEY);
    }
    if (reward && reward->ResourceAmounts()) {
        for (const auto& [did, amount] : *reward->ResourceAmounts()) {
            if (did == ResourceManager::SOFT_CURRENCY)
                AddTo(*tally, COIN_KEY, amount);
            else if (did == ResourceManager::HARD_CURRENCY)
                AddTo(*tally, JELLY_KEY, amount);
            else if (did == ResourceManager::XP)
                AddTo(*tally, XP_KEY, amount);
        }
    }
    // Outside the reward check, so a chest with no reward still counts as one collected.
    AddTo(*tally, CHESTS_KEY, 1);
}

void FriendTreasureTally::Claim(CirrantUser* user, const RewardPtr& reward) {
    const std::shared_ptr<CirrantDictionary> privateData =
        user ? user->PrivateData_Safe() : nullptr;
    if (!privateData) {
        MVUtils::WarningLog(Value(std::string(
            "FriendTreasureTally.Claim - no user data, the friend town's chest is not tallied")));
        return;
    }
    Add(*privateData, reward);
    Cirrant::UpdateUserProfile(user->CustomData(), nullptr);
}

}  // namespace town
