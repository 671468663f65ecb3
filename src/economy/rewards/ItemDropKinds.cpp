/*
 * Carries out what a drop does when it is tapped and when its collection animation ends. Each
 * completion method finds the session's game, plays a sound and credits the player: resources are
 * added with the level-ups they cause, buildings go to the inventory, recipes and movies are
 * unlocked. The game is required at that point, while a tap manages without one. Where a dialog
 * may have been queued, CallOnCleanupComplete passes the news on; the building path queues none
 * and does not call it.
 */
#include "economy/rewards/ItemDropKinds.h"

#include <optional>
#include <vector>

#include "content/EntityManager.h"
#include "content/MovieManager.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/RunningGameService.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Screen.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

namespace {

// Turns fractions of the screen into pixels at its current size: on a 1024 by 768 screen, (0.912,
// 0.956) gives about (934, 734). The result does not follow a later resize.
platform::Vector2 ScreenFraction(float x, float y) {
    return platform::Vector2(x * static_cast<float>(platform::Screen::width()),
                             y * static_cast<float>(platform::Screen::height()));
}

// The resource's definition; null when the content has none.
ResourcePtr FindResource(Game* game, int32_t did) {
    if (!game || !game->resourceManager) return nullptr;
    const ResourceTable& table = game->resourceManager->Resources();
    auto found = table.find(did);
    return found == table.end() ? nullptr : found->second;
}

// The session's game; null before one is loaded.
Game* FindGame(Session& session) {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    return games ? games->GameOf(session) : nullptr;
}

// For the completion steps, which have nothing to credit without a game; taps use FindGame, which
// answers null instead.
Game& GameOf(Session& session) {
    Game* game = FindGame(session);
    if (!game) throw InvalidOperationException("An item drop was collected without a game");
    return *game;
}

}  // namespace

// Soft currency, hard currency and XP have their own spots; every other did shares the last one.
platform::Vector2 ResourceDrop::GetScreenCollectionDestination(int32_t did) {
    if (did == ResourceManager::SOFT_CURRENCY) return ScreenFraction(0.912f, 0.956f);
    if (did == ResourceManager::HARD_CURRENCY) return ScreenFraction(0.912f, 0.909f);
    if (did == ResourceManager::XP) return ScreenFraction(0.3955f, 0.9427f);
    return ScreenFraction(0.95f, 0.82f);
}

platform::Vector2 BuildingDrop::GetScreenCollectionDestination() {
    return ScreenFraction(0.854f, 0.073f);
}

void ResourceDrop::PlayTapAnimation(Session& session) {
    // No effect or sound once the drop is flying.
    if (isFlying) return;
    const int32_t did = definition.Did();
    if (did == ResourceManager::SOFT_CURRENCY) PlaySoftCurrencyDropTapParticles(session);
    ResourcePtr resource = FindResource(FindGame(session), did);
    const std::optional<std::string> tap = resource ? resource->TapSound() : std::nullopt;
    // The generic sound also covers a tap before a game is loaded, when no resource can be looked
    // up.
    PlaySound(session, tap.value_or("TapFallenItem"));
}

