// The town-script verbs of the store: "store_offer" does what the store mode does for a bought
// building or decoration (the object made at (0, 0), shown, selected, "Placing" asked for) and
// waits for the placement's strip; purchases of the real-money store switched on as the code
// allows and a premium purchase through the billing stand-in as the purchase mode will make it;
// and the "expect" of a live "amount", the premium balance, the transaction log, the road peer's
// requests and the analytics stand-ins' records.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/services/AttributionService.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/FileSystem.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "session/modes/Placing.h"
#include "support/TownScript.h"
#include "support/TownScriptModes.h"
#include "support/TownScriptWorld.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {

namespace {

// A placement that has not shown its strip within this many frames failed.
constexpr int kStripFrames = 60;

// The store's purchase of the offer {did, flip, as}: the object in the world at (0, 0), shown
// and made the selected one. With "x" and "y", guidance's fixed place for the did is posted
// first, as the preplace step posts it.
Simulated& Offer(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    Simulation& world = World(script);
    const int32_t did = MVUtils::LoadInt(step, "did");
    std::shared_ptr<Simulated> object =
        world.CreateSimulated(EntityType::BUILDING, did, platform::Vector2(0, 0));
    if (MVUtils::LoadBool(step, "flip", false) && object->GetEntity<BuildingEntity>()->Flippable())
        object->SetFlip(true);
    object->SetVisible(true);
    game.selected = object.get();
    if (step->ContainsKey("x")) {
        const platform::Vector2 at(MVUtils::LoadFloat(step, "x"), MVUtils::LoadFloat(step, "y"));
        Session& session = script.Town().TheSession();
        auto requests = std::make_shared<Session::Placing::PreplaceRequests>();
        const Value posted = session.CheckAsyncRequest(Session::Placing::PREPLACE_REQUEST_DICT);
        if (auto earlier = posted.AsObject<Session::Placing::PreplaceRequests>())
            *requests = *earlier;
        (*requests)[did] = at;
        session.AddAsyncResponse(Session::Placing::PREPLACE_REQUEST_DICT,
                                 Value::FromObject(requests), false);
    }
    if (const auto name = MVUtils::LoadString(step, "as")) script.Bind(*name, object->Id());
    return *object;
}

// The shown accept button of the placement's strip, else null.
std::shared_ptr<KXGUIElement> ShownAccept(Session& session) {
    if (!InState(session, "Session+MoveBuildingInPlacement")) return nullptr;
    std::shared_ptr<KXGUIElement> accept = FindGuiElement(session, "SubHud_Accept");
    return accept && accept->IsActive() ? accept : nullptr;
}

// Whether the placement mode is current and its strip's accept button shown; a strip that
// never shows fails the step.
bool StripShown(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    const int waited = step->ContainsKey("_waited") ? MVUtils::LoadInt(step, "_waited") : 0;
    if (waited > kStripFrames)
        throw std::runtime_error("the placement's strip did not show (mode " +
                                 std::string(session.TheState()->ToString()) + ")");
    step->Set("_waited", waited + 1);
    return ShownAccept(session) != nullptr;
}

// {did, flip, as, x, y}: the store's purchase and "Placing" asked for; the step lasts until
// the placement mode shows its strip.
bool StoreOffer(TownScript& script, const DictPtr& step) {
    if (!OnRoad(script)) throw InvalidOperationException("a store offer needs the road");
    if (!step->ContainsKey("_asked")) {
        Offer(script, step);
        script.Town().TheSession().ChangeState("Placing", true);
        step->Set("_asked", true);
        return false;
    }
    if (!StripShown(script, step)) return false;
    step->Remove("_asked");
    step->Remove("_waited");
    return true;
}

// {"amount": [did, value]}: the live amount of the resource the player holds.
bool ExpectAmount(TownScript& script, const DictPtr& step) {
    const ListPtr pair = MVUtils::LoadList(step, "amount", ListKind::Any);
    if (!pair || pair->Count() != 2) throw ArgumentException("\"amount\" is [did, value]");
    const ResourceManager* resources = script.TheGame().resourceManager.get();
    if (!resources) throw InvalidOperationException("the game has no resources");
    const auto did = static_cast<int32_t>(pair->Get(0).NumberAsDouble());
    const int32_t now = resources->Query(did);
    if (now != static_cast<int32_t>(pair->Get(1).NumberAsDouble()))
        throw std::runtime_error("resource " + std::to_string(did) + " is " + std::to_string(now));
    return true;
}

RmtStore& StoreOf(TownScript& script) {
    RmtStore* store = script.TheGame().store.get();
    if (!store) throw InvalidOperationException("the game has no store (the loading makes it)");
    return *store;
}

// Fails after "within" seconds (30 by default) of the script's time since the step first ran.
bool Until(TownScript& script, const DictPtr& step, bool done, const std::string& what) {
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    if (done) {
        step->Remove("_since");
        return true;
    }
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 30;
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error(what + " within " + std::to_string(within) + " s");
    return false;
}

// {within}: the store the loading started allowed to sell (`rmtEnabled`) and the backend asked
// for its products as the return to the app asks while none came; finished once the platform's
// prices are in.
bool PremiumOn(TownScript& script, const DictPtr& step) {
    RmtStore& store = StoreOf(script);
    if (!step->ContainsKey("_since")) {
        store.rmtEnabled = true;
        RmtStore::PreloadRmtProducts(script.Town().TheSession());
    }
    return Until(script, step, store.RmtReady(), "the store had no platform prices");
}

// {product, within}: `Session.PurchasePremiumProduct`, whose purchase mode starts the platform
// purchase as it enters; finished once the purchase is over and no transaction waits in the
// store.
bool BuyPremium(TownScript& script, const DictPtr& step) {
    RmtStore& store = StoreOf(script);
    Session& session = script.Town().TheSession();
    if (!step->ContainsKey("_since")) {
        const std::string product = MVUtils::LoadString(step, "product").value_or("");
        if (product.empty()) throw ArgumentException("needs \"product\": a product id");
        session.PurchasePremiumProduct(product);
    }
    // The purchase mode is asked for by the first run and left once the store has answered.
    const bool waiting = !session.QueuedStateChanges().empty() ||
                         session.TheState() == Session::FindState("InAppPurchasing")->state;
    const bool settled = !waiting && !RmtStore::IsPurchasing && store.PendingTransactions() &&
                         store.PendingTransactions()->Count() == 0;
    return Until(script, step, settled, "the purchase was not settled");
}

// {"premium": n}: the player's premium currency.
bool ExpectPremium(TownScript& script, const DictPtr& step) {
    const int32_t expected = MVUtils::LoadInt(step, "premium");
    const ResourceManager* resources = script.TheGame().resourceManager.get();
    if (!resources) throw InvalidOperationException("the game has no resources");
    const int32_t actual = resources->Query(ResourceManager::HARD_CURRENCY);
    if (actual != expected)
        throw std::runtime_error("the premium balance is " + std::to_string(actual) + ", not " +
                                 std::to_string(expected));
    return true;
}

// {"transaction_log": text}: the store's log file holds exactly the text ("" once cleared).
bool ExpectTransactionLog(TownScript&, const DictPtr& step) {
    const std::string expected = MVUtils::LoadString(step, "transaction_log").value_or("");
    const std::optional<std::string> actual =
        platform::FileSystem::ReadAllText(RmtStore::TRANSACTION_LOG());
    if (!actual) throw std::runtime_error("there is no " + RmtStore::TRANSACTION_LOG());
    if (*actual != expected)
        throw std::runtime_error("the transaction log holds \"" + *actual + "\"");
    return true;
}

// {"peer_requests": [name, ...]}: the road peer received these actions, in this order among
// its others.
bool ExpectPeerRequests(TownScript& script, const DictPtr& step) {
    peer::ActionPeer* peer = script.Town().BackendPeer();
    if (!peer) throw InvalidOperationException("the road has no peer");
    const ListPtr names = MVUtils::TryLoadList(step, "peer_requests", ListKind::Any);
    if (!names) throw ArgumentException("needs \"peer_requests\": a list of names");
    std::vector<std::string> seen;
    std::string all;
    for (const peer::ActionPeer::Request& request : peer->Requests()) {
        seen.push_back(request.name);
        all += " " + request.name;
    }
    size_t at = 0;
    for (const Value& name : *names) {
        while (at < seen.size() && seen[at] != name.AsString()) ++at;
        if (at == seen.size())
            throw std::runtime_error("the peer received no " + name.AsString() +
                                     " in its place among:" + all);
        ++at;
    }
    return true;
}

// {"peer_stat": key, "action"?: text}: a "saveStat" batch the road peer received holds an entry
// of the key, and with "action" one whose stat names that action.
bool ExpectPeerStat(TownScript& script, const DictPtr& step) {
    peer::ActionPeer* peer = script.Town().BackendPeer();
    if (!peer) throw InvalidOperationException("the road has no peer");
    const std::string key = MVUtils::LoadString(step, "peer_stat").value_or("");
    const std::optional<std::string> action = MVUtils::LoadString(step, "action");
    const std::string named = action ? "\"action\":\"" + *action + "\"" : std::string();
    std::string held;
    for (const peer::ActionPeer::Request& request : peer->Requests()) {
        if (request.name != "saveStat" || !request.data.is_object() ||
            !request.data.contains("entries"))
            continue;
        for (const auto& entry : request.data["entries"]) {
            if (!entry.is_object()) continue;
            const std::string entryKey = entry.value("key", std::string());
            if (entryKey == key && (named.empty() || entry.dump().find(named) != std::string::npos))
                return true;
            held += " " + entryKey;
        }
    }
    throw std::runtime_error("no saveStat batch held " + key + (action ? " " + *action : "") +
                             " (held:" + held + ")");
}

// {"event_analytics": name}: the event-analytics stand-in recorded an event of the name.
bool ExpectEventAnalytics(TownScript&, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "event_analytics").value_or("");
    for (const platform::EventAnalyticsService::Event& event :
         platform::EventAnalyticsService::Events())
        if (event.Name() == name) return true;
    throw std::runtime_error("the event analytics recorded no " + name);
}

