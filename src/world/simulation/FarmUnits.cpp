/*
 * Appends resident entries to the "units" list in the game state's "farm" dictionary and removes
 * them again by residence. Identities are stored as the text Describe gives, so RemoveLivingIn
 * finds a building's residents only when buildingId has that same form.
 */
#include "world/simulation/FarmUnits.h"

#include <memory>

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

void FarmUnits::Add(const DictPtr& gameState, const Identity& residentId, int32_t residentDid,
                    const Identity& residenceId, uint64_t residentHungryTime) {
    auto entry = std::make_shared<Dictionary>();
    entry->Set("did", residentDid);
    entry->Set("label", residentId.Describe());
    entry->Set("residence", residenceId.Describe());
    entry->Set("feed_ready_time", residentHungryTime);
    entry->Set("waiting", false);
    entry->Set("active", true);
    MVUtils::LoadList(MVUtils::LoadDict(gameState, "farm"), "units", ListKind::Any)->Add(entry);
}

void FarmUnits::RemoveLivingIn(const DictPtr& gameState, const std::string& buildingId) {
    const ListPtr units =
        MVUtils::LoadList(MVUtils::LoadDict(gameState, "farm"), "units", ListKind::Any);
    // Counting down means RemoveAt shifts only entries already visited; counting up would skip the
    // one after each removal.
    for (size_t i = units->Count(); i-- > 0;) {
        const DictPtr entry = units->Get(i).AsDictionary();
        // Every entry carries its residence; one without it is a KeyNotFoundException.
        if (entry->Get("residence").AsNullableString() == buildingId) units->RemoveAt(i);
    }
}

}  // namespace town
