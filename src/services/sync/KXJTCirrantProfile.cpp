// The bridge's friend-town values, kept in the player's private profile data.
#include <memory>

#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "services/sync/KXJTCirrant.h"

namespace town {

namespace {

constexpr const char* kTownTimestamp = "KXJT_friends_timestamp_key";
constexpr const char* kTreasureSpawnTimestamp = "KXJT_friends_treasurespawntimestamp_key";
constexpr const char* kTreasureCollected = "KXJT_friends_chestscollected_key";

// The player's private data, made when missing; none without a player or user data.
std::shared_ptr<CirrantDictionary> PrivateData() {
    std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    return player ? player->PrivateData_Safe() : nullptr;
}

std::shared_ptr<CirrantValue> Stored(const char* key) {
    std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    std::shared_ptr<CirrantDictionary> data = player ? player->PrivateData() : nullptr;
    return data ? data->cirrantValue(key) : nullptr;
}

template <typename T>
void Store(const char* key, T value) {
    if (std::shared_ptr<CirrantDictionary> data = PrivateData())
        data->setValue(std::make_shared<CirrantValue>(value), key);
}

}  // namespace

int64_t KXJTCirrant::WendTownTimestamp() { return CirrantValue::ToLong(Stored(kTownTimestamp)); }

void KXJTCirrant::WendTownTimestamp(int64_t value) { Store(kTownTimestamp, value); }

int64_t KXJTCirrant::WendTownTreasureSpawnTimestamp() {
    return CirrantValue::ToLong(Stored(kTreasureSpawnTimestamp));
}

void KXJTCirrant::WendTownTreasureSpawnTimestamp(int64_t value) {
    Store(kTreasureSpawnTimestamp, value);
}

int32_t KXJTCirrant::WendTownTreasureCollected() {
    return CirrantValue::ToInt(Stored(kTreasureCollected));
}

void KXJTCirrant::WendTownTreasureCollected(int32_t value) { Store(kTreasureCollected, value); }

}  // namespace town
