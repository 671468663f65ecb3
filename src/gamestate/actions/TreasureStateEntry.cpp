/*
 * Reads the spawner name and time out of a record and writes the time into the farm's saved
 * spawner table.
 */
#include "gamestate/actions/TreasureStateEntry.h"

#include "foundation/MVUtils.h"

namespace town {

namespace {

constexpr const char* kTreasureState = "treasure_state";

}  // namespace

TreasureStateEntry::Spawner TreasureStateEntry::SpawnerOf(const DictPtr& data,
                                                          std::string_view key) {
    Spawner spawner{DEFAULT_SPAWNER, std::nullopt};
    // Without the name, a "next_treasure_time" in data is not read either, so the default spawner
    // comes back with no time.
    if (!data->ContainsKey(key)) return spawner;
    spawner.persistName = data->Get(key).AsString();
    spawner.nextTreasureTime = MVUtils::TryLoadNullableUlong(data, "next_treasure_time");
    return spawner;
}

Value TreasureStateEntry::TimeValue(const std::optional<uint64_t>& time) {
    // Tests for presence, not for zero: a time of 0 is stored as 0.
    return time ? Value(*time) : Value();
}

void TreasureStateEntry::SetIfPresent(const DictPtr& farm, const std::string& name,
                                      const std::optional<uint64_t>& time) {
    const DictPtr state = MVUtils::TryLoadDict(farm, kTreasureState);
    // A missing time still overwrites the entry, with null.
    if (state) state->Set(name, TimeValue(time));
}

void TreasureStateEntry::Set(const DictPtr& farm, const std::string& name, uint64_t time) {
    DictPtr state = MVUtils::TryLoadDict(farm, kTreasureState);
    if (!state) {
        state = Dictionary::Create();
        farm->Set(kTreasureState, state);
    }
    state->Set(name, time);
}

}  // namespace town
