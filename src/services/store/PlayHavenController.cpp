/*
 * Connects one session to the ad service and to its real-money store. Initialize subscribes to
 * both, and from then on their callbacks drive the class: a granted reward is translated into a
 * reward definition, trimmed to the building limits, applied and recorded; a clicked promotion
 * starts a purchase; store results end in a tracking log line. The callbacks hold a pointer to
 * this object, so Unsubscribe must run before it goes or subscribes anew.
 */
#include "services/store/PlayHavenController.h"

#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "services/ads/AdSessionService.h"
#include "services/store/StoreSessionService.h"
#include "services/store/UpsightContentListener.h"

namespace town {

namespace {

// The value under key as text; empty when absent.
std::string TextOf(const DictPtr& message, std::string_view key) {
    // A null message, an absent key and a null value all give empty text. Other types are
    // converted, so a numeric product id still comes out as text.
    if (!message) return {};
    const Value* value = message->Find(key);
    if (!value || value->IsNull()) return {};
    return value->IsString() ? value->AsString() : value->ToString();
}

}  // namespace

const char* PlayHavenController::NameOf(PurchaseResolution resolution) {
    switch (resolution) {
        case PurchaseResolution::BUY:
            return "BUY";
        case PurchaseResolution::CANCEL:
            return "CANCEL";
        case PurchaseResolution::ERROR:
            return "ERROR";
    }
    // Reached only by a value outside the enumeration, for example one made by a cast.
    return "";
}

PlayHavenController::PlayHavenController() {
    // The ids are held as text because OnRewardGiven uses them as keys of the "resources"
    // dictionary.
    namesToResource = {
        {DASHBOARD_RESOURCE_GOLD, std::to_string(ResourceManager::SOFT_CURRENCY)},
        {DASHBOARD_RESOURCE_JELLY, std::to_string(ResourceManager::HARD_CURRENCY)},
        {DASHBOARD_RESOURCE_XP, std::to_string(ResourceManager::XP)},
    };
}

PlayHavenController::~PlayHavenController() { Unsubscribe(); }

void PlayHavenController::Unsubscribe() {
    // The store is held weakly and may be gone by now; then there are no handlers left to remove.
    if (std::shared_ptr<RmtStore> store = store_.lock()) {
        // Removal uses the very handlers that were added, which is why they are kept as members.
        store->PurchaseError.remove(purchaseError_);
        store->PurchaseReceiptReceived.remove(purchaseReceipt_);
    }
    store_.reset();
    // The ids are 0 before the first Initialize. Zeroing them afterwards keeps a second call, such
    // as the destructor's, from giving up the same subscription twice.
    platform::AdService::Unsubscribe(rewardSubscription_);
    platform::AdService::Unsubscribe(purchaseSubscription_);
    rewardSubscription_ = 0;
    purchaseSubscription_ = 0;
}

void PlayHavenController::Initialize(Session* newSession) {
    Unsubscribe();
    session = newSession;
    StoreSessionService* stores = ServiceRegistry<StoreSessionService>::Installed();
    // Without a session, service or store, the store events are skipped and only the ad service is
    // subscribed to.
    RmtStore* store = session && stores ? stores->StoreOf(*session) : nullptr;
    if (store) {
        // The handlers capture this, so they are valid only at this object's address; the class is
        // not copyable for the same reason.
        purchaseError_ = RmtStore::StoreEventHandler(
            [this](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
                OnPurchaseError(sender, args);
            });
        purchaseReceipt_ = RmtStore::StoreEventHandler(
            [this](RmtStore& sender, const RmtStore::StoreEventArgs& args) {
                OnPurchaseReceiptReceived(sender, args);
            });
        store->PurchaseError.add(purchaseError_);
        store->PurchaseReceiptReceived.add(purchaseReceipt_);
        store_ = store->shared_from_this();
    }
    // Subscribed even with a null session; the callbacks check for one themselves and then do
    // nothing beyond logging.
    rewardSubscription_ = platform::AdService::SubscribeReward(
        [this](const platform::AdService::Reward& reward) { OnRewardGiven(reward); });
    purchaseSubscription_ = platform::AdService::SubscribeVirtualGoodsPurchase(
        [this](const platform::AdService::Purchase& purchase) {
            OnVirtualGoodsPromotionClicked(purchase);
        });
}

void PlayHavenController::RequestContent(const std::string& placement) {
    MVUtils::DebugLog("PlayHaven: requesting content for placement " + placement);
    platform::AdService::RecordMilestone(placement);
    UpsightContentListener::Instance().customScope = placement;
}

void PlayHavenController::OnRewardGiven(const platform::AdService::Reward& reward) {
    const std::string& name = reward.productIdentifier;
    // All four maps go into the definition, filled or not. A name that matches nothing leaves them
    // empty, yet the reward is still applied and recorded under that name.
    DictPtr resources = Dictionary::Create();
    DictPtr buildings = Dictionary::Create();
    DictPtr recipes = Dictionary::Create();
    DictPtr movies = Dictionary::Create();
    // Currency names must match in full: "_gold" with quantity 50 sets 50 under the soft
    // currency's id.
    if (auto it = namesToResource.find(name); it != namesToResource.end())
        resources->Set(it->second, Value(reward.quantity));
    const std::pair<std::string_view, DictPtr*> prefixes[] = {
        {DASHBOARD_BUILDING_PREFIX, &buildings},
        {DASHBOARD_MOVIE_PREFIX, &movies},
        {DASHBOARD_RECIPE_PREFIX, &recipes},
    };
    // What follows the prefix is the key: "_building_1234" with quantity 2 loses its first 10
    // characters and sets "1234" to 2 in buildings.
    for (const auto& [prefix, map] : prefixes)
        if (std::string_view(name).starts_with(prefix))
            (*map)->Set(name.substr(prefix.size()), Value(reward.quantity));
    DictPtr definition = Dictionary::Create();
    definition->Set("resources", resources);
    definition->Set("recipes", recipes);
    definition->Set("movies", movies);
    definition->Set("buildings", buildings);

    AdSessionService* access = ServiceRegistry<AdSessionService>::Installed();
    // Generating the reward needs a world and applying it needs a game, so without either the
    // reward is dropped here, before anything is changed or recorded.
    if (!session || !access || !access->GameOf(*session)) return;
    Simulation* world = access->WorldOf(*session);
    if (!world) return;
    RewardPtr given = RewardDefinition::FromDict(definition)->GenerateReward(*world, false);
    // A definition that yields nothing becomes an empty reward, so the calls below have an object
    // to work with.
    if (!given) given = std::make_shared<Reward>();

    // Only a count above the limit drops the building; one equal to it is still granted.
    const int32_t level = access->PlayerLevel(*session);
    // Two passes: the first only reads and collects the ids over their limit, the second sets
    // their amounts to 0. With a limit of 3, a player owning 3 still gets the building and one
    // owning 4 does not.
    std::set<int32_t> overLimit;
    if (given->BuildingAmounts()) {
        for (auto it = given->BuildingAmounts()->begin(); it != given->BuildingAmounts()->end();
             ++it) {
            const auto blueprint =
                EntityManager::GetBlueprint(EntityType::BUILDING, it->first, true);
            // A building without a blueprint, or without a limit at this level, keeps its amount.
            if (!blueprint) continue;
            const std::optional<int32_t> limit = blueprint->GetInstanceLimitByLevel(level);
            if (!limit || access->OwnedBuildingCount(*session, it->first) <= *limit) continue;
            MVUtils::ErrorLog(
                "Cannot add another instance of this building since instance limit of " +
                std::to_string(*limit) + " has been reached!");
            overLimit.insert(it->first);
        }
        // The entry is zeroed rather than removed, so the building stays listed in the reward.
        for (auto it = given->BuildingAmounts()->begin(); it != given->BuildingAmounts()->end();
             ++it)
            if (overLimit.count(it->first)) it.value() = 0;
    }
    // The same trimmed reward is applied and then recorded, so the record shows what was granted
    // and not what the ad service asked for.
    access->ApplyReward(*session, given, MVUtils::EpochTime());
    access->RecordReceivedReward(*session, given, name);
}

void PlayHavenController::OnVirtualGoodsPromotionClicked(
    const platform::AdService::Purchase& purchase) {
    MVUtils::DebugLog("Virtual goods promotion clicked:" + std::to_string(purchase.quantity) + " " +
                      purchase.productIdentifier);
    AdSessionService* access = ServiceRegistry<AdSessionService>::Installed();
    // Only the product id is passed on; the quantity appears in the log alone.
    if (session && access) access->PurchasePremiumProduct(*session, purchase.productIdentifier);
}

void PlayHavenController::OnPurchaseReceiptReceived(RmtStore& /*sender*/,
                                                    const RmtStore::StoreEventArgs& args) {
    // Just the product id and the resolution matter to PurchaseItem; the other arguments are
    // fillers.
    PurchaseItem(TextOf(args.results, "productId"), 1, "", 0.0, "", PurchaseResolution::BUY, "");
}

void PlayHavenController::OnPurchaseError(RmtStore& /*sender*/,
                                          const RmtStore::StoreEventArgs& args) {
    std::string line = "OnPurchaseError | ";
    if (args.results)
        for (auto it = args.results->begin(); it != args.results->end(); ++it)
            line += " key: " + it.key() + " value: " + it.value().ToString();
    MVUtils::DebugLog(line);
    // The text is the value of MVBilling::USER_CANCEL. A missing reason reads as empty text and so
    // counts as ERROR.
    const PurchaseResolution resolution = TextOf(args.results, "reason") == "userCancelled"
                                              ? PurchaseResolution::CANCEL
                                              : PurchaseResolution::ERROR;
    PurchaseItem(TextOf(args.results, "productId"), 1, "", 0.0, "", resolution, "");
}

void PlayHavenController::PurchaseItem(const std::string& productId, int32_t /*quantity*/,
                                       const std::string& /*currency*/, double /*price*/,
                                       const std::string& /*receipt*/,
                                       PurchaseResolution resolution,
                                       const std::string& /*transactionId*/) {
    MVUtils::DebugLog("Tracking a purchase item for " + productId + " with resolution " +
                      NameOf(resolution));
}

}  // namespace town
