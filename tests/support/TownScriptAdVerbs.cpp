// The town-script verbs of the ad and engagement service: "ad_event" fires the stand-in's reward
// or virtual-goods purchase event, or makes a scope's content ready, as the service would;
// "ad_placements" makes the session's placement controller; "ad_show" shows a rewarded video
// through the ad manager as an offering screen does, and the "expect" of "ad_paid" reads what the
// manager paid for it.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/AdService.h"
#include "services/ads/KXUpsightADManager.h"
#include "services/store/PlayHavenController.h"
#include "session/Session.h"
#include "support/ScriptWait.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// {"ad_event": "reward", "product", "quantity", "signature"}, {"ad_event": "purchase",
// "product", "quantity"} or {"ad_event": "ready", "scope", "ready" (true)}.
bool AdEvent(TownScript&, const DictPtr& step) {
    const std::string event = MVUtils::LoadString(step, "ad_event").value_or("");
    const std::string product = MVUtils::TryLoadString(step, "product").value_or("");
    const int32_t quantity = MVUtils::TryLoadInt(step, "quantity").value_or(0);
    if (event == "reward") {
        platform::AdService::FireReward(
            {product, quantity, MVUtils::TryLoadString(step, "signature").value_or("")});
    } else if (event == "purchase") {
        platform::AdService::FireVirtualGoodsPurchase({product, quantity});
    } else if (event == "ready") {
        platform::AdService::SetContentReady(MVUtils::LoadString(step, "scope").value_or(""),
                                             MVUtils::LoadBool(step, "ready", true));
    } else {
        throw ArgumentException("\"ad_event\" is \"reward\", \"purchase\" or \"ready\", not \"" +
                                event + "\"");
    }
    return true;
}

// The manager's payments for the video "ad_show" showed last, as "<name> <amount>".
std::vector<std::string>& Paid() {
    static std::vector<std::string> paid;
    return paid;
}

// {scope, show_point}: the video of the scope shown by the content's ad manager, its payments
// kept from now on.
bool AdShow(TownScript&, const DictPtr& step) {
    KXUpsightADManager* manager = KXUpsightADManager::Instance();
    if (!manager) throw InvalidOperationException("no ad manager: the content is not loaded");
    Paid().clear();
    manager->ShowUpsightAd(
        MVUtils::LoadString(step, "scope").value_or(""),
        {{"adShowPoint", MVUtils::TryLoadString(step, "show_point").value_or("")}},
        [](const std::string& name, int32_t amount) {
            Paid().push_back(name + " " + std::to_string(amount));
        });
    return true;
}

// The session's ad placements made as the app's start-up makes them (the test programs' start-up
// makes none), before the game starts, whose loading initialises them.
bool AdPlacements(TownScript& script, const DictPtr&) {
    Session& session = script.Town().TheSession();
    if (!session.playHavenController)
        session.playHavenController = std::make_shared<PlayHavenController>();
    return true;
}

// {"ad_paid": ["<name> <amount>", ...], within (30)}: the payments of the last shown video, once
// as many as expected have come; more, or others, fail.
bool ExpectAdPaid(TownScript& script, const DictPtr& step) {
    const ListPtr expected = MVUtils::LoadList(step, "ad_paid", ListKind::Any);
    std::vector<std::string> wanted;
    for (size_t i = 0; i < expected->Count(); ++i) wanted.push_back(expected->Get(i).AsString());
    if (Paid().size() < wanted.size() && !WaitedPast(script, step, 30)) return false;
    EndWait(step);
    if (Paid() != wanted) {
        std::string heard;
        for (const std::string& payment : Paid()) heard += " \"" + payment + "\"";
        throw std::runtime_error("the ad manager paid:" + (heard.empty() ? " nothing" : heard));
    }
    return true;
}

}  // namespace

void RegisterAdVerbs() {
    TownScript::AddVerb("ad_event", &AdEvent);
    TownScript::AddVerb("ad_placements", &AdPlacements);
    TownScript::AddVerb("ad_show", &AdShow);
    TownScript::AddExpectation("ad_paid", &ExpectAdPaid);
}

}  // namespace town::test
