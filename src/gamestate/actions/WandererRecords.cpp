/*
 * Gives the wanderer records their shared access to wanderers in the live world and in the save.
 * The saved side works on the farm's "wanderers" list: entries are added with a "did" and a
 * "label", and the two SavedWanderer lookups search by one key each through a common scan.
 */
#include "gamestate/actions/WandererRecords.h"

#include <memory>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// The first entry of farm "wanderers" whose key holds the value.
template <class Matches>
DictPtr FirstWanderer(const DictPtr& gameState, Matches matches) {
    // "farm" is loaded as required, whereas a missing "wanderers" list simply means no match.
    const ListPtr entries =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "wanderers", ListKind::Any);
    if (!entries) return nullptr;
    // Elements that are not dictionaries are skipped. List order decides between duplicates, so
    // the earliest match wins.
    for (const Value& entry : *entries)
        if (entry.IsDictionary() && matches(*entry.AsDictionary())) return entry.AsDictionary();
    return nullptr;
}

}  // namespace

std::optional<std::string> WandererRecords::IdOf(const DictPtr& data) {
    return MVUtils::TryLoadNullableString(data, "id");
}

Simulated* WandererRecords::Find(Game& game, const Identity& target) {
    return game.simulation ? game.simulation->FindSimulated(target) : nullptr;
}

void WandererRecords::Enter(Simulated& wanderer, Simulation& simulation, std::string_view state) {
    wanderer.EnterInitialState(EntityManager::WandererActions->at(std::string(state)).get(),
                               simulation);
}

DictPtr WandererRecords::SavedWanderer(const DictPtr& gameState, std::string_view label) {
    return FirstWanderer(gameState, [label](const Dictionary& entry) {
        const Value* value = entry.Find("label");
        return value && value->IsString() && value->AsString() == label;
    });
}

// Existing entries are not checked, so adding the same wanderer twice leaves two entries.
void WandererRecords::AddWandererToGameState(const DictPtr& gameState,
                                             const std::string& wandererId, int32_t wandererDid) {
    const DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    ListPtr wanderers = MVUtils::TryLoadList(farm, "wanderers", ListKind::Any);
    if (!wanderers) {
        wanderers = List::Create();
        farm->Set("wanderers", wanderers);
    }
    auto entry = std::make_shared<Dictionary>();
    entry->Set("did", wandererDid);
    entry->Set("label", wandererId);
    wanderers->Add(entry);
}

DictPtr WandererRecords::SavedWanderer(const DictPtr& gameState, int32_t did) {
    return FirstWanderer(gameState, [did](const Dictionary& entry) {
        const Value* value = entry.Find("did");
        // Compared as doubles, which hold every int32 exactly: a stored 12 or 12.0 matches did 12,
        // and 12.5 does not.
        return value && value->IsNumber() && value->NumberAsDouble() == did;
    });
}

}  // namespace town
