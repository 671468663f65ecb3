/*
 * Offers to buy missing resources with premium currency. Setup reads the request from the dialog
 * mailbox, works out what is missing and its premium price, and picks one of three roads: a
 * redirect to the store when premium currency itself is missing, a confirmed spend when the player
 * can pay the price, or the insufficient-resources handler when not. Both buying roads end in the
 * same Buy helper, which charges, records and logs. The callbacks capture the session as a raw
 * pointer, so the session has to outlive the dialog.
 */
#include "session/modes/InsufficientDialog.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "content/Cost.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "gui/toolkit/localization/Language.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/DialogMailbox.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/Playing.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

using Action = std::function<void()>;

// A did counts if it is either a known resource or a recipe; a missing manager simply does not
// match.
bool IsResourceOrRecipe(const Game& game, int32_t did) {
    if (game.resourceManager && game.resourceManager->Resources().count(did) > 0) return true;
    return game.craftManager && game.craftManager->ContainsRecipe(did);
}

// The buy step's item type: the dialog's own buy button asks only about crafts; the road
// through the premium price asks first whether the did is an unlocked building.
std::string ItemType(const Game& game, int32_t did, bool premiumRoad) {
    // A did that is both an unlocked building and a recipe is logged as "buildings" on the premium
    // road and as "craft" on the other.
    if (premiumRoad && game.buildingUnlockManager &&
        game.buildingUnlockManager->CheckBuildingUnlock(did))
        return "buildings";
    return IsResourceOrRecipe(game, did) ? "craft" : "buildings";
}

// Pays the price, adds what was bought and records it once: the record's own processing leaves
// the live game alone, so nothing is paid twice.
void Buy(Session& session, const std::string& name, int32_t did, int32_t price,
         const CostPtr& toBuy, bool premiumRoad) {
    // Held by value so the game stays alive through the purchase, the record and the logging.
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game || !game->resourceManager) return;
    const int32_t level = game->resourceManager->PlayerLevelAmount();
    // Logged only for the dialog's own buy button; a purchase that came through the premium price
    // skips it.
    if (!premiumRoad && session.Analytics)
        session.Analytics->LogInsufficientDialog(name, price, level);
    game->resourceManager->PurchaseResourcesWithHardCurrency(price, toBuy, *game);
    auto record = std::make_shared<PurchaseResourcesAction>(Identity(), price, toBuy);
    // The record goes through the simulation's hook when one is set, and straight to the game
    // otherwise.
    if (game->simulation && game->simulation->ModifyGameState)
        game->simulation->ModifyGameState(record);
    else
        game->ModifyGameState(record);
    GUISessionHooks::Play(session.TheSoundEffectManager, "Purchase");
    AnalyticsWrapper::LogJellyConfirmation(*game, did, price, "Not_enough_money_" + name,
                                           ItemType(*game, did, premiumRoad), "instant_purchase",
                                           "", "confirm");
}

// The pointer still belongs to the resource table, so it must not be kept longer than the game.
// Null means no game, no manager or no premium entry.
const Resource* PremiumResource(const Game* game) {
    if (!game || !game->resourceManager) return nullptr;
    const ResourceTable& table = game->resourceManager->Resources();
    auto found = table.find(ResourceManager::HARD_CURRENCY);
    return found == table.end() ? nullptr : found->second.get();
}

CostPtr PremiumCost(int32_t price) {
    auto amounts = std::make_shared<AmountMap>();
    (*amounts)[ResourceManager::HARD_CURRENCY] = price;
    return std::make_shared<Cost>(amounts);
}

}  // namespace

void Session::InsufficientDialog::OnEnter(Session& session) {
    Setup(session);
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
}

