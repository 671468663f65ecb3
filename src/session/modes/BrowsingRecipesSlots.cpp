// The crafting window's slot buttons: rushing a craft or buying the next slot for premium
// currency, and the rewarded video that shortens or finishes a craft.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "platform/services/LogSink.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/BrowsingRecipes.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/commands/RushCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

std::string NameOf(const Entity& entity) { return entity.Name().value_or(""); }

// Back to a rebuilt window once the confirmation is over.
std::function<void()> BackToWindow(Session* s) {
    // The state change comes first because entering the mode builds the window that is then
    // refreshed; it is therefore looked up inside the callback and not captured.
    return [s] {
        s->ChangeState("BrowsingRecipes", true);
        if (s->properties->recipesWindow) s->properties->recipesWindow->ForceCycleProdSlots();
    };
}

int32_t Level(const Game* game) {
    return game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
}

// The premium spend of rushing the craft in the owned slot; null when the slot holds none.
std::shared_ptr<Session::HardSpendActions> RushOfCraft(
    Session& session, Game& game, const Session::BrowsingRecipes::SlotTarget& t,
    platform::Vector2 position) {
    const CraftingInstancePtr instance =
        game.craftManager->GetCraftingInstance(t.entity->Id(), t.slot);
    const auto& recipes = game.craftManager->Recipes();
    // An empty slot and a craft whose recipe is no longer known end in the same refusal. Past that
    // check the instance is certain to exist, which the lines below depend on.
    const auto found = instance ? recipes.find(instance->recipeId) : recipes.end();
    if (found == recipes.end()) {
        MVUtils::WarningLog(Value("CraftProductionRush: nothing to rush in slot " +
                                  std::to_string(t.slot) + " of " + t.entity->Id().Describe()));
        return nullptr;
    }
    const CraftingRecipePtr recipe = found->second;
    // A recipe without a rush price is treated as costing nothing, so the spend still has a cost
    // to prorate.
    const CostPtr fullCost = recipe->rushCost ? recipe->rushCost : std::make_shared<Cost>();
    const uint64_t ready = instance->readyTimeUtc;
    // The start is not stored, so it is worked back from the ready time: ready at 1300 with a
    // craft time of 300 gives 1000. A video that brings the ready time forward by 120 moves this
    // start back by 120 too, so the span stays the full craft time.
    const uint64_t start = ready - recipe->craftTime;
    // The price depends on the moment it is asked for, so it is handed over as a function and can
    // be worked out again while the confirmation is open.
    auto costAt = [fullCost, start, ready](uint64_t at) {
        return Cost::Prorate(fullCost, start, ready, at);
    };
    // Fixed at the moment the button is pressed and used for the confirmation's log entry; the
    // rush analytics below use the cost they are handed.
    const int32_t finalPremium =
        Session::HardSpendActions::PremiumAmount(costAt(MVUtils::EpochTime()));
    const std::string name = recipe->recipeName.value_or("");
    Session* const s = &session;
    const Identity entityId = t.entity->Id();
    const std::function<void()> back = BackToWindow(s);
    return std::make_shared<Session::HardSpendActions>(
        [s, instance, entityId] {
            // Flags the shared instance before the command goes out, so whoever handles the
            // command can already see that the craft was rushed. The game is fetched again because
            // this runs later, on confirmation.
            instance->rushed = true;
            const std::shared_ptr<Game>& g = s->TheGame();
            if (g && g->simulation)
                g->simulation->Router().Send(RushCommand::Create(entityId, instance->slotId));
        },
        costAt, name, recipe->identity,
        [s, back, recipe, finalPremium, name] {
            back();
            if (const std::shared_ptr<Game>& g = s->TheGame())
                AnalyticsWrapper::LogJellyConfirmation(*g, recipe->identity, finalPremium,
                                                       "Accelerate_craft_" + name, "craft",
                                                       "speedup", "craft", "confirm");
        },
        back,
        [s, name](bool confirmed, const CostPtr& cost) {
            if (s->Analytics)
                s->Analytics->LogRushCraft(name, Session::HardSpendActions::PremiumAmount(cost),
                                           confirmed);
        },
        position);
}

