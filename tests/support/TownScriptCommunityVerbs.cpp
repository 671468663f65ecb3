// The town-script verbs of the community event: "grant", an amount of a resource set as the
// player earns it, and the "expect" of the gifts the road peer was asked to sell ("peer_gifts").
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "support/RoadBackend.h"
#include "support/TestTown.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// {grant: did, amount}: the player then holds that amount of the resource.
bool Grant(TownScript& script, const DictPtr& step) {
    Game& game = script.TheGame();
    if (!game.resourceManager) throw InvalidOperationException("the game has no resources");
    const int32_t did = MVUtils::LoadInt(step, "grant");
    const int32_t amount = MVUtils::LoadInt(step, "amount");
    game.resourceManager->Add(did, amount - game.resourceManager->Query(did), game);
    return true;
}

// {peer_gifts: ["did purchased=n", ...]}: the gifts the road peer was asked to sell, in order
// (the claims of gifts reached without a purchase are left out).
bool ExpectPeerGifts(TownScript& script, const DictPtr& step) {
    peer::ActionPeer* peer = script.Town().BackendPeer();
    if (!peer) throw InvalidOperationException("the road has no peer");
    const ListPtr wanted = MVUtils::TryLoadList(step, "peer_gifts", ListKind::Any);
    if (!wanted) throw ArgumentException("needs \"peer_gifts\": a list of \"did purchased=n\"");
    std::vector<std::string> asked;
    for (const peer::ActionPeer::Request& request : peer->Requests()) {
        const auto& data = request.data;
        if (!data.is_object() || data.value("queryService", "") != "acquireEventGift") continue;
        const auto& parameters = data["queryParameters"];
        if (parameters.contains("purchased"))
            asked.push_back(parameters["giftDid"].dump() +
                            " purchased=" + parameters["purchased"].dump());
    }
    std::vector<std::string> expected;
    for (const Value& gift : *wanted) expected.push_back(gift.AsString());
    if (asked != expected) {
        std::string all;
        for (const std::string& gift : asked) all += " [" + gift + "]";
        throw std::runtime_error("the peer was asked for:" + (all.empty() ? " nothing" : all));
    }
    return true;
}

}  // namespace

void RegisterCommunityVerbs() {
    TownScript::AddVerb("grant", &Grant);
    TownScript::AddExpectation("peer_gifts", &ExpectPeerGifts);
}

}  // namespace town::test
