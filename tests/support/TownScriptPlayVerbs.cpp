// The town-script verbs that play as the player would: buying and placing a building, starting
// a recipe, adding a debris and paying to clear it, tapping an object, feeding a resident,
// picking up the drops, unlocking a recipe, making a generated quest as the quest pacing does,
// and expecting an object's state.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftStartAction.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/rewards/ItemDrop.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/QuestManager.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/modes/Clearing.h"
#include "support/TownScript.h"
#include "support/TownScriptModes.h"
#include "support/TownScriptWorld.h"
#include "world/behaviours/SimulatedDebris.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/OfferFoodCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/commands/TemptCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town::test {

namespace {

// A drop-collection step gives up after a minute of frames.
constexpr int kPickupFrames = 600;

// The name of the object's current state in the state table of its kind.
std::string StateName(const Simulated& object) {
    for (const EntityManager::KindRow& row : EntityManager::KindTable) {
        const StateActionTablePtr& table = *row.actions;
        if (!table) continue;
        for (const auto& [name, state] : *table)
            if (state.get() == object.Action()) return name;
    }
    return object.Action() ? object.Action()->ToString() : "none";
}

// The store purchase and the placement mode's accept: the building is made at the point, its
// worker spawned, EMPLOY sent at once and the ends of the erection timed, the price charged.
bool Place(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulation& world = World(script);
    const int32_t did = MVUtils::LoadInt(step, "did");
    const platform::Vector2 at(MVUtils::LoadFloat(step, "x"), MVUtils::LoadFloat(step, "y"));
    std::shared_ptr<Simulated> building = world.CreateSimulated(EntityType::BUILDING, did, at);
    if (MVUtils::LoadBool(step, "flip", false) &&
        building->GetEntity<BuildingEntity>()->Flippable())
        building->SetFlip(true);
    building->SetFootprint(&world, true);

    std::shared_ptr<Simulated> worker = world.SpawnWorker(*building);
    const uint64_t build = building->GetEntity<ErectableDecorator>()->ErectionTime();
    CommandRouter& router = world.Router();
    router.Send(EmployCommand::Create(Identity::Null(), building->Id(), worker->Id()));
    router.Send(CompleteCommand::Create(building->Id(), building->Id()), build);
    router.Send(CompleteCommand::Create(building->Id(), worker->Id()), build);
    router.Send(ReturnCommand::Create(building->Id(), worker->Id()), build);
    if (game.catalog && game.resourceManager)
        if (CostPtr price = game.catalog->GetCost(did)) game.resourceManager->Apply(price, game);
    if (const auto name = MVUtils::LoadString(step, "as")) script.Bind(*name, building->Id());
    return true;
}

// {did, x, y, as}: a debris of the did saved in farm "debris" and put into the world at the
// point as the game loader does.
bool AddDebris(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    const int32_t did = MVUtils::LoadInt(step, "did");
    const float x = MVUtils::LoadFloat(step, "x");
    const float y = MVUtils::LoadFloat(step, "y");
    EntityPtr entity = game.entities->Create(EntityType::DEBRIS, did, true);
    DictPtr entry = Dictionary::Create();
    entry->Set("did", did);
    entry->Set("label", entity->Id().Describe());
    entry->Set("x", x);
    entry->Set("y", y);
    // A new game may not have the list yet; the game loader makes it.
    const DictPtr farm = MVUtils::LoadDict(game.gameState, "farm");
    ListPtr saved = MVUtils::TryLoadList(farm, "debris", ListKind::Any);
    if (!saved) farm->Set("debris", saved = List::Create());
    saved->Add(entry);
    std::shared_ptr<Simulated> debris =
        Simulated::Debris::Load(entity, World(script), x, y, MVUtils::EpochTime());
    if (const auto name = MVUtils::LoadString(step, "as")) script.Bind(*name, debris->Id());
    return true;
}

// {target}: the debris selected and cleared through the clearing mode, which pays the clear cost,
// sends CLEAR and records "ds"; the step lasts until the play mode is back.
bool Clear(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    if (!step->ContainsKey("_asked")) {
        Game& game = script.TheGame();
        Simulated& debris = Object(script, step);
        const CostPtr cost = debris.GetEntity<ClearableDecorator>()->ClearCost();
        if (!game.resourceManager || !game.resourceManager->CanPay(cost))
            throw std::runtime_error("the clear cost cannot be paid");
        // As the strip's Clear control does: the debris selected, the clearing mode over the
        // play mode's screens.
        game.selected = &debris;
        if (!OnRoad(script)) {
            Session::Clearing::Purchase(session, debris);
            return true;
        }
        session.ChangeState("Clearing", false);
        step->Set("_asked", true);
        return false;
    }
    // The mode pays on entry and asks for the play mode at once.
    return session.QueuedStateChanges().empty() &&
           std::string_view(session.TheState()->ToString()) != "Session+Clearing";
}

// {target, recipe}: the crafting mode's start: for a hub the first annex not crafting, the
// recipe paid, CRAFT sent, the craft registered in the lowest free slot and "cs" recorded, and
// CRAFTED for the slot sent after the craft time.
bool Craft(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulation& world = World(script);
    Simulated* target = &Object(script, step);
    CraftingManager& crafts = *game.craftManager;
    const CraftingRecipePtr& recipe = crafts.GetRecipeById(MVUtils::LoadInt(step, "recipe"));
    auto entity = target->GetEntity<BuildingEntity>();
    if (entity->ShuntsCrafting()) {
        Simulated* free = nullptr;
        if (const auto annexes = entity->Annexes())
            for (const EntityPtr& annex : *annexes)
                if (!crafts.Crafting(annex->Id()) &&
                    (free = world.FindSimulated(annex->Id())) != nullptr)
                    break;
        if (!free) throw std::runtime_error("no free annex to craft in");
        target = free;
        entity = target->GetEntity<BuildingEntity>();
    }
    if (!game.resourceManager->CanPay(recipe->cost) ||
        !crafts.HasCapacity(target->Id(), entity->Slots()))
        throw std::runtime_error("the recipe cannot be crafted now");
    game.resourceManager->Apply(recipe->cost, game);
    world.Router().Send(CraftCommand::Create(target->Id(), target->Id()));
    const int32_t slot = crafts.GetNextSlot(target->Id(), entity->Slots());
    const RewardPtr reward = recipe->rewardDefinition->GenerateReward(world, true, false);
    auto craft = std::make_shared<CraftingInstance>(
        target->Id(), slot, MVUtils::EpochTime() + recipe->craftTime, recipe->identity, reward);
    if (!crafts.AddCraftingInstance(craft)) throw std::runtime_error("the slot is taken");
    game.ModifyGameStateSimulated(
        *target, std::make_shared<CraftStartAction>(target->Id(), reward, recipe->identity,
                                                    recipe->cost, craft->readyTimeUtc, slot));
    world.Router().Send(CraftedCommand::Create(target->Id(), target->Id(), slot),
                        recipe->craftTime);
    return true;
}

// {target, product}: the play mode's drag feeding: the good held over the resident (TEMPT),
// then let go on it (FEED). The product is a resource did, or "wish" for the good the resident
// wishes for now.
bool Feed(TownScript& script, const DictPtr& step) {
    Simulated& resident = Object(script, step);
    int32_t product = 0;
    if (step->Get("product").IsString()) {
        if (step->Get("product").AsString() != "wish")
            throw ArgumentException("product is a resource did or \"wish\"");
        const std::optional<int32_t> wish =
            resident.GetEntity<ResidentEntity>()->HungerResourceId();
        if (!wish) throw std::runtime_error("the resident wishes for nothing");
        product = *wish;
    } else {
        product = MVUtils::LoadInt(step, "product");
    }
    CommandRouter& router = World(script).Router();
    router.Send(TemptCommand::Create(Identity::Null(), resident.Id(), product));
    router.Send(OfferFoodCommand::Create(Identity::Null(), resident.Id(), product));
    return true;
}

// Every drop is picked up as a tap would; the step lasts until the drops are collected. On the
// road the play mode moves them each frame; a town off the road has no play mode, so there the
// step moves them.
bool Pickup(TownScript& script, const DictPtr& step) {
    ItemDropManager* drops = script.TheGame().dropManager.get();
    if (!drops) return true;
    const int frames = step->ContainsKey("_frames") ? MVUtils::LoadInt(step, "_frames") : 0;
    if (frames == 0) {
        drops->PickupAll();
        for (const auto& drop : drops->ItemDrops()) drop->Pickup();
    }
    if (!script.Town().Driver())
        drops->OnUpdate(script.Town().TheSession(), World(script).TheCamera(), true);
    if (drops->ItemDrops().empty() && drops->PendingItemDrops().empty()) return true;
    if (frames >= kPickupFrames) throw std::runtime_error("the drops were never collected");
    step->Set("_frames", frames + 1);
    return false;
}

QuestManager& Quests(TownScript& script) {
    Game& game = script.TheGame();
    if (!game.questManager) throw InvalidOperationException("the game has no quest manager");
    return *game.questManager;
}

// The pacing's auto-quest step: the count rises first, then the quest is made and started.
bool AutoQuest(TownScript& script, const DictPtr&) {
    QuestManager& quests = Quests(script);
    ++quests.m_autoQuestCount;
    quests.CreateAndTriggerAutoQuest(script.TheGame());
    return true;
}

// {did}: the recipe unlocked as a reward unlocks it (the saved list is not read at load yet).
bool UnlockRecipe(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    if (!game.craftManager) throw InvalidOperationException("the game has no crafting");
    game.craftManager->UnlockRecipe(MVUtils::LoadInt(step, "did"), game);
    return true;
}

bool RandomQuest(TownScript& script, const DictPtr&) {
    Quests(script).CreateAndTriggerRandomQuest(script.TheGame());
    return true;
}

// {"target", "state"}: the object is in the state of that name.
bool ExpectState(TownScript& script, const DictPtr& step) {
    const std::string expected = MVUtils::LoadString(step, "state").value_or("");
    const std::string actual = StateName(Object(script, step));
    if (actual != expected) throw std::runtime_error("state is " + actual + ", not " + expected);
    return true;
}

}  // namespace

void RegisterPlayVerbs() {
    TownScript::AddVerb("auto_quest", &AutoQuest);
    TownScript::AddVerb("place", &Place);
    TownScript::AddVerb("random_quest", &RandomQuest);
    TownScript::AddVerb("unlock_recipe", &UnlockRecipe);
    TownScript::AddVerb("feed", &Feed);
    TownScript::AddVerb("add", &AddDebris);
    TownScript::AddVerb("clear", &Clear);
    TownScript::AddVerb("craft", &Craft);
    TownScript::AddVerb("pickup", &Pickup);
    TownScript::AddExpectation("state", &ExpectState);
}

}  // namespace town::test
