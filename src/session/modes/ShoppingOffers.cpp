// The store mode's offer roads: real money and rewarded video, paths, land, resources for premium
// currency, buildings and annexes, and costumes.
#include <memory>
#include <string>
#include <vector>

#include "backend/core/Cirrant.h"
#include "content/Cost.h"
#include "content/EntityType.h"
#include "content/KXMarketOffer.h"
#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/costumes/CostumeManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/Identity.h"
#include "gamestate/PlayerInventory.h"
#include "gamestate/actions/PurchaseResourcesAction.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gamestate/actions/UnlockCostumeAction.h"
#include "gui/screens/DialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Network.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "services/store/RmtStore.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/Playing.h"
#include "session/modes/Shopping.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

namespace {

using Shopping = Session::Shopping;

// Takes a tapped offer to its purchase. HandleOffer turns the offer's type into a kind and calls
// the matching function, which either requests another session state at once or opens a dialog
// whose callbacks finish the job later. Those callbacks run after the tap has returned, so they
// capture copies of ids, prices or the offer and fetch the game anew when they need it. LeaveFor
// records why the store is left for OnLeave to report, while ReturnTooPoor reopens the store after
// a refusal or a lack of funds. Changes made to the running game are also recorded as actions
// through RecordChange.
constexpr const char* kComingSoonBeat = "Beat_ComingSoon";
constexpr const char* kTooPoorReturn = "store_open_too_poor_return";

void PlaySound(Session& session, const char* sound) {
    Session::Playing::PlaySound(session, std::string(sound));
}

void LeaveFor(Session& session, const char* state, const char* leaveType) {
    // The reason is written before the state is requested, so it is in place when OnLeave reads
    // it. A null reason becomes an empty string, since a std::string can't be assigned from a null
    // pointer.
    session.properties->m_sLeaveType = leaveType ? leaveType : "";
    session.ChangeState(state, true);
}

// Back to the store after a declined or unaffordable purchase.
void ReturnTooPoor(Session& session) {
    session.AddAsyncResponse("store_open_type", Value(kTooPoorReturn), false);
    session.ChangeState("Shopping", true);
}

// A content error of an offer: a clear line, nothing spent, back to play.
void RefuseOffer(Session& session, const std::string& why, const KXMarketOffer& offer) {
    // The type and identity go into the log so that the faulty content entry can be found.
    MVUtils::ErrorLog(Value("Session.Shopping - " + why + " (offer " + offer.type.value_or("") +
                            " " + std::to_string(offer.identity) + "); nothing was bought"));
    session.ChangeState("Playing", true);
}

// Falls back to the number when the table has no entry or a null one, so an unknown resource 42
// shows as "42". The game's resource manager must exist.
std::string ResourceName(const Game& game, int32_t did) {
    const ResourceTable& table = game.resourceManager->Resources();
    const auto found = table.find(did);
    return found != table.end() && found->second ? Language::Get(found->second->Name())
                                                 : std::to_string(did);
}

KXUIBuilder::Resources DisplayCost(const Game& game, const AmountMapPtr& cost) {
    KXUIBuilder::Resources items;
    // An offer without a cost gives an empty list, so the dialog simply shows no price.
    if (!cost) return items;
    for (const auto& [texture, amount] : Cost::DisplayDictionary(*cost, *game.resourceManager))
        items.emplace_back(texture, amount);
    return items;
}

// Takes the screen off the GUI stack wherever it stands; nothing when it is no longer stacked.
void ReleaseDialog(KXGUIScreen* screen) {
    KXGUI* gui = KXGUI::GetInstance();
    if (!gui || !screen) return;
    const int32_t count = gui->GUIScreenCount();
    for (int32_t depth = 0; depth < count; ++depth) {
        // Depth counts from the top while the stack is indexed from the bottom. With three
        // screens, depth 0 is index 2 and depth 2 is index 0. ReleaseScreen takes the depth, not
        // the index.
        const size_t index = static_cast<size_t>(count - 1 - depth);
        if (gui->GUIScreenStack[index].lock().get() == screen) {
            KXUIBuilder::ReleaseScreen(depth);
            // Stops at once, because the release changes the stack and the count taken before the
            // loop no longer fits.
            return;
        }
    }
}

// Without a simulation or a ModifyGameState callback the action is dropped silently, though the
// caller's change to the running game stays.
void RecordChange(Game& game, const std::shared_ptr<PersistedTriggerableAction>& action) {
    if (game.simulation && game.simulation->ModifyGameState)
        game.simulation->ModifyGameState(action);
}

}  // namespace

