// The town-script verbs of buying from the store: "store_offer" does what the store mode does
// for a bought building or decoration (the object made at (0, 0), shown, selected, "Placing"
// asked for) and waits for the placement's strip; and the "expect" of a live "amount".
#include <memory>
#include <stdexcept>
#include <string>

#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIElement.h"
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

}  // namespace

void RegisterStoreVerbs() {
    TownScript::AddExpectation("amount", &ExpectAmount);
    TownScript::AddVerb("store_offer", &StoreOffer);
}

}  // namespace town::test