void Session::InsufficientDialog::Setup(Session& session) {
    // The five mailbox keys are this dialog's input, and the caller has to fill them before the
    // mode is entered. Only a missing cost is treated as a failed request; the did falls back to
    // 0.
    const int32_t did = DialogMailbox::TakeInt(session, "insufficient_item_did", 0);
    const std::string name = DialogMailbox::TakeText(session, "insufficient_itemname");
    const CostPtr cost = DialogMailbox::TakeObject<Cost>(session, "insufficient_resources");
    const Action callerCancel = DialogMailbox::TakeAction(session, "insufficient_cancel");
    const Action callerAccept = DialogMailbox::TakeAction(session, "insufficient_accept");
    const std::shared_ptr<Game> game = session.TheGame();
    if (!cost || !cost->ResourceAmounts() || !game || !game->resourceManager) {
        MVUtils::DebugLog(
            "Error occurred, we are failing out of the insufficient dialog due to a missing cost");
        session.ChangeState("Playing", true);
        return;
    }
    ResourceManager& resources = *game->resourceManager;
    const AmountMap& asked = *cost->ResourceAmounts();
    // Two views of the same shortage: missing feeds the dialog's display, while toBuy is what gets
    // priced and later granted.
    const Cost::TextureAmounts missing = Cost::GetResourcesStillRequired(asked, resources);
    const CostPtr toBuy = Cost::GetResourcesToPurchase(asked, resources);
    const int32_t price = resources.GetResourcesPackageCostInHardCurrencyValue(toBuy);
    Session* const s = &session;

    // Premium currency cannot be bought with itself. If toBuy holds 6 of it, say, the player is
    // sent towards the store and the ordinary dialog is never built.
    if (toBuy->AmountOf(ResourceManager::HARD_CURRENCY) > 0) {
        OpenGetJelly(
            session,
            [s, callerCancel] {
                // The store tab and open type are set before the mode change. The caller's cancel
                // runs before it too, so "Shopping" is requested after any mode the cancel asks
                // for.
                PrepForStoreUI(*s, "rmt");
                s->AddAsyncResponse("store_open_type", Value("store_open_need_currency_redirect"));
                callerCancel();
                s->ChangeState("Shopping", true);
            },
            callerCancel);
        return;
    }

    const Action cancel = callerCancel;
    Action buy;
    // At a price of 12, a player holding 50 gets the confirmation bubble, while one holding 5 is
    // sent to the insufficient-resources handler.
    if (resources.HasEnough(ResourceManager::HARD_CURRENCY, price)) {
        buy = [s, name, did, price, toBuy, callerAccept, cancel] {
            SessionProperties& properties = *s->properties;
            platform::Vector2 at;
            // The bubble is placed at the dialog's spend position, else at the screen centre; with
            // neither a dialog nor a camera the default vector is used.
            if (properties.insufficientDialog)
                at = KXUIBuilder::InsufficientResourcesHardSpendPosition(
                    *properties.insufficientDialog);
            else if (s->TheCamera)
                at = s->TheCamera->ScreenCenter();
            // The price function ignores the time it is given, so unlike a rush price this one
            // stays as quoted: 12 on opening is still 12 on paying.
            const CostPtr fixed = PremiumCost(price);
            // execute carries the purchase and the caller's accept becomes complete, so accept
            // runs only after the resources are bought. The logger does nothing because Buy does
            // its own logging.
            properties.hardSpendActions = std::make_shared<HardSpendActions>(
                [s, name, did, price, toBuy] { Buy(*s, name, did, price, toBuy, false); },
                [fixed](uint64_t) { return fixed; }, "", did, callerAccept, cancel,
                [](bool, const CostPtr&) {}, at);
            s->ChangeState("HardSpendConfirm", false);
        };
    } else {
        // What is short now is the premium currency, so the handler is given the price as a cost
        // of its own. The original purchase travels along as the accept action, marked as the
        // premium road.
        buy = [s, name, did, price, toBuy, cancel] {
            Session::InsufficientResourcesHandler(
                *s, name, did,
                [s, name, did, price, toBuy] { Buy(*s, name, did, price, toBuy, true); }, cancel,
                PremiumCost(price));
        };
    }
    // Only the button plays the sound; the plain cancel is what the spend record and the handler
    // receive.
    const Action cancelButton = [s, cancel] {
        GUISessionHooks::Play(s->TheSoundEffectManager, "CloseMenu");
        cancel();
    };

    // ids lists everything the request asks for, shown only the part still missing.
    KXUIBuilder::ResourceAmounts ids(asked.begin(), asked.end());
    KXUIBuilder::Resources shown(missing.begin(), missing.end());
    const Resource* premium = PremiumResource(game.get());
    const std::string premiumTexture =
        premium ? premium->GetResourceTexture().value_or("") : std::string();
    // Kept in the properties because the buy action looks up this dialog's position when it is
    // pressed.
    session.properties->insufficientDialog = KXUIBuilder::MakeAndPushInsufficientResourcesDialog(
        s, ids, shown, price, premiumTexture, Language::Get("!!PREFAB_OK"), buy, cancelButton);
}

void Session::InsufficientDialog::OnUpdate(Session& session) {
    Session::Playing::StepTownBehindMenu(session);
}

void Session::InsufficientDialog::OpenGetJelly(Session& session, std::function<void()> okAction,
                                               std::function<void()> cancelAction) {
    // Without a premium resource the name is empty and the title is just the "get" text followed
    // by a space.
    const Resource* premium = PremiumResource(session.TheGame().get());
    const std::string premiumName = premium ? Language::Get(premium->Name()) : std::string();
    Session::GetJellyHandler(session, Language::Get("!!PREFAB_GET") + " " + premiumName,
                             Language::Get("!!PREFAB_NO_JELLY"),
                             Language::Get("!!PREFAB_WANT_JELLY"),
                             Language::Get("!!PREFAB_BUY_JELLY"), Language::Get("!!PREFAB_CANCEL"),
                             std::move(okAction), std::move(cancelAction));
}

void Session::InsufficientDialog::PrepForStoreUI(Session& session, const std::string& tabToOpen) {
    // Left as an async response under a fixed key, so it has to be written before the change to
    // "Shopping" is requested.
    session.AddAsyncResponse("target_store_tab", Value(tabToOpen));
}

}  // namespace town