void Session::Shopping::HandleOffer(Session& session, KXMarketOffer* offer) {
    // This check lets the purchase functions below dereference the game without testing it again.
    if (!offer || !session.TheGame()) return;
    const std::optional<OfferKind> kind = KindOf(offer->type);
    if (!kind) return;
    switch (*kind) {
        case OfferKind::Rmt:
            BuyRealMoneyOffer(session, *offer);
            return;
        case OfferKind::Path:
            LeaveFor(session, "Paving", "store_close_road_purchase_start");
            return;
        case OfferKind::Expansion:
            LeaveFor(session, "Expanding", "expanding");
            return;
        case OfferKind::Resource:
            BuyResources(session, *offer);
            return;
        case OfferKind::Building:
            // The offer is copied because the marketplace passes a raw pointer, while the purchase
            // may finish in a later callback and is remembered afterwards. Reading the type is
            // fine here: KindOf gives a kind only when a type is set.
            BuyBuilding(session, std::make_shared<KXMarketOffer>(*offer), *offer->type == "annex");
            return;
        case OfferKind::Costume:
            BuyCostume(session, *offer);
            return;
    }
}

void Session::Shopping::BuyRealMoneyOffer(Session& session, const KXMarketOffer& offer) {
    const std::string code = offer.innerOffer.value_or(std::string());
    // Comes before the network and store checks, since a video needs no store transaction. Play
    // resumes right away and the award arrives through the ad's callback.
    if (offer.IsRewardedVideo()) {
        WatchRewardedVideo(session);
        session.ChangeState("Playing", true);
        return;
    }
    Game& game = *session.TheGame();
    // Both are needed: a device that reaches the internet and a backend that is online. If either
    // is missing, no transaction is opened.
    if (platform::Network::InternetReachability() == platform::NetworkReachability::NotReachable ||
        !Cirrant::IsOnline()) {
        PlaySound(session, "Error");
        if (game.dialogPackageManager) {
            auto note = std::make_shared<ExplanationDialogInputData>(
                MVUtils::AssignStorePlatformText(std::string("!!ERROR_NETWORK_NEEDED_FOR_RMT")),
                std::string(kComingSoonBeat));
            game.dialogPackageManager->AddDialogInputBatch(game, {note}, DialogInputData::NO_ID);
        }
        LeaveFor(session, "ShowingDialog", "store_close_known_error_iap");
        return;
    }
    // A purchase already under way is left alone. The player gets a message, and its button
    // reopens the store with an error return as the reason.
    if (RmtStore::IsPurchasing) {
        Session* const s = &session;
        ErrorMessageHandler(
            session, Language::Get("!!PRODUCT_IAP_IS_BUSY_TITLE"),
            Language::Get("!!PRODUCT_IAP_IS_BUSY_TEXT"), Language::Get("!!PREFAB_OK"),
            [s] {
                s->AddAsyncResponse("store_open_type", Value("store_open_iap_error_return"), false);
                s->ChangeState("Shopping", true);
            },
            0.75f);
        return;
    }
    RmtStore* store = game.store.get();
    // A missing store and one that isn't ready end the same way: back to play, with no
    // transaction.
    if (!store || !store->RmtReady()) {
        LeaveFor(session, "Playing", "store_close_unknown_error_iap");
        return;
    }
    if (!store->rmtProducts->count(code))
        MVUtils::DebugLog(Value("Failed to find product for " + code));
    // The product code, the transaction and a copy of the offer are all set up before the state
    // request, so the purchasing mode finds them when it starts. The offer is copied because the
    // reference ends with this call.
    session.properties->iapBundleName = code;
    store->OpenTransaction(code);
    session.AddAsyncResponse("transaction_offer",
                             Value::FromObject(std::make_shared<KXMarketOffer>(offer)), false);
    LeaveFor(session, "InAppPurchasing", "store_close_purchase_iap");
}