void ResourceDrop::OnCollectionAnimationComplete(Session& session) {
    Game& game = GameOf(session);
    const int32_t did = definition.Did();
    DialogService* dialogs = game.services.dialogs.get();
    // Counted before anything below can queue a dialog, because a later step needs to know whether
    // the queue was empty on entry.
    const size_t queued = dialogs ? dialogs->NumQueued() : 0;

    // The HUD pulses its bars by what arrived since it last looked.
    if (game.services.mailbox) game.services.mailbox->Add(session, MakeResourceKey(did), Value());

    ResourceManager& resources = *game.resourceManager;
    ResourcePtr resource = FindResource(&game, did);
    const std::optional<std::string> collected =
        resource ? resource->CollectedSound() : std::nullopt;
    // Soft currency that has a collected sound ignores its name and goes by size: 7 units play
    // coin_single, 8 play coin_big.
    if (!collected)
        PlaySound(session, "ItemCollected");
    else if (did == ResourceManager::SOFT_CURRENCY)
        PlaySound(session, amount > 7 ? "coin_big" : "coin_single");
    else
        PlaySound(session, *collected);

    std::vector<RewardPtr> levelUps;
    // Must come before Add: the calculator gets the amounts still held and the increase as
    // separate arguments.
    if (game.resourceCalculatorManager && game.simulation) {
        if (auto calculator = game.resourceCalculatorManager->GetResourceCalculator(did))
            calculator->GetRewardsForIncreasingResource(*game.simulation, resources.Resources(),
                                                        amount, levelUps);
    }
    resources.Add(did, amount, game);
    for (const RewardPtr& reward : levelUps) {
        // The level rises before the action is made, so each action records the level just
        // reached: two level-ups from level 4 record 5, then 6. The reward is applied with the
        // drop's grant time, the action carries the present time.
        resources.Add(ResourceManager::LEVEL, 1, game);
        game.ApplyReward(reward, creationTime, false);
        game.ModifyGameState(std::make_shared<LevelUpAction>(resources.PlayerLevelAmount(), reward,
                                                             MVUtils::EpochTime()));
    }
    if (!levelUps.empty()) {
        if (dialogs)
            dialogs->Queue(dialogs->LevelUpDialog(resources.PlayerLevelAmount(), levelUps));
        // With dialogs already waiting on entry the callback is not raised here; without a dialog
        // service the count is 0 and it is.
        if (queued == 0) CallOnCleanupComplete();
    }
    CleanUpRewardDropTapParticles(session);
}

void BuildingDrop::OnCollectionAnimationComplete(Session& session) {
    Game& game = GameOf(session);
    PlaySound(session, "BuildingCollected");
    // The entity takes the identity the drop carried, and both times set below are the grant time,
    // so the building is stored as already finished and active.
    EntityPtr building = game.entities->Create(EntityType::BUILDING, definition.Did(), &id, true);
    building->GetDecorator<ErectableDecorator>()->SetErectionCompleteTime(creationTime);
    building->GetDecorator<ActivatableDecorator>()->SetActivated(creationTime);
    game.inventory->AddItem(building, std::nullopt);
}

void RecipeDrop::OnCollectionAnimationComplete(Session& session) {
    Game& game = GameOf(session);
    PlaySound(session, "RecipeCollected");
    const int32_t did = definition.Did();
    game.craftManager->UnlockRecipe(did, game);
    const CraftingRecipePtr& recipe = game.craftManager->GetRecipeById(did);
    ResourcePtr product = FindResource(&game, recipe->productId);
    const std::string icon =
        product && product->GetResourceTexture() ? *product->GetResourceTexture() : "";
    // Without a dialog service the recipe is still unlocked and the callback below still runs.
    if (DialogService* dialogs = game.services.dialogs.get()) {
        dialogs->Queue(dialogs->FoundItemDialog(
            Language::Get("!!RECIPE_UNLOCKED_TITLE"),
            TextFormat::Format(Language::Get("!!RECIPE_UNLOCKED_DIALOG"),
                               Language::Get(recipe->recipeName.value_or(""))),
            icon, std::string("Beat_FoundRecipe")));
    }
    CallOnCleanupComplete();
}

// Keeps the recipe's order: unlock, look up, queue the dialog, raise the callback.
void MovieDrop::OnCollectionAnimationComplete(Session& session) {
    Game& game = GameOf(session);
    PlaySound(session, "MovieCollected");
    const int32_t did = definition.Did();
    game.movieManager->UnlockMovie(did);
    const MovieInfo& movie = game.movieManager->GetMovieInfoById(did);
    if (DialogService* dialogs = game.services.dialogs.get()) {
        dialogs->Queue(dialogs->FoundMovieDialog(
            Language::Get("!!MOVIE_UNLOCKED_TITLE"),
            TextFormat::Format(Language::Get("!!MOVIE_UNLOCKED_DIALOG"),
                               Language::Get(movie.CollectName().value_or(""))),
            "MovieIcon.png", movie.MovieFile().value_or(""), "Beat_FoundMovie"));
    }
    CallOnCleanupComplete();
}

}  // namespace town