// {"attribution_revenue": n}: the attribution stand-in tracked an event with that revenue.
bool ExpectAttributionRevenue(TownScript&, const DictPtr& step) {
    const double revenue = MVUtils::LoadDouble(step, "attribution_revenue");
    std::string tracked;
    for (const platform::AttributionService::Event& event :
         platform::AttributionService::Tracked()) {
        if (event.revenue && *event.revenue == revenue) return true;
        tracked += " " + event.token + (event.revenue ? "=" + std::to_string(*event.revenue) : "");
    }
    throw std::runtime_error("no attribution event had revenue " + std::to_string(revenue) +
                             " (tracked:" + tracked + ")");
}

}  // namespace

void RegisterStoreVerbs() {
    TownScript::AddExpectation("amount", &ExpectAmount);
    TownScript::AddVerb("store_offer", &StoreOffer);
    TownScript::AddVerb("premium_on", &PremiumOn);
    TownScript::AddVerb("buy_premium", &BuyPremium);
    TownScript::AddExpectation("premium", &ExpectPremium);
    TownScript::AddExpectation("transaction_log", &ExpectTransactionLog);
    TownScript::AddExpectation("peer_requests", &ExpectPeerRequests);
    TownScript::AddExpectation("peer_stat", &ExpectPeerStat);
    TownScript::AddExpectation("event_analytics", &ExpectEventAnalytics);
    TownScript::AddExpectation("attribution_revenue", &ExpectAttributionRevenue);
}

}  // namespace town::test