void Session::Shopping::WatchRewardedVideo(Session& session) {
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    if (!ads) return;
    Session* const s = &session;
    ads->ShowUpsightAd(
        "rewardedvideo_award_jelly", {{"adShowPoint", "Free_Jelly"}},
        [s](const std::string&, int32_t amount) {
            // The ad may end long after the tap, so the game is looked up again; if it is gone,
            // nothing is granted.
            const std::shared_ptr<Game> game = s->TheGame();
            if (!game) return;
            // The amount comes from the ad callback, not from the offer. With an amount of 2, the
            // reward holds 2 of the premium currency and the dialog says "You get 2 Jelly!".
            auto resources = std::make_shared<AmountMap>();
            (*resources)[ResourceManager::HARD_CURRENCY] = amount;
            auto reward = std::make_shared<Reward>(resources, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, false, std::nullopt);
            game->ApplyReward(reward, MVUtils::EpochTime(), false);
            // The same reward object is applied to the running game and then recorded, so both
            // carry the same amount.
            RecordChange(*game, std::make_shared<ReceiveRewardAction>(reward, ""));
            const ResourceTable& table = game->resourceManager->Resources();
            const auto premium = table.find(ResourceManager::HARD_CURRENCY);
            std::optional<std::string> icon;
            if (premium != table.end() && premium->second)
                icon = premium->second->GetResourceTexture();
            // The button closes this acknowledgement itself: by the time it is pressed the top
            // screen may be another one, such as the HUD.
            auto shown = std::make_shared<std::weak_ptr<KXGUIScreen>>();
            // The button's callback has to be built before the dialog exists, so the two share a
            // holder that is filled right after this call. It holds a weak pointer because a
            // strong one would let the dialog keep itself alive through its own callback. If the
            // dialog is already gone, ReleaseDialog gets null and does nothing.
            std::shared_ptr<KXGUIFoundItemScreen> dialog =
                KXUIBuilder::MakeAndPushAcknowledgeDialog(
                    s, nullptr, "SUCCESSFUL", "You get " + std::to_string(amount) + " Jelly!", icon,
                    "OK!", [shown] { ReleaseDialog(shown->lock().get()); });
            *shown = dialog;
        });
}

void Session::Shopping::BuyResources(Session& session, const KXMarketOffer& offer) {
    Game& game = *session.TheGame();
    const auto premium =
        offer.cost ? offer.cost->find(ResourceManager::HARD_CURRENCY) : AmountMap::const_iterator();
    // The cost is tested first: without one the iterator is only a default value and must not be
    // compared or read.
    if (!offer.cost || premium == offer.cost->end()) {
        RefuseOffer(session, "a resource offer without a premium-currency price", offer);
        return;
    }
    const int32_t price = premium->second;
    // The price and the goods are taken out of the offer here because the confirmation callback
    // runs after the offer's reference has ended.
    const CostPtr bought = std::make_shared<Cost>(offer.data);
    MVUtils::DebugLog(Value("SessionShoping - Killing top screen"));
    // The top screen is taken down before the funds are checked, so either prompt below appears in
    // its place instead of over it.
    KXUIBuilder::ReleaseTopScreen();
    Session* const s = &session;
    if (!game.resourceManager->HasEnough(ResourceManager::HARD_CURRENCY, price)) {
        // Too little premium currency: the get-premium prompt, whose cancel returns here.
        GetJellyHandler(
            session,
            Language::Get("!!PREFAB_GET") + " " +
                ResourceName(game, ResourceManager::HARD_CURRENCY),
            Language::Get("!!PREFAB_NO_JELLY"), Language::Get("!!PREFAB_WANT_JELLY"),
            Language::Get("!!PREFAB_BUY_JELLY"), Language::Get("!!PREFAB_CANCEL"),
            [s] {
                // Accepting reopens the store with the real-money tab as target. "rmt" is also the
                // offer type that KindOf maps to real-money purchases.
                s->AddAsyncResponse("target_store_tab", Value("rmt"), false);
                s->AddAsyncResponse("store_open_type", Value("store_open_need_currency_redirect"),
                                    false);
                s->ChangeState("Shopping", true);
            },
            [s] { ReturnTooPoor(*s); });
        return;
    }
    PlaySound(session, "OpenMenu");
    KXUIBuilder::MakeAndPushConfirmationDialog(
        s, nullptr, Language::Get("!!PREFAB_CONFIRM_PURCHASE_TITLE"),
        Language::Get("!!PREFAB_CONFIRM_PURCHASE_MESSAGE"), Language::Get("!!PREFAB_OK"),
        Language::Get("!!PREFAB_NEVERMIND"), DisplayCost(game, offer.cost),
        [s, price, bought] {
            // Nothing is paid until this callback runs. The prompt is released before the game is
            // checked, so it closes even when there is no game left to charge.
            const std::shared_ptr<Game> game = s->TheGame();
            PlaySound(*s, "Purchase");
            KXUIBuilder::ReleaseTopScreen();
            if (!game) return;
            // Paid and granted here; the record only keeps the saved game in step.
            game->resourceManager->PurchaseResourcesWithHardCurrency(price, bought, *game);
            // Carries the same price and goods as the purchase just made; a change to one call has
            // to be made in the other as well.
            RecordChange(*game,
                         std::make_shared<PurchaseResourcesAction>(Identity(), price, bought));
            LeaveFor(*s, "Playing", "store_close_purchase_iap");
        },
        [s] {
            // Declining costs nothing: the prompt closes and the store opens again.
            PlaySound(*s, "Error");
            KXUIBuilder::ReleaseTopScreen();
            ReturnTooPoor(*s);
        },
        false);
}

