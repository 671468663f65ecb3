// Starting a craft from the crafting window: the premium check, the annex a shunting building
// crafts in, the forced slot guidance asks for, and the craft itself.
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "content/RewardDefinition.h"
#include "economy/crafting/CraftStartAction.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/definitions/ForceCraftingInstanceSlot.h"
#include "platform/services/LogSink.h"
#include "presentation/KXCamera.h"
#include "presentation/SoundService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/BrowsingRecipes.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "session/modes/WindowSteps.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

namespace {

// The crafting lines go to the engine's log as they are.
void EngineLine(const std::string& text) { platform::LogSink::Info(text); }

std::string ForcedBusy(int32_t forced) {
    return "Tried to force crafting into annex " + std::to_string(forced) +
           ", but that annex is already crafting!";
}

// The slot guidance posted for the next craft; taking it empties the mailbox key.
std::optional<int32_t> TakeForcedSlot(Session& session) {
    // The key is emptied by this read, so a posted value of another kind is used up as well,
    // although the checks below then report no forced slot.
    const Value posted = session.CheckAsyncRequest(ForceCraftingInstanceSlot::MAILBOX_KEY);
    if (!posted.IsObject()) return std::nullopt;
    const auto tracker = posted.AsObject<SessionActionTracker>();
    if (!tracker) return std::nullopt;
    // The tracker can carry any kind of guidance step; one that does not force a slot counts as
    // none.
    const auto step =
        std::dynamic_pointer_cast<const ForceCraftingInstanceSlot>(tracker->Definition());
    if (!step) return std::nullopt;
    return step->SlotID();
}

std::string RecipeName(const CraftingRecipe& recipe) { return recipe.recipeName.value_or(""); }

void PlayAfter(Session& session, const std::optional<std::string>& sound, float delay) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!sound || sound->empty() || !game || !game->services.sounds) return;
    game->services.sounds->PlayAfter(session.TheSoundEffectManager, *sound, delay);
}

}  // namespace

// Goes straight to CraftRecipe when the price has no premium part or cannot be paid, since
// CraftRecipe has its own path for missing resources. The confirmation is therefore shown just for
// premium prices the player can afford.
void Session::BrowsingRecipes::CheckRecipeForJelly(Session& session, KXGUICraftingScreen* screen,
                                                   const CraftingRecipePtr& recipe) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !recipe) return;
    const int32_t premium =
        recipe->cost ? recipe->cost->AmountOf(ResourceManager::HARD_CURRENCY) : 0;
    if (premium <= 0 || !game->resourceManager || !game->resourceManager->CanPay(recipe->cost)) {
        CraftRecipe(session, screen, recipe);
        return;
    }
    Session* const s = &session;
    SessionProperties& properties = *session.properties;
    // The pop-up is placed by the window if there is one, else at the centre of the camera's
    // screen, else at the default point.
    const platform::Vector2 position =
        properties.recipesWindow
            ? properties.recipesWindow->GetHardSpendPosition()
            : (session.TheCamera ? session.TheCamera->ScreenCenter() : platform::Vector2());
    // The confirmation shows the premium part alone: a price of 3 premium plus other resources
    // becomes a cost of 3 premium. The full recipe cost is still charged in CraftRecipe. The time
    // argument is ignored because this price does not fall.
    auto premiumOnly = [premium](uint64_t) {
        auto cost = std::make_shared<Cost>();
        (*cost->ResourceAmounts())[ResourceManager::HARD_CURRENCY] = premium;
        return cost;
    };
    // The window is read from the properties after the state change, as OnEnter stores a newly
    // made one there; a pointer captured earlier would name the old window.
    auto back = [s] {
        s->ChangeState("BrowsingRecipes", true);
        if (s->properties->recipesWindow) s->properties->recipesWindow->ForceCycleProdSlots();
    };
    // The screen pointer may belong to a window that has been replaced by the time the spend runs.
    // CraftRecipe does not dereference it and merely passes it on to its own retry, and new code
    // there must keep to that.
    auto spend = std::make_shared<HardSpendActions>(
        [s, screen, recipe] { CraftRecipe(*s, screen, recipe); }, premiumOnly, std::string(),
        recipe->identity,
        [s, back, recipe, premium] {
            back();
            if (const std::shared_ptr<Game>& g = s->TheGame())
                AnalyticsWrapper::LogJellyConfirmation(*g, recipe->identity, premium,
                                                       RecipeName(*recipe), "craft",
                                                       "instant_purchase", "", "confirm");
        },
        back,
        [s, recipe](bool, const CostPtr& cost) {
            const std::shared_ptr<Game>& g = s->TheGame();
            if (!s->Analytics || !g || !g->resourceManager) return;
            s->Analytics->LogPremiumCrafting(RecipeName(*recipe),
                                             HardSpendActions::PremiumAmount(cost),
                                             g->resourceManager->PlayerLevelAmount());
        },
        position);
    // The recipe list stops making slots under the pop-up.
    if (properties.recipesWindow) properties.recipesWindow->ShowScrollRegion(false);
    WindowSteps::HandOffHardSpend(session, spend);
}

