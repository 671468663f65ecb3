// ResidentEntity's helpers over a character's saved entry in the game-state dictionary.
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// gameState "farm" -> key; a missing "farm" or list is a KeyNotFoundException.
ListPtr FarmList(const DictPtr& gameState, std::string_view key) {
    // Tested here so that a null game state raises an exception instead of being dereferenced on
    // the next step.
    if (!gameState)
        throw NullReferenceException("Object reference not set to an instance of an object.");
    DictPtr farm = gameState->Get("farm").AsDictionary();
    // A "farm" key that is present but holds no dictionary pointer gets its own message, apart
    // from the error for an absent key.
    if (!farm) throw NullReferenceException("The saved game's \"farm\" is null.");
    return farm->Get(key).AsList();
}

// Shared scan behind both GetGameState overloads. A null list gives null, null entries are
// skipped, and the first match in list order wins. UpdateHungerTimeInGameState writes through the
// returned pointer, so it must refer to the saved entry and not to a copy.
template <class Matches>
DictPtr FirstMatch(const DictPtr& gameState, std::string_view key, Matches matches) {
    ListPtr entries = FarmList(gameState, key);
    if (!entries) return nullptr;
    for (const Value& element : *entries) {
        DictPtr entry = element.AsDictionary();
        if (entry && matches(entry)) return entry;
    }
    return nullptr;
}

}  // namespace

DictPtr ResidentEntity::GetGameState(const DictPtr& gameState, const Identity& unitId,
                                     std::string_view key) {
    return FirstMatch(gameState, key, [&](const DictPtr& entry) {
        // The label is turned into an Identity so that the comparison follows Identity's own
        // equality. Entries after the first match are not looked at, so a missing label there goes
        // unnoticed.
        return Identity(entry->Get("label").AsNullableString()) == unitId;
    });
}

DictPtr ResidentEntity::GetGameState(const DictPtr& gameState, int32_t did, std::string_view key) {
    // Several entries may carry the same did; only the first is returned, so use the Identity
    // overload to reach one particular character.
    return FirstMatch(gameState, key,
                      [&](const DictPtr& entry) { return MVUtils::LoadInt(entry, "did") == did; });
}

DictPtr ResidentEntity::GetUnitGameState(const DictPtr& gameState, const Identity& unitId) {
    return GetGameState(gameState, unitId, "units");
}

DictPtr ResidentEntity::GetUnitGameState(const DictPtr& gameState, int32_t did) {
    return GetGameState(gameState, did, "units");
}

DictPtr ResidentEntity::GetWandererGameState(const DictPtr& gameState, const Identity& unitId) {
    return GetGameState(gameState, unitId, "wanderers");
}

DictPtr ResidentEntity::GetWandererGameState(const DictPtr& gameState, int32_t did) {
    return GetGameState(gameState, did, "wanderers");
}

void ResidentEntity::UpdateHungerTimeInGameState(const DictPtr& gameState, const Identity& unitId,
                                                 uint64_t hungerReadyTime) {
    // Searches "units" only; an entry under "wanderers" is not found here and ends in the log
    // message.
    DictPtr unitState = GetUnitGameState(gameState, unitId);
    if (!unitState) {
        MVUtils::ErrorLog(
            Value("No saved unit entry to update the hunger time of " + unitId.ToString()));
        return;
    }
    UpdateHungerTimeInUnitState(unitState, hungerReadyTime);
}

void ResidentEntity::UpdateHungerTimeInUnitState(const DictPtr& unitState,
                                                 uint64_t hungerReadyTime) {
    // Changes the saved entry alone, not the variable bag behind HungryAt. unitState must not be
    // null.
    unitState->Set("feed_ready_time", hungerReadyTime);
}

void ResidentEntity::SetActiveStatusInUnitState(const DictPtr& unitState, bool active) {
    // Here too the caller must have checked that an entry was found, because the lookups return
    // null when nothing matches.
    unitState->Set("active", active);
}

}  // namespace town