void Session::Shopping::BuyBuilding(Session& session, const std::shared_ptr<KXMarketOffer>& offer,
                                    bool annex) {
    Game& game = *session.TheGame();
    const EntityType type = annex ? EntityType::ANNEX : EntityType::BUILDING;
    const int32_t did = offer->identity;
    Session* const s = &session;
    // Buys the offer and hands the new object to the placing mode.
    auto place = [s, offer, type, did](bool withCraftingSlots) {
        const std::shared_ptr<Game> game = s->TheGame();
        if (!game || !game->simulation) return;
        hackLastOffer = offer;
        PlaySound(*s, "Purchase");
        std::shared_ptr<Simulated> created =
            game->simulation->CreateSimulated(type, did, platform::Vector2(0.0f, 0.0f));
        // If no object could be made there is nothing to place, so the selection and the state
        // stay as they are.
        if (!created) return;
        if (withCraftingSlots && game->craftManager && created->HasEntity<BuildingEntity>())
            created->GetEntity<BuildingEntity>()->SetSlots(
                game->craftManager->GetInitialSlots(did));
        // The selection is a plain pointer and the local reference ends with this call, so the
        // simulation has to keep the object alive for the placing mode.
        game->selected = created.get();
        created->SetVisible(true);
        LeaveFor(*s, "Placing", "store_close_item_purchase_start");
    };
    // A missing cost is treated as an empty one, so the offer counts as free and the check below
    // finds nothing lacking.
    const AmountMapPtr cost = offer->cost ? offer->cost : std::make_shared<AmountMap>();
    if (!Cost::GetResourcesStillRequired(*cost, *game.resourceManager).empty()) {
        PlaySound(session, "Error");
        // Names the purchase for the prompt: an item called Barn gives "purchase Barn", while an
        // unnamed annex 12 gives "purchase annex 12".
        const std::string name =
            offer->itemName ? "purchase " + *offer->itemName
                            : "purchase " + offer->type.value_or("") + " " + std::to_string(did);
        // Set before the prompt opens. If the player goes on, LeaveFor in the lambda overwrites it
        // with the purchase reason; ReturnTooPoor leaves it as it is.
        session.properties->m_sLeaveType = "store_close_im_broke";
        InsufficientResourcesHandler(
            session, name, did, [place, annex] { place(!annex); }, [s] { ReturnTooPoor(*s); },
            std::make_shared<Cost>(cost));
        return;
    }
    // Compares type and identity, not pointers, because HandleOffer makes a new copy for each tap.
    // Under a whitelist a second tap on building 5 stops here, while an annex with identity 5 goes
    // through. Without a whitelist repeats are allowed.
    if (game.simulation && game.simulation->Whitelisted() && hackLastOffer &&
        hackLastOffer->type == offer->type && hackLastOffer->identity == offer->identity)
        return;
    place(false);
}

void Session::Shopping::BuyCostume(Session& session, const KXMarketOffer& offer) {
    Game& game = *session.TheGame();
    const int32_t did = offer.identity;
    int32_t currency = 0;
    int32_t price = 0;
    // Looks for soft currency first and stops at the first match, so an offer priced in both is
    // charged in soft currency alone.
    for (const int32_t candidate :
         {ResourceManager::SOFT_CURRENCY, ResourceManager::HARD_CURRENCY}) {
        const auto found = offer.cost ? offer.cost->find(candidate) : AmountMap::const_iterator();
        if (offer.cost && found != offer.cost->end()) {
            currency = candidate;
            price = found->second;
            break;
        }
    }
    // Zero means that neither currency was found, so this relies on no real currency having the id
    // 0.
    if (currency == 0) {
        RefuseOffer(session, "a costume offer priced in neither currency", offer);
        return;
    }
    Session* const s = &session;
    // Checked before the top screen is released, so when funds are short the marketplace isn't
    // taken down here; the message's button asks for the store again.
    if (!game.resourceManager->HasEnough(currency, price)) {
        ErrorMessageHandler(
            session, Language::Get("!!PREFAB_NOT_ENOUGH") + " " + ResourceName(game, currency),
            Language::Get("!!PREFAB_NOT_ENOUGH_JJ_FOR_COINS"), Language::Get("!!PREFAB_OK"),
            [s] { ReturnTooPoor(*s); }, 1.1f);
        return;
    }
    KXUIBuilder::ReleaseTopScreen();
    PlaySound(session, "OpenMenu");
    const CostumeManager::CostumePtr costume =
        game.costumeManager ? game.costumeManager->GetCostume(did) : nullptr;
    // Either lookup may fail without stopping the sale: an unknown costume gives an empty title,
    // an unknown wearer an empty caption.
    const Wearer* wearer = WearerOf(did);
    KXUIBuilder::MakeAndPushConfirmationDialog(
        s, nullptr, costume ? Language::Get(costume->m_sName) : std::string(),
        Language::Get("!!PREFAB_CONFIRM_COSTUME_PURCHASE_MESSAGE") + "|      " +
            (wearer ? wearer->caption : ""),
        Language::Get("!!PREFAB_OK"), Language::Get("!!PREFAB_NEVERMIND"),
        DisplayCost(game, offer.cost),
        [s, did, currency, price] {
            PlaySound(*s, "Purchase");
            // The prompt has to go first, because PayForCostume may open a message of its own,
            // which would then be the top screen.
            KXUIBuilder::ReleaseTopScreen();
            PayForCostume(*s, did, currency, price);
        },
        [s] {
            PlaySound(*s, "Error");
            KXUIBuilder::ReleaseTopScreen();
            ReturnTooPoor(*s);
        },
        false);
}