// The order matters: find the annex, check price and capacity, settle the slot, register the
// craft, then charge, and last send the commands and record the action. Every refusal returns
// before the charge.
void Session::BrowsingRecipes::CraftRecipe(Session& session, KXGUICraftingScreen* screen,
                                           const CraftingRecipePtr& recipe) {
    const std::shared_ptr<Game> game = session.TheGame();
    Simulated* building = game ? game->selected : nullptr;
    std::shared_ptr<BuildingEntity> entity =
        building ? building->GetEntity<BuildingEntity>() : nullptr;
    if (!entity || !recipe || !game->craftManager || !game->resourceManager || !game->simulation)
        return;
    CraftingManager& crafts = *game->craftManager;
    Simulated* target = building;
    // Taken before the checks below, so the forced slot counts for this one attempt. If the
    // attempt is refused for missing resources, the retry runs without it.
    const std::optional<int32_t> forced = TakeForcedSlot(session);
    EngineLine("CraftRecipe - building id = " + building->Id().Describe());

    const bool shunts = entity->ShuntsCrafting();
    if (shunts) {
        EngineLine("CraftRecipe - has annex building id = " + building->Id().Describe());
        const std::shared_ptr<EntityList> annexes = entity->Annexes();
        const int32_t count = annexes ? static_cast<int32_t>(annexes->size()) : 0;
        EntityPtr annex;
        if (forced) {
            // An annex the building does not have is refused like a busy one.
            if (*forced >= 0 && *forced < count && !crafts.Crafting((*annexes)[*forced]->Id()))
                annex = (*annexes)[*forced];
            else
                MVUtils::WarningLog(Value(ForcedBusy(*forced)));
        }
        // Skipped when the forced annex was accepted; otherwise the first idle annex wins. With
        // annex 0 busy, 1 idle and a forced annex 2 that is busy, the craft goes to annex 1.
        for (int32_t i = 0; !annex && i < count; ++i)
            if (!crafts.Crafting((*annexes)[i]->Id())) annex = (*annexes)[i];
        if (!annex) {
            MVUtils::WarningLog(Value(
                "Trying to craft but there are no free annexes for this building to shunt onto."));
            Playing::PlaySound(session, std::string("Error"));
            return;
        }
        // From here on entity and target stand for the annex, so capacity, slot, saved craft and
        // commands all refer to it and not to the selected building.
        entity = annex->GetDecorator<BuildingEntity>();
        EngineLine("CraftRecipe - annex id = " + annex->Id().Describe());
        target = game->simulation->FindSimulated(annex->Id());
        if (!entity || !target) {
            MVUtils::ErrorLog(
                Value("CraftRecipe: the annex " + annex->Id().Describe() + " is not in the world"));
            Playing::PlaySound(session, std::string("Error"));
            return;
        }
    }

    const Identity targetId = target->Id();
    // Missing resources and missing capacity share this branch; the list of missing amounts tells
    // them apart. A recipe without a cost has an empty list.
    if (!game->resourceManager->CanPay(recipe->cost) ||
        !crafts.HasCapacity(targetId, entity->Slots())) {
        const Cost::TextureAmounts missing =
            recipe->cost ? Cost::GetResourcesStillRequired(*recipe->cost->ResourceAmounts(),
                                                           *game->resourceManager)
                         : Cost::TextureAmounts();
        // Nothing is missing, so offering to buy resources would make no sense; the craft is
        // dropped with a log line.
        if (missing.empty()) {
            MVUtils::ErrorLog(
                Value("Was not able to craft but had enough resources... something "
                      "else bad has probably happened."));
            return;
        }
        Playing::PlaySound(session, std::string("Error"));
        Session* const s = &session;
        // After the shortfall is covered, the craft starts first and the mode is entered
        // afterwards, so the rebuilt window can already show it. Declining just reopens the
        // window.
        Session::InsufficientResourcesHandler(
            session, RecipeName(*recipe), recipe->identity,
            [s, screen, recipe] {
                CraftRecipe(*s, screen, recipe);
                s->ChangeState("BrowsingRecipes", true);
            },
            [s] { s->ChangeState("BrowsingRecipes", true); }, recipe->cost);
        return;
    }

    // The slot is settled before anything is spent, so a refusal costs the player nothing.
    int32_t slot = crafts.GetNextSlot(targetId, entity->Slots());
    // For a shunting building the forced number has already picked the annex, so it must not be
    // read again as a slot inside it. Otherwise, with two slots, a forced 1 is used if slot 1 is
    // empty, while a forced 2 is out of range and the slot from GetNextSlot stays.
    if (!shunts && forced) {
        if (*forced >= 0 && *forced < entity->Slots() &&
            !crafts.GetCraftingInstance(targetId, *forced))
            slot = *forced;
        else
            MVUtils::WarningLog(Value(ForcedBusy(*forced)));
    }
    // Also covers the slot GetNextSlot returned, so an index out of range or an occupied slot
    // cannot reach the craft instance.
    if (slot < 0 || slot >= entity->Slots() || crafts.GetCraftingInstance(targetId, slot)) {
        MVUtils::WarningLog(Value("CraftRecipe: no free slot in " + targetId.Describe()));
        Playing::PlaySound(session, std::string("Error"));
        return;
    }

    const uint64_t now = MVUtils::EpochTime();
    // The reward is drawn once, at the start. The instance and the recorded action share this
    // object, so both agree on what the craft yields. A recipe without a definition gets an empty
    // reward.
    const RewardPtr reward = recipe->rewardDefinition ? recipe->rewardDefinition->GenerateReward(
                                                            *game->simulation, true, false)
                                                      : std::make_shared<Reward>();
    // The instance stores the moment the craft is ready, not its length: started at 1000 with a
    // craft time of 300, it is ready at 1300.
    auto instance = std::make_shared<CraftingInstance>(entity->Id(), slot, now + recipe->craftTime,
                                                       recipe->identity, reward);
    EngineLine("CraftRecipe - building id = " + entity->Id().Describe());
    // Registered before paying, so a refusal by the manager leaves the player's resources
    // untouched.
    if (!crafts.AddCraftingInstance(instance)) {
        Playing::PlaySound(session, std::string("Error"));
        return;
    }
    game->resourceManager->Apply(recipe->cost, *game);
    CommandRouter& router = game->simulation->Router();
    router.Send(CraftCommand::Create(targetId, targetId));
    // Records the same ready time and slot the instance holds, so the saved craft and the running
    // one match.
    game->simulation->ModifyGameStateSimulated(
        *target, std::make_shared<CraftStartAction>(entity->Id(), reward, recipe->identity,
                                                    recipe->cost, instance->readyTimeUtc, slot));
    // Delivered after the craft time, when the craft is done. ApplyCraftVideoReward cancels this
    // pending command by its slot when a video finishes the craft early, so the slot has to be
    // part of it.
    router.Send(CraftedCommand::Create(targetId, targetId, slot), recipe->craftTime);
    Playing::PlaySound(session, recipe->startSoundImmediate);
    // The second sound follows the immediate one by the recipe's beat length; a recipe without one
    // stays quiet here.
    PlayAfter(session, recipe->startSoundBeat, recipe->beatLength);
    Playing::PlaySound(session, std::string("CloseTidefareMenu"));
}

}  // namespace town
