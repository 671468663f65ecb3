// The community event manager's grant of a claimed gift: its reward, dialogs and record.
#include <optional>
#include <string>

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantCommunityEvent.h"
#include "backend/services/CirrantCommunityEventManager.h"
#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/events/CommunityEventManager.h"
#include "economy/events/CommunityEventReward.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gamestate/GameServices.h"
#include "gamestate/actions/ReceiveRewardAction.h"
#include "gui/screens/DialogService.h"
#include "gui/toolkit/localization/Language.h"
#include "quests/QuestStatusService.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"

namespace town {

namespace {

// Null when there is no context, no such key, or an object of another type under it.
std::shared_ptr<CirrantValue> ContextValue(const CommunityEventManager::ContextPtr& context,
                                           std::string_view key) {
    return context ? std::dynamic_pointer_cast<CirrantValue>(context->objectWithKey(key)) : nullptr;
}

// Missing data reads as false, so a reply without data is not taken as already acquired.
bool DataFlag(const CommunityEventManager::DataPtr& data, std::string_view key) {
    return data &&
           CirrantValue::ToBool(std::dynamic_pointer_cast<CirrantValue>(data->objectWithKey(key)));
}

// Empty text when the building has no blueprint or its "name" is not a string.
std::string BuildingName(int32_t did) {
    const std::shared_ptr<Blueprint> blueprint =
        EntityManager::GetBlueprint(EntityType::BUILDING, did, true);
    Value name;
    if (blueprint && blueprint->Invariable().TryGetValue("name", name) && name.IsString())
        return name.AsString();
    return std::string();
}

}  // namespace

// Runs when the backend has answered a gift claim. The context carries what the request was about:
// event, gift, whether it was bought and at what price. All checks come first and leave without
// any change; after them the reward is put together, the dialogs are queued, and the reward is
// applied and recorded.
void CommunityEventManager::HandleCirrantAquireGiftFinished(bool success, const ErrorPtr&,
                                                            const DataPtr& data,
                                                            const ContextPtr& context) {
    Game* game = TheGame();
    if (!success || !game) return;
    const std::string eventId =
        CirrantValue::ToText(ContextValue(context, "eventDid")).value_or("");
    const std::shared_ptr<CommunityEvent> event = GetEvent(eventId);
    const std::shared_ptr<CirrantCommunityEventManager> backend = Cirrant::CommunityEventManager();
    // Null if the backend manager, the local event or the backend's event is missing, so the
    // single test of held below covers all three and event can be dereferenced after it.
    const std::shared_ptr<CirrantCommunityEvent> held =
        backend && event ? backend->GetEvent(eventId) : nullptr;
    // A gift the backend reports as acquired before is not granted a second time.
    if (!held || DataFlag(data, "alreadyAcquired")) return;
    const int32_t giftId = CirrantValue::ToInt(ContextValue(context, "giftDid"));
    const CommunityEvent::RewardPtr gift = event->GetReward(giftId);
    if (!gift) return;
    const bool purchased = CirrantValue::ToBool(ContextValue(context, "purchased"));
    const CirrantCommunityEvent::RewardPtr heldGift = held->GetReward(giftId);
    // Only a purchase needs the backend's gift, because its required value enters the price
    // calculation; a gift claimed without buying goes on without it.
    if (purchased && !heldGift) return;

    // A bought gift makes up the event value still missing and charges its price; one bought
    // with the value already reached adds and charges nothing.
    auto amounts = std::make_shared<AmountMap>();
    // Has a value exactly when the gift was purchased, which is what allows the dereference at the
    // analytics call.
    std::optional<int32_t> purchaseCost;
    if (purchased) {
        purchaseCost = CirrantValue::ToInt(ContextValue(context, "purchaseCost"));
        // With 500 required, 380 held and a price of 15, missing is 120: the reward adds 120 of
        // the event's value resource and takes 15 of the hard currency. With 500 or more held,
        // amounts stays empty.
        const int32_t missing = heldGift->m_nValue - ValueOf(*event);
        if (missing >= 1) {
            (*amounts)[event->m_nValueID] = missing;
            (*amounts)[ResourceManager::HARD_CURRENCY] = -*purchaseCost;
        }
    }

    auto recipes = std::make_shared<IdList>();
    auto buildings = std::make_shared<AmountMap>();
    auto positions = std::make_shared<PositionMap>();
    auto lands = std::make_shared<IdList>();
    std::string itemName;
    if (gift->IsRecipe()) {
        // The conditional yields a temporary pointer whose life the const reference extends to the
        // end of this block, so the recipe stays held while its name is read.
        const CraftingRecipePtr& recipe =
            game->craftManager ? game->craftManager->GetRecipeById(gift->m_nID) : nullptr;
        itemName = recipe ? recipe->recipeName.value_or("") : std::string();
        // The did is granted even when the recipe was not found; only the name in the dialog and
        // logs is then empty.
        recipes->push_back(gift->m_nID);
    } else {
        itemName = BuildingName(gift->m_nID);
        (*buildings)[gift->m_nID] = 1;
        // Lands and position are set together or not at all, so a building with a fixed place also
        // brings the lands it needs.
        const std::vector<int32_t> landIds = gift->LandIDs();
        // Without lands to clear the building has no place of its own: it goes to the inventory.
        if (!landIds.empty()) {
            lands->assign(landIds.begin(), landIds.end());
            (*positions)[gift->m_nID] = platform::Vector2(static_cast<float>(gift->m_nAutoPlaceX),
                                                          static_cast<float>(gift->m_nAutoPlaceY));
        }
    }
    // The arguments are positional, and several neighbours accept null, so a swapped pair could
    // still compile. Containers filled above are passed even when empty.
    const RewardPtr reward =
        std::make_shared<Reward>(amounts, buildings, positions, recipes, nullptr, nullptr, lands,
                                 nullptr, false, std::nullopt);

    // The item name is itself looked up as a language key before it goes into the dialog text.
    if (DialogService* dialogs = game->services.dialogs.get())
        dialogs->Queue(dialogs->FoundItemDialog(
            Language::Get("!!RECIPE_UNLOCKED_TITLE"),
            TextFormat::Format(Language::Get("!!RECIPE_UNLOCKED_DIALOG"), Language::Get(itemName)),
            gift->m_sTexture, std::string("Beat_FoundRecipe")));
    // Negative means no dialog sequence, the default when the record names none. The test must
    // precede the cast, which would turn -1 into 4294967295.
    if (!gift->IsRecipe() && gift->m_nDialogSequenceID >= 0 && game->services.quests)
        game->services.quests->AddDialogSequences(1,
                                                  static_cast<uint32_t>(gift->m_nDialogSequenceID));
    DialogNeeded();
    if (purchased && game->analytics)
        game->analytics->LogPurchaseEventReward(
            itemName, {{ResourceManager::HARD_CURRENCY, *purchaseCost}},
            game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0);

    MVUtils::DebugLog("CommunityEventManager.HandleCirrantAquireGiftFinished - applying reward " +
                      itemName + "with did -> " + std::to_string(gift->m_nID));
    // Read once, so the whole reward is applied under one time.
    const uint64_t now = MVUtils::EpochTime();
    // The reward is applied to the game first; the action then carries the same reward object,
    // with the gift's did as text, into the game state.
    game->ApplyReward(reward, now, false);
    game->ModifyGameState(
        std::make_shared<ReceiveRewardAction>(reward, std::to_string(gift->m_nID)));
    AnalyticsWrapper::LogRecievedEventItem(*game, gift->m_nID, itemName);

    if (gift->m_nID == _nColiseumDID) {
        // Cleared before the check, so the check runs with zero there and not with the time of an
        // earlier ping.
        m_fPreviousBannerPingTime = 0.0f;
        CheckEventBannerPing();
    }
}

}  // namespace town