// The premium spend of the next slot; null when the slot table sells no further slot.
std::shared_ptr<Session::HardSpendActions> PurchaseOfSlot(
    Session& session, Game& game, const Session::BrowsingRecipes::SlotTarget& t,
    platform::Vector2 position) {
    const int32_t did = t.entity->DefinitionId();
    // The price is looked up by the number of slots owned now. Slots count from 0, so a building
    // with two slots asks for the price of slot 2, its third.
    const CostPtr expandCost = game.craftManager->GetSlotExpandCost(did, t.entity->Slots());
    if (!expandCost) {
        MVUtils::ErrorLog(Value("CraftProductionRush: " + t.entity->Id().Describe() +
                                " has no slot " + std::to_string(t.entity->Slots()) + " to buy"));
        return nullptr;
    }
    Session* const s = &session;
    // The building's data is kept alive by this hold, but the world object is remembered by id and
    // looked up again on confirmation, as it may have left the world by then.
    const std::shared_ptr<BuildingEntity> entity = t.entity;
    const Identity targetId = t.target->Id();
    const std::string name = NameOf(*entity);
    const std::function<void()> back = BackToWindow(s);
    return std::make_shared<Session::HardSpendActions>(
        [s, entity, expandCost, targetId] {
            const std::shared_ptr<Game>& g = s->TheGame();
            Simulated* target =
                g && g->simulation ? g->simulation->FindSimulated(targetId) : nullptr;
            // Leaves before the slot is added, so a building that is gone gains nothing and costs
            // nothing.
            if (!target || !g->resourceManager) return;
            // The slot is added before the action is made, because the action takes the slot count
            // as it stands after the purchase.
            entity->AddCraftingSlot();
            g->resourceManager->Spend(expandCost, *g);
            g->simulation->ModifyGameStateSimulated(
                *target, std::make_shared<PurchaseCraftingSlotAction>(entity->Id(), expandCost,
                                                                      entity->Slots()));
        },
        [expandCost](uint64_t) { return expandCost; }, std::string(), did,
        [s, back, did, expandCost, name] {
            back();
            if (const std::shared_ptr<Game>& g = s->TheGame())
                AnalyticsWrapper::LogJellyConfirmation(
                    *g, did, Session::HardSpendActions::PremiumAmount(expandCost), name, name,
                    "unlock", "", "confirm");
        },
        back,
        [s, entity](bool confirmed, const CostPtr& cost) {
            if (s->Analytics)
                s->Analytics->LogPurchaseProductionSlot(
                    entity->BlueprintName().value_or(""), entity->Slots(),
                    Session::HardSpendActions::PremiumAmount(cost), confirmed,
                    Level(s->TheGame().get()));
        },
        position);
}

// The farm "crafts" entry of the building's slot; null when there is none.
DictPtr CraftRecord(const DictPtr& gameState, const Identity& building, int32_t slot) {
    // Compares the saved label with the building's described id, so both must keep the same text
    // form; the first entry that matches building and slot is returned. The caller writes the new
    // ready time into the returned record and counts on that reaching the state.
    const ListPtr crafts =
        MVUtils::TryLoadList(MVUtils::TryLoadDict(gameState, "farm"), "crafts", ListKind::Any);
    if (!crafts) return nullptr;
    for (const Value& entry : *crafts) {
        if (!entry.IsDictionary()) continue;
        const DictPtr record = entry.AsDictionary();
        if (MVUtils::TryLoadString(record, "building_label") == building.Describe() &&
            MVUtils::TryLoadInt(record, "slot_id") == slot)
            return record;
    }
    return nullptr;
}

}  // namespace

std::optional<Session::BrowsingRecipes::SlotTarget> Session::BrowsingRecipes::TargetOfSlot(
    Session& session, int32_t slotId) {
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    std::shared_ptr<BuildingEntity> entity =
        selected ? selected->GetEntity<BuildingEntity>() : nullptr;
    // A missing game leaves the entity null too, so this test also guards the uses of the game
    // that follow.
    if (!entity || !game->simulation || !game->craftManager) return std::nullopt;
    // The index is passed on unchecked: one beyond the owned slots is a valid request here, since
    // CraftProductionRush takes it as buying the next slot.
    if (!entity->ShuntsCrafting()) return SlotTarget{selected, entity, slotId};
    const std::shared_ptr<EntityList> annexes = entity->Annexes();
    const int32_t count = annexes ? static_cast<int32_t>(annexes->size()) : 0;
    // With three annexes, index 2 gives the third annex and its slot 0, and index 3 gives nothing.
    if (slotId < 0 || slotId >= count) {
        MVUtils::WarningLog(Value("No annex " + std::to_string(slotId) + " of " +
                                  selected->Id().Describe() + " to craft in"));
        return std::nullopt;
    }
    const EntityPtr& annex = (*annexes)[slotId];
    Simulated* target = game->simulation->FindSimulated(annex->Id());
    std::shared_ptr<BuildingEntity> annexEntity = annex->GetDecorator<BuildingEntity>();
    // Both the annex's world object and its building data are needed by the callers, so half a
    // target is refused as well.
    if (!target || !annexEntity) {
        MVUtils::WarningLog(Value("The annex " + annex->Id().Describe() + " is not in the world"));
        return std::nullopt;
    }
    return SlotTarget{target, std::move(annexEntity), 0};
}

