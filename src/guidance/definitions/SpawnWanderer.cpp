/*
 * Brings a wanderer into the running town when a guidance step calls for one. Create reads the did
 * out of the step's data and ToDict writes it back, while Handle does the work against the
 * session's simulation. Handle either wakes a Simulated that is there already or makes an entity
 * and loads it, and the identity it gets goes with the did into the recorded action. The tracker
 * is marked started first and then failed or succeeded.
 */
#include "guidance/definitions/SpawnWanderer.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/SpawnWandererAction.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/behaviours/SimulatedWanderer.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<SpawnWanderer> SpawnWanderer::Create(const DictPtr& data, uint32_t id,
                                                     ConditionPtr startConditions,
                                                     uint32_t originatedFromQuest) {
    // The constructor is private, which std::make_shared cannot reach, so the step is made with
    // new in here.
    auto step = std::shared_ptr<SpawnWanderer>(new SpawnWanderer());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    step->wandererID = MVUtils::TryLoadNullableInt(data, WANDERER_ID);
    return step;
}

DictPtr SpawnWanderer::ToDict() const {
    DictPtr dict = SessionActionDefinition::ToDict();
    dict->Set(WANDERER_ID, DidOrMinusOne(wandererID));
    return dict;
}

void SpawnWanderer::Handle(Session& session, SessionActionTracker& action) const {
    action.MarkStarted();
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    // The did is tested for presence before it is dereferenced, and a session without a game ends
    // here too, because world is then null.
    if (!wandererID || *wandererID < 0 || !world) {
        action.MarkFailed();
        return;
    }
    const uint64_t now = MVUtils::EpochTime();
    Identity id;
    if (Simulated* wanderer = world->FindSimulated(wandererID)) {
        // Hiding runs out at this moment, the same `now` that a newly made wanderer is loaded
        // with.
        wanderer->GetEntity<ResidentEntity>()->SetHideExpiresAt(now);
        wanderer->EnterInitialState(EntityManager::WandererActions->at("spawn").get(), *world);
        id = wanderer->Id();
    } else if (game->entities) {
        EntityPtr entity;
        try {
            entity = game->entities->Create(EntityType::WANDERER, *wandererID, true);
        } catch (const KeyNotFoundException& error) {
            // Steps come with downloaded quests: a did the content lacks fails the step, not
            // the frame.
            MVUtils::ErrorLog(Value("spawn_wanderer: " + error.Message()));
            action.MarkFailed();
            return;
        }
        const bool disableFlee = entity->GetDecorator<ResidentEntity>()->DisableFlee();
        Simulated::Wanderer::Load(entity, now, disableFlee, *world, now);
        id = entity->Id();
    }
    // Recorded after the wanderer is placed, since the action needs the identity taken from it.
    world->ModifyGameState(std::make_shared<SpawnWandererAction>(*wandererID, id.Describe()));
    action.MarkSucceeded();
}

}  // namespace town
