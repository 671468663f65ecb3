// The road's backend: the script's "backend" value or its "backend" step ({"do": "backend",
// "tables": ...} or the tables in the step itself) names the loopback peer's tables, or is false
// for offline. It is read before the town is made, since the road's first state starts the
// sign-in as the session is made.
#include <optional>
#include <stdexcept>
#include <string>

#include "app/peer/ActionPeer.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "support/RoadBackend.h"
#include "support/TestTown.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

// The tables a "backend" value names: false (or null) is offline, an object holds any of
// "accounts", "saves" and "manifest".
std::optional<RoadBackend::Tables> TablesOf(const Value& value, const DictPtr& script,
                                            const std::string& where, const char* key) {
    if (!MVUtils::LoadBool(script, "road", false))
        throw std::runtime_error(where + "needs the road (\"road\": true)");
    if (value.IsNull() || (value.Kind() == ValueKind::Bool && !value.AsBool())) return std::nullopt;
    if (!value.IsDictionary())
        throw std::runtime_error(where + "\"" + key + "\" must be false or an object of tables");
    return RoadBackend::FromScript(Json::Write(value));
}

}  // namespace

std::optional<RoadBackend::Tables> RoadBackendOf(const DictPtr& script) {
    if (script->ContainsKey("backend"))
        return TablesOf(script->Get("backend"), script, "backend: ", "backend");
    // Off the road a "backend" step is another program's verb (the services scripts' own
    // backend), or fails as it runs.
    if (!MVUtils::LoadBool(script, "road", false)) return std::nullopt;
    const ListPtr steps = MVUtils::TryLoadList(script, "steps", ListKind::Any);
    for (size_t i = 0; steps && i < steps->Count(); ++i) {
        const DictPtr step = steps->Get(i).AsDictionary();
        if (!step || MVUtils::LoadString(step, "do").value_or("") != "backend") continue;
        const std::string where = "step " + std::to_string(i + 1) + " (backend): ";
        if (step->ContainsKey("tables"))
            return TablesOf(step->Get("tables"), script, where, "tables");
        return TablesOf(Value(step), script, where, "tables");
    }
    return std::nullopt;
}

namespace {

// {state, within}: waits until the road has brought the session to the state; a failure after
// "within" seconds (60 by default) of waiting.
bool AwaitState(TownScript& script, const DictPtr& step) {
    const std::string name = MVUtils::LoadString(step, "state").value_or("");
    const Session::RegisteredState* row = Session::FindState(name);
    if (!row) throw std::runtime_error("no state is named " + name);
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 60;
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    if (script.Town().TheSession().TheState() == row->state) {
        step->Remove("_since");
        return true;
    }
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error("the session did not reach " + name + " within " +
                                 std::to_string(within) + " s");
    return false;
}

// {"peer_event": name, "custom": {...}}: the road peer received a "fireEvent" of that name whose
// custom dictionary holds exactly these keys and values.
bool ExpectPeerEvent(TownScript& script, const DictPtr& step) {
    peer::ActionPeer* peer = script.Town().BackendPeer();
    if (!peer) throw InvalidOperationException("the road has no peer");
    const std::string name = MVUtils::LoadString(step, "peer_event").value_or("");
    if (!step->ContainsKey("custom") || !step->Get("custom").IsDictionary())
        throw ArgumentException("needs \"custom\": the event's dictionary");
    const peer::ActionPeer::Json expected =
        peer::ActionPeer::Json::parse(Json::Write(step->Get("custom")));
    std::string seen;
    for (const peer::ActionPeer::Request& request : peer->Requests()) {
        if (request.name != "fireEvent" || !request.data.is_object() ||
            request.data.value("event_name", std::string()) != name)
            continue;
        const peer::ActionPeer::Json custom =
            request.data.contains("custom") ? request.data["custom"] : peer::ActionPeer::Json();
        seen += " " + custom.dump();
        if (!custom.is_object() || custom.size() != expected.size()) continue;
        bool same = true;
        for (const auto& [key, value] : expected.items())
            same = same && custom.contains(key) && custom[key] == value;
        if (same) return true;
    }
    throw std::runtime_error(
        "the peer received no " + name + " event like " + expected.dump() +
        (seen.empty() ? " (none of the name)" : " (it received:" + seen + ")"));
}

}  // namespace

void RegisterRoadVerbs() {
    TownScript::AddExpectation("peer_event", &ExpectPeerEvent);
    // Already applied as the town was made; the step only marks where it stands.
    TownScript::AddVerb("backend", [](TownScript& script, const DictPtr&) {
        if (!script.Town().Driver()) throw std::runtime_error("needs the road (\"road\": true)");
        return true;
    });
    TownScript::AddVerb("await_state", &AwaitState);
}

}  // namespace town::test