void Session::BrowsingRecipes::CraftProductionRush(Session& session, int32_t slotId) {
    const std::optional<SlotTarget> t = TargetOfSlot(session, slotId);
    if (!t) return;
    Game& game = *session.TheGame();
    SessionProperties& properties = *session.properties;
    // Uses the window's own index, not the slot of the target, which is 0 for every annex and
    // would put the pop-up on the first button.
    const platform::Vector2 position =
        properties.recipesWindow
            ? properties.recipesWindow->GetHardSpendButtonPositionForSlot(slotId)
            : platform::Vector2();
    // Owned slots are rushed, later ones bought: with two slots, 0 and 1 rush a craft and 2 is a
    // purchase.
    const bool owned = t->slot < t->entity->Slots();
    std::shared_ptr<HardSpendActions> spend = owned ? RushOfCraft(session, game, *t, position)
                                                    : PurchaseOfSlot(session, game, *t, position);
    // The reason was already logged by the helper. Returning here leaves the window open with its
    // scroll region still showing.
    if (!spend) {
        Playing::PlaySound(session, std::string("Error"));
        return;
    }
    if (properties.recipesWindow) properties.recipesWindow->ShowScrollRegion(false);
    WindowSteps::HandOffHardSpend(session, spend);
}

void Session::BrowsingRecipes::WatchADCraftProduction(Session& session, int32_t slotId) {
    const std::optional<SlotTarget> t = TargetOfSlot(session, slotId);
    if (!t) return;
    const std::shared_ptr<Game>& game = session.TheGame();
    std::map<std::string, std::string> data = {
        {"adShowPoint", "Accelerate_crafting_" + NameOf(*t->entity)}};
    // The item name is added just when the slot holds a craft with a known recipe; the video can
    // be shown without it.
    if (const CraftingInstancePtr craft =
            game->craftManager->GetCraftingInstance(t->entity->Id(), t->slot)) {
        const auto& recipes = game->craftManager->Recipes();
        if (const auto found = recipes.find(craft->recipeId); found != recipes.end())
            data["adShowPointItemName"] =
                "Accelerate_crafting_" + found->second->recipeName.value_or("");
    }
    // The game's own manager goes before the shared instance. With neither, the press does
    // nothing.
    KXUpsightADManager* ads =
        game->upsightADManager ? game->upsightADManager.get() : KXUpsightADManager::Instance();
    if (!ads) return;
    Session* const s = &session;
    // For an annex this is the annex's id with slot 0, not the index in the window, so the reward
    // finds its place without going through the selection again.
    const Identity target = t->target->Id();
    const int32_t slot = t->slot;
    ads->ShowUpsightAd(AD_SCOPE, std::move(data),
                       [s, target, slot](const std::string& name, int32_t minutes) {
                           ApplyCraftVideoReward(*s, target, slot, name, minutes);
                       });
}