// Charges for the costume and unlocks it, then takes the player to the resident who wears it, or
// explains why that isn't possible. Payment and unlocking are skipped for a costume already
// unlocked, so a repeated call doesn't charge twice, but the closing steps still run.
void Session::Shopping::PayForCostume(Session& session, int32_t did, int32_t currency,
                                      int32_t price) {
    const std::shared_ptr<Game> game = session.TheGame();
    if (!game) return;
    CostumeManager* costumes = game->costumeManager.get();
    if (costumes && !costumes->IsCostumeUnlocked(did)) {
        // The running game pays first, then the saved state, and only then is the costume
        // unlocked. Both spends must use the same currency and price, or the two balances drift
        // apart.
        game->resourceManager->Spend(currency, price, *game);
        // The saved game takes the same spend under its lock, so a save running beside it never
        // sees half of it.
        game->LockedGameStateChange([currency, price](const DictPtr& state) {
            ResourceManager::ApplyCostToGameState(currency, price, state);
        });
        costumes->UnlockCostume(did);
        RecordChange(*game, std::make_shared<UnlockCostumeAction>(did));
        // The unlock doesn't depend on this lookup; only the analytics need the costume's details.
        if (const CostumeManager::CostumePtr costume = costumes->GetCostume(did)) {
            const AnalyticsWrapper::CostumeFacts facts{costume->m_sName, costume->m_nDID,
                                                       costume->m_nUnitDID};
            AnalyticsWrapper::LogCostumePurchased(*game, facts, currency, price);
            if (session.Analytics) session.Analytics->LogCostumeUnlocked(did);
            AnalyticsWrapper::LogCostumeUnlocked(*game, facts);
        }
    }
    // Restarts the count that OnLeave raises when the store is closed without buying.
    session.properties->storeVisitSinceLastPurchase = 0;
    const Wearer* wearer = WearerOf(did);
    const CostumeManager::CostumePtr costume = costumes ? costumes->GetCostume(did) : nullptr;
    // The resident is found by the costume's unit id, whereas the inventory check below uses the
    // item id from the wearer table. These are separate ids and must not be swapped.
    Simulated* resident = costume && game->simulation
                              ? game->simulation->FindSimulated(costume->m_nUnitDID)
                              : nullptr;
    // The resident must be known, present in the world and not stored away. Costume 9 belongs to
    // item 1016: while the inventory holds that item, the message below is shown. With no
    // inventory at all, the resident counts as not stored.
    if (wearer && resident &&
        !(game->inventory && game->inventory->HasItem(wearer->inventoryDid))) {
        game->selected = resident;
        // The costume's id is handed over before the state request, so it is available once the
        // resident's mode starts.
        session.AddAsyncResponse("purchasedCostume", Value(did), false);
        LeaveFor(session, "UnitIdle", "store_close_purchase_iap");
        return;
    }
    Session* const s = &session;
    // The purchase stands at this point; the message takes nothing back, and its button returns to
    // play.
    ErrorMessageHandler(
        session, Language::Get("!!ERROR_CHARACTER_INVENTORY_TITLE"),
        Language::Get("!!ERROR_CHARACTER_INVENTORY"), Language::Get("!!PREFAB_OK"),
        [s] { s->ChangeState("Playing", true); }, 0.9f);
}

}  // namespace town
