/*
 * Replays and saves the purchase of one expansion slot with the landmarks and debris on it. The
 * record travels through FromDict and ToDict, which leave the format of the slot objects to
 * TerrainSlot. Apply changes the running game, where the cost is paid first, the objects are
 * bought or made next and the terrain slot follows. Confirm writes the same purchase into the
 * saved farm. Both end in the base class, which counts play time for this player-caused record.
 */
#include "gamestate/actions/NewExpansionAction.h"

#include <string>
#include <utility>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainSlot.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/PurchaseCommand.h"

namespace town {

namespace {

// The saved list under key, made (untyped) when absent or null; anything else but a list is an
// InvalidCastException.
ListPtr SavedList(const DictPtr& farm, std::string_view key) {
    // A list made here is put into the farm before it is returned, so what the caller appends ends
    // up in the saved state.
    const Value* stored = farm->Find(key);
    if (stored && !stored->IsNull()) return stored->AsList();
    ListPtr created = List::Create();
    farm->Set(key, created);
    return created;
}

}  // namespace

// The cost member is never null after construction, which is why ToDict can dereference it without
// a test.
NewExpansionAction::NewExpansionAction(int32_t did, CostPtr cost,
                                       std::vector<TerrainSlotObject> debris,
                                       std::vector<TerrainSlotObject> landmarks)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      did(did),
      cost(cost ? std::move(cost) : std::make_shared<Cost>()),
      debris(std::move(debris)),
      landmarks(std::move(landmarks)) {}

std::shared_ptr<NewExpansionAction> NewExpansionAction::FromDict(const DictPtr& data) {
    const int32_t did = MVUtils::LoadInt(data, "did");
    std::vector<TerrainSlotObject> debris =
        TerrainSlot::LoadExpansionObjectData(MVUtils::LoadList(data, "debris", ListKind::Any));
    std::vector<TerrainSlotObject> landmarks =
        TerrainSlot::LoadExpansionObjectData(MVUtils::LoadList(data, "landmarks", ListKind::Any));
    CostPtr cost = Cost::FromDict(MVUtils::LoadDict(data, "cost"));
    return std::make_shared<NewExpansionAction>(did, std::move(cost), std::move(debris),
                                                std::move(landmarks));
}

DictPtr NewExpansionAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", did);
    data->Set("cost", cost->ToDict());
    data->Set("debris", TerrainSlot::SerializeExpansionObjectData(debris));
    data->Set("landmarks", TerrainSlot::SerializeExpansionObjectData(landmarks));
    return data;
}

// The world, the terrain and the resource manager are each optional, and a missing one skips just
// its own part. The base call at the end runs in either case.
void NewExpansionAction::Apply(Game& game, uint64_t utcNow) {
    if (game.resourceManager) game.resourceManager->Apply(cost, game);
    if (Simulation* simulation = game.simulation.get()) {
        // Landmarks are handled before debris, the same order in which Confirm checks and saves
        // them.
        const std::pair<const std::vector<TerrainSlotObject>*, EntityType> kinds[] = {
            {&landmarks, EntityType::LANDMARK}, {&debris, EntityType::DEBRIS}};
        for (const auto& [objects, kind] : kinds) {
            for (const TerrainSlotObject& object : *objects) {
                // An object without an identity counts as not standing, so it is made anew and its
                // entity is created with a null label.
                Simulated* standing = object.id ? simulation->FindSimulated(*object.id) : nullptr;
                if (standing) {
                    // The sender differs by kind: debris names itself as the sender, a landmark
                    // gets the null identity.
                    const Identity sender =
                        kind == EntityType::DEBRIS ? standing->Id() : Identity::Null();
                    simulation->Router().Send(PurchaseCommand::Create(sender, standing->Id()));
                    continue;
                }
                // Made under its recorded label, so the saved entry that Confirm writes names
                // the object in the world.
                const platform::Vector2 point(static_cast<float>(object.position.col),
                                              static_cast<float>(object.position.row));
                EntityPtr entity = game.entities->Create(kind, object.did,
                                                         object.id ? &*object.id : nullptr, true);
                // Work continues on the object that SetSimulated returns, not on the one passed
                // in.
                std::shared_ptr<Simulated> made = simulation->SetSimulated(
                    std::make_shared<Simulated>(*simulation, std::move(entity), point));
                made->Warp(made->Position(), *simulation);
                made->SetVisible(true);
            }
        }
    }
    if (game.terrain) {
        // The slot is added before the signs are refreshed, so the refresh already finds it
        // bought.
        game.terrain->AddExpansionSlot(did);
        if (TerrainSlot::FeatureAvailable(game, "purchase_expansions") && game.services.realtySigns)
            game.services.realtySigns->UpdateRealtySigns();
    }
    PersistedTriggerableAction::Apply(game, utcNow);
}

// The identity check runs over both lists before the first write, so a nameless object cannot
// leave the farm half changed. For did 7 with one landmark and two debris objects, "expansions"
// gains 7, "landmarks" one record and "debris" two. Nothing looks for entries that are already
// there, so confirming a record again would append them again.
void NewExpansionAction::Confirm(const DictPtr& gameState) {
    for (const std::vector<TerrainSlotObject>* objects : {&landmarks, &debris}) {
        for (const TerrainSlotObject& object : *objects) {
            if (!object.id) {
                throw NullReferenceException("NewExpansionAction " + std::to_string(did) +
                                             ": slot object " + std::to_string(object.did) +
                                             " has no identity");
            }
        }
    }
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    SavedList(farm, "expansions")->Add(Value(did));
    ListPtr savedLandmarks = SavedList(farm, "landmarks");
    const ListPtr landmarkRecords = TerrainSlot::SerializeExpansionObjectData(landmarks);
    for (const Value& record : *landmarkRecords) savedLandmarks->Add(record);
    ListPtr savedDebris = SavedList(farm, "debris");
    const ListPtr debrisRecords = TerrainSlot::SerializeExpansionObjectData(debris);
    for (const Value& record : *debrisRecords) savedDebris->Add(record);
    ResourceManager::ApplyCostToGameState(cost, gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

// The submission data is ignored, because did alone describes the purchase.
TriggerPtr NewExpansionAction::CreateTrigger(const DictPtr& /*data*/) {
    DictPtr data = Dictionary::Create();
    data->Set("expansion_id", did);
    return std::make_shared<Trigger>("NewExpansionAction", data);
}

}  // namespace town