// Applies the reward to the running craft and its saved record together, then shows the
// acknowledgement. A craft that is no longer in the slot skips the first part, but the player
// still gets the acknowledgement.
void Session::BrowsingRecipes::ApplyCraftVideoReward(Session& session, const Identity& targetId,
                                                     int32_t slot, const std::string& rewardName,
                                                     int32_t minutes) {
    const std::shared_ptr<Game> game = session.TheGame();
    Simulated* target =
        game && game->simulation ? game->simulation->FindSimulated(targetId) : nullptr;
    const std::shared_ptr<BuildingEntity> entity =
        target ? target->GetEntity<BuildingEntity>() : nullptr;
    if (!entity || !game->craftManager) {
        MVUtils::ErrorLog(Value("WatchADCraftProduction: no building " + targetId.Describe() +
                                " for the video reward"));
        return;
    }
    // The slot and then the reward are checked before anything changes; a refusal by either ends
    // without an acknowledgement.
    if (slot >= entity->Slots()) return;
    if (!WindowSteps::RewardGranted(AD_SCOPE, rewardName, minutes)) return;

    if (const CraftingInstancePtr craft =
            game->craftManager->GetCraftingInstance(entity->Id(), slot)) {
        // Checked before the running craft is touched. Otherwise it could be shortened or finished
        // while the save went on holding the old ready time.
        if (!CraftRecord(game->gameState, targetId, slot)) {
            MVUtils::ErrorLog(Value("WatchADCraftProduction: no saved craft of " +
                                    targetId.Describe() + " in slot " + std::to_string(slot)));
            return;
        }
        const uint64_t now = MVUtils::EpochTime();
        const uint64_t skip = static_cast<uint64_t>(minutes) * 60;
        const uint64_t left = WindowSteps::SecondsLeft(craft->readyTimeUtc, now);
        uint64_t savedReady = 0;
        // With now at 1000 and 500 seconds left, a reward of 5 minutes skips 300, so the craft is
        // ready at 1200. A reward of 10 minutes skips 600, which covers the rest, and the craft is
        // finished below.
        if (skip < left) {
            platform::LogSink::Info(
                "WatchADCraftProduction - rewardTime = " + std::to_string(skip) +
                ", time left before reward = " + std::to_string(left) +
                ", time ready after rewared = " + std::to_string(left - skip));
            craft->readyTimeUtc = now + (left - skip);
            savedReady = craft->readyTimeUtc;
        } else {
            // One second before now, so the saved craft counts as past its time. The instance
            // keeps its old ready time because it is removed below.
            savedReady = now - 1;
        }
        // The save timer's worker reads the state too.
        game->LockedGameStateChange([targetId, slot, savedReady](const DictPtr& state) {
            // Looked up again in the state handed to the change instead of reusing the earlier
            // record, so the search and the write both happen inside the locked change.
            if (const DictPtr record = CraftRecord(state, targetId, slot))
                record->Set("ready_time", Value(savedReady));
        });
        if (skip >= left) {
            // The slot is freed first; the local hold on the craft keeps its reward available for
            // the next line.
            game->craftManager->RemoveCraftingInstance(entity->Id(), slot);
            entity->CraftingComplete(craft->reward);
            // Both the action table and its entry may be absent, in which case the building keeps
            // its present state.
            if (EntityManager::BuildingActions) {
                const auto reflecting = EntityManager::BuildingActions->find("reflecting");
                if (reflecting != EntityManager::BuildingActions->end())
                    target->EnterInitialState(reflecting->second.get(), *game->simulation);
            }
            CommandRouter& router = game->simulation->Router();
            // The pending completion is cancelled before the immediate one is sent. Without the
            // cancel the craft would complete a second time at its old ready time, and in the
            // opposite order the new command could be cancelled as well. Matching on the slot
            // leaves the building's other crafts alone.
            DictPtr matching = Dictionary::Create();
            matching->Set(CraftingManager::CRAFTING_SLOT, slot);
            router.CancelMatching(Command::TYPE::CRAFTED, targetId, targetId, matching);
            router.Send(CraftedCommand::Create(targetId, targetId, slot));
        }
        if (game->playtimeRegistrar) game->playtimeRegistrar->UpdatePlaytime(now);
    }
    SessionProperties& properties = *session.properties;
    // The slots are redrawn to show the new time, then the window is switched off while the
    // acknowledgement lies on top of it.
    if (properties.recipesWindow) {
        properties.recipesWindow->ForceCycleProdSlots();
        properties.recipesWindow->SetActive(false);
    }
    Session* const s = &session;
    // The acknowledgement is released first and the window switched on again before the state
    // changes, because leaving the mode normally clears the window reference.
    WindowSteps::AcknowledgeVideo(session, minutes, [s] {
        KXUIBuilder::ReleaseTopScreen();
        if (s->properties->recipesWindow) s->properties->recipesWindow->SetActive(true);
        s->ChangeState("Playing", true);
    });
}

}  // namespace town
