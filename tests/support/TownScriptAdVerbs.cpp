// The town-script verb of the ad and engagement service: "ad_event" fires the stand-in's reward
// or virtual-goods purchase event, or makes a scope's content ready, as the service would.
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/AdService.h"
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

}  // namespace

void RegisterAdVerbs() { TownScript::AddVerb("ad_event", &AdEvent); }

}  // namespace town::test
