// The town-script verbs of the backend's live events: an event arriving from the backend as its
// callback object hands it to the session, and the "expect" of the banners waiting in the
// backend library, of the buildings the player owns and of the error log.
#include <memory>
#include <stdexcept>
#include <string>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantEvents.h"
#include "content/EntityType.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PlayerInventory.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/TownScript.h"
#include "world/simulation/Simulation.h"

namespace town::test {

namespace {

// The whole number under key; a missing one or another kind of value fails the step.
int32_t Number(const DictPtr& step, const std::string& key) {
    const Value* value = step->Find(key);
    if (!value || !value->IsNumber())
        throw ArgumentException("needs \"" + key + "\": a whole number");
    return MVUtils::LoadInt(step, key);
}

// {event}: the event's JSON object as the backend sends it ("event_name", "actions",
// "client_requires") appended to the session's live events, handled on a later frame.
bool Event(TownScript& script, const DictPtr& step) {
    const Value* event = step->Find("event");
    if (!event || !event->IsDictionary()) throw ArgumentException("needs \"event\": an object");
    auto data =
        CirrantJSON::jsonDecode(std::optional<std::string_view>(Json::Write(*event)), nullptr);
    if (!data) throw ArgumentException("the event is no backend object");
    script.Town().TheSession().AddCirrantEvent(std::make_shared<CirrantEvent>(data));
    return true;
}

// {"banners": n}: the banner events queued or showing in the backend library (none without
// its event manager).
bool ExpectBanners(TownScript&, const DictPtr& step) {
    const int32_t expected = Number(step, "banners");
    const auto& events = CirrantInternal::instance()->Events();
    const int32_t actual = events ? events->QueuedBanners() + (events->BannerActive() ? 1 : 0) : 0;
    if (actual != expected)
        throw std::runtime_error(std::to_string(actual) + " banners wait, not " +
                                 std::to_string(expected));
    return true;
}

// {"owned": did, "count": n}: the player's buildings of the did, in the world and in the
// inventory; with "in_town": m, m of them stand in the world.
bool ExpectOwned(TownScript& script, const DictPtr& step) {
    const int32_t did = Number(step, "owned");
    const int32_t expected = Number(step, "count");
    Game& game = script.TheGame();
    if (!game.simulation || !game.inventory)
        throw InvalidOperationException("the game has no world or inventory");
    const int32_t inTown =
        static_cast<int32_t>(game.simulation->FindAllSimulateds(did, EntityType::BUILDING).size());
    const int32_t actual = inTown + game.inventory->GetNumItems(did);
    if (actual != expected)
        throw std::runtime_error("the player owns " + std::to_string(actual) + " of " +
                                 std::to_string(did) + ", not " + std::to_string(expected));
    if (step->Find("in_town") && inTown != Number(step, "in_town"))
        throw std::runtime_error(std::to_string(inTown) + " of " + std::to_string(did) +
                                 " stand in the town, not " +
                                 std::to_string(Number(step, "in_town")));
    return true;
}

// {"logged": text}: the error log holds the text.
bool ExpectLogged(TownScript&, const DictPtr& step) {
    const std::string text = MVUtils::LoadString(step, "logged").value_or("");
    if (text.empty()) throw ArgumentException("needs \"logged\": a text");
    if (LogCapture::ErrorLog().find(text) == std::string::npos)
        throw std::runtime_error("the error log lacks \"" + text + "\"");
    return true;
}

}  // namespace

void RegisterEventVerbs() {
    TownScript::AddVerb("event", &Event);
    TownScript::AddExpectation("banners", &ExpectBanners);
    TownScript::AddExpectation("owned", &ExpectOwned);
    TownScript::AddExpectation("logged", &ExpectLogged);
}

}  // namespace town::test
